// MessageDialog: lays out the box from the text language, draws it and runs
// the key or button loop; the keep-open modes leave the box on the screen.
#include "ui/message_dialog.h"

#include <algorithm>

#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/scoped_state.h"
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

// The caller's output state, switched to full-screen drawing for the box.
struct CallerOutput {
  toolkit::TextWindow window;
  int cursorRow = 1, cursorColumn = 1;
};

// What the call asks for: the text with its option words taken out, and the
// companion with the buttons it names.
struct DialogRequest {
  DialogOptions options;
  std::string companion;
  ButtonRow buttons;
  bool keepOpen = false;
  bool anyKeyMode = false;
  // "BUTTONS=" with no label leaves a plain key dialog.
  bool HasButtons() const { return !buttons.buttons.empty(); }
};

DialogRequest ReadRequest(std::string_view text, std::string_view companionText, const DialogSettings& settings) {
  DialogRequest request;
  request.options = TakeDialogOptions(text);
  request.companion = companionText.substr(0, std::min(companionText.size(), kDialogTextCapacity));
  size_t buttonsAt = runtime::LowerCase(request.companion).find(kButtonsWord);
  if (buttonsAt != std::string::npos)
    request.buttons = BuildButtonRow(request.companion.substr(buttonsAt + kButtonsWord.size()), settings.buttonPadding,
                                     settings.colorDisplay);
  request.keepOpen = IsKeepOpenMode(request.companion);
  request.anyKeyMode = IsAnyKeyMode(request.companion);
  return request;
}

// The lines of the box, where it goes and whether its lines are centred.
struct DialogLayout {
  std::vector<std::string> lines;
  BoxLayout box;
  bool centre = false;
  int LineCount() const { return static_cast<int>(lines.size()); }
};

DialogLayout LayOut(const DialogRequest& request, const DialogSettings& settings) {
  DialogLayout layout;
  layout.lines = SplitDialogLines(request.options.text);
  int width = request.HasButtons() ? static_cast<int>(request.buttons.text.size()) : 0;
  for (const std::string& line : layout.lines) width = std::max(width, VisibleWidth(line));
  if (request.anyKeyMode) width = std::max(width, kAnyKeyMinWidth);
  const int height = request.HasButtons() ? layout.LineCount() + 3 : layout.LineCount();
  layout.box = PlaceBox(settings, width, height);
  // A single line is always centred; several only with "centertext".
  layout.centre = request.options.centerText || layout.LineCount() == 1;
  return layout;
}

// Remembers the caller's cursor and text window, hides the cursor and makes
// the whole screen the text window.
CallerOutput TakeOverOutput() {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  CallerOutput caller;
  caller.cursorRow = video.cursorRow;
  caller.cursorColumn = video.cursorColumn;
  SaveCursorShape();
  HideCursor();
  caller.window = toolkit::CurrentTextWindow();
  toolkit::SetTextWindow(1, 1, video.Columns(), video.Rows());
  return caller;
}

void RestoreWindowAndCursor(const CallerOutput& caller) {
  const toolkit::TextWindow& w = caller.window;
  toolkit::SetTextWindow(w.left, w.top, w.right, w.bottom);
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  video.cursorRow = caller.cursorRow;
  video.cursorColumn = caller.cursorColumn;
}

// Blanks the interior in the text colours and writes the lines into it.
void WriteText(const DialogLayout& layout, uint8_t textAttr) {
  const BoxLayout& box = layout.box;
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  for (int row = box.top + 1; row <= box.bottom - 1; ++row)
    video.FillRun(row, box.textColumn - 1, box.width + 2, {' ', textAttr});
  toolkit::CurrentColors().normal = textAttr;
  for (int i = 0; i < layout.LineCount(); ++i) {
    const std::string& line = layout.lines[static_cast<size_t>(i)];
    int offset = layout.centre ? (box.width - VisibleWidth(line)) / 2 : 0;
    WriteDialogLine(box.top + i + 1, box.textColumn + offset, line, textAttr);
  }
}

