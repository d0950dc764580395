// A text-mode screen as an SVG picture: each cell's CP437 glyph in its
// foreground colour on its background colour, in the PC's sixteen colours.
#pragma once
#include <string>

#include "platform/machine/video_memory.h"

namespace zent::pictures {

std::string ScreenToSvg(const platform::VideoMemory& video, const std::string& title);

}  // namespace zent::pictures
