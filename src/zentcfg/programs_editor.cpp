#include "zentcfg/programs_editor.h"

#include <array>
#include <string>

#include "config/config_file.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/message_dialog.h"
#include "ui/screen_library.h"
#include "zentcfg/cfg_state.h"
#include "zentcfg/help_line.h"

namespace zent::cfg {
namespace {

constexpr int kFieldColumn = 23;
constexpr size_t kFieldHelpWidth = 72;
constexpr int kEntryCount = 3;
// The program, help-line and menu-item rows of entry 1; each entry lies four rows below the one before.
constexpr int kFirstEntryRow = 10;
constexpr int kRowsPerEntry = 4;
constexpr uint16_t kVisibleCursor = 0x0506;

// The nine edit buffers in field order: program, help line, menu item of each entry.
using EditBuffers = std::array<std::string, 3 * kEntryCount>;

EditBuffers BuffersFromWorkingValues() {
  EditBuffers buffers;
  const auto& programs = config::Config().programs;
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const config::ExternalProgramEntry& values = programs[static_cast<size_t>(entry)];
    buffers[static_cast<size_t>(3 * entry)] = values.command.str();
    buffers[static_cast<size_t>(3 * entry + 1)] = values.helpLine.str();
    buffers[static_cast<size_t>(3 * entry + 2)] = values.menuText.str();
  }
  return buffers;
}

// The texts are cut to their capacities as they are assigned.
void StoreWorkingValues(const EditBuffers& buffers) {
  auto& programs = config::Config().programs;
  for (int entry = 0; entry < kEntryCount; ++entry) {
    config::ExternalProgramEntry& values = programs[static_cast<size_t>(entry)];
    values.command = buffers[static_cast<size_t>(3 * entry)];
    values.helpLine = buffers[static_cast<size_t>(3 * entry + 1)];
    values.menuText = buffers[static_cast<size_t>(3 * entry + 2)];
  }
}

void DefineEntryFields(EditBuffers& buffers) {
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const int row = kFirstEntryRow + kRowsPerEntry * entry;
    const int widths[] = {static_cast<int>(config::kCommandCapacity), static_cast<int>(config::kHelpLineCapacity),
                          static_cast<int>(config::kMenuTextCapacity)};
    for (int value = 0; value < 3; ++value) {
      toolkit::DefineTextField(kFieldColumn, row + value, "", &buffers[static_cast<size_t>(3 * entry + value)],
                               widths[value]);
      toolkit::SetPicture("@K");
      toolkit::SetFieldHelp(EditorFieldHelp);
    }
  }
}

}  // namespace

void ExternalProgramsEditor() {
  toolkit::SetFieldHighlightColor(0, 7);
  EditBuffers buffers = BuffersFromWorkingValues();
  ui::PopLibMem(ui::ZentCfgLibrary(), "EXPDATA");
  toolkit::BindFunctionKey(platform::scan::kF1, ShowEditorHelp);
  DefineEntryFields(buffers);
  toolkit::ReadResult result = toolkit::ReadFields();
  if (result.code <= 0) {
    // Completed: stored even when nothing was altered.
    StoreWorkingValues(buffers);
    CfgProgram().entriesChanged = true;
  }
  toolkit::SetFieldHighlightColor(4, 7);
  // The form stays on the screen; the main loop paints CFGMAIN over it.
}

void EditorFieldHelp() {
  SetHelpWritingColors();
  switch (toolkit::CurrentFieldNumber()) {
    case 1:
    case 4:
    case 7: WriteHelpLine(kProgramFieldHelp, kFieldHelpWidth); break;
    case 2:
    case 5:
    case 8: WriteHelpLine(kHelpLineFieldHelp, kFieldHelpWidth); break;
    case 3:
    case 6:
    case 9: WriteHelpLine(kMenuItemFieldHelp, kFieldHelpWidth); break;
    default: break;
  }
  SetHelpLeavingColors();
}

void ShowEditorHelp() {
  {
    toolkit::PushedWindow saved(1, 1, 80, 25);
    ui::HideCursor();
    ui::PopLibMem(ui::ZentCfgLibrary(), "ZNExHlp");
    toolkit::WaitForKey();
    // The key that closed the page goes too, so the form never sees it.
    toolkit::FlushKeyboard();
  }
  toolkit::SetCursorShape(kVisibleCursor);
}

}  // namespace zent::cfg
