"""zent's directory moved from another terminal while zent runs, and zent
started in a directory whose host path passes PATH_MAX: zent stays in its
own directory, lists it, and its DOS shell starts there."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")
ENV = {"NO_COLOR": None, "PATH": "/usr/bin:/bin"}


def quit_zent(s):
    s.send_keys("q")
    s.wait_for("Are you sure you want to Quit?")
    s.send_keys("y")
    assert s.wait_exit() == 0


def tag_list_shows(s, name):
    """Names an output file, opens Select Files and waits for `name` in the list."""
    s.send_keys("o")
    s.wait_for("Enter the name of the file to be created..")
    s.send_text("out.txt")
    s.send_keys("Enter")
    s.wait_for("Supply a name")
    s.send_keys("s")
    s.wait_for("Tag Files")
    s.wait_for(name)
    s.send_keys("Escape")
    s.wait_gone("Tag Files")


def shell_pwd_is(s, path):
    s.send_keys("t")
    s.wait_for("Dos Shell")
    s.send_keys("o")
    s.wait_for('[ZENT] Type "EXIT" to Return!')
    s.send_text("echo child in $(pwd -P) end")
    s.send_keys("Enter")
    s.wait_for("child in " + path + " end")
    s.send_text("exit")
    s.send_keys("Enter")
    s.wait_for("Mask: *.*")


def test_directory_moved_while_zent_runs_stays_zents_directory():
    top = alias_dir("Zent Moved Dir")
    start = os.path.join(top, "Before Move")
    os.mkdir(start)
    with open(os.path.join(start, "NOTES.TXT"), "wb") as f:
        f.write(b"notes\r\n")
    with TmuxSession([ZENT], cwd=start, env=ENV) as s:
        s.wait_for("Set Mask")
        moved = os.path.join(top, "Moved Away", "After Move")
        os.makedirs(os.path.dirname(moved))
        os.rename(start, moved)
        tag_list_shows(s, "NOTES.TXT")
        shell_pwd_is(s, os.path.realpath(moved))
        quit_zent(s)
    shutil.rmtree(top, ignore_errors=True)


def test_zent_started_deeper_than_path_max_works_there():
    top = alias_dir("Zent Deep Dir")
    names = ["Level %02d %s" % (i, "x" * 191) for i in range(1, 26)]
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    fds = [fd]
    for name in names:
        os.mkdir(name, dir_fd=fds[-1])
        fds.append(os.open(name, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fds[-1]))
    with open(os.open("DEEP.TXT", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fds[-1]), "wb") as f:
        f.write(b"deep\r\n")
    assert len(top) + sum(len(n) + 1 for n in names) > 4096
    # A shell's cd cannot go that deep; each step here is relative.
    script = "import os, sys\nfor n in sys.argv[2:]: os.chdir(n)\nos.execv(sys.argv[1], [sys.argv[1]])"
    command = [sys.executable, "-c", script, ZENT] + names
    try:
        with TmuxSession(command, cwd=top, env=ENV) as s:
            s.wait_for("Set Mask")
            tag_list_shows(s, "DEEP.TXT")
            quit_zent(s)
    finally:
        for level in range(len(names), 0, -1):
            for entry in os.listdir(fds[level]):
                os.unlink(entry, dir_fd=fds[level])
            os.close(fds[level])
            os.rmdir(names[level - 1], dir_fd=fds[level - 1])
        os.close(fds[0])
        shutil.rmtree(top, ignore_errors=True)


run_tests(globals())
