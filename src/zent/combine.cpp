#include "zent/combine.h"

#include <string>
#include <vector>

#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "toolkit/colors.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/message_dialog.h"
#include "zent/combine_files.h"
#include "zent/listed_files.h"
#include "zent/quick_view.h"
#include "zent/run_pause.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"
#include "zent/skip_test.h"

namespace zent::app {
namespace {

constexpr int kF5 = toolkit::ExtendedCode(63);

bool OutputExists(std::string_view name) {
  platform::SearchRec rec;
  using namespace platform::dosattr;
  return platform::FindFirst(name, kReadOnly | kHidden | kSystem | kArchive, rec) == platform::doserr::kOk;
}

// The tagged file that the existing output is (a link to it, a hard link,
// the output itself), or empty: Overwrite would empty it before it is read.
std::string TaggedFileThatIsTheOutput(const std::vector<runtime::Text<12>>& names) {
  platform::FileIdentity output;
  if (platform::GetFileIdentity(Run().outputName.view(), output) != platform::doserr::kOk) return {};
  for (const runtime::Text<12>& name : names) {
    platform::FileIdentity input;
    if (platform::GetFileIdentity(ListedPath(name.view()), input) == platform::doserr::kOk && input == output)
      return name.str();
  }
  return {};
}

// Creates the output file empty (or empties it) and keeps it open for the
// run. A name that cannot be created (a wildcard, a missing directory, a
// directory, a read-only file) is the user's mistake: the error box, and false.
bool CreateOutput(runtime::TextFile& out) {
  runtime::Assign(out, Run().outputName.view());
  if (runtime::TryIo([&] { runtime::Rewrite(out); }) != 0) {
    ShowError("Combining...", "Creating Output File");
    return false;
  }
  return true;
}

// Copies one input file onto the end of the output by the text-file rules,
// then the blank lines and the form feed that the options ask for, and
// flushes the output.
void CopyOne(runtime::TextFile& in, runtime::TextFile& out) {
  const RunState& run = Run();
  CopyLines(in, out);
  if (run.addBlankLines && run.blankLineCount >= 1)
    for (int i = 0; i < run.blankLineCount; ++i) runtime::WriteLn(out, run.blankText.view());
  if (run.addFormFeed) runtime::WriteLn(out, "\f");
  runtime::Flush(out);
}

// The tag list with F5 showing the highlighted file.
int TagWithQuickView(const std::string& spec) {
  toolkit::ScopedHotKeys hotKeys({kF5});
  filelist::ScopedListHotKeyProc quickView(QuickView);
  return filelist::TagFile(spec);
}

// The questions before anything is written: the confirmation and, for an
// existing output, Append, Overwrite or Bail Out. Opens the output for
// Overwrite and for a new file; false when the run ends here.
bool PrepareOutput(const std::vector<runtime::Text<12>>& names, runtime::TextFile& out) {
  RunState& run = Run();
  if (!OutputExists(run.outputName.view())) return CreateOutput(out);
  uint8_t answer = ui::MessageDialog(
      "The File: " + run.outputName.str() +
          ";Exists... What should I do?;Append will ADD to the file..;Overwrite will Erase and Re-Create..;"
          "Bail Out will Abort and Exit...",
      "BUTTONS=Append Overwrite Bail\xFFOut!");
  if (answer == 'B') return false;
  if (answer != 'O') return true;  // Append, Esc: the file stays as it is
  // Emptying a tagged file would lose it before it is read.
  if (std::string input = TaggedFileThatIsTheOutput(names); !input.empty()) {
    ShowError("Combining...", input + " is the Output File!");
    return false;
  }
  return CreateOutput(out);
}

// Ends the run with the error box; what was typed during the run is dropped
// first, so that it cannot close the box unseen.
void StopWithError(std::string_view kind) {
  ConsumeTypedKeys();
  ShowError("Combining...", kind);
}

// The run over the tagged files. Each is opened first, so that one whose
// first bytes show a program, image or archive is passed over without a word.
// False when a failure stopped it (its box was shown; the status stays).
bool CombineFiles(const std::vector<runtime::Text<12>>& names, runtime::TextFile& out) {
  RunState& run = Run();
  runtime::TextFile& in = CombineInput();
  for (run.currentIndex = 1; run.currentIndex <= run.taggedCount; ++run.currentIndex) {
    const runtime::Text<12>& name = names[static_cast<size_t>(run.currentIndex - 1)];
    if (!ProcessExtension(ExtensionOf(name.view()))) continue;
    runtime::Assign(in, ListedPath(name.view()));
    uint16_t opened = runtime::TryIo([&] { runtime::Reset(in); });
    if (opened == 0 && HasBinarySignature(runtime::FirstBytes(in).substr(0, kSignatureBytes))) {
      runtime::Close(in);
      continue;
    }
    if (!out.IsOpen()) {
      runtime::Assign(out, run.outputName.view());
      if (runtime::TryIo([&] { runtime::Append(out); }) != 0) {
        if (in.IsOpen()) runtime::Close(in);
        StopWithError("ReSetting Output File");
        return false;
      }
    }
    std::string progress = "Combining " + name.str() + " => " + run.outputName.str();
    ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Current Action  ");
    ui::MessageDialog(progress, ui::DlgMode(ui::DlgKeepOpenCursor));
    bool stop = RunPause(500, progress);
    if (opened != 0) {
      runtime::Close(out);
      StopWithError("ReSetting Input File");
      return false;
    }
    // A device takes the text as it comes; one that fails (a printer that
    // is not ready) ends the run with the error box, never the program.
    if (out.IsDevice()) {
      if (runtime::TryIo([&] { CopyOne(in, out); }) != 0) {
        runtime::Close(in);
        runtime::TryIo([&] { runtime::Close(out); });
        StopWithError("Creating Output File");
        return false;
      }
    } else {
      CopyOne(in, out);
    }
    runtime::Close(in);
    if (stop) break;
  }
  if (out.IsOpen()) runtime::Close(out);
  ui::CloseStayOnDialog();
  return true;
}

}  // namespace

void CopyLines(runtime::TextFile& in, runtime::TextFile& out) { runtime::CopyTextLines(in, out); }

void Combine() {
  RunState& run = Run();
  run.taggedCount = 0;
  run.currentIndex = 0;
  if (run.outputName.empty()) {
    ErrorBeep();
    ui::MessageDialog("You must specify an OutPut File;Before Selecting Files To Combine! CENTERTEXT",
                      ui::DlgMode(ui::DlgAnyKeyScroll));
    return;
  }
  WriteHelpLine("F5: View first 5 lines of Highlighted File        ESC: Abort Selections ", 0);
  run.taggedCount = TagWithQuickView(run.mask.str() + " SIZE&DATE");
  if (run.taggedCount == 0) return;

  run.taggedCountText = std::to_string(run.taggedCount);
  ShowStatus();
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Are You Sure? ");
  if (ui::MessageDialog("CONFIRM! Combine (" + run.taggedCountText.str() + ") Files Now? (Y/N)", "YN") != 'Y') {
    run.taggedCountText = "0";
    return;
  }
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Current Action  ");
  std::vector<runtime::Text<12>> names = TakeTaggedNames(run.taggedCount);
  runtime::TextFile& out = CombineOutput();
  if (!PrepareOutput(names, out)) {
    ResetTagStatus();
    return;
  }
  if (!CombineFiles(names, out)) return;
  ConsumeTypedKeys();
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Information ");
  ResetTagStatus();
}

}  // namespace zent::app
