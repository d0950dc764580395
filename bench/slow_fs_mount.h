// One slow file system mounted for the life of the object at
// `<base>/slow-fs-libfuse<N>/mnt`, passing `source` through: on libfuse3
// the benchmarks' own server (zent_slow_fs_server, beside the benchmark
// program), on libfuse2 the Python pass-through of
// slow_fs_libfuse2_pass_through.h. Point() is empty where it cannot be
// mounted (no FUSE device, the server not built, the Python package
// missing, no permission) and Why() says why. Unmounted, its server ended
// and its directory removed when the object goes, also when a benchmark
// fails; where the benchmark program itself is killed, the server unmounts.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "slow_fs_libfuse2_pass_through.h"

namespace zent::bench {

// The FUSE library a pass-through runs on.
enum class FuseLibrary { kLibfuse2 = 2, kLibfuse3 = 3 };

class SlowMount {
 public:
  SlowMount(FuseLibrary library, const std::filesystem::path& source, const std::filesystem::path& base)
      : library_(library), work_(base / (library == FuseLibrary::kLibfuse3 ? "slow-fs-libfuse3" : "slow-fs-libfuse2")) {
    std::error_code ec;
    std::filesystem::path server =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "zent_slow_fs_server";
    if (!Usable(server)) return;
    // What a run that was killed left here goes first.
    Unmount();
    if (!InMountTable()) std::filesystem::remove_all(work_, ec);
    std::filesystem::create_directories(Point(true), ec);
    std::filesystem::path script = work_ / "pass_through.py";
    if (library == FuseLibrary::kLibfuse2) std::ofstream(script) << kLibfuse2PassThrough;
    server_ = fork();
    if (server_ == 0) {
      setpgid(0, 0);
      int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (null >= 0) dup2(null, STDERR_FILENO);
      if (library == FuseLibrary::kLibfuse3)
        execl(server.c_str(), "zent_slow_fs_server", source.c_str(), Point(true).c_str(), Ready().c_str(),
              static_cast<char*>(nullptr));
      else
        execl("/usr/bin/python3", "python3", script.c_str(), source.c_str(), Point(true).c_str(), Ready().c_str(),
              static_cast<char*>(nullptr));
      _exit(127);
    }
    if (server_ < 0) {
      why_ = "cannot start the pass-through";
      return;
    }
    setpgid(server_, server_);
    for (int i = 0; i < 500 && !std::filesystem::exists(Ready()); ++i) {
      if (waitpid(server_, nullptr, WNOHANG) == server_) {
        server_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (std::filesystem::exists(Ready()) && Mounted()) return;
    why_ = "FUSE cannot mount here";
  }
  ~SlowMount() {
    Unmount();
    if (server_ > 0) {
      // It ends with its mount; what is left of it after 5 s is killed.
      bool ended = false;
      for (int i = 0; i < 250 && !ended; ++i) {
        ended = waitpid(server_, nullptr, WNOHANG) == server_;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      kill(-server_, SIGKILL);
      if (!ended) waitpid(server_, nullptr, 0);
    }
    std::error_code ec;
    if (!InMountTable()) std::filesystem::remove_all(work_, ec);
  }
  SlowMount(const SlowMount&) = delete;
  SlowMount& operator=(const SlowMount&) = delete;

  // The mount point; empty when not mounted.
  std::filesystem::path Point() const { return Point(why_.empty()); }
  const std::string& Why() const { return why_; }

 private:
  std::filesystem::path Point(bool always) const { return always ? work_ / "mnt" : std::filesystem::path(); }
  std::filesystem::path Ready() const { return work_ / "serving"; }

  // Where not, why_ says why.
  bool Usable(const std::filesystem::path& server) {
    if (access("/dev/fuse", R_OK | W_OK) != 0) why_ = "no FUSE device (/dev/fuse) to use";
    else if (library_ == FuseLibrary::kLibfuse3 && access(server.c_str(), X_OK) != 0)
      why_ = "zent_slow_fs_server was not built (libfuse3-dev is not installed)";
    else if (library_ == FuseLibrary::kLibfuse2 && std::system("/usr/bin/python3 -c 'import fusepy' 2>/dev/null") != 0)
      why_ = "python3-fusepy is not installed";
    return why_.empty();
  }

  // Also a mount whose server is gone, which stat cannot enter.
  bool InMountTable() const {
    std::error_code ec;
    std::string wanted = (std::filesystem::weakly_canonical(work_, ec) / "mnt").string();
    std::ifstream table("/proc/self/mounts");
    std::string device, point, rest;
    while (table >> device >> point && std::getline(table, rest))
      if (Unescaped(point) == wanted) return true;
    return false;
  }

  // A mount table field, its blanks and backslashes written as \ooo.
  static std::string Unescaped(const std::string& field) {
    std::string plain;
    for (size_t i = 0; i < field.size(); ++i) {
      bool octal = i + 3 < field.size() && field.substr(i + 1, 3).find_first_not_of("01234567") == std::string::npos;
      if (field[i] == '\\' && octal) {
        plain += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        plain += field[i];
      }
    }
    return plain;
  }

  void Unmount() const {
    if (!InMountTable()) return;
    std::string point = Point(true).string();
    std::string unmount = library_ == FuseLibrary::kLibfuse3 ? "fusermount3" : "fusermount";
    if (std::system((unmount + " -u '" + point + "' 2>/dev/null").c_str()) != 0)
      std::system(("umount -l '" + point + "' 2>/dev/null").c_str());
  }

  bool Mounted() const {
    struct stat inside {
    }, parent{};
    return stat(Point(true).c_str(), &inside) == 0 && stat(work_.c_str(), &parent) == 0 &&
           inside.st_dev != parent.st_dev;
  }

  FuseLibrary library_;
  std::filesystem::path work_;
  pid_t server_ = -1;
  std::string why_;
};

}  // namespace zent::bench
