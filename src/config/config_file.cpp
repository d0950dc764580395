/*
 * Loads, creates and writes the settings around one shared state object. Loading finds a file,
 * reads it into the raw record and unpacks that into the working values; writing packs the values
 * back first. The place kept in the state ties the two together: it is set once a file has been
 * read or written, and a later write goes there without a new search.
 */
#include "config/config_file.h"

#include <string>

#include "config/config_directory.h"
#include "config/config_host_file.h"
#include "config/config_locate.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "ui/message_dialog.h"

namespace zent::config {
namespace {

constexpr int kLoadPauseMs = 1000;
constexpr int kCreatePauseMs = 1000;
constexpr int kWritePauseMs = 2000;

// What stands under the name is left as it is: the box names it and says
// why, and waits for a key.
void ShowLeftAlone(std::string_view doing, const WriteOutcome& outcome) {
  // Without a DOS path for it, the host path is shown instead.
  std::string shown = platform::DosPathOf(outcome.refusedPath);
  if (shown.empty()) shown = outcome.refusedPath;
  const char* why = outcome.refusal == Refusal::kForeignLink ? "Link of another user, not followed:"
                    : outcome.refusal == Refusal::kTaken     ? "Name taken meanwhile, nothing written:"
                                                             : "Not a file, nothing written:";
  ui::MessageDialog("\"ERROR\" " + std::string(doing) + ";" + why + ";" + shown, ui::DlgMode(ui::DlgAnyKeyScroll));
}

}  // namespace

ConfigState& Config() { return platform::Unit<ConfigState>(); }

void LoadConfig() {
  // Every file step is checked: a failure ends the program.
  ConfigState& state = Config();
  LocatedConfig located = FindConfig();
  state.configPath = located.name;
  if (located.place.Empty()) {
    CreateConfig();
    return;
  }
  state.configPath = located.shown;
  if (uint16_t code = ReadConfigRecord(located.place, state.record); code != platform::doserr::kOk)
    runtime::RunErrorHalt(code);
  // Kept only after the read succeeded, so WriteConfig goes back to this very file, whether it
  // came from the current directory, PATH or the configuration directory.
  state.place = located.place;
  RecordToEntries(state.record, state.programs, state.reserved);
  runtime::Delay(kLoadPauseMs);
  ui::CloseStayOnDialog();
}

void CreateConfig() {
  ConfigState& state = Config();
  std::string directory = ConfigDirectoryPath();
  // Without a home directory there is nowhere to keep the file.
  if (directory.empty()) return;
  // Made first, so that the note shows the DOS names the directories get.
  uint16_t made = MakeConfigDirectory(directory);
  // This opens the directory, so it has to follow the making; before that, a missing directory
  // would give an empty place.
  LocatedConfig target = ConfigDirectoryFile();
  state.configPath = target.shown;
  ui::MessageDialog("Creating New -> " + state.configPath, ui::DlgMode(ui::DlgKeepOpen));
  // Only the image is reset. A later WriteConfig packs the working values over it, so the default
  // texts last no longer than that.
  state.record = NewConfigRecord();
  WriteOutcome outcome;
  // The earliest failure is the one reported: making the directory, then opening it, then writing
  // the file.
  if (made != platform::doserr::kOk) outcome.code = made;
  else if (target.place.Empty()) outcome.code = target.openError;
  else outcome = WriteConfigRecord(target.place, state.record, true);
  runtime::Delay(kCreatePauseMs);
  ui::CloseStayOnDialog();
  // The new file holds only what a missing one stands for: the program goes
  // on without it.
  if (outcome.refusal != Refusal::kNone) {
    ShowLeftAlone("Creating Configuration", outcome);
  } else if (outcome.code != platform::doserr::kOk) {
    ui::MessageDialog(
        "\"ERROR\" Creating Configuration;Error " + std::to_string(outcome.code) + ":;" + state.configPath,
        ui::DlgMode(ui::DlgAnyKeyScroll));
  } else {
    state.place = target.place;
  }
}

bool WriteConfig() {
  ConfigState& state = Config();
  LocatedConfig target;
  // The place holds its directory open, so the same file is written even when the current
  // directory has changed since loading.
  if (!state.place.Empty()) {
    target.place = state.place;
    target.shown = state.configPath;
  } else {
    std::string directory = ConfigDirectoryPath();
    if (directory.empty()) runtime::RunErrorHalt(platform::doserr::kPathNotFound);
    if (uint16_t code = MakeConfigDirectory(directory); code != platform::doserr::kOk) runtime::RunErrorHalt(code);
    target = ConfigDirectoryFile();
    if (target.place.Empty()) runtime::RunErrorHalt(target.openError);
    // An entry that differs only in case, such as "zent.cfg", becomes the target; otherwise a
    // second file would appear beside it.
    if (std::string found = FindConfigEntry(*target.place.directory); !found.empty()) target.place.hostName = found;
  }
  state.configPath = target.shown;
  ui::MessageDialog("Writing Configuration: -> " + state.configPath, ui::DlgMode(ui::DlgKeepOpen));
  EntriesToRecord(state.programs, state.reserved, state.record);
  WriteOutcome outcome = WriteConfigRecord(target.place, state.record, false);
  // A refusal carries code 0 and so passes this test; it is handled below, where the program goes
  // on and the caller gets false.
  if (outcome.code != platform::doserr::kOk) runtime::RunErrorHalt(outcome.code);
  if (outcome.refusal != Refusal::kNone) {
    ui::CloseStayOnDialog();
    ShowLeftAlone("Writing Configuration", outcome);
    return false;
  }
  state.place = target.place;
  runtime::Delay(kWritePauseMs);
  ui::CloseStayOnDialog();
  return true;
}

}  // namespace zent::config
