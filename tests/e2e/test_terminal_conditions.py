"""The programs under the conditions a terminal brings: too small a window
(keys refused, nothing acts unseen), a terminal type that cannot be drawn on
(refused before anything is written), and the text cursor kept hidden on the
menu screens."""

import os
import pty
import select
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
ZENT = os.path.join(BUILD, "zent")
ZENTCFG = os.path.join(BUILD, "zentcfg")
ENV = {"NO_COLOR": None, "PATH": "/usr/bin:/bin"}


def quit_zent(s):
    s.send_keys("q")
    s.wait_for("Are you sure you want to Quit?")
    s.send_keys("y")
    assert s.wait_exit() == 0


def test_keys_typed_while_the_terminal_is_too_small_are_refused():
    cwd = alias_dir("Zent Too Small Run")
    backup = os.path.join(cwd, "draft.bak")
    with open(backup, "w") as f:
        f.write("the only copy\n")
    with TmuxSession([ZENT], cwd=cwd, env=ENV) as s:
        s.wait_for("Set Mask")
        s.resize(80, 24)
        s.wait_for("Terminal too small")
        # Tools, Delete Backups: each key is refused with a bell.
        s.send_keys("t")
        s.wait_bells(1)
        s.send_keys("d")
        s.wait_bells(2)
        s.resize(80, 25)
        s.wait_for("Set Mask")
        # The program goes on where it was: the main screen, no Tools menu, the backup kept.
        screen = s.capture()
        assert "Delete Backups" not in screen, screen
        assert os.path.exists(backup), os.listdir(cwd)
        quit_zent(s)
    assert os.path.exists(backup), os.listdir(cwd)
    shutil.rmtree(cwd, ignore_errors=True)


def run_on_a_terminal(program, term):
    """Runs `program` with TERM=`term` on a pseudo-terminal of its own; gives
    (exit status, bytes it wrote to the terminal, its standard error)."""
    master, slave = pty.openpty()
    env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
    if term is not None:
        env["TERM"] = term
    cwd = alias_dir("Zent Term Run")
    process = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env,
                               cwd=cwd, start_new_session=True)
    os.close(slave)
    _, err = process.communicate(timeout=10)
    shutil.rmtree(cwd, ignore_errors=True)
    written = b""
    while select.select([master], [], [], 0)[0]:
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        written += chunk
    os.close(master)
    return process.returncode, written, err.decode()


def test_a_terminal_that_cannot_be_drawn_on_is_refused():
    for program in (ZENT, ZENTCFG):
        for term in ("dumb", "no-such-terminal-type", None):
            code, written, err = run_on_a_terminal(program, term)
            what = (os.path.basename(program), term)
            assert code == 1, (what, code, err)
            assert written == b"", (what, written[:80])
            # One line on standard error that names TERM (and its value).
            lines = err.strip().split("\n")
            assert len(lines) == 1 and "TERM" in lines[0], (what, err)
            assert term is None or "TERM=%s:" % term in lines[0], (what, err)


def cursor_hidden(s):
    return s.display("#{cursor_flag}") == "0"


def test_no_text_cursor_blinks_over_the_menus():
    cwd = alias_dir("Zent Cursor Run")
    # The first run finds no ZENT.CFG (and makes one in its configuration
    # directory); the second finds one in the current directory.
    for run in ("first", "with ZENT.CFG"):
        if run != "first":
            with open(os.path.join(cwd, "ZENT.CFG"), "wb") as f:
                f.write(bytes(374))
        with TmuxSession([ZENT], cwd=cwd, env=ENV) as s:
            s.wait_for("Set Mask")
            s.wait_until(cursor_hidden, what="the cursor hidden on the main screen (%s run)" % run)
            s.send_keys("t")
            s.wait_for("Delete Backups")
            s.wait_until(cursor_hidden, what="the cursor hidden on the Tools menu (%s run)" % run)
            s.send_keys("Escape")
            s.wait_gone("Delete Backups")
            quit_zent(s)
    with TmuxSession([ZENTCFG], cwd=cwd, env=ENV) as s:
        s.wait_for("External")
        s.wait_until(cursor_hidden, what="the cursor hidden on zentcfg's main screen")
        s.send_keys("q")
        s.wait_for("No Save")
        s.wait_until(cursor_hidden, what="the cursor hidden on zentcfg's quit menu")
        s.send_keys("n")
        assert s.wait_exit() == 0
    shutil.rmtree(cwd, ignore_errors=True)


run_tests(globals())
