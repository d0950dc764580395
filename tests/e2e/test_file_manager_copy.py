"""A copy onto an existing file, in the real program (tmux), ended by a
signal while its progress note is shown: the old file stays whole."""

import os
import shutil
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, read_file, require_tmux, run_tests, write_file  # noqa: E402,E501

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")
ENV = {"NO_COLOR": None, "PATH": "/usr/bin:/bin"}
# Generous: several copies of the suite may share a busy machine.
TIMEOUT = 30.0
OLD = b"the old target, whole\n" * 4000
# Large enough that the copy and its sync outlast the wait for the note.
NEW = bytes(range(256)) * (64 << 12)


def copy_killed_during_the_note(number):
    cwd = alias_dir("Zent Copy Killed")
    target = os.path.join(cwd, "Old Report.txt")  # OLD_RE~1.TXT
    write_file(target, OLD)
    write_file(os.path.join(cwd, "SOURCE.DAT"), NEW)
    with TmuxSession([ZENT], cwd=cwd, env=ENV) as s:
        s.wait_for("Set Mask", timeout=TIMEOUT)
        s.send_keys("t")
        s.wait_for("File Manager", timeout=TIMEOUT)
        s.send_keys("f")
        s.wait_for("wildcards Ok!", timeout=TIMEOUT)
        s.send_keys("c")
        s.wait_for("Tag File(s)", timeout=TIMEOUT)
        s.send_text("s ")
        s.send_keys("Enter")
        s.wait_for("Enter the destination", timeout=TIMEOUT)
        s.send_text("OLD_RE~1.TXT")
        s.send_keys("Enter")
        s.wait_for("Copying SOURCE.DAT => Old Report.txt", timeout=TIMEOUT)
        s.signal(number)
        s.wait_exit(timeout=TIMEOUT)
    try:
        assert read_file(target) == OLD, "the old target is not whole (%d bytes)" % len(read_file(target))
        # The configuration file the main menu writes is not this test's concern.
        return sorted(name for name in os.listdir(cwd) if name != "ZENT.CFG")
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


def test_a_copy_ended_by_sigterm_leaves_the_old_target_whole_and_no_temporary_file():
    names = copy_killed_during_the_note(signal.SIGTERM)
    assert names == ["Old Report.txt", "SOURCE.DAT"], names


def test_a_copy_killed_outright_leaves_the_old_target_whole():
    names = copy_killed_during_the_note(signal.SIGKILL)
    # Only the hidden temporary file may be left beside it.
    assert [n for n in names if not n.startswith(".")] == ["Old Report.txt", "SOURCE.DAT"], names


run_tests(globals())
