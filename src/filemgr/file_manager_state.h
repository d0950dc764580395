// The file manager's own values, set afresh each time it is entered, and the
// screen services its operations share: the status line on row 3, the help
// line, and the error dialog.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace zent::filemgr {

struct FileManagerState {
  runtime::Text<12> fmMask = "*.*";  // mask of the file manager's lists
  int16_t shownCount = 0;            // files tagged for the running operation
  runtime::Text<20> actionName = "NONE";
  int16_t filesToDo = 0;
  int16_t fileNumber = 0;  // 1-based number of the file being processed
  bool renameAborted = false;
  bool confirmEach = false;
  uint8_t fmHelpRow = 25;
  // A progress note of a copy or move is still kept on screen (and in the
  // window stack) waiting for the next dialog to remove it.
  bool progressNoteKept = false;
};

// The state of the current run.
FileManagerState& FmState();

// Writes straight into video memory from (column, row) in one attribute; a
// text that runs past the end of a row continues on the next.
void WriteAt(std::string_view text, int column, int row, uint8_t attr);
// Writes a help text padded to `width` at column 2 of the help row in the
// current normal colour (a longer text is cut at `width`).
void WriteHelp(std::string_view text, size_t width);
// Mask at column 7, count at column 37, action at column 58 of row 3, yellow on cyan.
void RefreshStatus();
// A tone, then "ERROR" <operation>; TYPE: <kind> in a red box until a key.
void ShowFileError(std::string_view operation, std::string_view kind);

// The file manager's message dialogs. Each new dialog first removes a kept
// progress note; DropProgressNote removes one still kept when the file
// manager returns, so that no stale box is left for the caller's dialogs.
uint8_t FmDialog(std::string_view text, std::string_view companion);
// A kept note ("Copying ..."): stays on screen until the next dialog.
void ShowProgressNote(std::string_view text);
void DropProgressNote();

// A file as questions, notes and error boxes name it: its host name where
// that differs from its DOS name (cut to `width`, never below the DOS name's
// length), else the DOS name.
std::string ShownName(std::string_view dosName, size_t width);

// Text colours the operations set before their dialogs and after them.
void SetEntryColors();   // black on light grey, highlight yellow on black; field yellow on black
void SetRestingField();  // field red on light grey

}  // namespace zent::filemgr
