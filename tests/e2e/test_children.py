"""Children of zent in a real terminal (tmux): an ending signal while the DOS
shell runs takes the shell's process group and zent's start-up files with
it; zsh and fish get the reminder and take EXIT; a Tools program that fails
leaves its output on the screen with a line of zent's own, and one that
stops is continued."""

import os
import re
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, parse_args, poll_until, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")
REMINDER = '[ZENT] Type "EXIT" to Return!'
MAIN_SCREEN = "Mask: *.*"
# Generous: several copies of the suite may share a busy machine.
TIMEOUT = 30.0


class Place:
    """A fresh aliased working directory with a home and a temporary
    directory of its own, removed when the test ends."""

    def __init__(self):
        self.base = tempfile.mkdtemp(prefix="zent-e2e-children-")
        self.cwd = os.path.join(self.base, "Zent Children Test")
        self.home = os.path.join(self.base, "Home Of The User")
        self.tmp = os.path.join(self.base, "Private Temp")
        for path in (self.cwd, self.home, self.tmp):
            os.makedirs(path)

    def zent(self, shell, **env):
        variables = {
            "COMSPEC": None, "SHELL": shell, "HOME": self.home, "PROMPT": None, "PS1": None,
            "ZDOTDIR": None, "ENV": None, "XDG_CONFIG_HOME": None, "TMPDIR": self.tmp,
            "XDG_RUNTIME_DIR": None, "PATH": "/usr/bin:/bin",
        }
        variables.update(env)
        return TmuxSession([ZENT], cwd=self.cwd, env=variables)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.base, ignore_errors=True)
        return False


def open_dos_shell(s):
    s.wait_for("Set Mask", timeout=TIMEOUT)
    s.send_keys("t")
    s.wait_for("Dos Shell", timeout=TIMEOUT)
    s.send_keys("o")
    # The reminder is the first line of the shell's prompt: the shell waits.
    s.wait_for(REMINDER, timeout=TIMEOUT)


def gone(pid):
    """True when the process no longer runs (reaped, or a zombie nobody waited for yet)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def group_gone(group):
    try:
        os.killpg(group, 0)
    except ProcessLookupError:
        return True
    return False


def read_when_written(path):
    poll_until(lambda: os.path.exists(path) and open(path).read().endswith("\n"), TIMEOUT, path)
    with open(path) as f:
        return f.read()


def test_an_ending_signal_while_bash_runs_takes_its_process_group_and_start_up_files():
    bash = shutil.which("bash")
    with Place() as place, place.zent(bash) as s:
        open_dos_shell(s)
        assert [name for name in os.listdir(place.tmp) if name.startswith("zent-rc-")], os.listdir(place.tmp)
        # The shell leads a process group of its own, which runs a command too.
        ids = os.path.join(place.base, "ids")
        s.send_text("echo $$ > '%s'; sleep 1000" % ids)
        s.send_keys("Enter")
        shell = int(read_when_written(ids))
        assert os.getpgid(shell) == shell
        s.signal(signal.SIGTERM)
        assert s.wait_exit(timeout=TIMEOUT) == 128 + signal.SIGTERM
        poll_until(lambda: gone(shell) and group_gone(shell), TIMEOUT, "the shell's process group to end")
        assert os.listdir(place.tmp) == [], os.listdir(place.tmp)
        before, after = s.tty_states()
        assert before == after, (before, after)


def test_zsh_and_fish_show_the_reminder_and_take_exit_in_capitals():
    for name in ("zsh", "fish"):
        shell = shutil.which(name)
        assert shell is not None, "%s is installed by .ci/run" % name
        with Place() as place, place.zent(shell) as s:
            open_dos_shell(s)
            s.send_text("EXIT")
            s.send_keys("Enter")
            screen = s.wait_for(MAIN_SCREEN, timeout=TIMEOUT)
            assert "command not found" not in screen, (name, screen)
            left = [entry for entry in os.listdir(place.tmp) if entry.startswith("zent-")]
            assert left == [], (name, left)
            s.send_keys("q")
            s.wait_for("Are you sure you want to Quit?", timeout=TIMEOUT)
            s.send_keys("y")
            assert s.wait_exit(timeout=TIMEOUT) == 0


def packed(text, capacity):
    data = text.encode("ascii")
    return bytes([len(data)]) + data + bytes(capacity - len(data))


def write_config(path, programs):
    """ZENT.CFG with three (command, help line, menu text) entries."""
    record = b""
    for command, help_line, _ in programs:
        record += packed(command, 40) + packed(help_line, 40)
    for _, _, menu in programs:
        record += packed(menu, 15)
    record += bytes(80)
    assert len(record) == 374
    with open(path, "wb") as f:
        f.write(record)


def test_a_failing_tools_program_keeps_its_output_on_screen_with_a_line_of_zents():
    with Place() as place:
        write_config(os.path.join(place.cwd, "ZENT.CFG"), [
            ("nosuch-program.exe", "A program that is nowhere", "[N]owhere"),
            # Stopped on its way (its whole job), it is continued, not waited for forever.
            ('sh -c "kill -STOP 0; echo three; exit 3"', "Stops, then ends with 3", "[E]nds With 3"),
            ("echo zero", "Ends with status 0", "[Z]ero"),
        ])
        with place.zent("/bin/sh") as s:
            cases = [("n", "nosuch-program.exe: not found", 127), ("e", "three", 3)]
            for key, output, status in cases:
                s.wait_for("Set Mask", timeout=TIMEOUT)
                s.send_keys("t")
                s.wait_for("Dos Shell", timeout=TIMEOUT)
                s.send_keys(key)
                line = "[ended with status %d: press a key for ZENT]" % status
                screen = s.wait_for(line, timeout=TIMEOUT)
                rows = screen.split("\n")
                at = next(i for i, row in enumerate(rows) if line in row)
                # The program's own words stand above the line, which is zent's alone.
                assert rows[at].strip() == line, rows[at]
                assert output in rows[at - 1], (output, rows)
                s.send_keys("x")
                s.wait_for(MAIN_SCREEN, timeout=TIMEOUT)
            # Status 0: the screen returns at once, no key asked for.
            s.send_keys("t")
            s.wait_for("Dos Shell", timeout=TIMEOUT)
            s.send_keys("z")
            s.wait_gone("Dos Shell", timeout=TIMEOUT)
            screen = s.wait_for(MAIN_SCREEN, timeout=TIMEOUT)
            assert "[ended" not in screen, screen


def test_a_child_that_ignores_the_hangup_is_killed_after_a_grace():
    with Place() as place:
        write_config(os.path.join(place.cwd, "ZENT.CFG"), [
            ("sh -c \"trap '' 1;echo $$>p.id;sleep 999\"", "Ignores hang-ups", "[H]angs On"),
            ("true", "", "[T]rue"),
            ("true", "", "[U]ntrue"),
        ])
        with place.zent("/bin/sh") as s:
            s.wait_for("Set Mask", timeout=TIMEOUT)
            s.send_keys("t")
            s.wait_for("Dos Shell", timeout=TIMEOUT)
            s.send_keys("h")
            group = int(read_when_written(os.path.join(place.cwd, "p.id")))
            s.signal(signal.SIGTERM)
            assert s.wait_exit(timeout=TIMEOUT) == 128 + signal.SIGTERM
            poll_until(lambda: group_gone(group), TIMEOUT, "the child's process group to end")


run_tests(globals())
