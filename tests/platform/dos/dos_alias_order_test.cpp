// The order in which new aliases are numbered: by alias prefix, then host
// name, in byte order, also where the names share long beginnings, end
// inside one another or hold bytes above 0x7F.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/dos_alias_order.h"

namespace zent::testing {
namespace {

struct Item {
  std::string prefix;
  std::string host;
};

// The order of the items as a plain sort of the whole texts gives it.
std::vector<uint32_t> Expected(const std::vector<Item>& items) {
  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (items[a].prefix != items[b].prefix) return items[a].prefix < items[b].prefix;
    return items[a].host < items[b].host;
  });
  return order;
}

std::vector<uint32_t> Ordered(const std::vector<Item>& items) {
  return platform::AliasOrder(
      items.size(), [&](uint32_t i) -> std::string_view { return items[i].prefix; },
      [&](uint32_t i) -> std::string_view { return items[i].host; });
}

TEST(DosAliasOrder, OrdersByPrefixThenHostName) {
  const std::string shared = "photo from the summer holiday ";  // 30 bytes
  std::vector<Item> items = {
      // One prefix, names sharing 30 bytes, some ending inside others, some
      // differing only at the 8-byte steps the order takes.
      {"PHOTOF", shared + "10.jpeg"},
      {"PHOTOF", shared + "1.jpeg"},
      {"PHOTOF", shared + "1"},
      {"PHOTOF", shared + "9.jpeg"},
      {"PHOTOF", shared + "1.jpeg.bak"},
      {"PHOTOF", shared},
      {"PHOTOF", shared + "12345678A"},
      {"PHOTOF", shared + "12345678"},
      {"PHOTOF", shared + "12345678B"},
      {"PHOTOF", "photo from"},
      {"PHOTOF", "Photo from the summer holiday 1.jpeg"},
      // Bytes above 0x7F come after every ASCII byte.
      {"PHOTOF", shared + "\xC3\xA9.jpeg"},
      {"PHOTOF", shared + "z.jpeg"},
      // Other prefixes, shorter ones first, interleaved in the input.
      {"PHOTO", "photo.2024.jpeg"},
      {"PHOTO", "photo.2023.jpeg"},
      {"P", "p q"},
      {"_", "\xE6\x97\xA5.txt"},
      {"PHOTOG", "photog raphy"},
      {"\x90T", "\xC3\xA9t\xC3\xA9 notes"},
  };
  EXPECT_EQ(Ordered(items), Expected(items));
  EXPECT_TRUE(Ordered({}).empty());
  EXPECT_EQ(Ordered({{"A", "a b"}}), std::vector<uint32_t>{0});
}

TEST(DosAliasOrder, ManyNamesWithCommonBeginnings) {
  // Thousands of names in groups that share beginnings of several lengths.
  std::mt19937 random(26);
  std::vector<Item> items;
  const char* beginnings[] = {"", "a", "report ", "report final version ", "report final version of the year "};
  for (int i = 0; i < 6000; ++i) {
    std::string host = beginnings[random() % 5];
    size_t tail = random() % 12;
    for (size_t c = 0; c < tail; ++c) host.push_back("0123456789 .x\xE9"[random() % 14]);
    host += std::to_string(i);  // no two alike
    items.push_back({i % 3 == 0 ? "REPORT" : "REPOR", host});
  }
  EXPECT_EQ(Ordered(items), Expected(items));
}

}  // namespace
}  // namespace zent::testing
