#include "zent/quick_view.h"

#include <string>

#include "filelist/directory_listing.h"
#include "runtime/io_result.h"
#include "runtime/text.h"
#include "runtime/text_file.h"
#include "toolkit/keyboard.h"
#include "toolkit/window_stack.h"
#include "ui/screen_library.h"
#include "zent/screen_helpers.h"

namespace zent::app {

void QuickView() {
  toolkit::PushWindow(1, 14, 80, 24);
  ui::PopLibMem(ui::ZentLibrary(), "VUEWIN");
  std::string name(filelist::CurrentName());
  WriteAt(" " + name + " ", 28, 16, 0x1E);
  runtime::TextFile file;
  runtime::Assign(file, runtime::TrimRight(name));
  // A name that cannot be opened (a directory entry, a file of another
  // directory, an unreadable file) gets the error box, and the list goes on.
  if (runtime::TryIo([&] { runtime::Reset(file); }) != 0) {
    toolkit::PopWindow();
    ShowError("Quick View...", "File Access");
    return;
  }
  for (int row = 17; row <= 21; ++row) {
    std::string line;
    if (!runtime::Eof(file)) runtime::ReadLn(file, line, 78);
    if (!line.empty()) WriteAt(line, 2, row, 0x30);
  }
  runtime::Close(file);
  toolkit::WaitForKey();
  toolkit::FlushKeyboard();
  toolkit::PopWindow();
}

}  // namespace zent::app
