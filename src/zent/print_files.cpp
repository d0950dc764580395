#include "zent/print_files.h"

#include <string>

#include "filelist/file_lists.h"
#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "toolkit/colors.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/print_feed.h"
#include "zent/printer.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"

namespace zent::app {
namespace {

// A printer that fails in the middle of a file (or takes nothing for the
// printer time-out) is a fatal error.
constexpr int kPrinterWriteFault = 160;

// One print run: the check, the tag list, the confirmation and the files.
void PrintTaggedFiles() {
  RunState& run = Run();
  if (!PrinterCheck()) {
    ShowError("Printing...", "Could Not Access Printer!");
    ResetTagStatus();
    return;
  }
  run.taggedCount = 0;
  run.currentIndex = 0;
  WriteHelpLine("Select the file(s) you wish to print....     ESC: Aborts Print          ", 0);
  run.taggedCount = filelist::TagFile(run.mask.str() + " SIZE&DATE");
  if (run.taggedCount == 0) return;
  run.taggedCountText = std::to_string(run.taggedCount);
  ShowStatus();
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Are You Sure? ");
  if (ui::MessageDialog("CONFIRM! Print (" + run.taggedCountText.str() + ") Files Now? (Y/N)", "YN") != 'Y') {
    run.taggedCountText = "0";
    return;
  }
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Current Action  ");
  for (run.currentIndex = 1; run.currentIndex <= run.taggedCount; ++run.currentIndex) {
    runtime::Text<12> name = filelist::NextTaggedName();
    runtime::Text<79> copy = name.view();
    if (!ProcessExtension(ExtensionOf(copy.view()))) continue;
    ui::MessageDialog("Printing => " + name.str(), ui::DlgMode(ui::DlgKeepOpenCursor));
    runtime::Delay(400);
    runtime::TextFile file(kPrintInputBuffer);
    runtime::Assign(file, name.view());
    if (runtime::TryIo([&] { runtime::Reset(file); }) != 0) {
      ShowError("Printing...", "File Access");
      return;
    }
    PrintOutcome outcome = PrintText(file);
    if (outcome == PrintOutcome::kPrinterFailed) runtime::RunErrorHalt(kPrinterWriteFault);
    runtime::Close(file);
    ui::CloseStayOnDialog();
    if (outcome == PrintOutcome::kStopped) break;
  }
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Information ");
  ResetTagStatus();
}

}  // namespace

// Every way out of a run, the "File Access" stop included, ends its job.
void PrintFiles() {
  PrintTaggedFiles();
  PrinterEndJob();
}

}  // namespace zent::app
