// Guards for the toolkit's paired state changes: each makes its change when it
// is made and undoes it when its scope ends normally. A scope left by an
// exception (a fatal run-time error, a test script that ran out) ends the run,
// so the state stays as that moment left it, as a halted program leaves it.
#pragma once
#include <cstdint>
#include <exception>
#include <set>

namespace zent::toolkit {

// What the guards share: whether their scope ends without an exception.
class ScopedState {
 public:
  ScopedState(const ScopedState&) = delete;
  ScopedState& operator=(const ScopedState&) = delete;

 protected:
  ScopedState() = default;
  ~ScopedState() = default;
  bool EndsNormally() const { return std::uncaught_exceptions() == exceptions_; }

 private:
  int exceptions_ = std::uncaught_exceptions();
};

// The hot-key set for a read or a list; the previous set comes back afterwards.
class ScopedHotKeys : ScopedState {
 public:
  explicit ScopedHotKeys(std::set<int> keys);
  ~ScopedHotKeys();

 private:
  std::set<int> previous_;
};

// The text cursor hidden for a scope (a menu, where nothing is typed); its
// shape comes back afterwards.
class HiddenCursor : ScopedState {
 public:
  HiddenCursor();
  ~HiddenCursor();

 private:
  uint16_t previous_;
};

// The colour state pushed (PushColors) and popped again (PopColors).
class PushedColors : ScopedState {
 public:
  PushedColors();
  ~PushedColors();
};

// A screen rectangle saved on the window stack (PushWindow) and restored
// (PopWindow) at the end, unless Keep leaves it on the stack for later.
class PushedWindow : ScopedState {
 public:
  PushedWindow(int left, int top, int right, int bottom);
  ~PushedWindow();
  void Keep() { kept_ = true; }

 private:
  bool kept_ = false;
};

// The same where running out of memory is not fatal (TryPushWindow): Saved
// says whether the heap had room for the rectangle; only a saved one is
// restored.
class TriedWindow : ScopedState {
 public:
  TriedWindow(int left, int top, int right, int bottom);
  ~TriedWindow();
  bool Saved() const { return saved_; }

 private:
  bool saved_;
};

// A new level of mouse hot zones (OpenZoneLevel), closed again (CloseZoneLevel).
class OpenedZoneLevel : ScopedState {
 public:
  OpenedZoneLevel();
  ~OpenedZoneLevel();
};

// Screen coordinates for drawing: the window-relative mode off, the caller's
// mode back at the end.
class ScreenCoordinates : ScopedState {
 public:
  ScreenCoordinates();
  ~ScreenCoordinates();

 private:
  bool callerMode_;
};

}  // namespace zent::toolkit
