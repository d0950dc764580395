/*
 * Draws the status and help lines straight into video memory and raises the program's errors. Both
 * lines go through one direct writer, while errors sound a tone and then use the dialog library.
 * The tones hold the program up until their delays have passed.
 */
#include "zent/screen_helpers.h"

#include <string>

#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "ui/message_dialog.h"
#include "zent/run_state.h"

namespace zent::app {

void WriteAt(std::string_view text, int column, int row, uint8_t attr) {
  // The order changes here: callers give column then row, PutText takes row then column.
  platform::CurrentMachine().Video().PutText(row, column, std::string(text), attr);
}

void ShowStatus() {
  WriteAt(Run().mask.view(), 28, 1, 0x1F);
  WriteAt(Run().taggedCountText.view(), 51, 1, 0x1F);
}

void WriteHelpLine(std::string_view text, size_t width) {
  std::string line(text);
  // The blanks wipe the tail of a longer earlier line; a longer text is not cut.
  if (line.size() < width) line.resize(width, ' ');
  WriteAt(line, 2, Run().helpRow, toolkit::PromptColor());
}

void ShowError(std::string_view operation, std::string_view kind) {
  auto& machine = platform::CurrentMachine();
  machine.Sound(800);
  runtime::Delay(200);
  machine.NoSound();
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Oooops! ");
  ui::SetDialogColors(14, 4, 15, 4);
  ui::MessageDialog("\"ERROR\" " + std::string(operation) + "; TYPE: " + std::string(kind),
                    ui::DlgMode(ui::DlgAnyKeyScroll));
  // Colours and title outlast the box, so they are set back for the next dialog.
  ui::SetDialogColors(11, 1, 15, 1);
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Information ");
}

void ErrorBeep() {
  auto& machine = platform::CurrentMachine();
  machine.Sound(200);
  runtime::Delay(200);
  machine.Sound(100);
  runtime::Delay(350);
  machine.NoSound();
}

}  // namespace zent::app
