// The Rename and Delete items: tag the files, then rename each with a name
// typed for it, or delete each (asking first when the user wants that).
#include <string>

#include "filelist/file_lists.h"
#include "filemgr/file_manager_items.h"
#include "filemgr/file_manager_state.h"
#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/data_entry.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {
namespace {

constexpr int kDeleteNotePauseMs = 500;
// The widest line of a message box.
constexpr size_t kLineWidth = 76;

// The file's name in a line that holds `fixed` more characters.
std::string NameIn(std::string_view name, size_t fixed) { return ShownName(name, kLineWidth - fixed); }

// Tags the files of an operation and shows their count; false when none was tagged.
bool TagForOperation() {
  FileManagerState& state = FmState();
  state.filesToDo = static_cast<int16_t>(filelist::TagFile(state.fmMask.str() + " SIZE&DATE"));
  if (state.filesToDo == 0) {
    state.shownCount = 0;
    RefreshStatus();
    return false;
  }
  state.shownCount = state.filesToDo;
  RefreshStatus();
  return true;
}

}  // namespace

void RenameItem() {
  FileManagerState& state = FmState();
  state.renameAborted = false;
  WriteHelp("Select one file or TAG w/spacebar file(s) to RENAME", 66);
  if (!TagForOperation()) return;
  for (state.fileNumber = 1; state.fileNumber <= state.filesToDo; ++state.fileNumber) {
    runtime::Text<12> name = filelist::NextTaggedName();
    RenameOne(name.view());
    if (state.renameAborted) {
      // The files not offered yet keep their names (and their tags).
      state.shownCount = 0;
      RefreshStatus();
      state.filesToDo = 0;
      return;
    }
  }
  state.shownCount = 0;
  state.filesToDo = 0;
}

void RenameOne(std::string_view name) {
  FileManagerState& state = FmState();
  std::string newName;
  SetEntryColors();
  FmDialog("Rename: " + NameIn(name, 13) + " To: ;;ESC to Abort! CENTERTEXT", ui::DlgMode(ui::DlgKeepOpenCursor));
  toolkit::DefineTextField(ui::DialogBoxLeft() + 8, ui::DialogBoxTop() + 2, "", &newName, 12);
  toolkit::SetPicture("@K");
  toolkit::ReadResult result = toolkit::ReadFields();
  ui::CloseStayOnDialog();
  if (result.escaped) {
    state.filesToDo = 0;
    RefreshStatus();
    uint8_t highlight = toolkit::CurrentColors().highlight;
    toolkit::SetColors(0, 7, highlight & 0x0F, highlight >> 4);
    state.renameAborted = true;
    return;
  }
  // Blanks around a typed name are no part of it (a blank name names nothing).
  if (platform::DosRename(name, runtime::Trim(newName)) != 0)
    ShowFileError("Renaming File! => " + NameIn(name, 26), "File Access");
  SetRestingField();
}

void DeleteItem() {
  FileManagerState& state = FmState();
  state.confirmEach = false;
  state.filesToDo = 0;
  state.fileNumber = 0;
  WriteHelp("Select one file, or TAG w/spacebar, the file(s) to DELETE!", 73);
  if (!TagForOperation()) return;
  uint8_t answer = FmDialog("Confirm each Delete for (" + runtime::IntToStr(state.filesToDo) + ") File(s)?" +
                                " (Y/N);ESC to Abort! CENTERTEXT",
                            std::string("yn\x1B"));
  if (answer == 27) {
    state.filesToDo = 0;
    state.shownCount = 0;
    return;
  }
  state.confirmEach = answer == 'Y';
  for (state.fileNumber = 1; state.fileNumber <= state.filesToDo; ++state.fileNumber) {
    runtime::Text<12> name = filelist::NextTaggedName();
    DeleteOne(name.view());
  }
  state.shownCount = 0;
  state.filesToDo = 0;
}

void DeleteOne(std::string_view name) {
  bool go = true;
  if (FmState().confirmEach) go = FmDialog("Dlelte (" + NameIn(name, 18) + ") ? (Y/N)", "YN") == 'Y';
  if (go) {
    FmDialog("Deleting => " + NameIn(name, 12), ui::DlgMode(ui::DlgKeepOpenCursor));
    runtime::Delay(kDeleteNotePauseMs);
    if (platform::DosDelete(name) != 0) ShowFileError("Deleting File! => " + NameIn(name, 26), "File Access");
  }
  // Removes the "Deleting => " note when it is still shown.
  ui::CloseStayOnDialog();
}

}  // namespace zent::filemgr
