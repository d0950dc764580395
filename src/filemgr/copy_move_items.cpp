// The Copy and Move items: tag the files, ask for the destination, then copy
// or move each tagged file, one error dialog per file that fails.
#include <string>

#include "filelist/file_lists.h"
#include "filemgr/copy_engine.h"
#include "filemgr/file_manager_items.h"
#include "filemgr/file_manager_state.h"
#include "runtime/text.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {
namespace {

// The widest line of the error box.
constexpr size_t kErrorLineWidth = 76;

struct TransferKind {
  const char* helpText;
  size_t helpWidth;
  const char* prompt;
  bool needsTrailingBackslash;
  const char* verb;  // of the error text: "<verb> <name> => <destination>"
  bool (*transfer)(std::string_view source, std::string_view destination);
};

const TransferKind kCopy = {
    "Select file(s) to COPY, TAG with spacebar",
    66,
    "            Enter the destination Filename or Directory         ;"
    "         Be sure to include (\\) backslash if to Directory      ;;ESCape Aborts! CENTERTEXT",
    false,
    "Copying ",
    CopyFile,
};

const TransferKind kMove = {
    "Select one, or TAG multiple files to MOVE",
    63,
    "              Enter the destination  Directory                  ;"
    "          **  Be sure to include (\\) backslash!  **            ;;ESCape Aborts! CENTERTEXT",
    true,
    "Moving ",
    MoveFile,
};

void EndTransfer() {
  FileManagerState& state = FmState();
  state.filesToDo = 0;
  state.shownCount = 0;
  SetRestingField();
}

void RunTransfer(const TransferKind& kind) {
  FileManagerState& state = FmState();
  state.fileNumber = 0;
  state.filesToDo = 0;
  WriteHelp(kind.helpText, kind.helpWidth);
  state.filesToDo = static_cast<int16_t>(filelist::TagFile(state.fmMask.str() + " SIZE&DATE"));
  if (state.filesToDo == 0) {
    state.shownCount = 0;
    return;
  }
  state.shownCount = state.filesToDo;
  RefreshStatus();

  SetEntryColors();
  FmDialog(kind.prompt, ui::DlgMode(ui::DlgKeepOpenCursor));
  std::string typed;
  toolkit::DefineTextField(ui::DialogBoxLeft() + 4, ui::DialogBoxTop() + 3, "", &typed, 60);
  toolkit::SetPicture("@!");
  toolkit::ReadResult result = toolkit::ReadFields();
  ui::CloseStayOnDialog();
  if (result.escaped) {
    EndTransfer();
    return;
  }
  std::string destination = runtime::Trim(typed);
  // "/" ends a directory as "\" does.
  if (kind.needsTrailingBackslash &&
      (destination.empty() || (destination.back() != '\\' && destination.back() != '/'))) {
    ShowFileError("Moving File", "No Trailing \\");
    EndTransfer();
    return;
  }
  ui::HideCursor();
  for (state.fileNumber = 1; state.fileNumber <= state.filesToDo; ++state.fileNumber) {
    runtime::Text<12> name = filelist::NextTaggedName();
    if (!kind.transfer(name.view(), destination)) {
      // The error box names the file by its host name, as wide as the line leaves room for.
      size_t used = std::string_view("\"ERROR\" ").size() + std::string_view(kind.verb).size() + 4 + destination.size();
      std::string shown = ShownName(name.view(), kErrorLineWidth > used ? kErrorLineWidth - used : 0);
      ShowFileError(kind.verb + shown + " => " + destination, FailureKind().view());
    }
  }
  toolkit::SetCursorShape(toolkit::InsertModeCursorShape());
  EndTransfer();
}

}  // namespace

void CopyItem() { RunTransfer(kCopy); }
void MoveItem() { RunTransfer(kMove); }

}  // namespace zent::filemgr
