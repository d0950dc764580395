"""zent in a real terminal (tmux): F2 shows the real names in the tag list,
tags carry their places, and the combine joins the files in tagging order."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")

DATES = ["2024-01-03", "2024-01-10", "2024-01-17", "2024-01-24", "2024-01-31", "2024-02-07", "2024-02-14",
         "2024-02-28"]


def list_row(s, text):
    """The list row (between the frame's sides) that holds `text`, or None."""
    return next((r for r in s.rows() if text in r and "║" in r), None)


def wait_row_starting(s, start):
    """Waits until a list row begins, inside its frame, with `start`."""
    s.wait_until(lambda s: any(r.split("║")[1].startswith(start) for r in s.rows() if r.count("║") >= 2),
                 what="a list row beginning %r" % start)


def test_tagging_by_real_names_joins_the_files_in_tagging_order():
    cwd = alias_dir("Zent E2E Real Names")
    for date in DATES:
        with open(os.path.join(cwd, date + " standup.md"), "wb") as f:
            f.write(b"standup " + date.encode() + b"\n")
    with TmuxSession([ZENT], cwd=cwd, env={"NO_COLOR": None, "PATH": "/usr/bin:/bin"}) as s:
        s.wait_for("Set Mask")
        s.send_keys("o")
        s.wait_for("Enter the name of the file to be created..")
        s.send_text("out.txt")
        s.send_keys("Enter")
        s.wait_for("Supply a name")
        s.send_keys("s")
        s.wait_for("Tag Files")
        wait_row_starting(s, "    2024-0~1.MD ")
        s.send_keys("F2")
        wait_row_starting(s, "    2024-01-03 standup.md ")
        # The bottom edge names the highlighted entry's DOS name.
        s.wait_for("─ 2024-0~1.MD ─")
        # The fifth note, the first, then the last one.
        s.send_keys("Down", "Down", "Down", "Down", "Space")
        wait_row_starting(s, "► 1 2024-01-31 standup.md ")
        s.send_keys("Up", "Up", "Up", "Up", "Up", "Space")
        wait_row_starting(s, "► 2 2024-01-03 standup.md ")
        s.send_keys("Down", "Down", "Down", "Down", "Down", "Down", "Space")
        wait_row_starting(s, "► 3 2024-02-28 standup.md ")
        # Back to the DOS view: the same tags in the same places.
        s.send_keys("F2")
        wait_row_starting(s, "► 3 2024-0~8.MD ")
        assert list_row(s, "2024-0~5.MD").split("║")[1].startswith("► 1 "), s.rows()
        assert list_row(s, "2024-0~1.MD").split("║")[1].startswith("► 2 "), s.rows()
        s.send_keys("Enter")
        s.wait_for("CONFIRM! Combine (3) Files Now? (Y/N)")
        s.send_keys("y")
        s.wait_for("Tagged: 0", timeout=15)
        s.wait_gone("Combining ")
        s.send_keys("q")
        s.wait_for("Are you sure you want to Quit?")
        s.send_keys("y")
        assert s.wait_exit() == 0
    with open(os.path.join(cwd, "OUT.TXT"), "rb") as f:
        out = f.read()
    assert out == b"standup 2024-01-31\r\nstandup 2024-01-03\r\nstandup 2024-02-28\r\n", out
    shutil.rmtree(cwd, ignore_errors=True)


run_tests(globals())
