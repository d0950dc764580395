// The text files the combine benchmarks join: lines of 20 to 99 characters
// with CR LF, each file ending with a whole line (so that the combine adds
// no line end of its own), named F0000.TXT, F0001.TXT ... in one directory.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zent::bench {

struct TextCorpus {
  std::filesystem::path dir;
  std::vector<std::string> names;
  uint64_t bytes = 0;
};

// One MiB of such lines, cut from for every file.
inline const std::string& TextBlock() {
  static const std::string block = [] {
    std::string b;
    for (int i = 0; b.size() < (1u << 20); ++i) {
      b.append(20 + (i * 37) % 80, static_cast<char>('a' + i % 26));
      b += "\r\n";
    }
    return b;
  }();
  return block;
}

// Adds a file of `size` bytes to the corpus.
inline void AddTextFile(TextCorpus& c, uint64_t size) {
  char name[16];
  std::snprintf(name, sizeof name, "F%04zu.TXT", c.names.size());
  std::ofstream out(c.dir / name, std::ios::binary);
  const std::string& block = TextBlock();
  for (uint64_t left = size; left > 0;) {
    std::string piece = block.substr(0, std::min<uint64_t>(left, block.size()));
    left -= piece.size();
    if (left == 0 && piece.size() >= 3) {
      piece.replace(piece.size() - 2, 2, "\r\n");
      if (piece[piece.size() - 3] == '\r' || piece[piece.size() - 3] == '\n') piece[piece.size() - 3] = 'z';
    }
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
  c.names.push_back(name);
  c.bytes += size;
}

}  // namespace zent::bench
