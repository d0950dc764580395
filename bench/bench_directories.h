// Directories of many files for the benchmarks: D<count> under one base
// directory, two thirds of the names 8.3 and a third long names that take
// aliases, sizes 0 to 99 bytes (sparse, so a million files take no blocks).
// The base is $ZENT_BENCH_DIR when set (kept between runs, each directory
// made once and marked complete), else a temporary directory removed at exit.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zent::bench {

class BenchDirectories {
 public:
  BenchDirectories() {
    const char* kept = std::getenv("ZENT_BENCH_DIR");
    if (kept != nullptr && *kept != '\0') {
      base_ = kept;
      std::filesystem::create_directories(base_);
    } else {
      std::string tmpl = (std::filesystem::temp_directory_path() / "zent-bench-XXXXXX").string();
      if (mkdtemp(tmpl.data()) == nullptr) std::abort();
      base_ = tmpl;
      temporary_ = true;
    }
  }
  ~BenchDirectories() {
    std::error_code ec;
    if (temporary_) std::filesystem::remove_all(base_, ec);
  }
  BenchDirectories(const BenchDirectories&) = delete;
  BenchDirectories& operator=(const BenchDirectories&) = delete;

  const std::filesystem::path& Base() const { return base_; }

  // The host directory of `files` files, made on first use.
  std::filesystem::path Directory(int files) {
    std::filesystem::path directory = base_ / Name(files);
    std::filesystem::path marker = base_ / (Name(files) + ".complete");
    if (std::filesystem::exists(marker)) return directory;
    std::error_code ec;
    std::filesystem::remove_all(directory, ec);
    std::filesystem::create_directories(directory);
    char name[64];
    for (int i = 0; i < files; ++i) {
      if (i % 3 == 2) std::snprintf(name, sizeof name, "long file name %07d.text", i);
      else std::snprintf(name, sizeof name, "f%07d.txt", i);
      int fd = open((directory / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0 || ftruncate(fd, i % 100) != 0) std::abort();
      close(fd);
    }
    std::FILE* done = std::fopen(marker.c_str(), "w");
    if (done != nullptr) std::fclose(done);
    return directory;
  }
  // Its DOS path on a drive mapped to Base().
  static std::string DosDirectory(char drive, int files) { return std::string(1, drive) + ":\\" + Name(files); }

 private:
  static std::string Name(int files) { return std::string("D").append(std::to_string(files)); }

  std::filesystem::path base_;
  bool temporary_ = false;
};

// The one set of directories of a benchmark run.
inline BenchDirectories& Directories() {
  static BenchDirectories directories;
  return directories;
}

}  // namespace zent::bench
