/*
 * Each constructor here makes one change to the toolkit's state and its destructor undoes it,
 * provided EndsNormally reports that no new exception is under way. The changes are stack pushes
 * or swaps with a remembered previous value, so nested guards must end in reverse order, as block
 * scope makes them do.
 */
#include "toolkit/scoped_state.h"

#include <utility>

#include "platform/machine/video_memory.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/window_stack.h"

namespace zent::toolkit {

// The exchange installs the new set and yields the replaced one in a single step.
ScopedHotKeys::ScopedHotKeys(std::set<int> keys) : previous_(std::exchange(HotKeySet(), std::move(keys))) {}

ScopedHotKeys::~ScopedHotKeys() {
  if (EndsNormally()) HotKeySet() = std::move(previous_);
}

HiddenCursor::HiddenCursor() : previous_(GetCursorShape()) { SetCursorShape(platform::kCursorHidden); }

HiddenCursor::~HiddenCursor() {
  if (EndsNormally()) SetCursorShape(previous_);
}

PushedColors::PushedColors() { PushColors(); }

PushedColors::~PushedColors() {
  if (EndsNormally()) PopColors();
}

PushedWindow::PushedWindow(int left, int top, int right, int bottom) { PushWindow(left, top, right, bottom); }

PushedWindow::~PushedWindow() {
  if (EndsNormally() && !kept_) PopWindow();
}

TriedWindow::TriedWindow(int left, int top, int right, int bottom) : saved_(TryPushWindow(left, top, right, bottom)) {}

TriedWindow::~TriedWindow() {
  // Without the saved_ test, a failed push would pop somebody else's window here.
  if (EndsNormally() && saved_) PopWindow();
}

OpenedZoneLevel::OpenedZoneLevel() { OpenZoneLevel(); }

OpenedZoneLevel::~OpenedZoneLevel() {
  if (EndsNormally()) CloseZoneLevel();
}

ScreenCoordinates::ScreenCoordinates() : callerMode_(std::exchange(WindowRelativeMode(), false)) {}

ScreenCoordinates::~ScreenCoordinates() {
  if (EndsNormally()) WindowRelativeMode() = callerMode_;
}

}  // namespace zent::toolkit
