"""Drives real binaries in a detached tmux session for the end-to-end tests.

Each TmuxSession runs one command in its own tmux server (a private socket),
in a pane of 80 x 25 with a given working directory and environment. The
command runs under a small shell wrapper that records its process id and, when
it ends, its exit status; the pane then stays open so that what the program
left on the terminal can still be read.

    with TmuxSession([binary], cwd=alias_dir()) as s:
        s.wait_for("Main menu")
        s.send_keys("Down", "Enter")
        s.wait_style(2, 31, {"fg": 15, "bg": 5})
        rows = s.rows()
        code = s.wait_exit()

A step never sleeps for a fixed time: it waits for what the screen shows (a
text, a row, a cell's style, the cursor, a bell, the exit status), and a wait
that times out fails with the screen as it was. Each session has a tmux
server of its own, so scripts run side by side.
"""

import argparse
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# ctest treats this exit code as a skipped test (SKIP_RETURN_CODE).
SKIP_EXIT_CODE = 77

# What the wrapper prints once the program has ended; it comes out at the
# terminal's cursor, as the shell's prompt would.
SHELL_MARKER = "[shell]"


def require_tmux():
    """Skips the whole test (exit 77) when tmux is not installed."""
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        sys.exit(SKIP_EXIT_CODE)


def parse_args():
    """The options every e2e test takes: --build <dir> with the binaries."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="build directory holding the binaries")
    return parser.parse_args()


def _terminal_type():
    """A terminfo entry for the pane: tmux's own when this machine has it."""
    for name in ("tmux-256color", "screen-256color", "screen"):
        if subprocess.run(["infocmp", name], capture_output=True).returncode == 0:
            return name
    return "screen"


class WaitTimeout(AssertionError):
    pass


def write_file(path, data):
    """Writes the bytes `data` to `path`, replacing what was there."""
    with open(path, "wb") as f:
        f.write(data)


def read_file(path):
    """The bytes of the file at `path`."""
    with open(path, "rb") as f:
        return f.read()


def alias_dir(label="Zent E2E Run"):
    """A new empty directory whose name needs an alias: long, with spaces and
    mixed case, e.g. "/tmp/Q7xk2B Zent E2E Run". The name starts with six
    random characters so that its alias differs from every other run's from
    the first character on, whatever runs beside it."""
    letters = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789"
    while True:
        token = random.choice(letters[:24]) + "".join(random.choice(letters) for _ in range(5))
        path = os.path.join(tempfile.gettempdir(), "%s %s" % (token, label))
        try:
            os.mkdir(path, 0o700)
        except FileExistsError:
            continue
        return path


