/*
 * Runs a highlight bar over menu items found on the screen until a key, a click or the idle limit
 * ends it. BarMenu finds the items, opens a session with its own mouse zones, and then loops: each
 * mouse event or key goes to a handler that may move the bar and returns an Action. Any outcome
 * but kGoOn ends the loop. Settings and results share one state per unit, which the accessors
 * expose by reference or value, so help and exit procedures can read and change them while the
 * menu runs.
 */
#include "ui/bar_menu.h"

#include <algorithm>

#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "toolkit/fatal_error.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/scoped_state.h"
#include "ui/bar_menu_items.h"

namespace zent::ui {
namespace {

constexpr int kTicksPerIdleSecond = 18;
constexpr uint8_t kLockBits = 0xF0;
// XOR with this flips the low three bits of both colour halves and leaves bits 3 and 7 alone: 0x1F
// becomes 0x68.
constexpr uint8_t kInvertMask = 0x77;
constexpr int kRectangleZone = 1000;  // item zones are numbered 1 ... item count

struct BarMenuState {
  int startItem = 1;
  std::function<void()> helpProc;
  int idleSeconds = 0;
  bool escAllowed = true;
  bool sideExits = true;
  int choice = 0;
  char letter = ' ';
  std::string text;
  int key = 0;
  std::vector<uint8_t> exitScans;
  std::function<void(uint8_t)> exitProc;
};

BarMenuState& State() { return platform::Unit<BarMenuState>(); }

// What one key or mouse event asks of the menu.
enum class Outcome { kGoOn, kChoose, kSideExit, kEscape };
struct Action {
  Outcome outcome = Outcome::kGoOn;
  int key = 0;
};

// Everything a menu changes outside the screen, put back however it ends: the
// mouse zone level, mouse events and the keyboard's lock bits.
class MenuSession {
 public:
  // savedFlags_ must copy the flags before NumLockOff alters them; flags_ itself refers to the
  // machine's live byte.
  MenuSession()
      : flags_(platform::CurrentMachine().KeyboardFlags()),
        savedFlags_(flags_),
        savedMouseEvents_(toolkit::MouseEventsOn()) {
    toolkit::OpenZoneLevel();
    toolkit::SetMouseEvents(true);
    NumLockOff();
  }
  ~MenuSession() {
    toolkit::CloseZoneLevel();
    toolkit::SetMouseEvents(savedMouseEvents_);
    // Only the upper four bits go back to their saved values; the lower four stay as they are now.
    // Saved 0x20 and current 0x03 give 0x23.
    flags_ = static_cast<uint8_t>((flags_ & ~kLockBits) | (savedFlags_ & kLockBits));
  }
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;

  // The keypad arrows move the bar only with Num Lock off.
  void NumLockOff() { flags_ = static_cast<uint8_t>(flags_ & ~platform::kbflag::kNumLock); }

 private:
  uint8_t& flags_;
  uint8_t savedFlags_;
  bool savedMouseEvents_;
};

// The bar over the items: which one is highlighted and the attributes it covers.
class Bar {
 public:
  Bar(const std::vector<MenuItem>& items, uint8_t barAttr) : items_(items), barAttr_(barAttr) {}

  int Current() const { return current_; }
  const MenuItem& Item() const { return items_[static_cast<size_t>(current_)]; }
  int Count() const { return static_cast<int>(items_.size()); }

  // The old highlight must come off before current_ changes, because Remove finds its cells
  // through current_. The attributes are then read afresh from the screen, one per bar column,
  // before being overwritten.
  void MoveTo(int index) {
    Remove();
    current_ = index;
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    const MenuItem& item = Item();
    saved_.clear();
    for (int c = item.barFirstColumn; c <= item.barLastColumn; ++c) {
      uint8_t attr = video.At(item.row, c).attr;
      saved_.push_back(attr);
      video.PutAttr(item.row, c, barAttr_ == 0 ? static_cast<uint8_t>(attr ^ kInvertMask) : barAttr_);
    }
  }
  void Next() { MoveTo((current_ + 1) % Count()); }
  // Adding Count() - 1 instead of subtracting 1 keeps the remainder from going negative: of 4
  // items, index 0 goes to 3.
  void Previous() { MoveTo((current_ + Count() - 1) % Count()); }

  // Restores the attributes the highlight covered.
  void Remove() {
    if (saved_.empty()) return;
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    const MenuItem& item = Item();
    for (int c = item.barFirstColumn; c <= item.barLastColumn; ++c)
      video.PutAttr(item.row, c, saved_[static_cast<size_t>(c - item.barFirstColumn)]);
    saved_.clear();
  }

