// When the Tools menu offers the configured programs: all three together,
// decided by the first one's command.
#pragma once
#include <string_view>

namespace zent::app {

// True when the command holds a "." (a DOS program name such as EDIT.COM,
// found or not), or when its first word names an executable: a path, or a
// program found along PATH as the runner finds it (vim, nano).
bool ProgramsOffered(std::string_view command);

}  // namespace zent::app
