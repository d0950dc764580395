// End and the first-letter search move the highlight over many lines at once;
// the window they leave must be the one that single Down steps leave.
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

using platform::KeyWord;

// 40 files A01.TXT..A20.TXT and B01.TXT..B20.TXT in a tag window with ten
// visible lines; F5 takes the whole screen, characters and colours.
class LongTagList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (char letter : {'A', 'B'})
      for (int n = 1; n <= 20; ++n)
        run.WriteFile(std::string(1, letter) + (n < 10 ? "0" : "") + std::to_string(n) + ".TXT", "");
    SetTagWindow(20, 4, 50, 15, 1, " Tag Files ");
    SetTagColors(0, 7, 15, 5);
    toolkit::HotKeySet() = {191};
    SetListHotKeyProc([this] {
      std::vector<std::string> shot = run.Rows();
      for (int row = 1; row <= 25; ++row) shot.push_back(run.Attrs(row));
      shots.push_back(shot);
    });
  }
  // The screen after the keys (each after a pause, so that none waits while
  // another acts), taken before Esc closes the list.
  std::vector<std::string> ScreenAfter(const std::vector<KeyWord>& keys) {
    shots.clear();
    for (KeyWord key : keys) run.script().Wait(10).Key(key);
    run.script().Wait(10).Key(keys::F(5)).Key(keys::kEsc);
    TagFile("*.* SIZE&DATE");
    return shots.empty() ? std::vector<std::string>{} : shots.back();
  }
  std::vector<KeyWord> Downs(int n) const { return std::vector<KeyWord>(static_cast<size_t>(n), keys::kDown); }
  ScriptedRun run;
  std::vector<std::vector<std::string>> shots;
};

std::vector<KeyWord> Then(std::vector<KeyWord> first, const std::vector<KeyWord>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST_F(LongTagList, EndLeavesTheWindowThatDownStepsLeave) {
  // Tags on the first page and on the last one: their marks move with the lines.
  std::vector<KeyWord> tags = {keys::kSpace, keys::kDown, keys::kSpace};  // A01, A03; on A04
  std::vector<std::string> stepped = ScreenAfter(Then(Then(tags, Downs(36)), {keys::kSpace, keys::kUp}));
  std::vector<std::string> ended = ScreenAfter(Then(tags, {keys::kEnd, keys::kSpace, keys::kUp}));
  ASSERT_FALSE(stepped.empty());
  EXPECT_EQ(ended, stepped);
  EXPECT_NE(stepped[13].find("\u25BA 3 B20.TXT"), std::string::npos) << "the last page, B20 tagged below the bar";
}

TEST_F(LongTagList, EndOnTheLastPageMovesTheBarWithoutAScroll) {
  std::vector<KeyWord> back = {keys::kEnd, keys::kUp, keys::kUp, keys::kSpace, keys::kUp, keys::kUp};  // B18 tagged
  std::vector<std::string> stepped = ScreenAfter(Then(back, Downs(4)));
  EXPECT_EQ(ScreenAfter(Then(back, {keys::kEnd})), stepped);
  EXPECT_NE(stepped[11].find("\u25BA 1 B18.TXT"), std::string::npos);
}

TEST_F(LongTagList, LetterSearchLeavesTheWindowThatDownStepsLeave) {
  // b from A01 finds B01, eleven pages of lines down; a from there wraps to A01;
  // a from A05 finds A06 on the same page.
  EXPECT_EQ(ScreenAfter({platform::KeyForChar('b')}), ScreenAfter(Downs(20)));
  EXPECT_EQ(ScreenAfter({platform::KeyForChar('b'), platform::KeyForChar('a')}),
            ScreenAfter({keys::kPgDn, keys::kHome}));
  EXPECT_EQ(ScreenAfter(Then(Downs(4), {platform::KeyForChar('a')})), ScreenAfter(Downs(5)));
}

TEST_F(LongTagList, ScrollingUpPastTheTopLineShowsTheEntriesAboveInOrder) {
  // 25 Down leave B06 on the bottom line (A17..B06 shown); 20 Up bring the bar
  // to the top line after 9 and scroll the window up by 11, to A06..A15.
  std::vector<std::string> shot = ScreenAfter(Then(Downs(25), std::vector<KeyWord>(20, keys::kUp)));
  ASSERT_FALSE(shot.empty());
  std::vector<std::string> names;
  for (int row = 5; row <= 14; ++row) {
    const std::string& text = shot[row - 1];
    size_t frame = text.find("\u2502");
    names.push_back(frame == std::string::npos ? text : text.substr(frame + 3, 11));
  }
  std::vector<std::string> expected;
  for (int n = 6; n <= 15; ++n)
    expected.push_back(std::string(n < 10 ? "    A0" : "    A").append(std::to_string(n)).append(".TXT"));
  EXPECT_EQ(names, expected);
  // The bar is on the top line: its colours are the bar's, the next line's the list's.
  EXPECT_NE(shot[25 + 4], shot[25 + 5]);
  EXPECT_EQ(shot[25 + 5], shot[25 + 13]);
}

}  // namespace
}  // namespace zent::filelist::testing