// Draws the buttons one row below the text, each with a mouse zone over its
// face, and a zone over the box for right-button releases.
void PlaceButtons(const DialogRequest& request, const DialogLayout& layout, const DialogSettings& settings,
                  DialogWait& wait) {
  const BoxLayout& box = layout.box;
  const ButtonRow& buttons = request.buttons;
  int rowLength = static_cast<int>(buttons.text.size());
  wait.buttonRow = box.top + layout.LineCount() + 2;
  wait.buttonColumn = box.textColumn + (layout.centre ? (box.width - rowLength) / 2 : 0);
  wait.buttonColors.normal = DialogAttr(settings.buttonFg, settings.buttonBg);
  wait.buttonColors.selected = toolkit::MapHighlightAttr(toolkit::ColorAttr(settings.buttonFg, settings.buttonBg),
                                                         toolkit::ColorAttr(settings.selectedFg, settings.selectedBg));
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

// The timeout and, in the any-key modes, " Press any key... " on the bottom edge.
void PrepareWait(const DialogRequest& request, const DialogLayout& layout, uint8_t frameAttr, uint8_t textAttr,
                 DialogWait& wait) {
  platform::Machine& machine = platform::CurrentMachine();
  if (request.options.timeout) {
    wait.timeout = true;
    wait.deadline = DialogDeadline(machine.TickCount(), request.options.timeoutSeconds);
  }
  if (!request.anyKeyMode) return;
  const BoxLayout& box = layout.box;
  wait.scrollRow = box.bottom;
  wait.scrollColumn = box.textColumn + (box.width - kAnyKeyMinWidth) / 2;
  wait.scrollAttr = textAttr;
  wait.scroll = request.companion[0] == DlgAnyKeyScroll;
  uint8_t noteAttr = request.companion[0] == DlgAnyKeyFrame ? frameAttr : textAttr;
  for (size_t i = 0; i < kPressAnyKey.size(); ++i)
    machine.Video().Put(wait.scrollRow, wait.scrollColumn + static_cast<int>(i),
                        {static_cast<uint8_t>(kPressAnyKey[i]), noteAttr});
}

}  // namespace

uint8_t MessageDialog(std::string_view text, std::string_view companionText) {
  DialogSettings& settings = Dialog();
  if (!settings.keepStayOnBoxes) RemoveKeptBox();
  settings.boxLeft = 40;
  settings.boxTop = settings.boxTopRow;

  const DialogRequest request = ReadRequest(text, companionText, settings);
  if (runtime::Trim(request.options.text).empty()) return 0;

  toolkit::ScreenCoordinates screenCoordinates;
  const DialogLayout layout = LayOut(request, settings);
  const BoxLayout& box = layout.box;
  const uint8_t frameAttr = DialogAttr(settings.frameFg, settings.frameBg);
  const uint8_t textAttr = DialogAttr(settings.textFg, settings.textBg);

  // The saved area takes in the shadow: two columns right, one row below.
  toolkit::PushedWindow saved(box.Left(), box.top, box.Right() + 2, box.bottom + 1);
  toolkit::PushedColors colors;
  toolkit::CurrentColors().normal = frameAttr;
  toolkit::DrawBox(box.Left(), box.top, box.Right(), box.bottom, settings.frameStyle, settings.title.view(), frameAttr,
                   textAttr);
  toolkit::OpenedZoneLevel zones;
  if (platform::CurrentMachine().Mouse().present && !request.HasButtons() && !request.keepOpen)
    toolkit::AddZone(kBoxZone, box.Left(), box.top, box.Right(), box.bottom, toolkit::mouseev::kAnyRelease);
  settings.boxLeft = static_cast<uint8_t>(box.Left());
  settings.boxTop = static_cast<uint8_t>(box.top);

  const CallerOutput caller = TakeOverOutput();
  WriteText(layout, textAttr);
  DialogWait wait;
  wait.companion = request.companion;
  if (request.HasButtons()) PlaceButtons(request, layout, settings, wait);

  if (request.keepOpen) {
    RestoreWindowAndCursor(caller);
    saved.Keep();
    ++settings.keptBoxCount;
    if (request.companion[0] == DlgKeepOpenCursor) RestoreCursorShape();
    return 0;
  }

  PrepareWait(request, layout, frameAttr, textAttr, wait);
  uint8_t result = request.HasButtons() ? RunButtonLoop(wait) : RunKeyLoop(wait);
  RestoreWindowAndCursor(caller);
  RestoreCursorShape();
  return result;
}

}  // namespace zent::ui
