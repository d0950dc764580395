#include "platform/machine/machine.h"

#include <algorithm>

#include "platform/machine/write_signals.h"

namespace zent::platform {

namespace detail {
int NextUnitSlot() {
  static int next = 0;
  return next++;
}
}  // namespace detail

namespace {
Machine* gCurrent = nullptr;
constexpr int64_t kMsPerDay = 86400000;
// Ctrl-Z, the terminal's suspend key; neither program gives it a meaning.
constexpr uint8_t kSuspendChar = 26;
// Ticks since midnight of the run's first day, counting on past midnight.
uint64_t AbsoluteTicks(int64_t nowMs) {
  if (nowMs < 0) nowMs = 0;
  int64_t days = nowMs / kMsPerDay;
  int64_t ms = nowMs % kMsPerDay;
  uint64_t ticks = static_cast<uint64_t>(ms) * 1193180ull / 65536000ull;
  if (ticks >= kTicksPerDay) ticks = kTicksPerDay - 1;
  return static_cast<uint64_t>(days) * kTicksPerDay + ticks;
}
// Milliseconds from `nowMs` to the start of tick `tick` of the day (at least 1).
int64_t MsUntilTickOfDay(int64_t ms, uint64_t tick) {
  if (tick >= kTicksPerDay) return std::max<int64_t>(1, kMsPerDay - ms);
  auto start = static_cast<int64_t>((tick * 65536000ull + 1193179ull) / 1193180ull);
  return std::max<int64_t>(1, start - ms);
}
// Milliseconds from `nowMs` to the start of the next tick: a wait that
// needs every tick (a held mouse button, an animation) ends there.
int64_t MsUntilNextTick(int64_t nowMs) {
  if (nowMs < 0) nowMs = 0;
  int64_t ms = nowMs % kMsPerDay;
  uint64_t tick = static_cast<uint64_t>(ms) * 1193180ull / 65536000ull;
  return MsUntilTickOfDay(ms, tick + 1);
}
// Milliseconds to the first tick of the next half second of the tick count
// (the clock's second turns at one of them): an idle program wakes only
// there, twice a second, and the tick handlers catch up on what passed.
int64_t MsUntilNextHalfSecond(int64_t nowMs) {
  if (nowMs < 0) nowMs = 0;
  int64_t ms = nowMs % kMsPerDay;
  uint64_t tick = static_cast<uint64_t>(ms) * 1193180ull / 65536000ull;
  uint64_t half = tick * 131072ull / 1193180ull;
  uint64_t next = ((half + 1) * 1193180ull + 131071ull) / 131072ull;
  return MsUntilTickOfDay(ms, next);
}
// Keys taken from the host beyond the BIOS buffer wait here, so that the
// events behind them (a mouse release) still come; past this many the host
// keeps the rest.
constexpr size_t kHeldKeysLimit = 4096;
}  // namespace

Machine& CurrentMachine() { return *gCurrent; }
bool HasCurrentMachine() { return gCurrent != nullptr; }

MachineScope::MachineScope(Machine& machine) : previous_(gCurrent) { gCurrent = &machine; }
MachineScope::~MachineScope() { gCurrent = previous_; }

Machine::Machine(std::unique_ptr<Host> host, MachineConfig config)
    : host_(std::move(host)), config_(std::move(config)), video_(host_->Rows()), heap_(config_.heapBytes) {
  video_.videoMode = host_->ColorDisplay() ? 3 : 7;
  mouse_.present = host_->MousePresent();
  lastTickAbsolute_ = AbsoluteTicks(host_->NowMs());
  IgnoreWriteSignals();
}

Machine::~Machine() {
  units_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

uint32_t Machine::TickCount() { return static_cast<uint32_t>(AbsoluteTicks(host_->NowMs()) % kTicksPerDay); }

void Machine::ServiceTicks() {
  uint64_t now = AbsoluteTicks(host_->NowMs());
  if (now <= lastTickAbsolute_) return;
  if (inTickHandlers_ || tickHandlers_.empty()) {
    if (!inTickHandlers_) lastTickAbsolute_ = now;
    return;
  }
  // A handler runs once per elapsed tick; after a long absence (a child ran)
  // only the last few are replayed.
  uint64_t pending = std::min<uint64_t>(now - lastTickAbsolute_, 64);
  lastTickAbsolute_ = now;
  inTickHandlers_ = true;
  for (uint64_t i = 0; i < pending; ++i) {
    std::vector<int> ids;
    for (auto& [id, _] : tickHandlers_) ids.push_back(id);
    for (int id : ids) {
      auto it = tickHandlers_.find(id);
      if (it != tickHandlers_.end()) it->second();
    }
  }
  inTickHandlers_ = false;
}

int Machine::AddTickHandler(std::function<void()> handler) {
  int id = nextHandlerId_++;
  tickHandlers_.emplace(id, std::move(handler));
  return id;
}

void Machine::RemoveTickHandler(int id) { tickHandlers_.erase(id); }

void Machine::Pump() {
  while (!heldKeys_.empty() && keys_.size() < static_cast<size_t>(kKeyBufferSize)) {
    keys_.push_back(heldKeys_.front());
    heldKeys_.pop_front();
  }
  HostInput input;
  while (true) {
    // One item at a time from a host without type-ahead: the next comes once
    // the program took this one (or, waiting for the mouse, passed the keys by).
    bool waiting = !mouseEvents_.empty() || (!keys_.empty() && !waitingForMouse_);
    if (!host_->DeliversTypeAhead() && waiting) break;
    if (heldKeys_.size() >= kHeldKeysLimit) break;
    if (!host_->TakeInput(input)) break;
    if (input.kind == HostInput::Kind::kKey && KeyChar(input.key) == kSuspendChar) {
      host_->Suspend();
      continue;
    }
    if (input.kind == HostInput::Kind::kKey) {
      // A full buffer holds the key back; it never stops the events behind it.
      if (keys_.size() < static_cast<size_t>(kKeyBufferSize) && heldKeys_.empty()) keys_.push_back(input.key);
      else heldKeys_.push_back(input.key);
    } else {
      const MouseEvent& e = input.mouse;
      mouse_.column = e.column;
      mouse_.row = e.row;
      uint8_t bit = e.button == MouseButton::kLeft     ? kMouseLeftBit
                    : e.button == MouseButton::kRight  ? kMouseRightBit
                    : e.button == MouseButton::kMiddle ? kMouseMiddleBit
                                                       : 0;
      if (e.action == MouseAction::kPress) mouse_.buttons |= bit;
      if (e.action == MouseAction::kRelease) mouse_.buttons &= static_cast<uint8_t>(~bit);
      mouseEvents_.push_back(e);
    }
    if (!host_->DeliversTypeAhead()) break;
  }
}

int64_t Machine::MsUntilWake() {
  int64_t now = host_->NowMs();
  // A held button repeats on ticks (scrolling a list); otherwise only the clock's half seconds.
  return mouse_.buttons != 0 ? MsUntilNextTick(now) : MsUntilNextHalfSecond(now);
}

bool Machine::KeyAvailable() {
  Pump();
  ServiceTicks();
  return !keys_.empty();
}

bool Machine::KeyTyped() {
  if (KeyAvailable()) return true;
  Present();
  host_->Wait(0, true);
  return KeyAvailable();
}

KeyWord Machine::PeekKey() { return KeyAvailable() ? keys_.front() : 0; }

KeyWord Machine::ReadKey() {
  while (!KeyAvailable()) {
    Present();
    host_->Wait(MsUntilWake(), true);
  }
  KeyWord k = keys_.front();
  keys_.pop_front();
  return k;
}

bool Machine::StuffKey(KeyWord key) {
  if (keys_.size() >= static_cast<size_t>(kKeyBufferSize)) return false;
  keys_.push_back(key);
  return true;
}

void Machine::FlushKeys() {
  Pump();
  keys_.clear();
  heldKeys_.clear();
}

bool Machine::MouseEventAvailable() {
  Pump();
  ServiceTicks();
  return !mouseEvents_.empty();
}

bool Machine::TakeMouseEvent(MouseEvent& event) {
  if (!MouseEventAvailable()) return false;
  event = mouseEvents_.front();
  mouseEvents_.pop_front();
  return true;
}

Machine::Shown Machine::ShownOf(const VideoMemory& video) {
  return Shown{video.Changes(), video.cursorRow, video.cursorColumn, video.cursorShape,
               video.videoMode, video.blinkMode, video.borderColor};
}

void Machine::Present() {
  Shown now = ShownOf(video_);
  if (shown_ == now) return;
  host_->Present(video_);
  shown_ = now;
}

void Machine::Delay(int64_t ms) {
  int64_t deadline = host_->NowMs() + ms;
  while (true) {
    Pump();
    ServiceTicks();
    int64_t left = deadline - host_->NowMs();
    if (left <= 0) break;
    Present();
    host_->Wait(std::min(left, MsUntilWake()), false);
  }
}

void Machine::Idle() {
  Pump();
  ServiceTicks();
  if (!keys_.empty() || !mouseEvents_.empty()) return;
  Present();
  host_->Wait(MsUntilWake(), true);
  Pump();
  ServiceTicks();
}

void Machine::IdleOneTick() {
  Pump();
  ServiceTicks();
  if (!keys_.empty() || !mouseEvents_.empty()) return;
  Present();
  host_->Wait(MsUntilNextTick(host_->NowMs()), true);
  Pump();
  ServiceTicks();
}

void Machine::IdleForMouse() {
  waitingForMouse_ = true;
  Pump();
  ServiceTicks();
  if (mouseEvents_.empty()) {
    Present();
    host_->Wait(MsUntilNextTick(host_->NowMs()), true);
    Pump();
    ServiceTicks();
  }
  waitingForMouse_ = false;
}

void Machine::ResumeAfterChild() {
  host_->ResumeAfterChild();
  shown_.reset();
  lastTickAbsolute_ = AbsoluteTicks(host_->NowMs());
}

void Machine::Shutdown() { host_->Shutdown(video_); }

}  // namespace zent::platform
