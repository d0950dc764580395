/*
 * Puts the help text on the screen in the prompt colour current at the call, so
 * SetHelpWritingColors has to run before WriteHelpLine and SetHelpLeavingColors after it.
 */
#include "zentcfg/help_line.h"

#include <string>

#include "platform/machine/machine.h"
#include "toolkit/colors.h"

namespace zent::cfg {

void WriteHelpLine(std::string_view text, size_t width) {
  std::string line(text);
  // A text longer than width is not cut.
  if (line.size() < width) line.resize(width, ' ');
  platform::CurrentMachine().Video().PutText(kHelpRow, kHelpColumn, line, toolkit::PromptColor());
}

void SetHelpWritingColors() {
  toolkit::SetPromptColor(0, 7);
  toolkit::SetFieldColor(15, 0);
}

void SetHelpLeavingColors() {
  toolkit::SetPromptColor(14, 1);
  toolkit::SetFieldColor(15, 0);
}

}  // namespace zent::cfg
