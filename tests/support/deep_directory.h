// A chain of directories whose host path passes PATH_MAX, made and removed
// through descriptors (no path call reaches that deep): "Level 01 xxx..." to
// "Level NN xxx...", each name 200 characters, every one with the alias LEVEL_~1.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zent::testing {

class DeepDirectory {
 public:
  DeepDirectory(const std::filesystem::path& under, int levels) {
    int fd = open(under.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    fds_.push_back(fd);
    length_ = under.string().size();
    for (int i = 1; i <= levels; ++i) {
      std::string name = "Level " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " ";
      name += std::string(200 - name.size(), 'x');
      if (mkdirat(fds_.back(), name.c_str(), 0755) != 0) throw std::runtime_error("mkdirat failed");
      names_.push_back(name);
      fds_.push_back(openat(fds_.back(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      length_ += 1 + name.size();
    }
  }
  ~DeepDirectory() {
    // Everything in each level goes, from the deepest up.
    for (size_t level = fds_.size() - 1; level > 0; --level) {
      Empty(fds_[level]);
      close(fds_[level]);
      unlinkat(fds_[level - 1], names_[level - 1].c_str(), AT_REMOVEDIR);
    }
    close(fds_[0]);
  }
  DeepDirectory(const DeepDirectory&) = delete;
  DeepDirectory& operator=(const DeepDirectory&) = delete;

  int Fd() const { return fds_.back(); }
  size_t HostPathLength() const { return length_; }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    int fd = openat(Fd(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("write failed");
    close(fd);
  }
  std::string ReadFile(const std::string& name) const {
    int fd = openat(Fd(), name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "missing";
    std::string bytes(4096, '\0');
    ssize_t got = read(fd, bytes.data(), bytes.size());
    close(fd);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }

 private:
  // Removes the files and the subdirectories (one level of them) the test left.
  static void Empty(int dirFd) {
    int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* dir = fdopendir(listFd);
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
      std::string n = entry->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(dir);
    for (const std::string& n : names)
      if (unlinkat(dirFd, n.c_str(), 0) != 0) unlinkat(dirFd, n.c_str(), AT_REMOVEDIR);
  }

  std::vector<int> fds_;
  std::vector<std::string> names_;
  size_t length_ = 0;
};

}  // namespace zent::testing
