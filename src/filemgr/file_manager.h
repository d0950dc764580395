// The file manager of zent: its own screen and bar menu over the files of
// the current directory (set the mask, list, copy, move, rename, delete).
#pragma once

namespace zent::filemgr {

// Runs the file manager until the user chooses Quit; the caller repaints its
// own screen afterwards.
void FileManager();

}  // namespace zent::filemgr
