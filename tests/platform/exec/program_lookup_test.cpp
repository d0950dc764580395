#include "platform/exec/program_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

namespace fs = std::filesystem;

TEST(ProgramLookup, TheCurrentDirectoryFirstThenPathThenTheProgramsOwnForADosName) {
  testing::ScriptedRun run;
  auto program = [&](const std::string& relative, bool runnable = true) {
    run.WriteFile(relative, "#!/bin/sh\n");
    fs::permissions(run.root() / relative, runnable ? fs::perms::owner_all : fs::perms::owner_read);
  };
  program("Work Dir/here");
  program("Work Dir/exit");
  program("Tool Box/here");
  program("Tool Box/tool");
  program("Tool Box/EDIT.COM");
  program("Tool Box/plain", false);
  program("Own Place/zentcfg");
  ASSERT_EQ(ChangeDir("WORK_D~1"), doserr::kOk);
  const std::string own = (run.root() / "Own Place").string();
  const std::string path = "C:\\NOWHERE;C:\\WORK_F~2\\TOOL_B~1";
  auto host = [&](const std::string& relative) { return (run.root() / relative).string(); };
  struct Case {
    const char* word;
    std::string found;
  } cases[] = {
      {"HERE", host("Work Dir/here")},      // the current directory before PATH
      {"here.exe", host("Work Dir/here")},  // a DOS program name without its extension
      {"TOOL.EXE", host("Tool Box/tool")},  // ... along PATH, in lower case on the host
      {"Tool.Bat", host("Tool Box/tool")},
      {"edit.com", host("Tool Box/EDIT.COM")},                      // a host file with the extension itself
      {"C:\\WORK_F~2\\TOOL_B~1\\TOOL.COM", host("Tool Box/tool")},  // a DOS path: that directory only
      {"ZENTCFG.EXE", host("Own Place/zentcfg")},                   // last, the running program's directory
      {"ZENTCFG", ""},                                              // ... for a DOS program name only
      {"PLAIN.EXE", ""},                                            // not executable
      {"NOPE.EXE", ""},
      {"EXIT", ""},                                 // the shell's own word
      {"C:\\WORK_F~2\\TOOL_B~1\\ZENTCFG.EXE", ""},  // a DOS path is searched nowhere else
  };
  for (const Case& c : cases) EXPECT_EQ(LookUpProgram(c.word, path, own), c.found) << c.word;
}

}  // namespace
}  // namespace zent::platform
