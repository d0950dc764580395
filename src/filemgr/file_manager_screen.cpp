/*
 * Paints the status row and help line straight into video memory and runs the file manager's
 * message boxes. The menu and its items share one FileManagerState, from which the mask, count,
 * action and help row are read. The dialog functions keep its progressNoteKept flag in step with
 * the note on screen.
 */
#include <algorithm>
#include <string>

#include "filemgr/file_manager_state.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "toolkit/colors.h"
#include "ui/dialog_text.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {

FileManagerState& FmState() { return platform::Unit<FileManagerState>(); }

void WriteAt(std::string_view text, int column, int row, uint8_t attr) {
  platform::CurrentMachine().Video().PutText(row, column, std::string(text), attr);
}

void WriteHelp(std::string_view text, size_t width) {
  WriteAt(runtime::PadRight(text, width), 2, FmState().fmHelpRow, toolkit::CurrentColors().normal);
}

void RefreshStatus() {
  constexpr uint8_t kStatusAttr = 0x3E;
  const FileManagerState& state = FmState();
  WriteAt(state.fmMask.view(), 7, 3, kStatusAttr);
  WriteAt(runtime::IntToStr(state.shownCount), 37, 3, kStatusAttr);
  WriteAt(state.actionName.view(), 58, 3, kStatusAttr);
}

void ShowFileError(std::string_view operation, std::string_view kind) {
  auto& machine = platform::CurrentMachine();
  machine.Sound(800);
  runtime::Delay(200);
  machine.NoSound();
  ui::SetDialogColors(14, 4, 15, 4);
  FmDialog("\"ERROR\" " + std::string(operation) + "; TYPE: " + std::string(kind), ui::DlgMode(ui::DlgAnyKeyScroll));
  // Back to the colours FileManager sets on entry, so that later boxes are not red.
  ui::SetDialogColors(11, 1, 15, 1);
}

uint8_t FmDialog(std::string_view text, std::string_view companion) {
  // Cleared because the new dialog takes the kept note with it; left set, DropProgressNote would
  // later close a note already gone.
  FmState().progressNoteKept = false;
  return ui::MessageDialog(text, companion);
}

void ShowProgressNote(std::string_view text) {
  FmDialog(text, ui::DlgMode(ui::DlgKeepOpenCursor));
  // Must follow FmDialog, which clears the flag.
  FmState().progressNoteKept = true;
}

void DropProgressNote() {
  if (!FmState().progressNoteKept) return;
  ui::CloseStayOnDialog();
  FmState().progressNoteKept = false;
}

std::string ShownName(std::string_view dosName, size_t width) {
  std::string host = platform::HostNameOf(dosName);
  if (host.empty() || host == dosName) return std::string(dosName);
  // With width 0 and the DOS name LONGNA~1.TXT, the host name still gets 12 characters.
  return runtime::CutWithEllipsis(ui::DialogLiteral(host), std::max(width, dosName.size()));
}

void SetEntryColors() {
  toolkit::SetColors(0, 7, 14, 0);
  toolkit::SetFieldColor(14, 0);
}

void SetRestingField() { toolkit::SetFieldColor(4, 7); }

}  // namespace zent::filemgr
