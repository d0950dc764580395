// The window stack: saved screen rectangles (cells kept in the heap arena),
// restored in reverse order.
#pragma once

namespace zent::toolkit {

// Saves the rectangle (clipped to the screen); when the heap arena is short it
// raises the fatal error "Insufficient Memory [PushWindow]".
void PushWindow(int left, int top, int right, int bottom);
// As PushWindow, but returns false instead of failing when memory is short.
bool TryPushWindow(int left, int top, int right, int bottom);
// Restores and drops the last saved rectangle; nothing when the stack is empty.
void PopWindow();
int WindowDepth();

}  // namespace zent::toolkit
