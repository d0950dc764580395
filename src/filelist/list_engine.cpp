#include "filelist/list_engine.h"

#include "filelist/directory_listing.h"
#include "filelist/filelist_state.h"
#include "filelist/list_session.h"
#include "filelist/other_name_edge.h"
#include "filelist/tagging.h"
#include "filelist/waiting_key.h"
#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"

namespace zent::filelist {

namespace {
// Codes of the key table: the control codes of the keys they stand for.
namespace code {
constexpr int kHome = 1, kPageDown = 3, kRight = 4, kUp = 5, kTab = 9, kEnter = 13, kPageUp = 18, kLeft = 19,
              kDown = 24, kEsc = 27, kSpace = 32, kEnd = -1, kSwitchView = -2;
}

// What closing puts back.
struct SavedScreenState {
  int cursorRow, cursorColumn;
  uint16_t cursorShape;
  toolkit::TextWindow textWindow;
};

uint8_t Swapped(uint8_t attr) { return static_cast<uint8_t>(((attr & 0x0F) << 4) | ((attr >> 4) & 0x0F)); }

bool RunHotKey(int keyCode) {
  const std::function<void()>& proc = ListHotKeyProc();
  if (!proc || toolkit::HotKeySet().count(keyCode) == 0) return false;
  toolkit::LastHotKey() = keyCode;
  proc();
  return true;
}

// One key as the list reads it: a character code, or a translated extended
// key; 0 when it has no effect (ignored keys and hot keys).
int ReadListKey() {
  uint8_t ch = toolkit::ReadKey();
  if (ch != 0) return RunHotKey(ch) ? 0 : ch;
  uint8_t scan = toolkit::ReadKey();
  if (RunHotKey(toolkit::ExtendedCode(scan))) return 0;
  switch (scan) {
    case platform::scan::kUp:
    case platform::scan::kTab: return code::kUp;  // Shift-Tab
    case platform::scan::kDown: return code::kDown;
    case platform::scan::kLeft: return code::kLeft;
    case platform::scan::kRight: return code::kRight;
    case platform::scan::kPgUp: return code::kPageUp;
    case platform::scan::kPgDn: return code::kPageDown;
    case platform::scan::kHome: return code::kHome;
    case platform::scan::kEnd: return code::kEnd;
    case platform::scan::kF2: return code::kSwitchView;
    default: return 0;
  }
}

// Waits for a key or a mouse event on the list and returns its code.
int NextListCode(ListSession& session) {
  platform::Machine& machine = platform::CurrentMachine();
  while (true) {
    toolkit::ZoneEvent event;
    if (toolkit::PollZoneEvent(event)) return HandleListMouse(session, event);
    if (toolkit::KeyPressed()) return ReadListKey();
    machine.Idle();
  }
}

void DefineZones(const ListWindow& window) {
  using namespace toolkit::mouseev;
  int left = window.left, top = window.top, right = window.right, bottom = window.bottom;
  toolkit::OpenZoneLevel();
  for (int line = 1; line <= window.VisibleLines(); ++line)
    toolkit::AddZone(line, left + 1, top + line, right - 1, top + line, kLeftPress | kLeftRelease | kLeftDrag);
  toolkit::AddZone(listzone::kUpArrow, right, bottom - 2, right, bottom - 2, kLeftPress);
  toolkit::AddZone(listzone::kDownArrow, right, bottom - 1, right, bottom - 1, kLeftPress);
  int lastRow = platform::CurrentMachine().Video().Rows();
  toolkit::AddZone(listzone::kAbove, 1, 1, platform::kScreenColumns, top, kLeftPress | kLeftDrag);
  toolkit::AddZone(listzone::kBelow, 1, bottom, platform::kScreenColumns, lastRow, kLeftPress | kLeftDrag);
  toolkit::AddZone(listzone::kWindow, left, top, right, bottom, kRightPress | kWheel);
}

// The screen under the window and its shadow, saved while the list is open
// (when the heap has room for it; nothing is shown otherwise).
toolkit::TriedWindow SaveUnder(const ListWindow& window) {
  bool shadow = (window.style & toolkit::framestyle::kShadow) != 0;
  return toolkit::TriedWindow(window.left, window.top, window.right + (shadow ? 3 : 0),
                              window.bottom + (shadow ? 1 : 0));
}

void OpenList(const ListWindow& window, ListColors& colors, SavedScreenState& saved) {
  toolkit::PushColors();
  toolkit::SetColors(window.normalForeground, window.normalBackground, window.highlightForeground,
                     window.highlightBackground);
  toolkit::ColorPair& pair = toolkit::CurrentColors();
  if (pair.highlight == pair.normal) pair.highlight = Swapped(pair.normal);
  colors.normal = pair.normal;
  colors.highlight = pair.highlight;
  toolkit::SaveMouseState();
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  saved = {video.cursorRow, video.cursorColumn, toolkit::GetCursorShape(), toolkit::CurrentTextWindow()};
  toolkit::SetTextWindow(1, 1, platform::kScreenColumns, video.Rows());
  toolkit::DrawBox(window.left, window.top, window.right, window.bottom, window.style, window.heading, colors.normal,
                   colors.normal);
  DefineZones(window);
}

void CloseList(const SavedScreenState& saved) {
  toolkit::SetMouseEvents(false);
  toolkit::CloseZoneLevel();
  toolkit::RestoreMouseState();
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  // A monochrome adapter takes its underline cursor back in its own scan lines.
  uint16_t shape = saved.cursorShape;
  if (video.videoMode == 7 && shape == 0x0607) shape = 0x0C0D;
  toolkit::SetCursorShape(shape);
  const toolkit::TextWindow& window = saved.textWindow;
  toolkit::SetTextWindow(window.left, window.top, window.right, window.bottom);
  video.cursorRow = saved.cursorRow;
  video.cursorColumn = saved.cursorColumn;
  toolkit::PopColors();
}

bool IsExitCode(int value) {
  if (value == code::kEnter || value == code::kEsc) return true;
  return ListArrowExit() && (value == code::kLeft || value == code::kRight);
}

// Applies the key table (and ends the list on an exit code); returns the pick result.
int Act(ListSession& session, int value) {
  ListView& view = session.view;
  switch (value) {
    case code::kUp: view.UpOne(); break;
    case code::kDown:
    case code::kTab: view.DownOne(); break;
    case code::kSpace:
      if (session.tagList) view.ToggleCurrentTag();
      view.DownOne();
      break;
    case code::kPageUp:
      for (int i = 0; i < view.Visible(); ++i) view.UpOne();
      break;
    case code::kPageDown:
      for (int i = 0; i < view.Visible(); ++i) view.DownOne();
      break;
    case code::kHome: view.Home(); break;
    case code::kEnd: {
      // Down one at a time until the last entry or a waiting key; the
      // window is drawn once, where the walk stops.
      WaitingKeyWatch watch;
      int position = view.Current();
      while (position != view.Last() && !watch.KeyWaiting()) ++position;
      view.DownTo(position);
      break;
    }
    case code::kSwitchView:
      // The highlight, the page and the tags stay; only the names change.
      RealNamesView() = !RealNamesView();
      view.RedrawPage();
      break;
    case code::kEnter:
      if (session.tagList && TagCount() == 0) ToggleTag(view.Current());
      return view.Current();
    case code::kEsc:
      if (session.tagList) DropTags();
      return 0;
    case code::kLeft: return kPickLeft;
    case code::kRight: return kPickRight;
    default: break;
  }
  return 0;
}

int RunListEngine(bool tagList, int start) {
  FileListState& state = FileLists();
  const ListWindow& window = state.WindowInUse();
  ListColors colors;
  SavedScreenState saved;
  toolkit::TriedWindow under = SaveUnder(window);
  if (!under.Saved()) return tagList ? 0 : kPickNoMemory;
  OpenList(window, colors, saved);
  if (tagList) {
    // The mark column shows the data-entry colour on the list's background.
    if (toolkit::FieldColor() == 0) toolkit::SetFieldAttr(colors.normal);
    colors.mark = static_cast<uint8_t>((colors.normal & 0xF0) | (toolkit::FieldColor() & 0x0F));
  } else {
    colors.mark = colors.normal;
  }
  ListView view(window, tagList, 1, EntryCount(), colors);
  view.DrawFirstPage(start);
  toolkit::SetCursorShape(platform::kCursorHidden);
  toolkit::SetMouseEvents(true);

  ListSession session{window, view, tagList};
  OtherNameEdge otherName(window);
  int result = 0;
  while (true) {
    EntryLine(view.Current());  // CurrentName names the highlighted entry while the list waits
    view.DrawScrollIndicators();
    otherName.Show(view.Current(), RealNamesView());
    int value = NextListCode(session);
    result = Act(session, value);
    if (IsExitCode(value)) break;
    if (value > 0 && value <= 255 && StartsSearch(runtime::UpCase(static_cast<uint8_t>(value))))
      FirstLetterSearch(view, runtime::UpCase(static_cast<uint8_t>(value)));
  }
  CloseList(saved);
  return tagList ? TagCount() : result;
}
}  // namespace

int RunPickEngine(int start) { return RunListEngine(false, start); }
int RunTagEngine(int start) { return RunListEngine(true, start); }

void UseTagWindow(bool tag) { FileLists().tagWindowInUse = tag; }

}  // namespace zent::filelist
