// What zentcfg keeps for the whole run: whether the entry form was accepted,
// whether ZENT.CFG was written, the start directory and the directory argument.
#pragma once

#include "platform/dos/dos.h"
#include "runtime/text.h"

namespace zent::cfg {

struct CfgState {
  // Set when the entry form is completed (changed or not); never cleared.
  bool entriesChanged = false;
  // Set once the quit menu's Save has written the file; read by the banner.
  bool configWritten = false;
  // The current directory at start-up, restored on the way out. Held by its
  // host identity, never by its DOS text: a host directory may be deeper
  // than a DOS path, and a neighbour taking its alias must not move it.
  platform::KeptDir cfgStartDirectory;
  // The first command-line argument, cut to 79 characters.
  runtime::Text<79> directoryArgument;
};

CfgState& CfgProgram();

}  // namespace zent::cfg
