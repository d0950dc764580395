// The three small forms of the main menu: the output file name, the list mask
// and the combine's format options.
#pragma once

namespace zent::app {

void SetOutputFileName();
void SetMask();
void OptionsBox();

}  // namespace zent::app
