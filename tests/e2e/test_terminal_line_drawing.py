"""The line-drawing set on a terminal that cannot repeat a character (tmux's
own type): the desktop's shade and the single lines go out through it, one
byte a cell, and the user sees the same picture as when they go out in UTF-8
(NCURSES_NO_UTF8_ACS=1). What the user sees is read from a tmux client
attached to the program's session inside a second tmux, which shows what that
client drew."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession, alias_dir, parse_args, poll_until, require_tmux, run_tests  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")
SHADE_ROW = 3  # the desktop's first row, all shade
SGR = re.compile(r"\x1b\[[0-9;:]*m")


class AttachedClient:
    """A tmux client attached to `session`, running in a pane of another tmux
    server of the same size: that pane holds what the client drew."""

    def __init__(self, session):
        self.session = session
        self.socket = session.socket + "-client"
        self._dir = tempfile.mkdtemp(prefix="zent-e2e-client-")

    def __enter__(self):
        conf = os.path.join(self._dir, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -g default-terminal tmux-256color\nset -g status off\n")
        attach = "env -u TMUX tmux -u -L %s attach -t %s" % (self.session.socket, self.session.session)
        self._tmux("-f", conf, "new-session", "-d", "-s", "client", "-x", str(self.session.width),
                   "-y", str(self.session.height), attach)
        return self

    def __exit__(self, *exc):
        self._tmux("kill-server", check=False)
        shutil.rmtree(self._dir, ignore_errors=True)
        return False

    def rows(self):
        text = self._tmux("capture-pane", "-p", "-t", "client").stdout.split("\n")[: self.session.height]
        text += [""] * (self.session.height - len(text))
        return [row.ljust(self.session.width) for row in text]

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-u", "-L", self.socket] + list(args), capture_output=True, text=True,
                              check=check)


def without_clock(rows):
    return [re.sub(r"\d{1,2}:\d\d:\d\d [ap]m", "<clock>", row) for row in rows]


def letters(session):
    """The pane's rows as tmux keeps the cells: line-drawing ones as their letters."""
    text = SGR.sub("", session.capture_raw()).replace("\x0e", "").replace("\x0f", "")
    rows = text.split("\n")[: session.height]
    return [row.ljust(session.width) for row in rows + [""] * (session.height - len(rows))]


def seen_alike(session, client):
    """Waits until the attached client shows what the session's pane holds
    (the clock may tick in between); gives those rows."""
    shown = [None]

    def alike():
        shown[0] = client.rows()
        return shown[0] == session.rows()

    poll_until(alike, 10, lambda: "the client to show the pane:\n%s\n---\n%s"
               % ("\n".join(shown[0] or []), "\n".join(session.rows())))
    return shown[0]


def quit_dialog(env):
    """The rows zent's quit question shows in tmux with `env` added, as the
    attached client shows them, and the cells' letters as tmux keeps them."""
    cwd = alias_dir("Zent Line Drawing Run")
    try:
        with TmuxSession([ZENT], cwd=cwd, term="tmux-256color", env=env) as s, AttachedClient(s) as client:
            s.wait_for("Set Mask")
            s.send_keys("q")
            s.wait_for("Are you sure you want to Quit?")
            seen = seen_alike(s, client)
            kept = letters(s)
            s.send_keys("n")
            s.wait_gone("Are you sure you want to Quit?")
            return seen, kept
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


def test_shade_and_single_lines_go_through_the_line_drawing_set_and_look_the_same():
    utf8_seen, utf8_kept = quit_dialog({"NCURSES_NO_UTF8_ACS": "1"})
    seen, kept = quit_dialog({})
    # tmux keeps the shade and the single lines as letters of the line-drawing set...
    assert kept[SHADE_ROW - 1] == "a" * 80, kept[SHADE_ROW - 1]
    top = next(i for i, row in enumerate(kept) if "Quit Confirmation" in row)
    assert kept[top][23:57] == "╓qqqqqq Quit Confirmation qqqqqqq╖", kept[top]
    # ... and the user sees the glyphs, the whole screen as where UTF-8 carries them.
    assert utf8_kept[SHADE_ROW - 1] == "▒" * 80, utf8_kept[SHADE_ROW - 1]
    assert seen[SHADE_ROW - 1] == "▒" * 80, seen[SHADE_ROW - 1]
    assert seen[top] == "▒" * 23 + "╓────── Quit Confirmation ───────╖" + "▒" * 23, seen[top]
    assert without_clock(seen) == without_clock(utf8_seen), "\n".join(seen + ["---"] + utf8_seen)


def test_an_ascii_locale_shows_frames_and_shade_from_the_line_drawing_set():
    seen, kept = quit_dialog({"LANG": "C"})
    top = next(i for i, row in enumerate(seen) if "Quit Confirmation" in row)
    # One kind of line only: the double lines show single.
    assert seen[SHADE_ROW - 1] == "▒" * 80, seen[SHADE_ROW - 1]
    assert seen[top] == "▒" * 23 + "┌────── Quit Confirmation ───────┐" + "▒" * 23, seen[top]
    assert kept[top][23:57] == "lqqqqqq Quit Confirmation qqqqqqqk", kept[top]


if __name__ == "__main__":
    run_tests(globals())
