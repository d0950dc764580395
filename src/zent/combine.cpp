#include "zent/combine.h"

#include <string>

#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "toolkit/colors.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/message_dialog.h"
#include "zent/combine_files.h"
#include "zent/quick_view.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"

namespace zent::app {
namespace {

constexpr std::string_view kSkipList = ".EXE~.COM~.OVR~.BIN~.TPU~.OBJ~.PCX~.GIF";
constexpr int kF5 = toolkit::ExtendedCode(63);

bool OutputExists(std::string_view name) {
  platform::SearchRec rec;
  using namespace platform::dosattr;
  return platform::FindFirst(name, kReadOnly | kHidden | kSystem | kArchive, rec) == platform::doserr::kOk;
}

// Creates the output file empty (or empties it). A name that cannot be
// created (a wildcard, a missing directory, a directory, a read-only file) is
// the user's mistake: the error box, and false.
bool CreateEmptyOutput() {
  runtime::TextFile& out = CombineOutput();
  runtime::Assign(out, Run().outputName.view());
  if (runtime::TryIo([&] { runtime::Rewrite(out); }) != 0) {
    ShowError("Combining...", "Creating Output File");
    return false;
  }
  runtime::Close(out);
  return true;
}

// Copies one input file onto the end of the output by the text-file rules,
// then the blank lines and the form feed that the options ask for.
void CopyOne(runtime::TextFile& in, runtime::TextFile& out) {
  const RunState& run = Run();
  CopyLines(in, out);
  if (run.addBlankLines && run.blankLineCount >= 1)
    for (int i = 0; i < run.blankLineCount; ++i) runtime::WriteLn(out, run.blankText.view());
  if (run.addFormFeed) runtime::WriteLn(out, "\f");
}

// The tag list with F5 showing the highlighted file.
int TagWithQuickView(const std::string& spec) {
  toolkit::ScopedHotKeys hotKeys({kF5});
  filelist::ScopedListHotKeyProc quickView(QuickView);
  return filelist::TagFile(spec);
}

}  // namespace

void CopyLines(runtime::TextFile& in, runtime::TextFile& out) { runtime::CopyTextLines(in, out); }

std::string_view ExtensionOf(std::string_view name) {
  size_t slash = name.find_last_of("\\:");
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return name.substr(dot, 4);
}

bool ProcessExtension(std::string_view extension) {
  return extension.empty() || kSkipList.find(extension) == std::string_view::npos;
}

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
  bool goOn = true;  // false after Bail Out or an output that cannot be created
  if (OutputExists(run.outputName.view())) {
    uint8_t answer = ui::MessageDialog(
        "The File: " + run.outputName.str() +
            ";Exists... What should I do?;Append will ADD to the file..;Overwrite will Erase and Re-Create..;"
            "Bail Out will Abort and Exit...",
        "BUTTONS=Append Overwrite Bail\xFFOut!");
    if (answer == 'B') goOn = false;
    else if (answer == 'O') goOn = CreateEmptyOutput();
  } else {
    goOn = CreateEmptyOutput();
  }
  if (!goOn) {
    ResetTagStatus();
    return;
  }

  runtime::TextFile& out = CombineOutput();
  runtime::TextFile& in = CombineInput();
  for (run.currentIndex = 1; run.currentIndex <= run.taggedCount; ++run.currentIndex) {
    runtime::Text<12> name = filelist::NextTaggedName();
    runtime::Text<79> copy = name.view();
    if (!ProcessExtension(ExtensionOf(copy.view()))) continue;
    runtime::Assign(out, run.outputName.view());
    if (runtime::TryIo([&] { runtime::Append(out); }) != 0) {
      ShowError("Combining...", "ReSetting Output File");
      return;
    }
    ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Current Action  ");
    ui::MessageDialog("Combining " + name.str() + " => " + run.outputName.str(), ui::DlgMode(ui::DlgKeepOpenCursor));
    runtime::Delay(500);
    runtime::Assign(in, name.view());
    if (runtime::TryIo([&] { runtime::Reset(in); }) != 0) {
      runtime::Close(out);
      ShowError("Combining...", "ReSetting Input File");
      return;
    }
    CopyOne(in, out);
    runtime::Close(in);
  }
  if (out.IsOpen()) runtime::Close(out);
  ui::CloseStayOnDialog();
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Information ");
  ResetTagStatus();
}

}  // namespace zent::app
