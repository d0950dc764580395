#include "platform/exec/program_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

namespace fs = std::filesystem;

TEST(ProgramLookup, BareNamesAlongPathOnlyPathFormsInTheirDirectoryAndTheProgramsOwnForADosName) {
  testing::ScriptedRun run;
  auto program = [&](const std::string& relative, bool runnable = true) {
    run.WriteFile(relative, "#!/bin/sh\n");
    fs::permissions(run.root() / relative, runnable ? fs::perms::owner_all : fs::perms::owner_read);
  };
  // Planted in the directory the user works in: never run for a bare name.
  for (const char* planted : {"here", "exit", "ls", "less", "sh", "zentcfg"})
    program(std::string("Work Dir/") + planted);
  program("Tool Box/here");
  program("Tool Box/ls");
  program("Tool Box/tool");
  program("Tool Box/EDIT.COM");
  program("Tool Box/plain", false);
  program("Own Place/zentcfg");
  ASSERT_EQ(ChangeDir("WORK_D~1"), doserr::kOk);
  const std::string own = (run.root() / "Own Place").string();
  const std::string path = "C:\\NOWHERE;C:\\WORK_F~2\\TOOL_B~1";
  auto host = [&](const std::string& relative) { return (run.root() / relative).string(); };
  struct Case {
    std::string word;
    std::string found;
  } cases[] = {
      {"HERE", host("Tool Box/here")},  // along PATH, not the current directory's
      {"ls", host("Tool Box/ls")},
      {"ls.exe", host("Tool Box/ls")},  // a DOS program name without its extension
      {"less", ""},                     // only planted here: the shell looks along PATH itself
      {"SH", ""},
      {".\\HERE", host("Work Dir/here")},  // written as a path: that directory
      {".\\less.exe", host("Work Dir/less")},
      {GetCurrentDir() + "\\LS", host("Work Dir/ls")},
      {"./here", ""},                       // a host path: the shell runs it as written
      {"TOOL.EXE", host("Tool Box/tool")},  // in lower case on the host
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
