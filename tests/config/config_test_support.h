// Helpers of the configuration tests: the DOS PATH of a run, the record's
// bytes built by hand, a watcher of the screen during pauses, and the code
// of a fatal run-time error.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/exec/environment.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::config::testing {

// Installs an environment whose PATH is `dosPath`.
inline void SetDosPath(const std::string& dosPath) {
  auto block = platform::BuildEnvironmentBlock({"PATH=" + dosPath}, "C:\\ZENT.EXE");
  platform::SetEnvironmentBlock(block);
}

// A field of the record: length byte, then the characters, zero-padded to the width.
inline std::string Field(const std::string& text, size_t capacity, char pad = '\0') {
  std::string bytes(1, static_cast<char>(text.size()));
  bytes += text;
  bytes.resize(capacity + 1, pad);
  return bytes;
}

// A whole record from nine texts in file order and the reserved block.
inline std::string RecordBytes(const std::vector<std::string>& texts,
                               const std::string& reserved = std::string(80, '\0')) {
  const size_t capacities[] = {40, 40, 40, 40, 40, 40, 15, 15, 15};
  std::string bytes;
  for (size_t i = 0; i < 9; ++i) bytes += Field(texts[i], capacities[i]);
  return bytes + reserved;
}

// The bytes of a newly created file.
inline std::string NewRecordBytes() {
  return RecordBytes({"", "Not Defined!", "", "Not Defined!", "", "Not Defined!", "NONE", "NONE", "NONE"});
}

// Keeps every screen row that contains `needle` while the program waits.
class ScreenWatch {
 public:
  ScreenWatch(zent::testing::ScriptedRun& run, std::string needle) : run_(run), needle_(std::move(needle)) {
    id_ = run.machine().AddTickHandler([this] {
      for (const std::string& row : run_.Rows())
        if (row.find(needle_) != std::string::npos) seen_.push_back(row);
    });
  }
  ~ScreenWatch() { run_.machine().RemoveTickHandler(id_); }
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  zent::testing::ScriptedRun& run_;
  std::string needle_;
  int id_ = 0;
  std::vector<std::string> seen_;
};

// The number of the fatal run-time error that `body` raises; 0 for none.
inline int RunErrorCode(const std::function<void()>& body) {
  try {
    body();
  } catch (const runtime::RunError& e) {
    return e.Code();
  }
  return 0;
}

// True when some screen row contains `text`.
inline bool OnScreen(const zent::testing::ScriptedRun& run, const std::string& text) {
  for (const std::string& row : run.Rows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace zent::config::testing
