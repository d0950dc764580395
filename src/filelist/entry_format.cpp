/*
 * Builds fixed-width texts for list entries, with the stamp assembled from two-digit numbers made
 * by the size formatter.
 */
#include "filelist/entry_format.h"

namespace zent::filelist {

std::string FormatSize(int64_t n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  // One digit leaves exactly one blank: 5 becomes " 5", then "05".
  if (width == 2 && digits[0] == ' ') digits[0] = '0';
  return digits;
}

std::string FormatStamp(uint16_t date, uint16_t time) {
  // The top seven bits count years from 1980: 13 gives 1993, shown as "93".
  int year = 1980 + (date >> 9);
  int month = (date >> 5) & 0x0F;
  int day = date & 0x1F;
  int hour = time >> 11;
  int minute = (time >> 5) & 0x3F;
  // Chosen before the hour is reduced: 14 gives 'p', then 2.
  char letter = hour >= 12 ? 'p' : 'a';
  if (hour > 12) hour -= 12;
  return FormatSize(month, 2) + "-" + FormatSize(day, 2) + "-" + FormatSize(year % 100, 2) + " " + FormatSize(hour, 2) +
         ":" + FormatSize(minute, 2) + letter;
}

}  // namespace zent::filelist
