/*
 * Keeps the DOS environment block of the current machine and converts between its bytes and
 * NAME=value entries. On first use CurrentBlock takes the host entries, rewrites PATH and COMSPEC
 * for DOS, lays them out with the program's path and stores the result; later reads use that
 * stored block until SetEnvironmentBlock replaces it. GetEnv reads the block, while GetHostEnv
 * goes back to the host entries and so does not see a replaced block.
 */
#include "platform/exec/environment.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

extern char** environ;

namespace zent::platform {

namespace {

constexpr size_t kParagraph = 16;

struct EnvironmentState {
  std::optional<std::vector<uint8_t>> block;
};

size_t RoundToParagraphs(size_t bytes) { return (bytes + kParagraph - 1) / kParagraph * kParagraph; }

std::vector<std::string> HostEntries() {
  const MachineConfig& config = CurrentMachine().Config();
  if (!config.useProcessEnvironment) return config.environment;
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

std::string_view ValueOf(std::string_view entry) {
  size_t equals = entry.find('=');
  return equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
}

// Gives the first match when a name occurs twice. The pointer leads into the caller's vector,
// which must outlive it.
const std::string* FindEntry(const std::vector<std::string>& entries, std::string_view name) {
  for (const std::string& entry : entries)
    if (entry.find('=') != std::string::npos && EntryName(entry) == name) return &entry;
  return nullptr;
}

// Host PATH "a:b:c" as "C:\A;C:\B": relative and empty parts (which follow
// the host's working directory) and directories on no drive are left out.
std::string DosPathList(std::string_view hostList) {
  std::string joined;
  size_t start = 0;
  while (start <= hostList.size()) {
    size_t end = hostList.find(':', start);
    if (end == std::string_view::npos) end = hostList.size();
    std::string directory(hostList.substr(start, end - start));
    if (!directory.empty() && directory.front() == '/') {
      std::string dos = DosPathOf(directory);
      if (!dos.empty()) {
        // The separator is written only before a directory that is kept, so skipped ones leave no
        // empty part in the list.
        if (!joined.empty()) joined += ';';
        joined += dos;
      }
    }
    start = end + 1;
  }
  return joined;
}

// The program's own path for the block: the DOS path of the executable, or
// its upper-cased name when it lies on no drive.
std::string ProgramPath() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path still gets its string count and NUL in the block, and reads back as empty.
  if (error) return {};
  std::string dos = DosPathOf(exe.string());
  if (!dos.empty()) return dos;
  std::string name = exe.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  return name;
}

std::vector<uint8_t>& CurrentBlock() {
  EnvironmentState& state = Unit<EnvironmentState>();
  // Built only once per state: later changes to the host environment do not reach the block, and a
  // block installed before the first read keeps this one from being built.
  if (!state.block) state.block = BuildEnvironmentBlock(DosEntriesOfHost(HostEntries()), ProgramPath());
  return *state.block;
}

}  // namespace

// Without a "=" this is the whole entry, so FindEntry and GetEnv test for "=" first; otherwise an
// entry "FOO" would pass for a variable FOO.
std::string_view EntryName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> DosEntriesOfHost(const std::vector<std::string>& hostEntries) {
  std::vector<std::string> entries;
  bool hasComspec = false;
  for (const std::string& entry : hostEntries) {
    size_t equals = entry.find('=');
    // Entries without a "=" or with nothing before it are dropped, as they name no variable.
    if (equals == std::string::npos || equals == 0) continue;
    std::string_view name = EntryName(entry);
    std::string_view value = ValueOf(entry);
    if (name == "PATH") {
      entries.push_back("PATH=" + DosPathList(value));
    } else if (name == "COMSPEC") {
      hasComspec = true;
      // Only an absolute host path is translated. A value such as "C:\COMMAND.COM", or a host file
      // on no drive, passes through unchanged.
      std::string dos = !value.empty() && value.front() == '/' ? DosPathOf(std::string(value)) : std::string();
      entries.push_back(dos.empty() ? entry : "COMSPEC=" + dos);
    } else {
      entries.push_back(entry);
    }
  }
  if (!hasComspec) {
    std::string shell;
    if (const std::string* entry = FindEntry(hostEntries, "SHELL")) shell = std::string(ValueOf(*entry));
    std::string dos = shell.empty() || shell.front() != '/' ? std::string() : DosPathOf(shell);
    // When /bin/sh lies on no drive either, the block gets no COMSPEC at all.
    if (dos.empty()) dos = DosPathOf("/bin/sh");
    if (!dos.empty()) entries.push_back("COMSPEC=" + dos);
  }
  return entries;
}

std::vector<uint8_t> BuildEnvironmentBlock(const std::vector<std::string>& entries, std::string_view programPath) {
  std::vector<uint8_t> block;
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;  // an empty entry would end the list early
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(0);
  }
  block.push_back(0);
  // DOS 3 and later: string count 1 (little endian), then the program path.
  block.push_back(1);
  block.push_back(0);
  block.insert(block.end(), programPath.begin(), programPath.end());
  block.push_back(0);
  // The entry "A=1" with the path "C:\X.EXE" takes 4 + 1 + 2 + 9 = 16 bytes and needs no padding;
  // one more character makes it 32.
  block.resize(RoundToParagraphs(block.size()), 0);
  return block;
}

