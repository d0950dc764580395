/*
 * Prompts for a file mask in a message box that stays open while a text field laid over it is
 * read.
 */
#include "filelist/mask_dialog.h"

#include "toolkit/data_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/message_dialog.h"

namespace zent::filelist {

std::optional<std::string> AskListMask() {
  constexpr int kF5 = toolkit::ExtendedCode(63);
  ui::MessageDialog(
      "Enter the extension or wildcard string to;use for Pick and Tag lists.; *.ASC, A???.*, B*.* are all "
      "Valid.;; F5 = *.*                  ESC to Abort! CENTERTEXT",
      ui::DlgMode(ui::DlgKeepOpenCursor));
  std::string mask;
  toolkit::DefineTextField(ui::DialogBoxLeft() + 15, ui::DialogBoxTop() + 4, "", &mask, 12);
  toolkit::SetPicture("@K");
  toolkit::ScopedHotKeys hotKeys({kF5});
  toolkit::ReadResult result = toolkit::ReadFields();
  // Closed before the result is examined, so that Esc, F5 and ordinary entry all leave through the
  // same cleanup. F5 then overrides whatever was typed.
  ui::CloseStayOnDialog();
  if (result.escaped) return std::nullopt;
  return result.endKey == kF5 ? std::string("*.*") : mask;
}

}  // namespace zent::filelist
