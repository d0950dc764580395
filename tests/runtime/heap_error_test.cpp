// Memory the host refuses once the program runs is the run time's heap
// error (203) through the exit procedures, never an abort.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

TEST(HeapError, AnAllocationTheHostRefusesEndsThroughTheExitChainWith203) {
  struct Case {
    const char* where;
    bool inExitProcedure;
  } cases[] = {{"the main block", false}, {"an exit procedure", true}};
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    bool earlierRan = false;
    auto previous = std::make_shared<ExitProc>();
    *previous = InstallExitProc([previous, &earlierRan] {
      earlierRan = true;
      Exit().exitProc = *previous;
    });
    if (c.inExitProcedure) {
      auto next = std::make_shared<ExitProc>();
      *next = InstallExitProc([next] { throw std::bad_alloc(); });
    }
    int code = RunProgram([&] {
      if (!c.inExitProcedure) throw std::bad_alloc();
      Halt(0);
    });
    EXPECT_EQ(code, 203) << c.where;
    EXPECT_EQ(RunTimeErrorReport(), "Runtime error 203") << c.where;
    // An error inside an exit procedure skips the rest, as every run-time error does.
    EXPECT_EQ(earlierRan, !c.inExitProcedure) << c.where;
  }
}

}  // namespace
}  // namespace zent::runtime
