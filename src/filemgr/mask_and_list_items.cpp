// The Set File Mask and List Files items.
#include <optional>
#include <string>

#include "filelist/file_lists.h"
#include "filelist/mask_dialog.h"
#include "filemgr/file_manager_items.h"
#include "filemgr/file_manager_state.h"

namespace zent::filemgr {

void SetFileMaskItem() {
  SetEntryColors();
  // The mask box is a message dialog: it takes any kept progress note with it.
  FmState().progressNoteKept = false;
  std::optional<std::string> mask = filelist::AskListMask();
  if (!mask) return;
  FmState().fmMask = *mask;
  RefreshStatus();
  SetRestingField();
}

void ListFilesItem() {
  filelist::SetPickWindow(20, 5, 50, 21, kListFrameStyle, " List Directory Files ");
  constexpr std::string_view kListHelp = " UpArrow, DnArrow, Home, End, Tab, PgUp, PgDn or First letter of name    ";
  WriteHelp(kListHelp, kListHelp.size());
  // The list is for looking only; the chosen name is not used.
  filelist::PickFile(FmState().fmMask.str() + " SIZE&DATE");
}

}  // namespace zent::filemgr
