#include "zent/quick_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "filelist/directory_listing.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/machine/video_memory.h"
#include "runtime/io_result.h"
#include "runtime/text.h"
#include "runtime/text_file.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/screen_library.h"
#include "zent/listed_files.h"
#include "zent/quick_view_lines.h"
#include "zent/screen_helpers.h"

namespace zent::app {
namespace {

// The host name of the viewed file (at `path`), where it differs from its DOS name, on
// the top edge from `column` up to the column before the corner.
void ShowHostName(const std::string& path, std::string_view dosName, int column) {
  std::string host = platform::HostNameOf(path);
  if (host.empty() || host == dosName) return;
  // The blanks around the name and the corner take three columns.
  size_t room = static_cast<size_t>(std::max(0, platform::kScreenColumns - 2 - column));
  std::string shown = " ";
  shown += runtime::CutWithEllipsis(host, room);
  shown += ' ';
  WriteAt(shown, column, 16, 0x1E);
}

// The window with the file in it until a key is pressed; false when the file
// cannot be opened (the window is gone again before anything else is shown).
bool ShowFile() {
  toolkit::PushedWindow under(1, 14, 80, 24);
  ui::PopLibMem(ui::ZentLibrary(), "VUEWIN");
  std::string name(filelist::CurrentName());
  WriteAt(std::string(" ").append(name).append(" "), 28, 16, 0x1E);
  std::string bare = runtime::TrimRight(name);
  std::string path = ListedPath(bare);
  ShowHostName(path, bare, 28 + static_cast<int>(name.size()) + 3);
  runtime::TextFile file(kViewBuffer);
  runtime::Assign(file, path);
  // A name that cannot be opened (a directory entry, a file removed since
  // the list was read, an unreadable file) gets the error box, and the list
  // goes on.
  if (runtime::TryIo([&] { runtime::Reset(file); }) != 0) return false;
  // The lines are shown as they are found; a key typed while a long line is
  // passed over closes the view at once.
  ViewLineReader reader(file);
  std::vector<std::string> shown;
  while (reader.Step()) {
    std::vector<std::string> lines = reader.Lines();
    if (lines != shown) {
      for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() || i < shown.size())
          WriteAt(runtime::PadRight(lines[i], kViewWidth), 2, 17 + static_cast<int>(i), 0x30);
      shown = std::move(lines);
    }
    if (reader.Passing() && platform::CurrentMachine().KeyTyped()) break;
  }
  runtime::Close(file);
  toolkit::WaitForKey();
  toolkit::FlushKeyboard();
  return true;
}

}  // namespace

void QuickView() {
  if (!ShowFile()) ShowError("Quick View...", "File Access");
}

}  // namespace zent::app
