// The box that asks for the file-name mask of the pick and tag lists, shared by
// the main menu's Set Mask and the file manager's Set File Mask.
#pragma once
#include <optional>
#include <string>

namespace zent::filelist {

// Shows the mask prompt in a message box with the current dialog title and
// colours and reads a mask of up to 12 characters (upper-cased as typed) below
// it; F5 gives "*.*". Empty after Esc. The box is gone when it returns.
std::optional<std::string> AskListMask();

}  // namespace zent::filelist
