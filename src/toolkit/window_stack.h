// The window stack: saved screen rectangles (cells kept in the heap arena),
// restored in reverse order.
#pragma once

namespace zent::toolkit {

// Saves the rectangle (clipped to the screen); when the heap arena is short it
// raises the fatal error "Insufficient Memory [PushWindow]" (number 217).
void PushWindow(int left, int top, int right, int bottom);
// As PushWindow, but returns false (saving nothing) when memory is short.
bool TryPushWindow(int left, int top, int right, int bottom);
// Restores and drops the last saved rectangle; nothing when the stack is empty.
void PopWindow();
// Drops the last saved rectangle without restoring the screen.
void DropWindow();
int WindowDepth();

}  // namespace zent::toolkit
