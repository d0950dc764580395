// The help line of zentcfg: column 2 of row 25, in the data-entry prompt colour.
#pragma once
#include <cstddef>
#include <string_view>

namespace zent::cfg {

constexpr int kHelpColumn = 2;
constexpr int kHelpRow = 25;

// Writes the text at the help line in the prompt colour, padded with blanks
// to `width` characters so that it covers the text written before it.
void WriteHelpLine(std::string_view text, size_t width);

// The colours the help procedures write in (black on light grey) and the ones
// they leave behind (yellow on blue), each with the field colour white on black.
void SetHelpWritingColors();
void SetHelpLeavingColors();

}  // namespace zent::cfg
