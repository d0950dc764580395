/*
 * Holds the settings of message boxes and string menus as one record per run. The setters reach it
 * through Dialog(), whose first call probes the display and saves the cursor shape, and they only
 * store values. Kept boxes are merely counted here; the windows themselves lie on the toolkit's
 * window stack.
 */
#include "ui/dialog_settings.h"

#include "platform/machine/machine.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/window_stack.h"
#include "ui/message_dialog.h"

namespace zent::ui {

namespace {

constexpr uint16_t kMonoShortCursor = 0x0607;
constexpr uint16_t kMonoFullCursor = 0x0C0D;

// Colour class adapter in a colour mode: monochrome mode 7 or a host without
// colours is not.
bool ProbeColorDisplay() {
  platform::Machine& machine = platform::CurrentMachine();
  return machine.Video().videoMode != 7 && machine.ColorDisplay();
}

}  // namespace

DialogSettings& Dialog() {
  DialogSettings& settings = platform::Unit<DialogSettings>();
  if (!settings.started) {
    settings.started = true;
    settings.keptBoxCount = 0;
    // Probed once; a later change of video mode is not noticed.
    settings.colorDisplay = ProbeColorDisplay();
    SaveCursorShape();
  }
  return settings;
}

void SetDialogTitle(uint8_t row, uint8_t style, std::string_view title) {
  DialogSettings& settings = Dialog();
  settings.boxTopRow = row;
  settings.frameStyle = style;
  settings.title = title;
}

void SetDialogColors(uint8_t frameFg, uint8_t frameBg, uint8_t textFg, uint8_t textBg) {
  DialogSettings& settings = Dialog();
  settings.frameFg = frameFg;
  settings.frameBg = frameBg;
  settings.textFg = textFg;
  settings.textBg = textBg;
}

void SetButtonColors(uint8_t normalFg, uint8_t normalBg, uint8_t selectedFg, uint8_t selectedBg) {
  DialogSettings& settings = Dialog();
  settings.buttonFg = normalFg;
  settings.buttonBg = normalBg;
  settings.selectedFg = selectedFg;
  settings.selectedBg = selectedBg;
}

uint8_t DialogAttr(uint8_t fg, uint8_t bg) { return toolkit::MapAttr(toolkit::ColorAttr(fg, bg)); }

uint8_t DialogBoxLeft() { return Dialog().boxLeft; }
uint8_t DialogBoxTop() { return Dialog().boxTop; }

void RemoveKeptBox() {
  DialogSettings& settings = Dialog();
  // Without a kept box nothing may be popped: the top window would belong to other code, and the
  // unsigned count would wrap to 65535.
  if (settings.keptBoxCount == 0) return;
  toolkit::PopWindow();
  --settings.keptBoxCount;
}

void CloseStayOnDialog() {
  RemoveKeptBox();
  // The cursor shape is restored even when no box was kept.
  RestoreCursorShape();
}

// The video BIOS's cursor shape (function 3, page 0); a mode-7 adapter that
// reports lines 6-7 gets its full-height lines 12-13 back on restore.
void SaveCursorShape() {
  // Goes to the record directly, since Dialog() calls this during its own start. A shape saved
  // before that start is overwritten by it.
  DialogSettings& settings = platform::Unit<DialogSettings>();
  uint16_t shape = toolkit::GetCursorShape();
  if (platform::CurrentMachine().Video().videoMode == 7 && shape == kMonoShortCursor) shape = kMonoFullCursor;
  settings.savedCursorShape = shape;
}

void RestoreCursorShape() { toolkit::SetCursorShape(Dialog().savedCursorShape); }

void HideCursor() { toolkit::SetCursorShape(platform::kCursorHiddenAlt); }

bool isColorDisplay() { return Dialog().colorDisplay; }

}  // namespace zent::ui
