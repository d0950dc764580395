// The combine as the main menu starts it, on the scripted machine: output
// OUT.TXT, mask *.*, the tag window of the main menu.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "filelist/list_window.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/run_state.h"

namespace zent::app {

inline void PrepareCombine(const std::string& outputName = "OUT.TXT") {
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().taggedCountText = "0";
  app::Run().helpRow = 24;
  app::Run().blankText = std::string(39, ' ');
  app::Run().outputName = outputName;
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
}

// Tags the first `count` entries of the list, accepts it and confirms.
inline platform::ScriptedHost& TagAndConfirm(platform::ScriptedHost& script, int count) {
  return script.Type(std::string(static_cast<size_t>(count), ' ')).Key(platform::keys::kEnter).Type("y");
}

}  // namespace zent::app
