/*
 * Builds a temporary directory tree, maps it to the drives of a simulated machine, and gives tests
 * access to that machine's files, printer output and screen. The constructor moves the process
 * into the run's directory and makes the machine current through a scope object, and the
 * destructor undoes both before deleting the tree. File helpers take paths relative to root_,
 * while the screen helpers read video memory at the moment of the call. The working directory
 * belongs to the whole process, so runs that overlap must be destroyed in reverse order.
 */
#include "support/scripted_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/machine/cp437.h"

namespace zent::testing {

namespace fs = std::filesystem;

// The directories exist and the process stands in root_ before the machine is built. Host drives
// are entered after C: and the extra drives, so a host path given for the same letter replaces the
// earlier entry.
ScriptedRun::ScriptedRun(RunOptions options) {
  savedCwd_ = fs::current_path();
  // mkdtemp writes the unique name over the X's, so it needs the string's own writable buffer.
  std::string tmpl = (fs::temp_directory_path() / "Zent Test Run XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  base_ = made;
  driveC_ = base_ / "c";
  root_ = driveC_;
  if (options.aliasedWorkDirectory) {
    // A directory whose name needs an alias, beside a sibling whose alias
    // comes first: C:\WORK_F~2 next to C:\WORK_F~1.
    root_ = driveC_ / "Work Folder Two";
    fs::create_directories(driveC_ / "Work Folder One");
  }
  fs::create_directories(root_);
  platform::MachineConfig config;
  config.drives['C'] = driveC_.string();
  for (char letter : options.extraDrives) {
    fs::path p = base_ / std::string(1, static_cast<char>(std::tolower(letter)));
    fs::create_directories(p);
    config.drives[letter] = p.string();
  }
  for (const auto& [letter, host] : options.hostDrives) config.drives[letter] = host;
  config.heapBytes = options.heapBytes;
  config.emsPresent = options.ems;
  config.xmsPresent = options.xms;
  config.printerPath = options.printerPath.empty() ? (base_ / "lpt1.out").string() : options.printerPath;
  config.printerTimeoutMs = options.printerTimeoutMs;
  config.environment = options.environment;
  if (options.home) {
    fs::create_directories(HomePath());
    config.environment.push_back("HOME=" + HomePath().string());
  }
  config.useProcessEnvironment = false;
  // The run starts in its working directory.
  fs::current_path(root_);
  auto host = std::make_unique<platform::ScriptedHost>(options.script);
  // The machine takes ownership of the host in the next step; this plain pointer stays for
  // script() and must not be used once machine_ is gone.
  host_ = host.get();
  machine_ = std::make_unique<platform::Machine>(std::move(host), config);
  scope_ = std::make_unique<platform::MachineScope>(*machine_);
}

// The scope refers to the machine and so goes first. The process then leaves the tree before it is
// deleted, and the filesystem calls here that can fail report through ec, since an exception must
// not leave a destructor.
ScriptedRun::~ScriptedRun() {
  scope_.reset();
  machine_.reset();
  std::error_code ec;
  fs::current_path(savedCwd_, ec);
  // Files made read-only by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(base_, ec); it != fs::recursive_directory_iterator(); ++it)
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(base_, ec);
}

// Looks only below base_: C: gives the c directory, and another letter gives its lower-case
// directory, such as 'D' for base_/d. A drive from hostDrives is not looked up here.
fs::path ScriptedRun::DrivePath(char letter) const {
  if (letter == 'C' || letter == 'c') return driveC_;
  return base_ / std::string(1, static_cast<char>(std::tolower(letter)));
}

void ScriptedRun::WriteFile(const std::string& relative, const std::string& bytes) {
  fs::path p = root_ / relative;
  fs::create_directories(p.parent_path());
  // A test's files stay in its own tree: a link that leads out of it (such
  // as bin/sh to the host's /bin/sh) is never written through.
  std::error_code ec;
  if (fs::is_symlink(p, ec)) {
    fs::path target = fs::weakly_canonical(p, ec);
    fs::path base = fs::weakly_canonical(root_, ec);
    // Compares whole path components, so a target in /tmp/x/cd does not count as inside /tmp/x/c.
    // The link stays in the tree only if the comparison uses up all of base.
    auto [end, rest] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (end != base.end()) {
      ADD_FAILURE() << "WriteFile(\"" << relative << "\") would write through a link to " << target;
      return;
    }
  }
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

int ScriptedRun::RemoveDirectoryAtNextTick(const std::string& relative) {
  return machine_->AddTickHandler([this, dir = root_ / relative] {
    std::error_code ec;
    // The program may be standing in the directory to be removed, so the process moves to root_
    // first. A later tick finds nothing left to remove, which is no error.
    fs::current_path(root_, ec);
    fs::remove_all(dir, ec);
  });
}

// A file that cannot be opened reads as an empty string; Exists tells a missing file from an empty
// one.
std::string ScriptedRun::ReadFile(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ScriptedRun::Exists(const std::string& relative) const { return fs::exists(root_ / relative); }

std::string ScriptedRun::PrinterOutput() const {
  std::ifstream in(machine_->Config().printerPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ScriptedRun::Row(int row) const { return machine_->Video().RowText(row); }
std::string ScriptedRun::Attrs(int row) const { return machine_->Video().RowAttrs(row); }

std::vector<std::string> ScriptedRun::Rows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= machine_->Video().Rows(); ++r) rows.push_back(Row(r));
  return rows;
}

// Both ends are included, and first beyond last gives an empty string. The result is UTF-8, so a
// cell outside ASCII takes several bytes and the string's size is not the number of columns.
std::string ScriptedRun::Cells(int row, int first, int last) const {
  std::string bytes;
  for (int c = first; c <= last; ++c) bytes.push_back(static_cast<char>(machine_->Video().At(row, c).ch));
  return platform::Cp437ToUtf8(bytes);
}

// Takes the column first, as GotoXY does, whereas Video().At and Cells take the row first.
uint8_t ScriptedRun::AttrAt(int column, int row) const { return machine_->Video().At(row, column).attr; }

std::string ScriptedRun::Dump() const {
  std::string out;
  for (int r = 1; r <= machine_->Video().Rows(); ++r) out += Row(r) + "\n";
  return out;
}

}  // namespace zent::testing
