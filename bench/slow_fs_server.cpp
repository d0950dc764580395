// The libfuse3 pass-through of the slow file system benchmark: one directory
// tree passed through read-only, every lookup and every getattr answered
// 1 ms late (a round trip to a server), entries and attributes kept by the
// kernel for no time, so that every stat of a name is a lookup and a getattr
// reaching this server. This library grants the kernel no parallel
// directory operations, so that lookups of names the kernel does not know
// yet go one at a time in a directory; the listing goes out with each
// entry's attributes (readdirplus), which puts the names in the kernel's
// cache (stale at once, like the rest): a stat after it is a revalidating
// lookup and a getattr, which the kernel sends at once from many threads,
// as to NFS, and libfuse3's loop answers on as many threads, so the waits
// overlap as on a network. No extended attribute is answered (as sshfs).
// It unmounts itself when the process that started it is gone.
// Usage: zent_slow_fs_server SOURCE MOUNT-POINT READY-FILE
#define FUSE_USE_VERSION 312
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse_lowlevel.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

constexpr auto kRoundTrip = std::chrono::milliseconds(1);
constexpr unsigned kThreads = 48;

// The host path of each inode the kernel was told of; the root is inode 1.
class Paths {
 public:
  explicit Paths(std::string root) : root_(std::move(root)) {}
  bool Find(fuse_ino_t inode, std::string& path) {
    if (inode == FUSE_ROOT_ID) {
      path = root_;
      return true;
    }
    std::shared_lock lock(mutex_);
    auto found = paths_.find(inode);
    if (found == paths_.end()) return false;
    path = found->second;
    return true;
  }
  void Add(fuse_ino_t inode, const std::string& path) {
    std::unique_lock lock(mutex_);
    paths_.emplace(inode, path);
  }

 private:
  std::string root_;
  std::shared_mutex mutex_;
  std::unordered_map<fuse_ino_t, std::string> paths_;
};

Paths* paths = nullptr;
ino_t rootInode = 0;

fuse_ino_t InodeOf(const struct stat& info) { return info.st_ino == rootInode ? FUSE_ROOT_ID : info.st_ino; }

void Lookup(fuse_req_t request, fuse_ino_t parent, const char* name) {
  std::this_thread::sleep_for(kRoundTrip);
  std::string path;
  if (!paths->Find(parent, path)) return static_cast<void>(fuse_reply_err(request, ENOENT));
  path.append("/").append(name);
  fuse_entry_param entry{};
  if (lstat(path.c_str(), &entry.attr) != 0) return static_cast<void>(fuse_reply_err(request, errno));
  entry.attr.st_ino = InodeOf(entry.attr);
  entry.ino = entry.attr.st_ino;
  paths->Add(entry.ino, path);
  fuse_reply_entry(request, &entry);
}

void GetAttr(fuse_req_t request, fuse_ino_t inode, fuse_file_info*) {
  std::this_thread::sleep_for(kRoundTrip);
  std::string path;
  struct stat info {};
  if (!paths->Find(inode, path)) return static_cast<void>(fuse_reply_err(request, ENOENT));
  if (lstat(path.c_str(), &info) != 0) return static_cast<void>(fuse_reply_err(request, errno));
  info.st_ino = inode;
  fuse_reply_attr(request, &info, 0);
}

// An open directory: its stream and the offset it stands at.
struct OpenDirectory {
  DIR* stream = nullptr;
  off_t offset = 0;
  dirent* pending = nullptr;  // read but not yet sent
};

void OpenDir(fuse_req_t request, fuse_ino_t inode, fuse_file_info* file) {
  std::string path;
  if (!paths->Find(inode, path)) return static_cast<void>(fuse_reply_err(request, ENOENT));
  DIR* stream = opendir(path.c_str());
  if (stream == nullptr) return static_cast<void>(fuse_reply_err(request, errno));
  file->fh = reinterpret_cast<uintptr_t>(new OpenDirectory{stream});
  fuse_reply_open(request, file);
}