std::vector<std::string> EnvironmentEntries(std::span<const uint8_t> block) {
  std::vector<std::string> entries;
  size_t at = 0;
  // A block that lacks its closing NULs is still read within bounds: the last entry then runs to
  // the block's end.
  while (at < block.size() && block[at] != 0) {
    size_t end = at;
    while (end < block.size() && block[end] != 0) ++end;
    entries.emplace_back(reinterpret_cast<const char*>(block.data() + at), end - at);
    at = end + 1;
  }
  return entries;
}

std::string EnvironmentProgramPath(std::span<const uint8_t> block) {
  // Find the empty entry that ends the list.
  size_t at = 0;
  while (at < block.size() && block[at] != 0) {
    while (at < block.size() && block[at] != 0) ++at;
    ++at;
  }
  at += 1;  // the empty entry's NUL
  // The position may already lie past the end when the list was cut short, so it is checked before
  // the two count bytes are read.
  if (at + 2 > block.size()) return {};
  uint16_t count = static_cast<uint16_t>(block[at] | block[at + 1] << 8);
  at += 2;
  if (count == 0) return {};
  size_t end = at;
  while (end < block.size() && block[end] != 0) ++end;
  return std::string(reinterpret_cast<const char*>(block.data() + at), end - at);
}

std::string GetEnv(std::string_view name) {
  for (const std::string& entry : EnvironmentEntries(CurrentBlock()))
    if (entry.find('=') != std::string::npos && EntryName(entry) == name) return std::string(ValueOf(entry));
  return {};
}

std::string GetHostEnv(std::string_view name) {
  std::vector<std::string> entries = HostEntries();
  const std::string* entry = FindEntry(entries, name);
  return entry == nullptr ? std::string() : std::string(ValueOf(*entry));
}

// The span points into the stored vector and must not be used after SetEnvironmentBlock replaces
// it.
std::span<const uint8_t> EnvironmentBlock() { return CurrentBlock(); }

size_t EnvironmentSize() { return CurrentBlock().size(); }

void SetEnvironmentBlock(std::span<const uint8_t> block) {
  // Copied before the old block is replaced, since the given span may point into that block.
  std::vector<uint8_t> copy(block.begin(), block.end());
  // An empty span would round to 0 bytes; the minimum makes it one paragraph of zeros, which reads
  // as no entries and no program path.
  copy.resize(std::max(RoundToParagraphs(copy.size()), kParagraph), 0);
  Unit<EnvironmentState>().block = std::move(copy);
}

}  // namespace zent::platform
