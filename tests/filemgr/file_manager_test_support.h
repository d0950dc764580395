// Helpers of the file manager tests: a scripted run in C:\WORK_F~2, the
// file manager run until its script is used up, and the frames it showed read
// back row by row.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "filemgr/file_manager.h"
#include "platform/machine/key_codes.h"
#include "runtime/text.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"

namespace zent::filemgr::testing {

namespace keys = platform::keys;
using zent::testing::RunOptions;
using zent::testing::ScriptedRun;

// One row (1-based) of a recorded frame.
inline std::string FrameRow(const std::string& frame, int row) {
  std::istringstream lines(frame);
  std::string line;
  for (int r = 1; std::getline(lines, line); ++r)
    if (r == row) return line;
  return {};
}

// True when some row of the screen holds the text now.
inline bool OnScreen(ScriptedRun& run, const std::string& text) {
  for (int row = 1; row <= run.video().Rows(); ++row)
    if (run.video().RowText(row).find(text) != std::string::npos) return true;
  return false;
}

class FileManagerTest : public ::testing::Test {
 protected:
  explicit FileManagerTest(RunOptions options = {}) : run(std::move(options)) {}
  void SetUp() override { ui::SaveCursorShape(); }

  // Runs the file manager; the script must end exactly when it returns.
  void RunFileManager() {
    FileManager();
    EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  }

  // Index of the first frame whose row holds `text` from `column` on; -1 when none.
  int FrameWith(int row, int column, const std::string& text) {
    const auto& frames = run.script().Frames();
    for (size_t i = 0; i < frames.size(); ++i) {
      std::string line = FrameRow(frames[i], row);
      if (line.size() >= column - 1 + text.size() && line.compare(column - 1, text.size(), text) == 0)
        return static_cast<int>(i);
    }
    return -1;
  }
  // Index of the first frame that shows `text` anywhere; -1 when none.
  int FrameShowing(const std::string& text) {
    const auto& frames = run.script().Frames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  bool Showed(const std::string& text) { return run.script().Showed(text); }
  // The status fields of row 3 as shown now.
  std::string MaskField() const { return runtime::TrimRight(run.Cells(3, 7, 18)); }
  std::string CountField() const { return runtime::TrimRight(run.Cells(3, 37, 42)); }

  ScriptedRun run;
};

}  // namespace zent::filemgr::testing
