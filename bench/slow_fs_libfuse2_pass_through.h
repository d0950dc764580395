// The libfuse2 pass-through of the slow file system benchmark, a Python
// program (Debian's python3-fusepy) written beside its mount point when a
// run mounts it: one directory tree passed through read-only, every lookup
// and every getattr answered 1 ms late (a round trip to a server), entries
// and attributes kept for no time, no extended attribute answered (as
// sshfs); it unmounts itself when the benchmark that started it is gone.
// Arguments: source, mount point, the file made once requests are served.
// One process of several threads (Python's, so one runs at a time); the
// kernel sends the lookups of new names in one directory one after the
// other (this library asks for no parallel directory operations), the
// revalidations of names it knows at once.
#pragma once

namespace zent::bench {

constexpr const char* kLibfuse2PassThrough = R"(import os, subprocess, sys, time
from fusepy import FUSE, FuseOSError, Operations

DELAY = 0.001
KEYS = ('st_atime', 'st_ctime', 'st_gid', 'st_mode', 'st_mtime', 'st_nlink', 'st_size', 'st_uid')
source, mount_point, ready = sys.argv[1], sys.argv[2], sys.argv[3]
starter = os.getppid()


class Slow(Operations):
    def real(self, path):
        return os.path.join(source, path.lstrip('/'))

    def init(self, path):
        open(ready, 'w').close()

    def getattr(self, path, fh=None):
        time.sleep(DELAY)
        try:
            st = os.lstat(self.real(path))
        except OSError as e:
            raise FuseOSError(e.errno)
        return {k: getattr(st, k) for k in KEYS}

    def readdir(self, path, fh):
        yield '.'
        yield '..'
        with os.scandir(self.real(path)) as entries:
            for entry in entries:
                yield entry.name


# A process of its own unmounts when the benchmark is gone.
server = os.getpid()
if os.fork() == 0:
    while os.getppid() == server:
        try:
            os.kill(starter, 0)
        except ProcessLookupError:
            subprocess.run(['fusermount', '-u', '-z', mount_point], stderr=subprocess.DEVNULL)
            break
        time.sleep(0.5)
    os._exit(0)
FUSE(Slow(), mount_point, foreground=True, nothreads=False, ro=True, entry_timeout=0, attr_timeout=0,
     negative_timeout=0)
)";

}  // namespace zent::bench
