// Moving the program image (the heap arena from its base up to the heap top)
// to the held swap space and back, in the largest pieces each medium takes.
#pragma once

namespace zent::runner {

// Writes the image to the medium the runner state holds. False when a page
// cannot be mapped, a move fails, or a file seek or write fails or is short.
bool WriteSwapImage();

// Reads the image back into the arena, mirroring WriteSwapImage; false on
// the same kinds of failure (a short read among them).
bool ReadSwapImage();

}  // namespace zent::runner
