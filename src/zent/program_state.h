// What zent's start-up keeps for the whole run: the start directory the exit
// handler goes back to, and the prompt text handed to children.
#pragma once
#include <string>

#include "platform/dos/dos.h"
#include "runtime/text.h"

namespace zent::app {

struct ProgramState {
  platform::KeptDir startDirectory;  // held by host identity, never by its DOS text
  runtime::Text<255> childPrompt;
};

ProgramState& Program();

}  // namespace zent::app
