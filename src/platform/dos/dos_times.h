// DOS packed dates and times from host times, in local time.
#pragma once
#include <cstdint>
#include <ctime>

namespace zent::platform {

// date: (year - 1980) << 9 | month << 5 | day; time: hour << 11 | minute << 5 | second / 2.
// Times before 1980 show as 1-1-1980 0:00, after 2107 as 31-12-2107 23:59:58.
void PackDosDateTime(time_t when, uint16_t& date, uint16_t& time);

}  // namespace zent::platform
