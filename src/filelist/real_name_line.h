// The line of an entry in the real-names view of a list.
#pragma once
#include <string>

namespace zent::filelist {

// Laid out as the DOS view's line (a blank, then the entry): the host name
// (a directory's in brackets) takes the columns of the DOS name and the size,
// cut with "~" as its last character where it does not fit; the date and
// time stand where the DOS view has them. `room` is how many characters of
// the line the window shows. An entry without a host name (such as "..")
// shows its DOS name.
std::string RealNameLine(int position, int room);

}  // namespace zent::filelist
