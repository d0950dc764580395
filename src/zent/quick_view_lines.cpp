#include "zent/quick_view_lines.h"

#include <algorithm>

#include "platform/machine/cp437.h"

namespace zent::app {
namespace {

// Enough bytes for kViewWidth characters of UTF-8, four bytes at most each.
constexpr size_t kViewBytes = 4 * kViewWidth;

// A line cut at kViewBytes may end inside a UTF-8 sequence; that partial
// sequence is dropped, so that the cut alone never makes a text look foreign.
void DropCutSequence(std::string& line) {
  size_t lead = line.size();
  while (lead > 0 && line.size() - lead < 3 && (static_cast<unsigned char>(line[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return;
  unsigned char c = static_cast<unsigned char>(line[lead - 1]);
  size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (line.size() - (lead - 1) < length) line.resize(lead - 1);
}

bool HasNonAscii(const std::string& line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

ViewLineReader::ViewLineReader(runtime::TextFile& file) : file_(file), scratch_(kViewBuffer) {}

bool ViewLineReader::Step() {
  if (done_) return false;
  if (!lineOpen_) {
    if (static_cast<int>(lines_.size()) == kViewLines || runtime::Eof(file_)) {
      done_ = true;
      return false;
    }
    char bytes[kViewBytes];
    std::string line(bytes, runtime::Read(file_, bytes, sizeof bytes));
    if (!runtime::EoLn(file_)) DropCutSequence(line);
    lines_.push_back(std::move(line));
    lineOpen_ = true;
  }
  // The rest of the line is passed over in pieces of the buffer's size.
  for (size_t passed = 0; passed < kViewStepBytes && !runtime::EoLn(file_);)
    passed += runtime::Read(file_, scratch_.data(), scratch_.size());
  if (runtime::EoLn(file_)) {
    runtime::ReadLn(file_);
    lineOpen_ = false;
  }
  return true;
}

std::vector<std::string> ViewLineReader::Lines() const {
  std::vector<std::string> lines = lines_;
  bool utf8 = std::any_of(lines.begin(), lines.end(), HasNonAscii) &&
              std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return platform::IsValidUtf8(l); });
  for (std::string& line : lines) {
    if (utf8) line = platform::Utf8ToCp437(line);
    if (line.size() > kViewWidth) line.resize(kViewWidth);
  }
  return lines;
}

}  // namespace zent::app