// The listing with each entry's attributes (readdirplus): the names reach
// the kernel's cache of names at once, kept for no time like the rest, so
// that a stat after it is still a lookup and a getattr reaching this server.
void ReadDirPlus(fuse_req_t request, fuse_ino_t inode, size_t size, off_t offset, fuse_file_info* file) {
  auto* open = reinterpret_cast<OpenDirectory*>(file->fh);
  std::string directory;
  if (!paths->Find(inode, directory)) return static_cast<void>(fuse_reply_err(request, ENOENT));
  if (offset != open->offset) {
    seekdir(open->stream, offset);
    open->offset = offset;
    open->pending = nullptr;
  }
  std::string buffer(size, '\0');
  size_t used = 0;
  for (;;) {
    dirent* entry = open->pending != nullptr ? open->pending : readdir(open->stream);
    open->pending = nullptr;
    if (entry == nullptr) break;
    fuse_entry_param attributes{};
    std::string path = std::string(directory).append("/").append(entry->d_name);
    bool dots = std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0;
    if (dots || lstat(path.c_str(), &attributes.attr) != 0) {
      // Handed over without attributes: the kernel looks it up when asked.
      attributes.attr.st_ino = entry->d_ino;
      attributes.attr.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
    } else {
      attributes.attr.st_ino = InodeOf(attributes.attr);
      attributes.ino = attributes.attr.st_ino;
    }
    size_t needed =
        fuse_add_direntry_plus(request, buffer.data() + used, size - used, entry->d_name, &attributes, entry->d_off);
    if (needed > size - used) {
      open->pending = entry;
      break;
    }
    // The kernel now holds the entry (and counts it looked up).
    if (attributes.ino != 0) paths->Add(attributes.ino, path);
    used += needed;
    open->offset = entry->d_off;
  }
  fuse_reply_buf(request, buffer.data(), used);
}

void ReleaseDir(fuse_req_t request, fuse_ino_t, fuse_file_info* file) {
  auto* open = reinterpret_cast<OpenDirectory*>(file->fh);
  closedir(open->stream);
  delete open;
  fuse_reply_err(request, 0);
}

void Forget(fuse_req_t request, fuse_ino_t, uint64_t) { fuse_reply_none(request); }

void UnmountWhenStarterGone(pid_t starter, std::string point) {
  while (getppid() == starter) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string unmount = std::string("fusermount3 -u -z '").append(point).append("' 2>/dev/null");
  if (std::system(unmount.c_str()) != 0) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE MOUNT-POINT READY-FILE\n", argv[0]);
    return 2;
  }
  // The source itself, not a link to it: the root must be a directory.
  char* source = realpath(argv[1], nullptr);
  struct stat root {};
  if (source == nullptr || stat(source, &root) != 0) return 1;
  rootInode = root.st_ino;
  Paths known(source);
  std::free(source);
  paths = &known;

  fuse_lowlevel_ops operations{};
  operations.lookup = Lookup;
  operations.forget = Forget;
  operations.getattr = GetAttr;
  operations.opendir = OpenDir;
  operations.readdirplus = ReadDirPlus;
  operations.releasedir = ReleaseDir;
  char program[] = "zent_slow_fs_server";
  char options[] = "-oro,fsname=slow-fs";
  char* arguments[] = {program, options, nullptr};
  fuse_args args = FUSE_ARGS_INIT(2, arguments);
  fuse_session* session = fuse_session_new(&args, &operations, sizeof operations, nullptr);
  if (session == nullptr || fuse_session_mount(session, argv[2]) != 0) return 1;
  std::thread(UnmountWhenStarterGone, getppid(), std::string(argv[2])).detach();
  if (std::FILE* ready = std::fopen(argv[3], "w")) std::fclose(ready);
  fuse_loop_config* config = fuse_loop_cfg_create();
  // More threads than a client keeps requests on their way (zent at most 32);
  // far more only make the kernel wake threads in vain.
  fuse_loop_cfg_set_max_threads(config, kThreads);
  fuse_loop_cfg_set_idle_threads(config, kThreads);
  int result = fuse_session_loop_mt(session, config);
  fuse_loop_cfg_destroy(config);
  fuse_session_unmount(session);
  fuse_session_destroy(session);
  return result == 0 ? 0 : 1;
}
