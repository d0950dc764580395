/*
 * Prints the tagged files one after another as a single printer job. A run probes the printer,
 * lets the user tag files by the current mask, asks for confirmation, then takes each name through
 * the skip tests, a progress box with a pause, and the print feed. Position and count live in the
 * shared run state, which the status line also reads. The public entry ends the job whichever way
 * the run returns.
 */
#include "zent/print_files.h"

#include <string>
#include <vector>

#include "filelist/file_lists.h"
#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "toolkit/colors.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/listed_files.h"
#include "zent/print_feed.h"
#include "zent/printer.h"
#include "zent/run_pause.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"
#include "zent/skip_test.h"

namespace zent::app {
namespace {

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
  std::vector<runtime::Text<12>> names = TakeTaggedNames(run.taggedCount);
  for (run.currentIndex = 1; run.currentIndex <= run.taggedCount; ++run.currentIndex) {
    // The index counts files from 1, so file 1 is names[0].
    const runtime::Text<12>& name = names[static_cast<size_t>(run.currentIndex - 1)];
    std::string path = ListedPath(name.view());
    // The extension is tested first, so a .EXE is passed over without being opened. A file that
    // cannot be opened passes the content test and is reported by the Reset below.
    if (!ProcessExtension(ExtensionOf(name.view())) || !ProcessContent(path)) continue;
    std::string progress = "Printing => " + name.str();
    ui::MessageDialog(progress, ui::DlgMode(ui::DlgKeepOpenCursor));
    // Only remembered here: the question is whether to stop after this file, so the file is still
    // printed and the loop ends below.
    bool stop = RunPause(400, progress);
    runtime::TextFile file(kPrintInputBuffer);
    runtime::Assign(file, path);
    if (runtime::TryIo([&] { runtime::Reset(file); }) != 0) {
      // Keys typed ahead are dropped first, as the error box closes on a key and could vanish
      // unread.
      ConsumeTypedKeys();
      ShowError("Printing...", "File Access");
      return;
    }
    PrintOutcome outcome = PrintText(file);
    // Closed before the outcome is looked at, so a failed or stopped print releases the file too.
    runtime::Close(file);
    // A printer that stops taking text (or takes nothing for the printer
    // time-out) ends the run with the error box.
    if (outcome == PrintOutcome::kPrinterFailed) {
      ConsumeTypedKeys();
      ShowError("Printing...", "Could Not Access Printer!");
      return;
    }
    ui::CloseStayOnDialog();
    if (stop || outcome == PrintOutcome::kStopped) break;
  }
  ConsumeTypedKeys();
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