class TmuxSession:
    _count = 0

    def __init__(self, command, cwd=None, env=None, width=80, height=25, term=None):
        """`command`: argv list; `env`: variables added to (or, with None values,
        removed from) the environment the program gets."""
        self.command = list(command)
        self.cwd = cwd or os.getcwd()
        # A UTF-8 locale unless the test asks for another: the programs write
        # in the locale's character set.
        self.env = {"LANG": "C.UTF-8", "LC_ALL": None, "LC_CTYPE": None}
        self.env.update(env or {})
        self.width = width
        self.height = height
        self.term = term or _terminal_type()
        self._dir = tempfile.mkdtemp(prefix="zent-e2e-")
        # The programs keep ZENT.CFG in the user's configuration directory:
        # each session has one of its own, never the user's real one.
        self.env.setdefault("XDG_CONFIG_HOME", os.path.join(self._dir, "config"))
        self.config_file = os.path.join(self.env["XDG_CONFIG_HOME"] or "", "zent", "ZENT.CFG")
        TmuxSession._count += 1
        self.socket = "zent-e2e-%d-%d" % (os.getpid(), TmuxSession._count)
        self.session = "e2e"
        self.exit_file = os.path.join(self._dir, "exit")
        self.pid_file = os.path.join(self._dir, "pid")
        self.bell_file = os.path.join(self._dir, "bells")
        self.tty_before_file = os.path.join(self._dir, "tty-before")
        self.tty_after_file = os.path.join(self._dir, "tty-after")
        self.started = False

    # --- lifetime ---
    def __enter__(self):
        if not self.started:
            self.start()
        return self

    def __exit__(self, *exc):
        self.kill()
        return False

    def start(self):
        conf = os.path.join(self._dir, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -g default-terminal %s\n" % self.term)
            f.write("set -g status off\n")
            f.write("set -g escape-time 0\n")
            f.write("set -g history-limit 1000\n")
            # Every bell the program rings is counted in a file.
            f.write("set -g bell-action any\nset -g monitor-bell on\n")
            f.write("set-hook -g alert-bell 'run-shell \"echo bell >> %s\"'\n" % self.bell_file)
        wrapper = os.path.join(self._dir, "run.sh")
        lines = ["#!/bin/sh", "cd %s || exit 99" % shlex.quote(self.cwd)]
        for name, value in self.env.items():
            if value is None:
                lines.append("unset %s" % name)
            else:
                lines.append("export %s=%s" % (name, shlex.quote(str(value))))
        lines.append("stty -g > %s" % shlex.quote(self.tty_before_file))
        # The inner shell records its pid and becomes the program (same pid).
        lines.append(
            "sh -c 'echo $$ > %s; exec \"$@\"' sh %s"
            % (shlex.quote(self.pid_file), " ".join(shlex.quote(a) for a in self.command))
        )
        lines.append("status=$?")
        lines.append("stty -g > %s" % shlex.quote(self.tty_after_file))
        lines.append("echo $status > %s.tmp && mv %s.tmp %s" % ((shlex.quote(self.exit_file),) * 3))
        lines.append("printf '%s'" % SHELL_MARKER)
        lines.append("exec sleep 100000")
        with open(wrapper, "w") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(wrapper, 0o755)
        self._tmux(
            "-f", conf, "new-session", "-d", "-s", self.session,
            "-x", str(self.width), "-y", str(self.height), wrapper,
        )
        self.started = True
        try:
            self._wait(lambda: os.path.exists(self.pid_file), 10, "the program to start")
        except BaseException:
            self.kill()
            raise

    def kill(self):
        if self.started:
            self._tmux("kill-server", check=False)
            self.started = False
        shutil.rmtree(self._dir, ignore_errors=True)

    # --- input ---
    def send_keys(self, *keys):
        """tmux key names ("Up", "F5", "C-a", "Escape", "Enter") or plain text chunks."""
        for key in keys:
            self._tmux("send-keys", "-t", self.session, key)

    def send_text(self, text):
        """Types text literally."""
        self._tmux("send-keys", "-t", self.session, "-l", text)

    def send_bytes(self, data):
        """Sends raw bytes as the terminal would (e.g. a mouse report), in one
        go so that an escape sequence is not split by the program's Esc delay."""
        self._tmux("send-keys", "-t", self.session, "-H", *["%02x" % byte for byte in data])

    def resize(self, width, height):
        self._tmux("resize-window", "-t", self.session, "-x", str(width), "-y", str(height))

    # --- output ---
    def capture(self, escapes=False):
        """The pane's visible text (rows joined by newlines) as a user sees it;
        with escapes=True including the SGR sequences of colours and attributes.
        Cells written through the terminal's line-drawing set show as the
        glyphs tmux draws for them (capture-pane alone gives their letters)."""
        captured = self.capture_raw()
        return line_drawing_shown(captured) if escapes else plain_text(captured)

    def capture_raw(self):
        """capture-pane -e as it is: SGR sequences, and cells of the
        line-drawing set between Shift Out and Shift In."""
        return self._tmux("capture-pane", "-p", "-e", "-t", self.session).stdout

    def rows(self):
        """The visible rows as text, padded to the pane's width."""
        text = self.capture().split("\n")[: self.height]
        text += [""] * (self.height - len(text))
        return [row.ljust(self.width) for row in text]

    def row(self, number):
        """One row (1-based) as text."""
        return self.rows()[number - 1]

    def styled_rows(self):
        """Rows of (character, style) pairs from capture-pane -e, the style
        being the active SGR parameters as a tuple of ints."""
        return parse_styled(self.capture(escapes=True), self.width, self.height)

    def display(self, fmt):
        """A tmux format value of the pane, e.g. "#{cursor_flag}", "#{mouse_any_flag}"."""
        return self._tmux("display-message", "-p", "-t", self.session, fmt).stdout.strip()

    def cursor(self):
        """(row, column) of the pane's cursor, 1-based."""
        x, y = self.display("#{cursor_x} #{cursor_y}").split()
        return int(y) + 1, int(x) + 1

    # --- waiting ---
    # Every wait polls the pane until its condition holds and fails after
    # `timeout` seconds with what the screen showed last.
    def wait_until(self, condition, timeout=10.0, what="a condition"):
        """Waits until condition(session) is true; returns its value."""
        result = [None]

        def holds():
            result[0] = condition(self)
            return result[0]

        self._wait(holds, timeout, lambda: "%s; the screen shows:\n%s" % (what, self._screen_text()))
        return result[0]

    def wait_for(self, text, timeout=10.0):
        """Waits until `text` (a string or compiled regex) shows; returns the screen text."""
        screen = [""]

        def found():
            screen[0] = self.capture()
            return text in screen[0] if isinstance(text, str) else text.search(screen[0]) is not None

        self._wait(found, timeout, lambda: "%r on the screen; it shows:\n%s" % (text, screen[0]))
        return screen[0]

    def wait_gone(self, text, timeout=10.0):
        """Waits until `text` no longer shows; returns the screen text."""
        def gone(s):
            screen = s.capture()
            return screen if text not in screen else None

        return self.wait_until(gone, timeout, "%r to leave the screen" % text)

    def wait_row(self, number, predicate, timeout=10.0, what=None):
        """Waits until predicate(row text) holds for row `number` (1-based); returns the row."""
        def holds(s):
            row = s.row(number)
            return row if predicate(row) else None

        return self.wait_until(holds, timeout, what or "row %d to change" % number)

    def wait_style(self, row, column, style, timeout=10.0):
        """Waits until the cell at (row, column), both 1-based, has `style` (a
        dict as style_of gives); returns the styled rows."""
        def matches(s):
            styled = s.styled_rows()
            return styled if style_of(styled[row - 1][column - 1][1]) == style else None

        return self.wait_until(matches, timeout, "style %r at row %d column %d" % (style, row, column))

    def wait_cursor(self, row, column, timeout=10.0):
        """Waits until the cursor stands at (row, column), 1-based."""
        self.wait_until(lambda s: s.cursor() == (row, column), timeout,
                        "the cursor at row %d column %d" % (row, column))

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end and returns its exit status (128 + n when
        a signal n ended it)."""
        self._wait(lambda: os.path.exists(self.exit_file), timeout,
                   lambda: "the program to end; the screen shows:\n%s" % self._screen_text())
        with open(self.exit_file) as f:
            return int(f.read().strip())

    def wait_bells(self, count, timeout=10.0):
        """Waits until the bell has rung at least `count` times; returns the count."""
        return self.wait_until(lambda s: s.bells() >= count and s.bells(), timeout, "%d bell(s)" % count)

    def bells(self):
        """How many times the terminal bell rang so far."""
        if not os.path.exists(self.bell_file):
            return 0
        with open(self.bell_file) as f:
            return len(f.read().split())

    def tty_states(self):
        """The terminal's line settings (stty -g) before the program started and
        after it ended; equal when the program restored the terminal."""
        with open(self.tty_before_file) as f, open(self.tty_after_file) as g:
            return f.read().strip(), g.read().strip()

    def pid(self):
        with open(self.pid_file) as f:
            return int(f.read().strip())

    def signal(self, number=signal.SIGTERM):
        os.kill(self.pid(), number)

    # --- internals ---
    def _screen_text(self):
        try:
            return self.capture()
        except subprocess.CalledProcessError as error:
            return "(no screen: %s)" % error
    def _tmux(self, *args, check=True):
        return subprocess.run(
            ["tmux", "-u", "-L", self.socket] + list(args),
            capture_output=True, text=True, check=check,
        )

    def _wait(self, condition, timeout, what):
        poll_until(condition, timeout, what)


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def poll_until(condition, timeout, what):
    """Polls a condition every 50 ms until it holds; after `timeout` seconds
    fails with `what` (a text, or a function giving one, such as the screen)."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            detail = what() if callable(what) else what
            raise WaitTimeout("timed out after %.1fs waiting for %s" % (timeout, detail))
        time.sleep(0.05)


# What tmux draws on a UTF-8 terminal for each letter of the line-drawing set.
_LINE_DRAWING = dict(zip("+,-.0`afgjklmnqtuvwxyz{|}~", "→←↑↓▮◆▒°±┘┐┌└┼─├┤┴┬│≤≥π≠£·"))


def line_drawing_shown(captured):
    """capture-pane -e output with the cells between Shift Out and Shift In
    (the line-drawing set) as the glyphs they show; the set stays selected
    from one row to the next until Shift In."""
    out = []
    shifted = False
    pos = 0
    while pos < len(captured):
        c = captured[pos]
        m = _SGR.match(captured, pos)
        if m:
            out.append(m.group(0))
            pos = m.end()
            continue
        if c in "\x0e\x0f":
            shifted = c == "\x0e"
        else:
            out.append(_LINE_DRAWING.get(c, c) if shifted else c)
        pos += 1
    return "".join(out)


def plain_text(captured):
    """capture-pane -e output as capture-pane without -e gives it (no SGR, no
    trailing blanks), the line-drawing set shown as its glyphs."""
    text = _SGR.sub("", line_drawing_shown(captured))
    return "\n".join(line.rstrip(" ") for line in text.split("\n"))


def parse_styled(captured, width, height):
    """Splits capture-pane -e output into rows of (character, style)."""
    rows = []
    style = ()
    for line in captured.split("\n")[:height]:
        row = []
        pos = 0
        while pos < len(line):
            m = _SGR.match(line, pos)
            if m:
                params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1))] if m.group(1) else [0]
                style = _apply_sgr(style, params)
                pos = m.end()
                continue
            row.append((line[pos], style))
            pos += 1
        rows.append(row + [(" ", style)] * (width - len(row)))
    while len(rows) < height:
        rows.append([(" ", ())] * width)
    return rows


