#include "zent/print_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/printer.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;

void Prepare() {
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().taggedCountText = "0";
  app::Run().helpRow = 24;
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  OpenPrinter();
}

TEST(PrintFiles, SendsTaggedTextFilesLineByLineAndSkipsPrograms) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "one\r\ntwo");
  run.WriteFile("B.EXE", "MZ");
  run.WriteFile("C.TXT", "three\n");
  Prepare();
  run.script().Type("   ").Key(kEnter).Type("y");
  PrintFiles();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<one\r\ntwo\r\nthree\r\n");
  EXPECT_TRUE(run.script().Showed("CONFIRM! Print (3) Files Now? (Y/N)"));
  EXPECT_TRUE(run.script().Showed("Printing => A.TXT"));
  EXPECT_EQ(app::Run().taggedCountText, "0");
}

TEST(PrintFiles, AnsweringNPrintsNothing) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "one");
  Prepare();
  run.script().Key(kEnter).Type("n");
  PrintFiles();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<");
  EXPECT_EQ(app::Run().taggedCountText, "0");
}

TEST(PrintFiles, PrinterThatDoesNotOpenIsReported) {
  testing::RunOptions options;
  options.printerPath = "/nonexistent-dir/lp0";
  testing::ScriptedRun run(options);
  run.WriteFile("A.TXT", "one");
  Prepare();
  run.script().Key(kEnter);
  PrintFiles();
  EXPECT_TRUE(run.script().Showed("TYPE: Could Not Access Printer!"));
  EXPECT_EQ(app::Run().taggedCount, 0);
}

// A stand-in spooler: each job is one run of a command that stores what it
// reads as a file of its own, whole once the job's input has ended.
class StandInSpooler {
 public:
  StandInSpooler() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zent spooler jobs XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~StandInSpooler() { std::filesystem::remove_all(dir_); }

  std::string Setting() const {
    std::string d = "'" + dir_.string() + "'";
    return "| cat > " + d + "/job.$$.part && mv " + d + "/job.$$.part " + d + "/job.$$";
  }
  // The finished jobs' contents (a job prints on its own, after its run):
  // waits until there are `count` of them.
  std::multiset<std::string> Jobs(size_t count) const {
    for (int tries = 0; tries < 1000 && Finished().size() < count; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Finished();
  }

 private:
  std::multiset<std::string> Finished() const {
    std::multiset<std::string> jobs;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().extension() == ".part") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      jobs.insert(bytes.str());
    }
    return jobs;
  }
  std::filesystem::path dir_;
};

TEST(PrintFiles, EachRunIsOneSpoolerJobWithoutTheCheckBytes) {
  StandInSpooler spooler;
  testing::RunOptions options;
  options.printerPath = spooler.Setting();
  testing::ScriptedRun run(options);
  run.WriteFile("A.TXT", "one\r\ntwo");
  run.WriteFile("B.TXT", "three\r\n");
  Prepare();
  // A run left with Esc and one answered N make no job.
  run.script().Key(platform::keys::kEsc);
  PrintFiles();
  run.script().Key(kEnter).Type("n");
  PrintFiles();
  // Tag B then A: one job, in tagging order.
  run.script().Key(platform::keys::kDown).Type(" ").Key(platform::keys::kUp).Type(" ").Key(kEnter).Type("y");
  PrintFiles();
  // The job is printed while the program goes on.
  EXPECT_EQ(spooler.Jobs(1), (std::multiset<std::string>{"three\r\none\r\ntwo\r\n"}));
  run.script().Type(" ").Key(kEnter).Type("y");
  PrintFiles();
  EXPECT_EQ(spooler.Jobs(2), (std::multiset<std::string>{"three\r\none\r\ntwo\r\n", "one\r\ntwo\r\n"}));
  EXPECT_EQ(app::Run().taggedCountText, "0");
}

TEST(PrintFiles, SpoolerCommandThatCannotStartIsAPrinterNotReady) {
  for (const char* setting : {"|zent-no-such-spooler -d office", "| /nonexistent/lp", "|LANG=C /nonexistent/lp", "|"}) {
    testing::RunOptions options;
    options.printerPath = setting;
    testing::ScriptedRun run(options);
    run.WriteFile("A.TXT", "one");
    Prepare();
    run.script().Key(kEnter);
    PrintFiles();
    EXPECT_TRUE(run.script().Showed("TYPE: Could Not Access Printer!")) << setting;
    EXPECT_FALSE(run.script().Showed("CONFIRM! Print")) << setting;
  }
}

