"""What Linux does to a running program, in a real terminal (tmux): stopping
and continuing it from a job-control shell (Ctrl-Z, kill -TSTP, fg), a printer
pipe whose reader went away, a file-size limit (ulimit -f), and the terminal
closed under a SIGHUP that is ignored (nohup)."""

import atexit
import os
import re
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, parse_args, poll_until, read_file, require_tmux, run_tests, write_file  # noqa: E402,E501

require_tmux()
ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
ZENT = os.path.join(BUILD, "zent")
ZENTCFG = os.path.join(BUILD, "zentcfg")
ENV = {"NO_COLOR": None, "PATH": "/usr/bin:/bin"}
# Generous: several copies of the suite may share a busy machine.
TIMEOUT = 30.0
STOPPED = re.compile(r"\[1\]\+\s+Stopped")
# The main menu's help line, shown once the bar menu takes keys.
MENU_READY = "Set MASK"


def scratch(prefix):
    """A temporary directory, removed when the script ends (passed or not)."""
    path = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, path, True)
    return path


def workdir():
    """A directory whose name needs an alias, as the tests' directories should."""
    return scratch("Zent Signal Tests ")


def sidedir():
    """A directory for what zent should not list (pid files, the printer pipe)."""
    return scratch("zent-signals-")


def wait_until(condition, what, timeout=TIMEOUT):
    """Waits for a condition that the screen text alone cannot express."""
    poll_until(condition, timeout, what)


def without_clock(rows):
    """The screen rows with the clock (end of row 1) left out: it moves on its own."""
    return [rows[0][:60]] + rows[1:]


def terminal_modes(s):
    return s.display("mouse=#{mouse_any_flag} keypad=#{keypad_cursor_flag} cursor=#{cursor_flag}")


def test_stop_and_continue_give_the_terminal_back_and_take_it_again():
    cwd = workdir()
    side = sidedir()
    pid_file = os.path.join(side, "zent.pid")
    launcher = os.path.join(side, "launch.sh")
    write_file(launcher, ("#!/bin/sh\necho $$ > '%s'\nexec '%s'\n" % (pid_file, ZENT)).encode())
    os.chmod(launcher, 0o755)
    shell = ["bash", "--norc", "--noprofile", "-i"]
    with TmuxSession(shell, cwd=cwd, env=dict(ENV, PS1="signals$ ")) as s:
        s.wait_for("signals$", timeout=TIMEOUT)
        s.send_text("'%s'" % launcher)
        s.send_keys("Enter")
        s.wait_for(MENU_READY, timeout=TIMEOUT)
        wait_until(lambda: os.path.exists(pid_file) and read_file(pid_file).strip(), "the pid of zent")
        pid = int(read_file(pid_file))
        shown = without_clock(s.rows())
        modes = terminal_modes(s)
        assert modes.startswith("mouse=1 keypad=1 "), modes

        for stop in (lambda: s.send_keys("C-z"), lambda: os.kill(pid, signal.SIGTSTP)):
            stop()
            s.wait_for(STOPPED, timeout=TIMEOUT)
            # At the shell prompt the terminal is as the program found it.
            assert terminal_modes(s) == "mouse=0 keypad=0 cursor=1", terminal_modes(s)
            s.send_text("fg")
            s.send_keys("Enter")
            # Continued, zent draws its whole screen again over the shell's lines.
            wait_until(lambda: without_clock(s.rows()) == shown, "zent's screen drawn again")
            wait_until(lambda: terminal_modes(s) == modes, "zent's terminal modes (%s)" % modes)

        # Keys reach zent one by one again (raw mode): q opens the quit dialog.
        s.send_keys("q")
        s.wait_for("Are you sure you want to Quit?", timeout=TIMEOUT)
        s.send_keys("y")
        s.wait_for("The ZENT 3.0", timeout=TIMEOUT)
        # fg answers with the status the job ended with.
        s.send_text('echo "zent ended $?"')
        s.send_keys("Enter")
        s.wait_for("zent ended 0", timeout=TIMEOUT)


