// A program run on the scripted machine: a temporary directory as drive C:,
// a scripted host, and the screen read back as text and attributes.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace zent::testing {

struct RunOptions {
  platform::ScriptOptions script;
  size_t heapBytes = 8u << 20;
  bool ems = true, xms = true;
  // Extra drives: letter -> subdirectory of the temporary root made for it.
  std::vector<char> extraDrives;
  // Drives mapped to host paths as given (another file system, a path that
  // is not there); nothing is made or removed for them.
  std::map<char, std::string> hostDrives;
  std::vector<std::string> environment = {"PATH=", "COMSPEC=/bin/sh"};
  // HOME in the environment: C:\USERS_~1 ("Users Home", HomePath()), where
  // the configuration directory goes. Without a home the programs make no
  // ZENT.CFG.
  bool home = false;
  // The run starts in C:\WORK_F~2 ("Work Folder Two", beside "Work Folder
  // One", C:\WORK_F~1), so that every test meets names that need aliases.
  bool aliasedWorkDirectory = true;
  // Host path standing in for LPT1; empty: a file of the run's own.
  std::string printerPath;
  int64_t printerTimeoutMs = 30000;
};

// The options of a run that starts in the root of C:, for tests whose
// subject is the root itself or files named by absolute paths below it.
inline RunOptions InDriveRoot(RunOptions options = {}) {
  options.aliasedWorkDirectory = false;
  return options;
}

class ScriptedRun {
 public:
  explicit ScriptedRun(RunOptions options = {});
  ~ScriptedRun();

  platform::Machine& machine() { return *machine_; }
  platform::ScriptedHost& script() { return *host_; }
  platform::VideoMemory& video() { return machine_->Video(); }

  // The host directory the run starts in.
  const std::filesystem::path& root() const { return root_; }
  // The run's home directory (RunOptions::home) and the configuration
  // directory below it.
  std::filesystem::path HomePath() const { return driveC_ / "Users Home"; }
  std::filesystem::path ConfigDirectory() const { return HomePath() / ".config" / "zent"; }
  // The host directory behind a drive.
  std::filesystem::path DrivePath(char letter) const;

  // Files on the host side.
  void WriteFile(const std::string& relative, const std::string& bytes);
  // Removes a directory at the first timer tick, while the program runs (the
  // process's working directory moves to the root first); the tick handler's
  // id comes back so that the test can remove it.
  int RemoveDirectoryAtNextTick(const std::string& relative);
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // What was sent to LPT1 so far.
  std::string PrinterOutput() const;

  // Screen rows (1-based) as UTF-8 glyph text, and as attribute hex pairs.
  std::string Row(int row) const;
  std::string Attrs(int row) const;
  std::vector<std::string> Rows() const;
  // The text of columns [first, last] of a row.
  std::string Cells(int row, int first, int last) const;
  uint8_t AttrAt(int column, int row) const;
  // The whole screen, one row per line, for failure messages.
  std::string Dump() const;

 private:
  std::filesystem::path base_;
  std::filesystem::path driveC_;
  std::filesystem::path root_;
  platform::ScriptedHost* host_;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<platform::MachineScope> scope_;
  std::filesystem::path savedCwd_;
};

}  // namespace zent::testing
