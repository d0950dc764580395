#include "filemgr/copy_engine.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "filemgr/file_manager_state.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "ui/dialog_text.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {
namespace {

constexpr int kNotePauseMs = 700;
// The widest line of a message box.
constexpr size_t kNoteWidth = 76;
// What a source name keeps at least when a note is too wide.
constexpr size_t kSourceNameWidth = 30;

struct CopyEngineState {
  runtime::Text<12> sourceName;
  // The target as the note names it: the destination's directory and the
  // target's own host name.
  runtime::Text<255> destinationName;
  bool copyOk = true;
  runtime::Text<15> failureKind = "None";
};

CopyEngineState& Engine() { return platform::Unit<CopyEngineState>(); }

bool Fail(const char* kind) {
  CopyEngineState& engine = Engine();
  engine.copyOk = false;
  engine.failureKind = kind;
  return false;
}

// The directory part of a typed destination, up to its last "\", "/" or ":".
std::string DirectoryPart(std::string_view destination) {
  size_t cut = destination.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(destination.substr(0, cut + 1));
}

// The target as a note names it: the typed directory and the name the file gets there.
std::string ShownTarget(std::string_view destination, const platform::TransferTarget& target) {
  if (target.device) return std::string(destination);
  std::string directory = target.intoDirectory ? std::string(destination) : DirectoryPart(destination);
  if (target.intoDirectory && !directory.empty() && directory.back() != '\\' && directory.back() != '/' &&
      directory.back() != ':')
    directory += '\\';
  return directory + ui::DialogLiteral(target.shownName);
}

// "<verb> <source> => <target>", the names cut so that the line fits a box.
std::string NoteText(std::string_view verb, std::string_view source, const std::string& target) {
  std::string sourceText = ShownName(source, kNoteWidth);
  size_t fixed = verb.size() + 4;  // the verb and " => "
  if (fixed + sourceText.size() + target.size() > kNoteWidth) {
    size_t room = kNoteWidth > fixed + target.size() ? kNoteWidth - fixed - target.size() : 0;
    sourceText = ShownName(source, std::max(room, std::min(kSourceNameWidth, sourceText.size())));
  }
  // A target too long keeps its end, where the file's name is.
  size_t left = kNoteWidth - std::min(kNoteWidth, fixed + sourceText.size());
  std::string targetText = target;
  if (targetText.size() > left) targetText = left > 3 ? "..." + target.substr(target.size() - (left - 3)) : "";
  return std::string(verb) + sourceText + " => " + targetText;
}

// Names, note text and target of one engine call.
struct Transfer {
  platform::TransferTarget target;
  uint16_t resolved = platform::doserr::kPathNotFound;
  std::string note;
};

Transfer StartCall(std::string_view verb, std::string_view source, std::string_view destination) {
  CopyEngineState& engine = Engine();
  engine.copyOk = true;
  engine.failureKind = "None";
  engine.sourceName = source;
  Transfer transfer;
  transfer.resolved = platform::ResolveTransferTarget(engine.sourceName.view(), destination, transfer.target);
  std::string shown = transfer.resolved == 0 ? ShownTarget(destination, transfer.target)
                                             : std::string(destination) + std::string(source);
  engine.destinationName = shown;
  transfer.note = NoteText(verb, engine.sourceName.view(), shown);
  return transfer;
}

// Copies the source to the target; a copy of its own shows the note (and
// makes its pause) once both files are open, a move's fallback has shown it.
// What is on disk if the program dies at any point: the source whole, an old
// target whole until the last step's rename (the replacement synced before),
// and a new target only once it is complete, synced too for a move, whose
// source is deleted next (the temporary file beside it goes with the process
// on an ending signal).
bool CopyContents(const Transfer& transfer, bool forMove) {
  CopyEngineState& engine = Engine();
  uint16_t source = 0, target = 0;
  if (platform::DosOpen(engine.sourceName.view(), platform::OpenMode::kRead, source) != 0) return Fail("File Access");
  if (transfer.resolved != 0 || platform::IsTransferSource(engine.sourceName.view(), transfer.target) ||
      platform::DosCreateCopy(source, transfer.target, forMove, target) != 0) {
    platform::DosClose(source);
    return Fail("File Creation");
  }
  if (!forMove) {
    ShowProgressNote(transfer.note);
    runtime::Delay(kNotePauseMs);
  }
  uint16_t code = platform::DosCopyData(source, target);
  if (code != 0) {
    platform::DosClose(target);  // takes the unfinished copy with it
    platform::DosClose(source);
    return Fail("Disk Read/Write");
  }
  code = transfer.target.device ? platform::DosClose(target) : platform::DosCommitReplacement(target);
  platform::DosClose(source);
  if (code == platform::doserr::kAccessDenied) return Fail("File Creation");
  if (code != 0) return Fail("Disk Read/Write");
  return true;
}

}  // namespace

void StartupMemoryCheck() {
  if (platform::CurrentMachine().Heap().MaxAvail() < 10240)
    ui::MessageDialog("NOT ENOUGH MEMORY!", ui::DlgMode(ui::DlgAnyKeyScroll));
}

bool CopyFile(std::string_view source, std::string_view destination) {
  Transfer transfer = StartCall("Copying ", source, destination);
  return CopyContents(transfer, false);
}

bool MoveFile(std::string_view source, std::string_view destination) {
  Transfer transfer = StartCall("Moving ", source, destination);
  CopyEngineState& engine = Engine();
  ShowProgressNote(transfer.note);
  runtime::Delay(kNotePauseMs);
  if (transfer.resolved == 0 && platform::DosMoveFile(engine.sourceName.view(), transfer.target) == 0)
    return engine.copyOk;
  // The host cannot rename there (another file system, an existing target):
  // copy, and delete the source only once the copy is complete and synced.
  engine.failureKind = "File Access";
  if (!CopyContents(transfer, true)) return false;
  if (platform::DosDelete(engine.sourceName.view()) != 0) return Fail("File Access");
  return engine.copyOk;
}

const runtime::Text<15>& FailureKind() { return Engine().failureKind; }

}  // namespace zent::filemgr
