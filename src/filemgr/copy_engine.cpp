#include "filemgr/copy_engine.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>

#include "filemgr/file_manager_state.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/record_file.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {
namespace {

constexpr int kNotePauseMs = 700;

struct CopyEngineState {
  std::array<uint8_t, kCopyBufferBytes> buffer{};
  runtime::Text<12> sourceName;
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

// Steps 1 and 2 of both engine calls: the names, the directory form of the destination.
void StartCall(std::string_view source, std::string_view destination) {
  CopyEngineState& engine = Engine();
  engine.copyOk = true;
  engine.failureKind = "None";
  engine.sourceName = source;
  engine.destinationName = destination;
  if (!engine.destinationName.empty() && engine.destinationName.view().back() == '\\')
    engine.destinationName += engine.sourceName.view();
}

// True when both DOS names lead to one host file (the same inode, also
// through another spelling, an alias, a link or a relative path).
bool SameFile(std::string_view first, std::string_view second) {
  std::string firstHost, secondHost;
  if (platform::HostPathOf(first, firstHost) != 0 || platform::HostPathOf(second, secondHost) != 0) return false;
  struct stat a {
  }, b{};
  if (stat(firstHost.c_str(), &a) != 0 || stat(secondHost.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the source for reading; false (nothing open) when it cannot be.
bool OpenSource(runtime::RecordFile& source) {
  runtime::Assign(source, Engine().sourceName.view());
  uint8_t savedMode = runtime::FileMode();
  runtime::FileMode() = 0;
  runtime::Reset(source, 1);
  runtime::FileMode() = savedMode;
  return runtime::IOResult() == 0;
}

void CloseQuietly(runtime::RecordFile& file) {
  runtime::Close(file);
  runtime::IOResult();
}

// Opens the source and creates the destination; on failure nothing is left
// open and the failure kind is set. A destination that is the source itself
// is refused before anything is created, since creating it would empty the source.
bool OpenBoth(runtime::RecordFile& source, runtime::RecordFile& target) {
  if (!OpenSource(source)) return Fail("File Access");
  const std::string& destination = Engine().destinationName.str();
  if (SameFile(Engine().sourceName.view(), destination)) {
    CloseQuietly(source);
    return Fail("File Creation");
  }
  runtime::Assign(target, destination);
  runtime::Rewrite(target, 1);
  if (runtime::IOResult() != 0) {
    CloseQuietly(source);
    return Fail("File Creation");
  }
  return true;
}

// Copies every block; a read failure or a short write (disk full) deletes the
// partial destination. Both files are closed afterwards either way.
bool CopyBlocks(runtime::RecordFile& source, runtime::RecordFile& target) {
  CopyEngineState& engine = Engine();
  bool ok = true;
  for (;;) {
    uint32_t bytesRead = 0, bytesWritten = 0;
    runtime::BlockRead(source, engine.buffer.data(), kCopyBufferBytes, bytesRead);
    if (runtime::IOResult() != 0) {
      ok = false;
      break;
    }
    if (bytesRead == 0) break;
    runtime::BlockWrite(target, engine.buffer.data(), bytesRead, bytesWritten);
    if (runtime::IOResult() != 0 || bytesWritten < bytesRead) {
      ok = false;
      break;
    }
  }
  runtime::Close(target);
  // A close that fails loses what was written: the copy is not whole.
  if (runtime::IOResult() != 0) ok = false;
  if (!ok) {
    runtime::Erase(target);
    runtime::IOResult();
  }
  CloseQuietly(source);
  return ok ? true : Fail("Disk Read/Write");
}

}  // namespace

void StartupMemoryCheck() {
  if (platform::CurrentMachine().Heap().MaxAvail() < 10240)
    ui::MessageDialog("NOT ENOUGH MEMORY!", ui::DlgMode(ui::DlgAnyKeyScroll));
}

bool CopyFile(std::string_view source, std::string_view destination) {
  runtime::IoCheckScope unchecked(false);
  StartCall(source, destination);
  CopyEngineState& engine = Engine();
  runtime::RecordFile sourceFile(1), targetFile(1);
  if (!OpenBoth(sourceFile, targetFile)) return false;
  ShowProgressNote("Copying " + engine.sourceName.str() + " => " + engine.destinationName.str());
  runtime::Delay(kNotePauseMs);
  return CopyBlocks(sourceFile, targetFile);
}

bool MoveFile(std::string_view source, std::string_view destination) {
  runtime::IoCheckScope unchecked(false);
  StartCall(source, destination);
  CopyEngineState& engine = Engine();
  ShowProgressNote("Moving " + engine.sourceName.str() + " => " + engine.destinationName.str());
  runtime::Delay(kNotePauseMs);
  if (platform::DosRename(engine.sourceName.view(), engine.destinationName.view()) == 0) return engine.copyOk;
  // Refused (another drive, an existing target, ...): copy, then delete the source.
  engine.failureKind = "File Access";
  runtime::RecordFile sourceFile(1), targetFile(1);
  if (!OpenBoth(sourceFile, targetFile)) return false;
  if (!CopyBlocks(sourceFile, targetFile)) return false;
  if (platform::DosDelete(engine.sourceName.view()) != 0) return Fail("File Access");
  return engine.copyOk;
}

const runtime::Text<15>& FailureKind() { return Engine().failureKind; }

}  // namespace zent::filemgr
