#include "config/config_file.h"

#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/record_file.h"
#include "ui/message_dialog.h"

namespace zent::config {
namespace {

constexpr int kLoadPauseMs = 1000;
constexpr int kCreatePauseMs = 1000;
constexpr int kWritePauseMs = 2000;

// The full path of a name; the name itself if DOS cannot expand it.
std::string Expanded(std::string_view name) {
  std::string full;
  if (platform::FullPath(name, full) != platform::doserr::kOk) return std::string(name);
  return full;
}

// Writes the record image as the one record of `name`. The file is written
// whole beside the old one and put in its place only once it is complete, so
// a write that fails (a full disk, a file-size limit) leaves the old file
// as it was; every failure is fatal.
void WriteRecordFile(std::string_view name, const ConfigRecord& record) {
  uint16_t handle = 0;
  uint16_t code = platform::DosCreateReplacement(name, handle);
  if (code != platform::doserr::kOk) runtime::RunErrorHalt(code);
  uint32_t done = 0;
  code = platform::DosWrite(handle, &record, kConfigRecordSize, done);
  if (code == platform::doserr::kOk && done != kConfigRecordSize) code = runtime::ioerr::kShortWrite;
  if (code == platform::doserr::kOk) {
    code = platform::DosCommitReplacement(handle);
  } else {
    platform::DosClose(handle);  // the replacement goes, the old file stays
  }
  if (code != platform::doserr::kOk) runtime::RunErrorHalt(code);
}

}  // namespace

ConfigState& Config() { return platform::Unit<ConfigState>(); }

void LoadConfig() {
  // Every file step is checked: a failure ends the program.
  runtime::IoCheckScope checked(true);
  ConfigState& state = Config();
  state.configPath = LocateConfig();
  if (state.configPath.empty()) {
    CreateConfig();
    return;
  }
  state.configPath = Expanded(state.configPath);
  runtime::RecordFile file(kConfigRecordSize);
  runtime::Assign(file, state.configPath);
  runtime::Reset(file);  // with FileMode: read and write unless the program says otherwise
  runtime::Read(file, &state.record);
  RecordToEntries(state.record, state.programs, state.reserved);
  runtime::Close(file);
  runtime::Delay(kLoadPauseMs);
  ui::CloseStayOnDialog();
}

void CreateConfig() {
  runtime::IoCheckScope checked(true);
  ConfigState& state = Config();
  state.configPath = Expanded(kConfigName);
  ui::MessageDialog("Creating New -> " + state.configPath.str(), ui::DlgMode(ui::DlgKeepOpen));
  state.record = NewConfigRecord();
  WriteRecordFile(kConfigName, state.record);
  runtime::Delay(kCreatePauseMs);
  ui::CloseStayOnDialog();
}

void WriteConfig() {
  runtime::IoCheckScope checked(true);
  ConfigState& state = Config();
  runtime::Text<255> found = LocateConfig();
  state.configPath = found.empty() ? std::string(kConfigName) : Expanded(found);
  ui::MessageDialog("Writing Configuration: -> " + state.configPath.str(), ui::DlgMode(ui::DlgKeepOpen));
  EntriesToRecord(state.programs, state.reserved, state.record);
  WriteRecordFile(state.configPath, state.record);
  runtime::Delay(kWritePauseMs);
  ui::CloseStayOnDialog();
}

}  // namespace zent::config
