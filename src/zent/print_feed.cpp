#include "zent/print_feed.h"

#include <string>
#include <string_view>

#include "platform/machine/machine.h"
#include "zent/printer.h"

namespace zent::app {
namespace {

class PrintFeed {
 public:
  PrintFeed() { block_.reserve(kPrintBlock + 256); }

  // Takes the next piece of the text; false once the run is to stop.
  bool Put(std::string_view piece) {
    if (stopping_) {
      // The current line goes out to its end, then the run stops.
      size_t end = piece.find('\n');
      if (end != std::string_view::npos) {
        block_.append(piece.substr(0, end + 1));
        Send();
        if (outcome_ == PrintOutcome::kPrinted) outcome_ = PrintOutcome::kStopped;
        return false;
      }
      block_.append(piece);
      return Send();
    }
    block_.append(piece);
    if (block_.size() < kPrintBlock) return true;
    if (!Send()) return false;
    if (EscapeTyped()) {
      outcome_ = PrintOutcome::kStopped;
      stopping_ = lineOpen_;
      return stopping_;
    }
    return true;
  }

  PrintOutcome Finish() {
    if (outcome_ != PrintOutcome::kPrinterFailed) Send();
    return outcome_;
  }

 private:
  // Sends what the block holds; false when the run is to stop.
  // Once the run is stopping, a printer that takes nothing ends it at once.
  bool Send() {
    if (block_.empty()) return true;
    lineOpen_ = block_.back() != '\n';
    PrinterResult result = PrinterSend(block_, !stopping_);
    block_.clear();
    if (result == PrinterResult::kTaken) return true;
    outcome_ = result == PrinterResult::kStopped ? PrintOutcome::kStopped : PrintOutcome::kPrinterFailed;
    return false;
  }

  // Takes the keys typed meanwhile; true when Esc was among them.
  static bool EscapeTyped() {
    platform::Machine& machine = platform::CurrentMachine();
    bool escape = false;
    while (machine.KeyTyped()) escape |= machine.ReadKey() == platform::keys::kEsc;
    return escape;
  }

  std::string block_;
  bool stopping_ = false;
  bool lineOpen_ = false;  // the last byte sent ends no line
  PrintOutcome outcome_ = PrintOutcome::kPrinted;
};

}  // namespace

PrintOutcome PrintText(runtime::TextFile& file) {
  PrintFeed feed;
  runtime::CopyTextLines(file, [&feed](std::string_view piece) { return feed.Put(piece); });
  return feed.Finish();
}

}  // namespace zent::app
