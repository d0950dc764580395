// A name the user got wrong ends in the error box of the operation, never in
// the end of the program: the combine and its quick view return to where the
// user was, and nothing is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;

namespace fs = std::filesystem;

// Every case works in a directory whose name needs an alias, beside a
// subdirectory and a text file.
constexpr const char* kWorkDir = "Mistaken Names Work";

struct Mistake {
  const char* what;
  const char* outputName;
  const char* mask;
  // Host preparation inside the work directory, beyond SUBDIR and NOTE.TXT.
  void (*prepare)(const fs::path& dir);
  std::vector<platform::KeyWord> keys;
  const char* operation;
  const char* kind;
};

void Nothing(const fs::path&) {}
void ReadOnlyOutput(const fs::path& dir) {
  std::ofstream(dir / "RO.TXT", std::ios::binary) << "kept\r\n";
  chmod((dir / "RO.TXT").c_str(), 0444);
}
void CasePair(const fs::path& dir) {
  std::ofstream(dir / "Case.txt", std::ios::binary) << "one\r\n";
  std::ofstream(dir / "case.txt", std::ios::binary) << "two\r\n";
}
void UnreadableNote(const fs::path& dir) { chmod((dir / "NOTE.TXT").c_str(), 0200); }

const platform::KeyWord kF5 = platform::keys::F(5);
const platform::KeyWord kAnyKey = platform::KeyForChar('x');
const platform::KeyWord kYes = platform::KeyForChar('y');
const platform::KeyWord kOverwrite = platform::KeyForChar('o');
const platform::KeyWord kAppend = platform::KeyForChar('a');

// The keys: tag and confirm (Enter, y) or view (F5); then the key that
// closes the error box; then Esc for a list still open.
const Mistake kMistakes[] = {
    {"wildcard output name", "A*B", "*.*", Nothing, {kEnter, kYes, kAnyKey}, "Combining...", "Creating Output File"},
    {"output in a missing directory",
     "NOPE\\X.TXT",
     "*.*",
     Nothing,
     {kEnter, kYes, kAnyKey},
     "Combining...",
     "Creating Output File"},
    {"output name of a directory",
     "SUBDIR",
     "*.*",
     Nothing,
     {kEnter, kYes, kAnyKey},
     "Combining...",
     "Creating Output File"},
    {"read-only output, Overwrite",
     "RO.TXT",
     "NOTE.TXT",
     ReadOnlyOutput,
     {kEnter, kYes, kOverwrite, kAnyKey},
     "Combining...",
     "Creating Output File"},
    {"output name two host files answer to, Overwrite",
     "CASE.TXT",
     "NOTE.TXT",
     CasePair,
     {kEnter, kYes, kOverwrite, kAnyKey},
     "Combining...",
     "Creating Output File"},
    {"read-only output, Append",
     "RO.TXT",
     "NOTE.TXT",
     ReadOnlyOutput,
     {kEnter, kYes, kAppend, kAnyKey},
     "Combining...",
     "ReSetting Output File"},
    {"quick view of the parent entry",
     "OUT.TXT",
     "* DIRECTORY",
     Nothing,
     {kF5, kAnyKey, kEsc},
     "Quick View...",
     "File Access"},
    {"quick view of an unreadable file",
     "OUT.TXT",
     "NOTE.TXT",
     UnreadableNote,
     {kF5, kAnyKey, kEsc},
     "Quick View...",
     "File Access"},
};

TEST(UserMistakes, EachShowsTheErrorBoxOfItsOperationAndWritesNothing) {
  for (const Mistake& m : kMistakes) {
    testing::ScriptedRun run;
    const fs::path dir = run.root() / kWorkDir;
    run.WriteFile(std::string(kWorkDir) + "/SUBDIR/ELSE.TXT", "elsewhere\r\n");
    run.WriteFile(std::string(kWorkDir) + "/NOTE.TXT", "note\r\n");
    m.prepare(dir);
    ASSERT_EQ(platform::ChangeDir(kWorkDir), 0);
    ui::SaveCursorShape();
    app::Run().mask = m.mask;
    app::Run().outputName = m.outputName;
    app::Run().helpRow = 24;
    app::Run().blankText = std::string(39, ' ');
    filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
    for (platform::KeyWord key : m.keys) run.script().Key(key);
    std::vector<std::string> entriesBefore;
    for (const auto& e : fs::recursive_directory_iterator(dir)) entriesBefore.push_back(e.path().string());

    Combine();  // returns: the program goes on

    EXPECT_TRUE(run.script().ScriptEmpty()) << m.what << "\n" << run.Dump();
    EXPECT_TRUE(run.script().Showed("\"ERROR\" " + std::string(m.operation))) << m.what << "\n" << run.Dump();
    EXPECT_TRUE(run.script().Showed("TYPE: " + std::string(m.kind))) << m.what;
    std::vector<std::string> entriesAfter;
    for (const auto& e : fs::recursive_directory_iterator(dir)) entriesAfter.push_back(e.path().string());
    EXPECT_EQ(entriesAfter, entriesBefore) << m.what << ": nothing is created";
    EXPECT_TRUE(fs::is_directory(dir / "SUBDIR")) << m.what;
    if (fs::exists(dir / "Case.txt")) {
      EXPECT_EQ(run.ReadFile(std::string(kWorkDir) + "/Case.txt"), "one\r\n") << m.what;
      EXPECT_EQ(run.ReadFile(std::string(kWorkDir) + "/case.txt"), "two\r\n") << m.what;
    }
    if (fs::exists(dir / "RO.TXT")) {
      EXPECT_EQ(run.ReadFile(std::string(kWorkDir) + "/RO.TXT"), "kept\r\n") << m.what;
    }
  }
}

}  // namespace
}  // namespace zent::app
