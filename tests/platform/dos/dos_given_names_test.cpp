// The store of the names a directory gave out in a run: looked up both ways,
// kept across growth, first holder kept, alias numbers per prefix.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_given_names.h"

namespace zent::testing {
namespace {

using platform::GivenNames;

TEST(DosGivenNames, LooksUpBothWaysAcrossGrowth) {
  GivenNames given;
  EXPECT_TRUE(given.NameOf("readme.txt").empty());
  EXPECT_TRUE(given.HolderOf("README.TXT").empty());
  // Enough names to outgrow the first block of host names and the first
  // index tables several times; some host names far longer than an 8.3 name.
  for (int i = 0; i < 50000; ++i) {
    std::string host = std::string("file number ").append(std::to_string(i)).append(i % 7 == 0 ? 300 : 0, 'x');
    given.Give(given.Keep(host), std::string("F").append(std::to_string(i)).append(".TXT"));
  }
  given.Give(given.Keep("longest"), "ABCDEFGH.EXT");
  for (int i = 0; i < 50000; i += 997) {
    std::string host = std::string("file number ").append(std::to_string(i)).append(i % 7 == 0 ? 300 : 0, 'x');
    EXPECT_EQ(given.NameOf(host), std::string("F").append(std::to_string(i)).append(".TXT"));
    EXPECT_EQ(given.HolderOf(std::string("F").append(std::to_string(i)).append(".TXT")), host);
  }
  EXPECT_EQ(given.NameOf("longest"), "ABCDEFGH.EXT");
  EXPECT_EQ(given.HolderOf("ABCDEFGH.EXT"), "longest");
  // A listing hands the kept host names to the host as they are.
  EXPECT_EQ(given.Of("longest").hostName.data()[7], '\0');
  EXPECT_TRUE(given.NameOf("file number 50000").empty());
  EXPECT_TRUE(given.HolderOf("F50000.TXT").empty());
  EXPECT_TRUE(given.HolderOf("F1.TX").empty());
}

TEST(DosGivenNames, TheFirstNameGivenStays) {
  GivenNames given;
  given.Reserve(2);
  given.Give(given.Keep("Report.txt"), "REPORT.TXT");
  given.Give(given.Keep("Report.txt"), "REPORT~1.TXT");
  EXPECT_EQ(given.NameOf("Report.txt"), "REPORT.TXT");
  EXPECT_EQ(given.HolderOf("REPORT~1.TXT"), "Report.txt");
  given.Give(given.Keep("report.TXT"), "REPORT.TXT");
  EXPECT_EQ(given.HolderOf("REPORT.TXT"), "Report.txt");
}

TEST(DosGivenNames, AliasNumbersCountPerPrefix) {
  GivenNames given;
  EXPECT_EQ(given.LastNumber("REPORT"), 0u);
  given.LastNumber("REPORT") = 3;
  EXPECT_EQ(given.LastNumber("REPORT"), 3u);
  EXPECT_EQ(given.LastNumber("LETTER"), 0u);
}

}  // namespace
}  // namespace zent::testing
