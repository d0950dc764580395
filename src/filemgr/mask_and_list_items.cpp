// The Set File Mask and List Files items.
#include <string>

#include "filelist/file_lists.h"
#include "filemgr/file_manager_items.h"
#include "filemgr/file_manager_state.h"
#include "toolkit/data_entry.h"
#include "toolkit/keyboard.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {

void SetFileMaskItem() {
  constexpr int kF5 = toolkit::ExtendedCode(63);
  FileManagerState& state = FmState();
  SetEntryColors();
  FmDialog(
      "Enter the extension or wildcard string to;use for Pick and Tag lists.; *.ASC, A???.*, B*.* are all "
      "Valid.;; F5 = *.*                  ESC to Abort! CENTERTEXT",
      ui::DlgMode(ui::DlgKeepOpenCursor));
  std::string mask;
  toolkit::DefineTextField(ui::DialogBoxLeft() + 15, ui::DialogBoxTop() + 4, "", &mask, 12);
  toolkit::SetPicture("@K");
  toolkit::HotKeySet() = {kF5};
  toolkit::ReadResult result = toolkit::ReadFields();
  ui::CloseStayOnDialog();
  toolkit::HotKeySet().clear();
  if (result.escaped) return;
  state.fmMask = result.endKey == kF5 ? std::string("*.*") : mask;
  RefreshStatus();
  SetRestingField();
}

void ListFilesItem() {
  filelist::SetPickWindow(20, 5, 50, 21, 161, " List Directory Files ");
  constexpr std::string_view kListHelp = " UpArrow, DnArrow, Home, End, Tab, PgUp, PgDn or First letter of name    ";
  WriteHelp(kListHelp, kListHelp.size());
  // The list is for looking only; the chosen name is not used.
  filelist::PickFile(FmState().fmMask.str() + " SIZE&DATE");
}

}  // namespace zent::filemgr
