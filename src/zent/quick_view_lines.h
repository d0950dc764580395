// What the quick view shows of a text file: its first five lines by the
// text-file reading rules, each cut to the width of the view. A text that is
// valid UTF-8 and holds characters beyond ASCII shows them as their CP437
// glyphs; any other shows its bytes as they are.
//
// The lines are read a step at a time, so that the view shows what it has
// and answers keys while the rest of a long line is passed over: how long
// the view takes to appear does not depend on the size of the file.
#pragma once
#include <string>
#include <vector>

#include "runtime/text_file.h"

namespace zent::app {

constexpr int kViewLines = 5;
constexpr size_t kViewWidth = 78;
// The view file's read buffer, and how much of a long line one step passes over.
constexpr size_t kViewBuffer = 64 * 1024;
constexpr size_t kViewStepBytes = 1024 * 1024;

class ViewLineReader {
 public:
  // Reads from an open file, from where it stands.
  explicit ViewLineReader(runtime::TextFile& file);
  // Reads on, at most kViewStepBytes; false once there is nothing more to
  // read (kViewLines lines are complete, or the file has ended).
  bool Step();
  // True while the rest of a long line is being passed over.
  bool Passing() const { return lineOpen_; }
  // The lines found so far, in CP437 and cut to kViewWidth; the last one may
  // still be passing over the rest of its line.
  std::vector<std::string> Lines() const;

 private:
  runtime::TextFile& file_;
  std::vector<std::string> lines_;  // the bytes of each line the view may show
  bool lineOpen_ = false;           // the rest of the last line is not yet passed over
  bool done_ = false;
  std::vector<char> scratch_;
};

}  // namespace zent::app
