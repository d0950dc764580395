// A name typed exactly as a host entry is named reaches that entry without
// the directory being read, unless the run gave out names in the directory
// that the name rule puts first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

TEST(DosExactName, AnUpperCaseNameGivenEarlierInTheRunKeepsItsFile) {
  ScriptedRun run;
  run.WriteFile("zent.cfg", "lower");
  ASSERT_EQ(SearchNames("*.*", 0), (std::vector<std::string>{"ZENT.CFG"}));
  // A host file of exactly the typed name comes later: the DOS name stays with zent.cfg.
  run.WriteFile("ZENT.CFG", "upper");
  EXPECT_EQ(OpenedContent("ZENT.CFG"), "lower");
  EXPECT_EQ(OpenedContent("zent.cfg"), "lower");
}

TEST(DosExactName, AFileAliasedEarlierInTheRunGivesItsUpperCaseFormUp) {
  ScriptedRun run;
  run.WriteFile("README.TXT", "upper");
  run.WriteFile("readme.txt", "lower");
  // Both are aliased, README.TXT first in sorted order.
  ASSERT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"README~1.TXT", "README~2.TXT"}));
  std::filesystem::remove(run.root() / "readme.txt");
  run.WriteFile("Readme.txt", "mixed");
  // Readme.txt is new and alone in its upper-case form: README.TXT is its DOS
  // name, which the rule takes before the host file of exactly that name.
  EXPECT_EQ(OpenedContent("README.TXT"), "mixed");
  EXPECT_EQ(OpenedContent("README~1.TXT"), "upper");
}

TEST(DosExactName, ExactNamesAndNamesThatNeedTheListing) {
  ScriptedRun run;
  run.WriteFile("Notes.txt", "notes");
  run.WriteFile("LONGNA~1.TXT", "plain");
  run.WriteFile("long name.txt", "long");
  run.WriteFile("Sub Dir/inner.txt", "inner");
  run.WriteFile("Sub Dir/INNER.TXT", "upper inner");
  EXPECT_EQ(OpenedContent("Notes.txt"), "notes");     // exactly
  EXPECT_EQ(OpenedContent("NOTES.TXT"), "notes");     // ignoring case: the listing
  EXPECT_EQ(OpenedContent("LONGNA~1.TXT"), "plain");  // a valid name holding "~" is its own DOS name
  EXPECT_EQ(OpenedContent("LONG_N~1.TXT"), "long");   // the alias
  EXPECT_EQ(OpenedContent("SUB_DI~1\\INNER.TXT"), "upper inner");
  EXPECT_EQ(OpenedContent("SUB_DI~1\\inner.txt"), "inner");  // an alias, then the exact name below it
  EXPECT_EQ(OpenedContent("Sub Dir\\inner.txt"), "inner");
  EXPECT_EQ(OpenedContent("nowhere.txt"), "error 2");
}

}  // namespace
}  // namespace zent::testing