def test_a_printer_pipe_whose_reader_went_away_is_a_printer_that_failed():
    cwd = workdir()
    side = sidedir()
    fifo = os.path.join(side, "printer pipe")
    os.mkfifo(fifo)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        with TmuxSession([ZENT], cwd=cwd, env=dict(ENV, ZENT_LPT1=fifo)) as s:
            s.wait_for(MENU_READY, timeout=TIMEOUT)
            os.close(reader)
            reader = None
            s.send_keys("r")
            s.wait_for("Could Not Access Printer!", timeout=TIMEOUT)
            s.send_keys("Enter")
            wait_until(lambda: "Could Not Access Printer!" not in s.capture(), "the error dialog to close")
            s.send_keys("q")
            s.wait_for("Are you sure you want to Quit?", timeout=TIMEOUT)
            s.send_keys("y")
            assert s.wait_exit(timeout=TIMEOUT) == 0
    finally:
        if reader is not None:
            os.close(reader)


def limited(blocks, program):
    """The program under a file-size limit of `blocks` (of the shell's ulimit unit)."""
    return ["sh", "-c", 'ulimit -f %d && exec "$0"' % blocks, program]


def test_a_file_size_limit_fails_a_combine_with_error_101():
    cwd = workdir()
    write_file(os.path.join(cwd, "long lines.txt"), b"".join(b"line %04d of the input\r\n" % n for n in range(400)))
    with TmuxSession(limited(1, ZENT), cwd=cwd, env=ENV) as s:
        s.wait_for(MENU_READY, timeout=TIMEOUT)
        s.send_keys("o")
        s.wait_for("Enter the name of the file to be created..", timeout=TIMEOUT)
        s.send_text("out.txt")
        s.send_keys("Enter")
        s.wait_for("Supply a name", timeout=TIMEOUT)
        s.send_keys("s")
        s.wait_for("Tag Files", timeout=TIMEOUT)
        s.send_keys("Space", "Enter")
        s.wait_for("CONFIRM! Combine (1) Files Now? (Y/N)", timeout=TIMEOUT)
        s.send_keys("y")
        s.wait_for("Error: 101", timeout=TIMEOUT)
        s.send_keys("x")
        assert s.wait_exit(timeout=TIMEOUT) == 0
        before, after = s.tty_states()
        assert before == after, (before, after)


def test_a_file_size_limit_leaves_the_old_configuration_whole():
    cwd = workdir()
    config = os.path.join(cwd, "ZENT.CFG")
    old = b"\x07OLD.EXE" + bytes(33) + b"\x08old help" + bytes(374 - 41 - 9)
    write_file(config, old)
    with TmuxSession(limited(0, ZENTCFG), cwd=cwd, env=ENV) as s:
        s.wait_for("Set External programs", timeout=TIMEOUT)
        s.send_keys("e")
        s.wait_for("Program to execute", timeout=TIMEOUT)
        s.send_text("NEW.EXE")
        s.send_keys("C-w")
        s.wait_for("Set External programs", timeout=TIMEOUT)
        s.send_keys("q")
        s.wait_for("Save CHANGED configuration", timeout=TIMEOUT)
        s.send_keys("s")
        s.wait_for("Error: 101", timeout=TIMEOUT)
        s.send_keys("x")
        assert s.wait_exit(timeout=TIMEOUT) == 0
    assert read_file(config) == old
    assert os.listdir(cwd) == ["ZENT.CFG"], os.listdir(cwd)


def test_closing_the_terminal_with_hangups_ignored_ends_the_program_as_a_hangup():
    cwd = workdir()
    side = sidedir()
    status_file = os.path.join(side, "status")
    # As under nohup: SIGHUP ignored; the shell around zent outlives the
    # terminal and records how zent ended.
    script = "trap '' HUP; \"$0\"; echo $? > '%s.tmp' && mv '%s.tmp' '%s'" % ((status_file,) * 3)
    with TmuxSession(["sh", "-c", script, ZENT], cwd=cwd, env=ENV) as s:
        s.wait_for(MENU_READY, timeout=TIMEOUT)
        s.kill()  # the terminal goes away under zent
        wait_until(lambda: os.path.exists(status_file), "zent to end after its terminal closed")
    assert read_file(status_file).strip() == str(128 + signal.SIGHUP).encode()


run_tests(globals())
