"""zentcfg in a real terminal (tmux): an entry typed into the External
Programs form and saved, with the banner left on the terminal; a bad
directory argument; and no terminal at all."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import SHELL_MARKER, TmuxSession, alias_dir, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENTCFG = os.path.join(os.path.abspath(ARGS.build), "zentcfg")


def workdir():
    return alias_dir("Zentcfg E2E Run")


def zentcfg(cwd, *args):
    assert os.path.exists(ZENTCFG), "missing %s" % ZENTCFG
    return TmuxSession([ZENTCFG] + list(args), cwd=cwd, env={"NO_COLOR": None, "PATH": "/usr/bin:/bin"})


def field(text, capacity):
    data = text.encode("cp437")
    return bytes([len(data)]) + data + bytes(capacity - len(data))


def assert_banner(rows, last_line):
    assert rows[0].rstrip() == "ZENTCFG 1.0", rows[:5]
    assert rows[1].rstrip() == "Configuration Program for ZENT", rows[:5]
    assert rows[2].strip() == "", rows[:5]
    assert rows[3].rstrip() == last_line, rows[:5]
    assert rows[4].startswith(SHELL_MARKER), rows[:5]


def test_entry_typed_and_saved_in_an_empty_directory():
    cwd = workdir()
    with zentcfg(cwd) as s:
        s.wait_for("Set External programs")
        s.send_keys("e")
        s.wait_for("External Programs")
        s.wait_for("Program to execute")
        s.send_text("NOTES.EXE")
        s.send_keys("Enter")
        s.wait_for("What you want displayed")
        s.send_text("Edit my notes")
        s.send_keys("Enter")
        s.wait_for("The Menu Item to display")
        s.send_text("[N]otes")
        s.send_keys("C-w")
        s.wait_for("Set External programs")
        s.send_keys("q")
        s.wait_for("Save CHANGED configuration")
        s.wait_for("Save  √")
        s.send_keys("s")
        s.wait_for("Writing Configuration: -> ")
        code = s.wait_exit(timeout=10)
        assert code == 0, "zentcfg ended with %d" % code
        s.wait_for(SHELL_MARKER)
        assert_banner(s.rows(), "New Configuration saved.....")
        with open(s.config_file, "rb") as f:
            record = f.read()
    assert not os.path.exists(os.path.join(cwd, "ZENT.CFG")), os.listdir(cwd)
    empty40 = field("", 40)
    empty15 = field("", 15)
    expected = (field("NOTES.EXE", 40) + field("Edit my notes", 40) + empty40 * 4
                + field("[N]otes", 15) + empty15 * 2 + bytes(80))
    assert record == expected, record
    shutil.rmtree(cwd, ignore_errors=True)


def test_bad_directory_argument_rings_and_ends_with_the_banner():
    cwd = workdir()
    with zentcfg(cwd, "NOSUCHDIR") as s:
        s.wait_for("Invalid Directory! - Aborting!")
        code = s.wait_exit(timeout=10)
        assert code == 0, "zentcfg ended with %d" % code
        s.wait_for(SHELL_MARKER)
        assert_banner(s.rows(), "No Changes.....")
        s.wait_bells(1)
    assert os.listdir(cwd) == [], os.listdir(cwd)
    shutil.rmtree(cwd, ignore_errors=True)


def test_without_a_terminal():
    result = subprocess.run([ZENTCFG], stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
    assert result.returncode == 1, result.returncode
    assert result.stdout == b"", result.stdout[:80]
    lines = result.stderr.decode().strip().split("\n")
    assert len(lines) == 1 and "terminal" in lines[0], result.stderr


run_tests(globals())
