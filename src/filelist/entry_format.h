// The texts of an entry line: a right-aligned number and a DOS time stamp.
#pragma once
#include <cstdint>
#include <string>

namespace zent::filelist {

// The decimal form of n right-aligned in `width` characters (wider numbers take
// more); with width 2 a leading blank becomes "0". Sizes take width 9.
std::string FormatSize(int64_t n, int width);

// A DOS packed date and time as month-day-year hour:minute and "a" or "p",
// such as "10-12-93 02:05p" (midnight hour shows as 00, noon as 12p).
std::string FormatStamp(uint16_t date, uint16_t time);

}  // namespace zent::filelist
