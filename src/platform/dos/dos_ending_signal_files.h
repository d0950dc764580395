// The DOS side of the files that must not outlive the process: a file listed
// by its DOS path.
#pragma once
#include <string_view>

#include "platform/machine/ending_signal_files.h"

namespace zent::platform {

// Lists the host file behind a DOS path; answers the entry's number for
// ForgetAtEndingSignal, or -1 when the list is full or the path resolves to nothing.
int RemoveAtEndingSignal(std::string_view dosPath);

}  // namespace zent::platform
