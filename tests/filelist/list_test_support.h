// Helpers of the file-list tests: a scripted run with files, the run-time
// error a fatal path ends in, and a list's cells read back as text.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::filelist::testing {

using zent::testing::InDriveRoot;
using zent::testing::RunOptions;
using zent::testing::ScriptedRun;
namespace keys = platform::keys;

// Runs `body` and returns the fatal run-time error it ended with, if any.
inline std::optional<runtime::RunError> FatalOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const runtime::RunError& error) {
    return error;
  }
  return std::nullopt;
}

// Empty files of the given names below C:\ (relative host paths).
inline void WriteFiles(ScriptedRun& run, const std::vector<std::string>& names) {
  for (const std::string& name : names) run.WriteFile(name, "");
}

// The stored names of the current entry list, directories as "[NAME]".
inline std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  for (int p = 1; p <= EntryCount(); ++p) {
    std::string name(EntryName(p));
    if (!name.empty() && name[0] == '\x01') name.erase(0, 1);
    names.push_back(name);
  }
  return names;
}

// Columns [left, right] of rows [top, bottom], one string per row.
inline std::vector<std::string> Block(const ScriptedRun& run, int left, int top, int right, int bottom) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) rows.push_back(run.Cells(row, left, right));
  return rows;
}

}  // namespace zent::filelist::testing
