"""zent printing to a spooler that stops reading: Esc ends the print run at
once, zent goes on, and the spooler is left to itself."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")


def test_esc_ends_a_print_run_whose_spooler_takes_nothing():
    cwd = alias_dir("Zent Print Run")
    running = os.path.join(cwd, "spooler running")
    open(running, "w").close()
    with open(os.path.join(cwd, "BIG.TXT"), "wb") as f:
        f.write((b"x" * 98 + b"\r\n") * 10000)
    # The stand-in spooler never reads its input; it ends when the file goes.
    spooler = "| exec sh -c 'while [ -e \"$0\" ]; do sleep 0.1; done' '%s'" % running
    env = {"NO_COLOR": None, "PATH": "/usr/bin:/bin", "ZENT_LPT1": spooler}
    try:
        with TmuxSession([ZENT], cwd=cwd, env=env) as s:
            s.wait_for("Set Mask")
            s.send_keys("r")
            s.wait_for("Tag Files")
            s.wait_for("BIG.TXT")
            s.send_keys("Enter")
            s.wait_for("CONFIRM! Print (1) Files Now? (Y/N)")
            s.send_keys("y")
            s.wait_for("Printing => BIG.TXT")
            # Esc in the pause before the file asks whether to stop after it;
            # once the file goes to the spooler, which takes nothing, Esc ends
            # the wait.
            s.send_keys("Escape")
            s.wait_for("Stop after this file? (Y/N)")
            s.send_keys("y")
            s.wait_gone("Stop after this file? (Y/N)")
            s.send_keys("Escape")
            s.wait_gone("Printing => BIG.TXT")
            s.wait_for("Tagged: 0")
            assert "Error" not in "\n".join(s.rows()), s.rows()
            s.send_keys("q")
            s.wait_for("Are you sure you want to Quit?")
            s.send_keys("y")
            assert s.wait_exit() == 0
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


run_tests(globals())
