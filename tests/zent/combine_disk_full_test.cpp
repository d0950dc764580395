// A full disk while combining is a fatal error: the exit handler reports 101.
// The disk is made small by a file-size limit on the process, which gives the
// same short write a full disk does.
#include <gtest/gtest.h>

#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "support/file_size_limit.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/exit_handler.h"
#include "zent/program_state.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

TEST(CombineDiskFull, ShortWriteEndsTheProgramWithError101) {
  testing::ScriptedRun run;
  std::string big;
  while (big.size() < 200 * 1024) big += std::string(98, 'x') + "\r\n";
  run.WriteFile("BIG.TXT", big);
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().helpRow = 24;
  app::Run().blankText = std::string(39, ' ');
  app::Run().outputName = "OUT.TXT";
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  run.script().Key(platform::keys::kEnter).Type("y").Key(platform::keys::kEnter);
  testing::FileSizeLimit limit(64 * 1024);
  int code = runtime::RunProgram([] {
    Program().startDirectory = platform::KeepCurrentDir();
    InstallExitHandler();
    Combine();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(run.script().Showed("Error: 101")) << run.Dump();
  EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << "the closing note follows the report";
}

}  // namespace
}  // namespace zent::app
