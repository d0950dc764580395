"""Both programs refuse to run without a terminal: one line on standard error,
exit code 1, nothing drawn on standard output."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import parse_args, run_tests  # noqa: E402

ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)


def check(program):
    path = os.path.join(BUILD, program)
    result = subprocess.run([path], stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
    assert result.returncode == 1, (program, result.returncode)
    assert result.stdout == b"", (program, result.stdout[:80])
    lines = result.stderr.decode().strip().split("\n")
    assert len(lines) == 1 and "terminal" in lines[0], (program, result.stderr)


def test_zent_without_a_terminal():
    check("zent")


run_tests(globals())
