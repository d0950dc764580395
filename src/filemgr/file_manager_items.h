// The items of the file manager's menu, each run by its hot letter.
#pragma once
#include <string_view>

namespace zent::filemgr {

void SetFileMaskItem();  // S
void ListFilesItem();    // L
void CopyItem();         // C
void MoveItem();         // M
void RenameItem();       // R
void DeleteItem();       // D

// One file of a rename or delete; a failure shows ShowFileError.
void RenameOne(std::string_view name);
void DeleteOne(std::string_view name);

}  // namespace zent::filemgr