 private:
  const std::vector<MenuItem>& items_;
  uint8_t barAttr_;
  int current_ = 0;
  // Attributes under the bar, left to right; empty means that no bar is painted, which makes a
  // second Remove harmless.
  std::vector<uint8_t> saved_;
};

void DescribeItem(const Bar& bar) {
  BarMenuState& s = State();
  s.choice = bar.Current() + 1;
  s.letter = bar.Item().letter == 0 ? ' ' : static_cast<char>(bar.Item().letter);
  s.text = bar.Item().text;
}

void CallHelp() {
  std::function<void()> help = State().helpProc;  // the procedure may replace itself
  if (help) help();
}

// With side exits off, the default Action is returned, so the key is swallowed and the menu goes
// on.
Action SideExit(int key) { return State().sideExits ? Action{Outcome::kSideExit, key} : Action{}; }

Action Escape() { return State().escAllowed ? Action{Outcome::kEscape, menukey::kEsc} : Action{}; }

Action ExtendedKey(uint8_t scan, bool horizontal, Bar& bar, MenuSession& session) {
  BarMenuState& s = State();
  // Exit keys are looked up first, so one that is also an arrow key calls the procedure and does
  // not move the bar.
  if (s.exitProc && std::find(s.exitScans.begin(), s.exitScans.end(), scan) != s.exitScans.end()) {
    // A copy is called, since the procedure may itself replace the exit keys through
    // SetMenuExitKeys.
    std::function<void(uint8_t)> proc = s.exitProc;
    toolkit::OpenZoneLevel();  // the menu's zones are set aside while the procedure runs
    proc(scan);
    toolkit::CloseZoneLevel();
    // The procedure may have left Num Lock on.
    session.NumLockOff();
    return {};
  }
  namespace sc = platform::scan;
  switch (scan) {
    case sc::kRight:
      if (!horizontal) return SideExit(menukey::kRight);
      bar.Next();
      return {};
    case sc::kLeft:
      if (!horizontal) return SideExit(menukey::kLeft);
      bar.Previous();
      return {};
    case sc::kDown:
      if (horizontal) return SideExit(menukey::kDown);
      bar.Next();
      return {};
    case sc::kUp:
      if (horizontal) return SideExit(menukey::kUp);
      bar.Previous();
      return {};
    case sc::kTab:  // Shift-Tab
      bar.Previous();
      return {};
    case sc::kPgUp: return horizontal ? SideExit(menukey::kPgUp) : Action{};
    case sc::kPgDn: return horizontal ? SideExit(menukey::kPgDn) : Action{};
    case sc::kHome: return horizontal ? SideExit(menukey::kHome) : Action{};
    case sc::kEnd: return horizontal ? SideExit(menukey::kEnd) : Action{};
    default: return {};
  }
}

Action OrdinaryKey(uint8_t ch, const std::vector<MenuItem>& items, Bar& bar) {
  switch (ch) {
    case 13: return {Outcome::kChoose, menukey::kEnter};
    case 27: return Escape();
    case ' ':
    case '\t': bar.Next(); return {};
    default: break;
  }
  uint8_t letter = runtime::UpCase(ch);
  for (size_t i = 0; i < items.size(); ++i) {
    // A letter of 0 marks an item without a hot letter. If two items share a letter, the first one
    // is chosen.
    if (items[i].letter != 0 && items[i].letter == letter) {
      if (static_cast<int>(i) != bar.Current()) bar.MoveTo(static_cast<int>(i));
      return {Outcome::kChoose, letter};
    }
  }
  return {};
}

// A left press only moves the bar; the release chooses. Since a release also moves the bar to its
// own zone first, pressing on item 2 and releasing on item 3 chooses item 3.
Action ZoneAction(const toolkit::ZoneEvent& event, Bar& bar) {
  if (event.kind == toolkit::mouseev::kRightRelease) return Escape();
  if (event.zone < 1 || event.zone > bar.Count()) return {};
  if (event.zone - 1 != bar.Current()) bar.MoveTo(event.zone - 1);
  if (event.kind == toolkit::mouseev::kLeftRelease) return {Outcome::kChoose, menukey::kEnter};
  return {};
}

// Ticks since `since`, across the midnight wrap of the tick count.
uint32_t TicksSince(uint32_t since) {
  uint32_t now = platform::CurrentMachine().TickCount();
  // Adding a day's ticks before subtracting avoids unsigned underflow: from 10 ticks before the
  // wrap to tick 5 after it gives 15.
  return (now + platform::kTicksPerDay - since) % platform::kTicksPerDay;
}

}  // namespace

int& MenuStartItem() { return State().startItem; }
std::function<void()>& MenuHelpProc() { return State().helpProc; }
int& MenuIdleSeconds() { return State().idleSeconds; }
bool& MenuEscAllowed() { return State().escAllowed; }
bool& MenuSideExits() { return State().sideExits; }
int MenuChoice() { return State().choice; }
char MenuLetter() { return State().letter; }
const std::string& MenuText() { return State().text; }
int MenuKey() { return State().key; }

void ClearMenuResults() {
  BarMenuState& s = State();
  s.choice = 0;
  s.letter = ' ';
  s.text.clear();
}

void SetMenuExitKeys(std::vector<uint8_t> scanCodes, std::function<void(uint8_t scan)> proc) {
  BarMenuState& s = State();
  s.exitScans = std::move(scanCodes);
  s.exitProc = std::move(proc);
}

void BarMenu(int left, int top, int right, int bottom, uint8_t barFg, uint8_t barBg) {
  platform::Machine& machine = platform::CurrentMachine();
  const std::vector<MenuItem> items = FindMenuItems(machine.Video(), left, top, right, bottom);
  // The search comes before any state is changed, so this error leaves no session to undo.
  if (items.empty()) toolkit::FatalError(toolkit::fatal::kInternalError, "ERROR: No menu choices found.");
  const bool horizontal = top == bottom;
  BarMenuState& s = State();

  // The session must exist before the AddZone calls, so that the zones land on its new level and
  // vanish with it.
  MenuSession session;
  // A menu takes no typing: no text cursor blinks over it.
  toolkit::HiddenCursor noCursor;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    toolkit::AddZone(static_cast<int>(i) + 1, item.firstColumn, item.row, item.lastColumn, item.row,
                     toolkit::mouseev::kLeftPress | toolkit::mouseev::kLeftRelease);
  }
  // This zone overlaps the item zones but takes only right releases, which they do not, so neither
  // hides the other.
  toolkit::AddZone(kRectangleZone, left, top, right, bottom, toolkit::mouseev::kRightRelease);

