// The box an empty list shows instead of its window.
#pragma once
#include <cstdint>

#include "filelist/list_window.h"

namespace zent::filelist {

// "No Files" under the heading "Press <Esc>" at the window's top left, three
// rows high and `width` columns wide, until Esc or a right-button release over it.
void ShowNoFilesBox(const ListWindow& window, int width, uint8_t attr);

}  // namespace zent::filelist
