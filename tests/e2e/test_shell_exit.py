"""zent's DOS shell in a real terminal (tmux) with bash as the user's shell:
EXIT, typed as the reminder says, returns to zent; and a shell killed from
outside gives the terminal back to zent, which goes on."""

import contextlib
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")
BASH = shutil.which("bash")
REMINDER = '[ZENT] Type "EXIT" to Return!'


def workdir():
    """A fresh directory whose name needs an alias, with its own home."""
    base = tempfile.mkdtemp(prefix="zent-e2e-shell-")
    cwd = os.path.join(base, "Zent Shell Exit Test")
    os.makedirs(os.path.join(cwd, "Home Of The User"))
    return base, cwd


def zent_with_bash(cwd):
    env = {
        "COMSPEC": None,
        "SHELL": BASH,
        "HOME": os.path.join(cwd, "Home Of The User"),
        "PROMPT": None,
        "PATH": "/usr/bin:/bin",
    }
    return TmuxSession([ZENT], cwd=cwd, env=env)


def open_dos_shell(s):
    s.wait_for("Set Mask")
    s.send_keys("t")
    s.wait_for("Dos Shell")
    s.send_keys("o")
    # The reminder is the first line of the shell's prompt: the shell waits.
    s.wait_for(REMINDER)


@contextlib.contextmanager
def dos_shell_session():
    """zent in a fresh aliased directory with bash as the user's shell, its
    DOS shell open at the prompt; the directory goes when the session ends."""
    base, cwd = workdir()
    try:
        with zent_with_bash(cwd) as s:
            open_dos_shell(s)
            yield s
    finally:
        shutil.rmtree(base, ignore_errors=True)


def quit_zent(s):
    s.send_keys("q")
    s.wait_for("Are you sure you want to Quit?")
    s.send_keys("y")
    assert s.wait_exit() == 0


def test_exit_in_upper_case_returns_from_bash():
    if BASH is None:
        print("no bash here")
        return
    with dos_shell_session() as s:
        s.send_text("EXIT")
        s.send_keys("Enter")
        screen = s.wait_for("Mask: *.*")
        assert "command not found" not in screen, screen
        quit_zent(s)


def test_a_shell_killed_from_outside_gives_the_terminal_back():
    if BASH is None:
        print("no bash here")
        return
    with dos_shell_session() as s:
        # The shell runs its own jobs in the terminal's foreground; killed, it
        # cannot hand the terminal back: zent takes it.
        s.send_text("kill -%d $$" % signal.SIGKILL)
        s.send_keys("Enter")
        s.wait_for("Mask: *.*")
        # Keys reach zent again (a program left in the background would end
        # with a hang-up at the first one).
        s.send_keys("o")
        s.wait_for("Enter the name of the file to be created..")
        s.send_text("out.txt")
        s.wait_for("OUT.TXT")
        s.send_keys("Enter")
        quit_zent(s)


run_tests(globals())
