/*
 * Shows a fatal error over the top rows of the screen and ends the program through the run time's
 * error halt. FatalError rings the bell, writes the message and then the number with its table
 * text, and presents the screen before it halts, so that the report is visible by then.
 */
#include "toolkit/fatal_error.h"

#include <string>

#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "runtime/text.h"

namespace zent::toolkit {

namespace {
constexpr uint8_t kReportAttr = 0x4F;  // bright white on red

// Writes a full-width row of text, padded with blanks.
void ReportRow(int row, std::string_view text) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  for (int column = 1; column <= platform::kScreenColumns; ++column) {
    size_t i = static_cast<size_t>(column - 1);
    uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    video.Put(row, column, {ch, kReportAttr});
  }
}
}  // namespace

std::string_view FatalErrorText(int code) {
  switch (code) {
    case fatal::kNotFound: return "File not found";
    case fatal::kInsufficientMemory: return "Insufficient memory";
    case fatal::kInvalidParameter: return "Invalid parameter";
    case fatal::kVectorTableFull: return "Vector table full";
    case fatal::kInternalError: return "Topaz internal error";
    default: return {};
  }
}

void FatalError(int code, std::string_view message) {
  platform::Machine& machine = platform::CurrentMachine();
  machine.Bell();
  int rows = machine.Video().Rows();
  int row = 1;
  // A long message runs on over the following rows; the number comes below it.
  std::string_view rest = message;
  // The body runs at least once, so an empty message still gives a blank row. Stopping at row <
  // rows keeps a row for the number: on 25 rows the message takes 24 at most and the rest is not
  // shown.
  do {
    std::string_view piece = rest.substr(0, std::min<size_t>(rest.size(), platform::kScreenColumns));
    ReportRow(row++, piece);
    rest.remove_prefix(piece.size());
  } while (!rest.empty() && row < rows);
  std::string number = "Error #" + runtime::IntToStr(code);
  std::string_view text = FatalErrorText(code);
  // A code outside the table shows its number alone.
  if (!text.empty()) number += " - " + std::string(text);
  ReportRow(row, number);
  machine.Present();
  runtime::RunErrorHalt(code, std::string(message));
}

}  // namespace zent::toolkit