def _apply_sgr(style, params):
    current = dict(style)
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            current = {}
        elif p in (1, 4, 5, 7):
            current[{1: "bold", 4: "underline", 5: "blink", 7: "reverse"}[p]] = True
        elif p == 22:
            current.pop("bold", None)
        elif p == 24:
            current.pop("underline", None)
        elif p == 25:
            current.pop("blink", None)
        elif p == 27:
            current.pop("reverse", None)
        elif 30 <= p <= 37:
            current["fg"] = p - 30
        elif 90 <= p <= 97:
            current["fg"] = p - 90 + 8
        elif p == 39:
            current.pop("fg", None)
        elif 40 <= p <= 47:
            current["bg"] = p - 40
        elif 100 <= p <= 107:
            current["bg"] = p - 100 + 8
        elif p == 49:
            current.pop("bg", None)
        elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
            current["fg" if p == 38 else "bg"] = params[i + 2]
            i += 2
        i += 1
    return tuple(sorted(current.items()))


def style_of(style):
    """A style tuple as a dict, for assertions: {"fg": 11, "bg": 4, "bold": True}."""
    return dict(style)


def run_tests(namespace):
    """Runs every test_* function of a test script in order; prints one line per
    test and a closing "N passed, N failed" line; exits 1 when any failed."""
    tests = [(name, fn) for name, fn in namespace.items() if name.startswith("test_") and callable(fn)]
    passed = failed = 0
    for name, fn in tests:
        started = time.monotonic()
        try:
            fn()
        except Exception as error:  # noqa: BLE001 - every failure is reported
            failed += 1
            print("FAIL %s (%.1fs): %s: %s" % (name, time.monotonic() - started, type(error).__name__, error))
        else:
            passed += 1
            print("ok   %s (%.1fs)" % (name, time.monotonic() - started))
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)
