/*
 * Runs three short entry forms and stores their answers in the shared run state. Each form
 * switches the field colours to the editing attribute, lets the user type, and puts the resting
 * attribute back before it returns. Answers arrive in locals or an optional first, so Esc leaves
 * the mask and the options as they were. The output name differs: it is cleared before its form
 * opens.
 */
#include "zent/output_forms.h"

#include <optional>
#include <string>

#include "filelist/mask_dialog.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/data_entry.h"
#include "ui/message_dialog.h"
#include "ui/screen_library.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"

namespace zent::app {
namespace {

constexpr uint8_t kEditFieldAttr = 0x0E;     // yellow on black while a form is open
constexpr uint8_t kRestingFieldAttr = 0x74;  // red on light grey afterwards

// The case numbers follow the order in which OptionsBox defines its fields, so a field added or
// moved there needs the same change here.
void OptionsHelp() {
  switch (toolkit::CurrentFieldNumber()) {
    case 1: WriteHelpLine("If Yes, a formfeed will be appended to end of each added file"); break;
    case 2: WriteHelpLine("If Yes, specified blank lines will be inserted at the end of each file"); break;
    case 3: WriteHelpLine("If Add Blank is Yes, then specify how many blank lines to add, 1 to 99"); break;
    default: break;
  }
}

}  // namespace

void SetOutputFileName() {
  RunState& run = Run();
  run.outputName = "";
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Set Filename ");
  toolkit::SetFieldAttr(kEditFieldAttr);
  ui::MessageDialog(
      "Enter the name of the file to be created..;All selected files will be combined into this one.;"
      "If the file Exists, you will be prompted before Combine.;File: ;                   - ESC Aborts -",
      ui::DlgMode(ui::DlgKeepOpenCursor));
  std::string name;
  // Placed from the open dialog's corner: row +4 is the fourth text line, the one with "File:", so
  // rewording the message can move the prompt away from the field. Twelve characters hold a full
  // 8.3 name such as REPORTS1.TXT, and outputName holds no more.
  toolkit::DefineTextField(ui::DialogBoxLeft() + 8, ui::DialogBoxTop() + 4, "", &name, 12);
  toolkit::SetPicture("@!");
  toolkit::ReadResult result = toolkit::ReadFields();
  ui::CloseStayOnDialog();
  // Blanks around a typed name are no part of it; a blank name is no name.
  if (!result.escaped) run.outputName = runtime::Trim(name);
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Information ");
  toolkit::SetFieldAttr(kRestingFieldAttr);
}

void SetMask() {
  toolkit::SetFieldAttr(kEditFieldAttr);
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Set File MASK ");
  if (std::optional<std::string> mask = filelist::AskListMask()) {
    Run().mask = *mask;
    ShowStatus();
  }
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Information ");
  toolkit::SetFieldAttr(kRestingFieldAttr);
}

void OptionsBox() {
  RunState& run = Run();
  toolkit::SetFieldAttr(kEditFieldAttr);
  ui::PopLibMem(ui::ZentLibrary(), "OPTBOX");
  // The form always starts from these values, not from the current options.
  std::string formFeed = "No ";
  // The trailing blank pads "No" to the field's three characters, matching the "No " choice in the
  // picture.
  std::string blankLines = "No ";
  uint8_t lineCount = 1;
  toolkit::DefineTextField(36, 10, "", &formFeed, 3);
  toolkit::SetPicture("@M Yes;No ");
  toolkit::SetFieldHelp(OptionsHelp);
  toolkit::DefineTextField(36, 11, "", &blankLines, 3);
  toolkit::SetPicture("@M Yes;No ");
  toolkit::SetFieldHelp(OptionsHelp);
  toolkit::DefineByteField(36, 12, "", &lineCount, 2);
  toolkit::SetPicture("@Z");
  toolkit::SetRange(1, 99);
  toolkit::SetFieldHelp(OptionsHelp);
  toolkit::ReadResult result = toolkit::ReadFields();
  if (!result.escaped) {
    run.addFormFeed = formFeed == "Yes";
    if (blankLines == "Yes") {
      run.addBlankLines = true;
      // The count is stored only with Yes. After 5 lines were set, answering No leaves 5 in place
      // and only the flag turns the blank lines off.
      run.blankLineCount = lineCount;
    } else {
      run.addBlankLines = false;
    }
  }
  toolkit::SetFieldAttr(kRestingFieldAttr);
}

}  // namespace zent::app