  // The background goes in the high half and the foreground in the low one: foreground 0 on
  // background 7 gives 0x70.
  Bar bar(items, static_cast<uint8_t>(((barBg & 0x0F) << 4) | (barFg & 0x0F)));
  // The 1-based setting becomes a 0-based index after clamping: a start item of 9 among 4 items
  // gives index 3.
  bar.MoveTo(std::clamp(s.startItem, 1, bar.Count()) - 1);
  DescribeItem(bar);
  CallHelp();

  uint32_t lastEvent = machine.TickCount();
  Action action;
  while (action.outcome == Outcome::kGoOn) {
    toolkit::ZoneEvent zoneEvent;
    if (toolkit::PollZoneEvent(zoneEvent)) {
      action = ZoneAction(zoneEvent, bar);
    } else if (toolkit::KeyPressed()) {
      platform::KeyWord key = toolkit::ReadKeyWord();
      action = platform::KeyChar(key) == 0 ? ExtendedKey(platform::KeyScan(key), horizontal, bar, session)
                                           : OrdinaryKey(platform::KeyChar(key), items, bar);
    } else {
      // An idle limit of 10 seconds is reached after 180 ticks.
      if (s.idleSeconds > 0 && TicksSince(lastEvent) >= static_cast<uint32_t>(s.idleSeconds) * kTicksPerIdleSecond) {
        action = Escape();
        lastEvent = machine.TickCount();  // with Esc not allowed, the count starts again
      } else {
        machine.Idle();
      }
      // Idle passes skip the code below, so the help procedure is not called again while nothing
      // happens.
      continue;
    }
    // Read after the event is handled, so time spent inside an exit procedure does not count as
    // idle.
    lastEvent = machine.TickCount();
    // A choice or side exit also passes through here, so the results are current and the help
    // procedure runs once more before the menu ends.
    if (action.outcome != Outcome::kEscape) {
      DescribeItem(bar);
      CallHelp();
    }
  }

  s.key = action.key;
  // After Esc the bar is taken off and the start item keeps its value; after a choice or side exit
  // the bar stays painted on the screen.
  if (action.outcome == Outcome::kEscape) {
    bar.Remove();
    ClearMenuResults();
  } else {
    s.startItem = bar.Current() + 1;
  }
}

}  // namespace zent::ui
