"""The command line of both programs: help, version and a bad option are
answered without a terminal and draw nothing; "--" ends the options, so what
follows is a directory argument again."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import SHELL_MARKER, TmuxSession, parse_args, run_tests  # noqa: E402

ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
VERSIONS = {"zent": "3.0", "zentcfg": "1.0"}
SETTINGS = {"zent": ("ZENT_DRIVES", "ZENT_LPT1", "NO_COLOR", "TERM", "ESCDELAY", "SHELL"),
            "zentcfg": ("ZENT_DRIVES", "NO_COLOR", "TERM", "ESCDELAY")}

# (arguments, exit code, what standard output holds, what standard error holds);
# "{p}" stands for the program's name. None: that stream stays empty.
CASES = [
    (["--help"], 0, "usage", None),
    (["-h"], 0, "usage", None),
    (["SOMEDIR", "-h"], 0, "usage", None),
    (["-V"], 0, "{p} {v}\n", None),
    (["--version"], 0, "{p} {v}\n", None),
    (["--version", "--bogus"], 0, "{p} {v}\n", None),
    (["-x"], 2, None, "{p}: unknown option '-x' (try '{p} --help')\n"),
    (["--colour"], 2, None, "{p}: unknown option '--colour' (try '{p} --help')\n"),
    (["SOMEDIR", "-help"], 2, None, "{p}: unknown option '-help' (try '{p} --help')\n"),
    (["--bogus", "--help"], 2, None, "{p}: unknown option '--bogus' (try '{p} --help')\n"),
]


def run(program, args, **kwargs):
    return subprocess.run([os.path.join(BUILD, program)] + args, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=10, **kwargs)


def check_usage(program, text):
    lines = text.split("\n")
    assert lines[0] == "Usage: %s [OPTION]... [DIRECTORY]" % program, lines[:2]
    for word in ("DIRECTORY", "-h, --help", "-V, --version", "--") + SETTINGS[program]:
        assert any(line.lstrip().startswith(word) for line in lines), (program, word, text)
    # Only the settings the program reads.
    for word in set(SETTINGS["zent"]) - set(SETTINGS[program]):
        assert not any(line.lstrip().startswith(word + " ") for line in lines), (program, word, text)


def test_options_answered_without_a_terminal():
    for program, version in VERSIONS.items():
        for args, code, out, err in CASES:
            result = run(program, args)
            where = (program, args, result.stdout[:200], result.stderr[:200])
            assert result.returncode == code, where
            stdout, stderr = result.stdout.decode(), result.stderr.decode()
            assert "\x1b" not in stdout + stderr, where
            if out == "usage":
                check_usage(program, stdout)
            else:
                assert stdout == (out or "").format(p=program, v=version), where
            assert stderr == (err or "").format(p=program, v=version), where


def test_operands_still_need_a_terminal():
    # Neither "--" nor "-" is an option: both reach the program, which wants a terminal.
    for program in VERSIONS:
        for args in (["--", "--help"], ["-"]):
            result = run(program, args)
            assert result.returncode == 1, (program, args, result.returncode)
            assert result.stdout == b"" and b"terminal" in result.stderr, (program, args, result.stderr)


def in_terminal(program, args, cwd):
    return TmuxSession([os.path.join(BUILD, program)] + args, cwd=cwd,
                       env={"NO_COLOR": None, "PATH": "/usr/bin:/bin"})


def test_bad_option_in_a_terminal_draws_nothing():
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        return
    cwd = tempfile.mkdtemp(prefix="Command Line e2e ")
    for program in VERSIONS:
        with in_terminal(program, ["--frobnicate"], cwd) as s:
            assert s.wait_exit() == 2
            s.wait_for(SHELL_MARKER)
            rows = [r.rstrip() for r in s.rows()]
            assert rows[0] == "%s: unknown option '--frobnicate' (try '%s --help')" % (program, program), rows[:3]
            assert rows[1] == SHELL_MARKER and not any(rows[2:]), rows[:3]
    shutil.rmtree(cwd, ignore_errors=True)


def test_double_dash_makes_the_rest_a_directory():
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        return
    cwd = tempfile.mkdtemp(prefix="Command Line e2e ")
    # A directory whose host name begins with "-" and needs an alias: -MEETI~1.
    os.mkdir(os.path.join(cwd, "-meeting notes"))
    for program, message in (("zent", "Invalid Directory or Command!"), ("zentcfg", "Invalid Directory! - Aborting!")):
        with in_terminal(program, ["--", "--help"], cwd) as s:
            s.wait_for(message)
            assert s.wait_exit() == 0
            assert not os.path.exists(os.path.join(cwd, "ZENT.CFG"))
    with in_terminal("zentcfg", ["--", "-MEETI~1"], cwd) as s:
        s.wait_for("Set External programs")
        s.send_keys("q")
        s.wait_for("Exit program without saving")
        s.send_keys("Enter")
        assert s.wait_exit() == 0
        s.wait_for("No Changes.....")
    shutil.rmtree(cwd, ignore_errors=True)


run_tests(globals())
