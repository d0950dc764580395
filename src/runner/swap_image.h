// Moving the program image (the heap arena from its base up to the heap top)
// to the held swap space and back, in the largest pieces each medium takes.
#pragma once
#include <string>

namespace zent::runner {

// Writes the image to the medium the runner state holds. False when a page
// cannot be mapped, a move fails, or a file seek or write fails or is short.
bool WriteSwapImage();

// Reads the image back into the arena, mirroring WriteSwapImage: empty when
// it came back whole, else what went wrong, in words for the user (a page
// that could not be mapped, a read that failed or came back short).
std::string ReadSwapImage();

}  // namespace zent::runner
