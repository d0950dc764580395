#include "platform/host/scripted/scripted_host.h"

#include <algorithm>

#include "platform/machine/cp437.h"

namespace zent::platform {

ScriptedHost::ScriptedHost(ScriptOptions options) : options_(options), nowMs_(options.startMs) {}

ScriptedHost& ScriptedHost::Key(KeyWord key) {
  Item item{Item::Kind::kInput, {}, 0};
  item.input.kind = HostInput::Kind::kKey;
  item.input.key = key;
  script_.push_back(item);
  return *this;
}

ScriptedHost& ScriptedHost::KeyTypedAhead(KeyWord key) {
  Key(key);
  script_.back().typedAhead = true;
  return *this;
}

ScriptedHost& ScriptedHost::Type(const std::string& utf8) {
  for (unsigned char c : Utf8ToCp437(utf8)) Key(KeyForChar(c));
  return *this;
}

ScriptedHost& ScriptedHost::Mouse(MouseEvent event) {
  Item item{Item::Kind::kInput, {}, 0};
  item.input.kind = HostInput::Kind::kMouse;
  item.input.mouse = event;
  script_.push_back(item);
  return *this;
}

ScriptedHost& ScriptedHost::Press(int column, int row, MouseButton button) {
  return Mouse({MouseAction::kPress, button, column, row});
}
ScriptedHost& ScriptedHost::Release(int column, int row, MouseButton button) {
  return Mouse({MouseAction::kRelease, button, column, row});
}
ScriptedHost& ScriptedHost::Drag(int column, int row, MouseButton button) {
  return Mouse({MouseAction::kMotion, button, column, row});
}
ScriptedHost& ScriptedHost::Click(int column, int row, MouseButton button) {
  Press(column, row, button);
  return Release(column, row, button);
}

ScriptedHost& ScriptedHost::Wait(int64_t ms) {
  script_.push_back(Item{Item::Kind::kWait, {}, ms});
  return *this;
}

void ScriptedHost::Present(const VideoMemory& video) {
  ++presents_;
  if (video.CursorVisible()) ++presentsWithCursor_;
  shown_.clear();
  for (int r = 1; r <= video.Rows(); ++r) shown_ += video.RowText(r) + "\n";
  if (!recordFrames_) return;
  if (frames_.empty() || frames_.back() != shown_) frames_.push_back(shown_);
}

void ScriptedHost::Suspend() { repaints_.push_back(shown_); }

bool ScriptedHost::Showed(const std::string& utf8) const {
  for (const auto& frame : frames_)
    if (frame.find(utf8) != std::string::npos) return true;
  return false;
}

bool ScriptedHost::TakeInput(HostInput& input) {
  // The user acts only once the program has shown its screen and waits.
  if (script_.empty() || script_.front().kind != Item::Kind::kInput) return false;
  if (!armed_ && !script_.front().typedAhead) return false;
  input = script_.front().input;
  script_.pop_front();
  armed_ = false;
  return true;
}

int64_t ScriptedHost::NowMs() {
  // Far more than any loop that does real work between its waits reads it.
  constexpr int64_t kBusyLoopReads = 20'000'000;
  if (++clockReadsSinceWait_ > kBusyLoopReads) {
    clockReadsSinceWait_ = 0;
    throw ScriptExhausted("the program runs in a loop without waiting (the screen would freeze)");
  }
  return nowMs_;
}

void ScriptedHost::Wait(int64_t ms, bool forInput) {
  clockReadsSinceWait_ = 0;
  if (ms <= 0) {
    // A look for input without waiting (a program checking the keyboard as
    // it works) sees a key typed next, and never ends the script.
    if (forInput && !script_.empty() && script_.front().kind == Item::Kind::kInput) armed_ = true;
    return;
  }
  ++waits_;
  if (!forInput) {
    // A pause passes in full; the user's idle time at the head of the script
    // passes with it, while typed input waits its turn.
    int64_t left = ms;
    while (left > 0 && !script_.empty() && script_.front().kind == Item::Kind::kWait) {
      Item& head = script_.front();
      int64_t step = std::min(left, head.waitMs);
      head.waitMs -= step;
      left -= step;
      if (head.waitMs <= 0) script_.pop_front();
    }
    nowMs_ += ms;
    return;
  }
  if (script_.empty()) throw ScriptExhausted("the program waits for input and the script is empty");
  Item& head = script_.front();
  if (head.kind == Item::Kind::kInput) {
    armed_ = true;  // the input is there at once
    return;
  }
  int64_t step = std::min(ms, head.waitMs);
  nowMs_ += step;
  head.waitMs -= step;
  if (head.waitMs <= 0) script_.pop_front();
}

void ScriptedHost::Sound(unsigned hz) {
  NoSound();
  tones_.push_back({hz, nowMs_, -1});
}

void ScriptedHost::NoSound() {
  if (!tones_.empty() && tones_.back().endMs < 0) tones_.back().endMs = nowMs_;
}

}  // namespace zent::platform
