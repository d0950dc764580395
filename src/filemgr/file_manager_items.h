// The items of the file manager's menu, each run by its hot letter.
#pragma once
#include <cstdint>
#include <string_view>

#include "toolkit/frames.h"

namespace zent::filemgr {

// The frame of the file manager's pick and tag lists: single lines, shaded, a shadow.
constexpr uint8_t kListFrameStyle = toolkit::framestyle::Style(
    toolkit::framestyle::kSingleLines, toolkit::framestyle::kShadeLight | toolkit::framestyle::kShadow);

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
