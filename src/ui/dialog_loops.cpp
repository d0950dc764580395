/*
 * Blocks until the user answers a message box and returns the answer as one byte. Both loops take
 * a waiting key first, then a mouse-zone event, and test the deadline when neither is there before
 * idling the machine. RunKeyLoop filters keys by the companion text, while RunButtonLoop moves a
 * highlight over the buttons through DrawButton and answers with a hot letter or Esc.
 */
#include "ui/dialog_loops.h"

#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "ui/dialog_timeout.h"

namespace zent::ui {

namespace {

constexpr uint8_t kEsc = 27, kEnter = 13, kTab = 9, kSpace = ' ';
constexpr int kRightKey = toolkit::ExtendedCode(platform::scan::kRight);
constexpr int kLeftKey = toolkit::ExtendedCode(platform::scan::kLeft);
constexpr int kShiftTabKey = toolkit::ExtendedCode(platform::scan::kTab);
// The scroll steps when more than this many ticks have passed.
constexpr uint32_t kScrollTicks = 2;

// Mouse events on for a loop, and back as they were after it.
class MouseEventsScope {
 public:
  // The old state is read in the initialiser, before the body switches events on.
  MouseEventsScope() : was_(toolkit::MouseEventsOn()) { toolkit::SetMouseEvents(true); }
  ~MouseEventsScope() { toolkit::SetMouseEvents(was_); }
  MouseEventsScope(const MouseEventsScope&) = delete;
  MouseEventsScope& operator=(const MouseEventsScope&) = delete;

 private:
  bool was_;
};

uint32_t Ticks() { return platform::CurrentMachine().TickCount(); }

// The text scrolling along the bottom edge: shown, then rotated one to the left.
class ScrollText {
 public:
  explicit ScrollText(const DialogWait& wait) : wait_(wait), text_(kPressAnyKey) {}

  void Step() {
    uint32_t now = Ticks();
    // The first call draws at once; later ones wait for the third tick (after 100, nothing at 102,
    // a step at 103), and a count that fell back at midnight steps immediately.
    if (!first_ && now >= last_ && now - last_ <= kScrollTicks) return;
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    for (size_t i = 0; i < text_.size(); ++i)
      video.Put(wait_.scrollRow, wait_.scrollColumn + static_cast<int>(i),
                {static_cast<uint8_t>(text_[i]), wait_.scrollAttr});
    text_ = text_.substr(1) + text_[0];
    last_ = now;
    first_ = false;
  }

 private:
  const DialogWait& wait_;
  std::string text_;
  uint32_t last_ = 0;
  bool first_ = true;
};

}  // namespace

bool IsAnyKeyMode(std::string_view companion) {
  return companion.size() == 1 && companion[0] >= 2 && companion[0] <= 4;
}

bool IsKeepOpenMode(std::string_view companion) {
  return companion.size() == 1 && (companion[0] == 0 || companion[0] == 1);
}

uint8_t RunKeyLoop(const DialogWait& wait) {
  MouseEventsScope events;
  ScrollText scroll(wait);
  // Keys are upper-cased too before the lookup, so case does not matter.
  std::string accepted = runtime::UpperCase(wait.companion);
  bool anyKey = wait.companion.empty() || IsAnyKeyMode(wait.companion);
  while (true) {
    if (wait.scroll) scroll.Step();
    uint8_t key;
    if (toolkit::KeyPressed()) {
      key = static_cast<uint8_t>(toolkit::ReadKeyCode());
    } else if (toolkit::ZoneEventPending()) {
      toolkit::ZoneEvent event;
      if (!toolkit::PollZoneEvent(event) || event.zone != kBoxZone) continue;
      // The event stands for a space and still has to pass the test below: with companion "YN" it
      // is ignored.
      key = kSpace;
    } else if (wait.timeout && DeadlinePassed(Ticks(), wait.deadline)) {
      // Nothing came before the deadline: the dialog ends whatever it accepts.
      return 0;
    } else if (wait.scroll) {
      platform::CurrentMachine().IdleOneTick();  // the text moves on ticks
      continue;
    } else {
      platform::CurrentMachine().Idle();
      continue;
    }
    uint8_t upper = runtime::UpCase(key);
    if (anyKey || accepted.find(static_cast<char>(upper)) != std::string::npos) return upper;
    // A run of refused keys would keep the loop from reaching its idle-time deadline test, so the
    // deadline is tested here as well.
    if (wait.timeout && DeadlineReached(Ticks(), wait.deadline)) return 0;
  }
}

// At least one button is required: the first draw uses index 0 and the wrap divides by count.
// Buttons are reported by hot letter, so two with the same initial give the same answer.
uint8_t RunButtonLoop(const DialogWait& wait) {
  MouseEventsScope events;
  const ButtonRow& row = wait.buttons;
  const int count = static_cast<int>(row.buttons.size());
  int current = 0;
  auto draw = [&](int index, bool selected) {
    DrawButton(row, static_cast<size_t>(index), wait.buttonColumn, wait.buttonRow, selected, wait.buttonColors);
  };
  auto hotLetter = [&](int index) { return static_cast<uint8_t>(row.buttons[static_cast<size_t>(index)].hotLetter); };
  while (true) {
    draw(current, true);
    int move = 0;
    while (move == 0) {
      while (!toolkit::KeyPressed() && !toolkit::ZoneEventPending()) {
        if (wait.timeout && DeadlinePassed(Ticks(), wait.deadline)) return kEsc;
        platform::CurrentMachine().Idle();
      }
      if (toolkit::KeyPressed()) {
        int key = toolkit::ReadKeyCode();
        if (key == kSpace || key == kTab || key == kRightKey) {
          move = 1;
        } else if (key == kLeftKey || key == kShiftTabKey) {
          move = -1;
        } else if (key == kEnter) {
          return hotLetter(current);
        } else if (key == kEsc) {
          return kEsc;
        } else {
          uint8_t upper = runtime::UpCase(static_cast<uint8_t>(key));
          if (row.hotLetters.find(static_cast<char>(upper)) != std::string::npos) return upper;
        }
        continue;
      }
      toolkit::ZoneEvent event;
      if (!toolkit::PollZoneEvent(event) || event.zone == 0) continue;
      bool onButton = event.zone >= 1 && event.zone <= count;
      // The release decides, not the press: pressing on button 1 and releasing on button 2 answers
      // with button 2.
      if (onButton && event.kind == toolkit::mouseev::kLeftRelease) return hotLetter(event.zone - 1);
      if (event.kind == toolkit::mouseev::kRightRelease) return kEsc;
      // A press only moves the highlight; move stays 0, so the redraw is done here instead of by
      // the outer loop.
      if (onButton && event.kind == toolkit::mouseev::kLeftPress && event.zone - 1 != current) {
        draw(current, false);
        current = event.zone - 1;
        draw(current, true);
      }
    }
    draw(current, false);
    // Adding count before the second % keeps the index from going negative: with 3 buttons, left
    // from 0 gives (-1 + 3) % 3 = 2.
    current = ((current + move) % count + count) % count;
  }
}

}  // namespace zent::ui
