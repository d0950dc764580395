// MessageDialog: lays out the box from the text language, draws it and runs
// the key or button loop; the keep-open modes leave the box on the screen.
#include "ui/message_dialog.h"

#include <algorithm>

#include "platform/machine.h"
#include "runtime/cp437_case.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/window_stack.h"
#include "ui/dialog_buttons.h"
#include "ui/dialog_loops.h"
#include "ui/dialog_settings.h"
#include "ui/dialog_text.h"
#include "ui/dialog_timeout.h"

namespace zent::ui {

namespace {

constexpr std::string_view kButtonsWord = "buttons=";
constexpr int kAnyKeyMinWidth = static_cast<int>(kPressAnyKey.size());
constexpr int kMinCentringRows = 25;

// Where the box goes: text column C and width W, frame rows top and bottom.
struct BoxLayout {
  int textColumn = 0;
  int width = 0;
  int top = 0;
  int bottom = 0;
  int Left() const { return textColumn - 2; }
  int Right() const { return textColumn + width + 1; }
};

BoxLayout PlaceBox(const DialogSettings& settings, int width, int height) {
  BoxLayout box;
  box.width = width;
  box.textColumn = (76 - width) / 2 + 3;
  int rows = platform::CurrentMachine().Video().Rows();
  box.top = settings.boxTopRow;
  if (box.top == 255) box.top = (std::max(rows, kMinCentringRows) - (height + 2)) / 2;
  box.bottom = box.top + height + 1;
  if (box.bottom > rows) {
    box.top -= box.bottom - rows;
    box.bottom = rows;
  }
  // A box taller than the screen is outside the design; keep it on the screen's top.
  if (box.top < 1) box.top = 1;
  return box;
}

// The caller's output state, switched to absolute full-screen drawing for the box.
struct CallerOutput {
  bool windowRelative = false;
  toolkit::TextWindow window;
  int cursorRow = 1, cursorColumn = 1;
};

void RestoreWindowAndCursor(const CallerOutput& caller) {
  const toolkit::TextWindow& w = caller.window;
  toolkit::SetTextWindow(w.left, w.top, w.right, w.bottom);
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  video.cursorRow = caller.cursorRow;
  video.cursorColumn = caller.cursorColumn;
}

}  // namespace

uint8_t MessageDialog(std::string_view text, std::string_view companionText) {
  DialogSettings& settings = Dialog();
  if (!settings.keepStayOnBoxes) RemoveKeptBox();
  settings.boxLeft = 40;
  settings.boxTop = settings.boxTopRow;

  DialogOptions options = TakeDialogOptions(text);
  if (runtime::Trim(options.text).empty()) return 0;

  std::string companion(companionText.substr(0, std::min(companionText.size(), kDialogTextCapacity)));
  ButtonRow buttons;
  size_t buttonsAt = runtime::LowerCase(companion).find(kButtonsWord);
  if (buttonsAt != std::string::npos)
    buttons = BuildButtonRow(companion.substr(buttonsAt + kButtonsWord.size()), settings.buttonPadding,
                             settings.colorDisplay);
  // "BUTTONS=" with no label leaves a plain key dialog.
  const bool hasButtons = !buttons.buttons.empty();
  const bool keepOpen = IsKeepOpenMode(companion);
  const bool anyKeyMode = IsAnyKeyMode(companion);

  CallerOutput caller;
  caller.windowRelative = toolkit::WindowRelativeMode();
  toolkit::WindowRelativeMode() = false;

  std::vector<std::string> lines = SplitDialogLines(options.text);
  const int lineCount = static_cast<int>(lines.size());
  int width = hasButtons ? static_cast<int>(buttons.text.size()) : 0;
  for (const std::string& line : lines) width = std::max(width, VisibleWidth(line));
  if (anyKeyMode) width = std::max(width, kAnyKeyMinWidth);
  const int height = hasButtons ? lineCount + 3 : lineCount;
  const BoxLayout box = PlaceBox(settings, width, height);
  const int c = box.textColumn;

  const uint8_t frameAttr = DialogAttr(settings.frameFg, settings.frameBg);
  const uint8_t textAttr = DialogAttr(settings.textFg, settings.textBg);

  // The saved area takes in the shadow: two columns right, one row below.
  toolkit::PushWindow(box.Left(), box.top, c + width + 3, box.bottom + 1);
  toolkit::PushColors();
  toolkit::CurrentColors().normal = frameAttr;
  toolkit::DrawBox(box.Left(), box.top, box.Right(), box.bottom, settings.frameStyle, settings.title.view(), frameAttr,
                   textAttr);

  platform::Machine& machine = platform::CurrentMachine();
  toolkit::OpenZoneLevel();
  if (machine.Mouse().present && !hasButtons && !keepOpen)
    toolkit::AddZone(kBoxZone, box.Left(), box.top, box.Right(), box.bottom, toolkit::mouseev::kAnyRelease);

  settings.boxLeft = static_cast<uint8_t>(box.Left());
  settings.boxTop = static_cast<uint8_t>(box.top);

  platform::VideoMemory& video = machine.Video();
  caller.cursorRow = video.cursorRow;
  caller.cursorColumn = video.cursorColumn;
  SaveCursorShape();
  HideCursor();
  caller.window = toolkit::CurrentTextWindow();
  toolkit::SetTextWindow(1, 1, video.Columns(), video.Rows());

  for (int row = box.top + 1; row <= box.bottom - 1; ++row)
    for (int column = c - 1; column <= c + width; ++column) video.Put(row, column, {' ', textAttr});
  toolkit::CurrentColors().normal = textAttr;

  // A single line is always centred; several only with "centertext".
  const bool centre = options.centerText || lineCount == 1;
  for (int i = 0; i < lineCount; ++i) {
    int offset = centre ? (width - VisibleWidth(lines[static_cast<size_t>(i)])) / 2 : 0;
    WriteDialogLine(box.top + i + 1, c + offset, lines[static_cast<size_t>(i)], textAttr);
  }

  DialogWait wait;
  wait.companion = companion;
  if (hasButtons) {
    int rowLength = static_cast<int>(buttons.text.size());
    wait.buttonRow = box.top + lineCount + 2;
    wait.buttonColumn = c + (centre ? (width - rowLength) / 2 : 0);
    wait.buttonColors.normal = DialogAttr(settings.buttonFg, settings.buttonBg);
    wait.buttonColors.selected = DialogAttr(settings.selectedFg, settings.selectedBg);
    wait.buttonColors.shadow = DialogAttr(0, settings.textBg);
    wait.buttons = buttons;
    for (size_t k = 0; k < buttons.buttons.size(); ++k) {
      DrawButton(buttons, k, wait.buttonColumn, wait.buttonRow, false, wait.buttonColors);
      int face = wait.buttonColumn + buttons.buttons[k].start - 1;
      toolkit::AddZone(static_cast<int>(k) + 1, face, wait.buttonRow, face + buttons.FaceWidth(buttons.buttons[k]) - 1,
                       wait.buttonRow, toolkit::mouseev::kLeftPress | toolkit::mouseev::kLeftRelease);
    }
    toolkit::AddZone(kBoxZone, box.Left(), box.top, box.Right(), box.bottom, toolkit::mouseev::kRightRelease);
  }

  if (keepOpen) {
    RestoreWindowAndCursor(caller);
    toolkit::PopColors();
    toolkit::CloseZoneLevel();
    toolkit::WindowRelativeMode() = caller.windowRelative;
    ++settings.keptBoxCount;
    if (companion[0] == DlgKeepOpenCursor) RestoreCursorShape();
    return 0;
  }

  if (options.timeout) {
    wait.timeout = true;
    wait.deadline = DialogDeadline(machine.TickCount(), options.timeoutSeconds);
  }
  if (anyKeyMode) {
    wait.scrollRow = box.bottom;
    wait.scrollColumn = c + (width - kAnyKeyMinWidth) / 2;
    wait.scrollAttr = textAttr;
    wait.scroll = companion[0] == DlgAnyKeyScroll;
    uint8_t noteAttr = companion[0] == DlgAnyKeyFrame ? frameAttr : textAttr;
    for (size_t i = 0; i < kPressAnyKey.size(); ++i)
      video.Put(wait.scrollRow, wait.scrollColumn + static_cast<int>(i),
                {static_cast<uint8_t>(kPressAnyKey[i]), noteAttr});
  }

  uint8_t result = hasButtons ? RunButtonLoop(wait) : RunKeyLoop(wait);

  RestoreWindowAndCursor(caller);
  RestoreCursorShape();
  toolkit::PopColors();
  toolkit::PopWindow();
  toolkit::CloseZoneLevel();
  toolkit::WindowRelativeMode() = caller.windowRelative;
  return result;
}

}  // namespace zent::ui