// A printer that stops taking the text in the middle of a file ends the run
// with the printer's error box; the program goes on.
TEST(PrintFiles, SpoolerThatStopsReadingIsThePrinterErrorBox) {
  testing::RunOptions options;
  options.printerPath = "|true";
  testing::ScriptedRun run(options);
  // More than a pipe holds, so the writes meet the closed pipe.
  std::string big;
  while (big.size() < 512 * 1024) big += std::string(98, 'x') + "\r\n";
  run.WriteFile("BIG.TXT", big);
  Prepare();
  // The key for the error box comes once the run is over: keys typed while
  // it prints are the run's.
  run.script().Key(kEnter).Type("y").Wait(5000).Key(kEnter);
  PrintFiles();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_TRUE(run.script().Showed("TYPE: Could Not Access Printer!")) << run.Dump();
}

// Lines of 20 to 99 characters, more than one block of them.
std::string ManyLines(size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i)
    text += std::string(20 + (i * 37) % 80, static_cast<char>('a' + i % 26)) + "\r\n";
  return text;
}

TEST(PrintFiles, EscWhileAFilePrintsStopsTheRunAfterTheCurrentLine) {
  testing::ScriptedRun run;
  std::string a = ManyLines(1 << 20);
  run.WriteFile("A.TXT", a);
  run.WriteFile("B.TXT", "never printed\r\n");
  Prepare();
  run.script().Type("  ").Key(kEnter).Type("y").Key(platform::keys::kEsc);
  PrintFiles();
  std::string printed = run.PrinterOutput();
  ASSERT_GT(printed.size(), 2u);
  EXPECT_EQ(printed.substr(0, 2), "\x1B<");
  printed.erase(0, 2);
  EXPECT_LT(printed.size(), a.size());
  EXPECT_GT(printed.size(), 0u);
  EXPECT_EQ(printed, a.substr(0, printed.size())) << "not a part of A.TXT from its start";
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n") << "the line in progress was cut";
  EXPECT_EQ(app::Run().taggedCountText, "0");
  EXPECT_TRUE(run.script().ScriptEmpty());
}

// A spooler that takes the job's first bytes (what the pipe holds) and then
// reads no more, for as long as the test runs.
class StuckSpooler {
 public:
  StuckSpooler() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zent stuck spooler XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::ofstream(dir_ / "RUNNING") << "";
  }
  ~StuckSpooler() { std::filesystem::remove_all(dir_); }
  std::string Setting() const {
    return "| exec sh -c 'while [ -e \"$0\" ]; do sleep 0.1; done' '" + (dir_ / "RUNNING").string() + "'";
  }

 private:
  std::filesystem::path dir_;
};

TEST(PrintFiles, SpoolerThatTakesNothingForTheTimeOutIsAPrinterFailure) {
  StuckSpooler spooler;
  testing::RunOptions options;
  options.printerPath = spooler.Setting();
  options.printerTimeoutMs = 300;
  testing::ScriptedRun run(options);
  run.WriteFile("BIG.TXT", ManyLines(512 * 1024));
  Prepare();
  // The key for the error box comes once the run is over.
  run.script().Key(kEnter).Type("y").Wait(5000).Key(kEnter);
  PrintFiles();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_TRUE(run.script().Showed("TYPE: Could Not Access Printer!")) << run.Dump();
}

TEST(PrintFiles, EscWhileTheSpoolerTakesNothingEndsTheRunAtOnce) {
  StuckSpooler spooler;
  testing::RunOptions options;
  options.printerPath = spooler.Setting();
  // Longer than the test may take: only Esc can end the wait.
  options.printerTimeoutMs = 600'000;
  testing::ScriptedRun run(options);
  run.WriteFile("BIG.TXT", ManyLines(512 * 1024));
  run.WriteFile("NEXT.TXT", "never printed\r\n");
  Prepare();
  run.script().Type("  ").Key(kEnter).Type("y").Key(platform::keys::kEsc);
  PrintFiles();
  EXPECT_FALSE(run.script().Showed("Printing => NEXT.TXT"));
  EXPECT_EQ(app::Run().taggedCountText, "0");
  EXPECT_TRUE(run.script().ScriptEmpty());
}

}  // namespace
}  // namespace zent::app
