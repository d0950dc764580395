"""Both programs started under limits a user may have set: too little
address space for the heap (ulimit -v) is said on standard error with exit
code 1; too few file descriptors (ulimit -n) is DOS error 4, too many open
files, in the program's error report."""

import os
import sys
import tempfile
from contextlib import contextmanager

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import SHELL_MARKER, TmuxSession, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
PROGRAMS = ("zent", "zentcfg")
ENV = {"NO_COLOR": None, "PATH": "/usr/bin:/bin"}
# Generous: several copies of the suite may share a busy machine.
TIMEOUT = 30.0


@contextmanager
def workdir():
    """A working directory of the test's own, removed with what it holds."""
    with tempfile.TemporaryDirectory(prefix="Zent Limits Test ") as cwd:
        yield cwd


def under(limit, program):
    """The program under a shell limit such as "-v 70000"."""
    return ["sh", "-c", 'ulimit %s && exec "$0"' % limit, os.path.join(BUILD, program)]


def sanitized(program):
    """True for a build with the sanitizers: their shadow memory alone needs
    more address space than any small ulimit -v gives."""
    with open(os.path.join(BUILD, program), "rb") as f:
        return b"__asan_init" in f.read()


def test_too_little_address_space_is_said_on_standard_error_with_exit_1():
    for program in PROGRAMS:
        if sanitized(program):
            print("%s: sanitizer build, ulimit -v cannot apply to it" % program)
            continue
        with workdir() as cwd, TmuxSession(under("-v 70000", program), cwd=cwd, env=ENV) as s:
            assert s.wait_exit(timeout=TIMEOUT) == 1, program
            screen = s.wait_for(SHELL_MARKER, timeout=TIMEOUT)
            text = " ".join(screen.split())
            assert "%s: cannot reserve the 64 MiB of memory its heap needs" % program in text, screen
            before, after = s.tty_states()
            assert before == after, (program, before, after)


def test_too_few_file_descriptors_is_error_4():
    for program in PROGRAMS:
        if sanitized(program):
            # The sanitizers probe memory through a pipe of their own: with
            # no descriptor left they report faults that are not there.
            print("%s: sanitizer build, ulimit -n leaves its checks no descriptor" % program)
            continue
        with workdir() as cwd:
            # A configuration to read, with no descriptor left to read it by.
            with open(os.path.join(cwd, "ZENT.CFG"), "wb") as f:
                f.write(bytes(374))
            with TmuxSession(under("-n 5", program), cwd=cwd, env=ENV) as s:
                screen = s.wait_for("Press any key to Exit...", timeout=TIMEOUT)
                assert "An ERROR has occured!" in screen, screen
                assert "Error: 4" in screen.split("\n"), (program, screen)
                s.send_keys("x")
                assert s.wait_exit(timeout=TIMEOUT) == 0, program


run_tests(globals())
