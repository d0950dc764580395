"""The terminal back end in a real terminal (tmux): glyphs, colours, keys,
mouse, a too-small terminal, and the terminal handed back on every way out."""

import os
import shlex
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import SHELL_MARKER, TmuxSession, alias_dir, parse_args, require_tmux, run_tests, style_of  # noqa: E402

require_tmux()
ARGS = parse_args()
DEMO = os.path.join(os.path.abspath(ARGS.build), "terminal_demo")
WORK = alias_dir("Terminal Smoke Run")

# ANSI colour numbers of the PC's colours 0-15 (blue 1 is ANSI 4, red 4 is ANSI 1).
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]


def demo(**env):
    assert os.path.exists(DEMO), "missing %s (build the terminal_demo target)" % DEMO
    env.setdefault("NO_COLOR", None)
    return TmuxSession([DEMO], cwd=WORK, env=env)


def start(session):
    """Starts the session and waits for the demo's first frame."""
    session.start()
    try:
        session.wait_for("Press keys; Esc ends.")
    except BaseException:
        session.kill()
        raise
    return session


def assert_exit(s, expected):
    code = s.wait_exit()
    assert code == expected, "the demo ended with %d, not %d" % (code, expected)


def assert_terminal_restored(s):
    assert s.display("#{mouse_any_flag}") == "0", "mouse reporting left on"
    assert s.display("#{cursor_flag}") == "1", "cursor left hidden"
    assert s.display("#{keypad_cursor_flag}") == "0", "cursor keys left in application mode"
    assert s.display("#{alternate_on}") == "0", "left on the alternate screen"
    before, after = s.tty_states()
    assert before == after, "tty settings not restored:\n%s\n%s" % (before, after)


def assert_box_shown(rows, top=3):
    """The demo's box with its top edge on row `top` (1-based)."""
    t = top - 1
    assert rows[t][9] == "╔" and rows[t][69] == "╗", rows[t]
    assert rows[t][29:44] == " Terminal demo ", rows[t]
    assert rows[t + 1][9] == "║" and rows[t + 1][69] == "║", rows[t + 1]
    assert rows[t + 9][9:12] == "╚══" and rows[t + 9][69] == "╝", rows[t + 9]


def assert_prompt_below_the_picture(rows):
    """The demo's picture fills the terminal: it moves up (a row, and one more
    for the shell's "Terminated" after a signal), and the shell goes on on a
    line of its own below it."""
    top = next(i for i, r in enumerate(rows) if r[9] == "╔")
    assert top in (0, 1), rows
    assert_box_shown(rows, top=top + 1)
    assert rows[24].startswith(SHELL_MARKER), rows[24]


def test_box_glyphs_and_colours():
    with start(demo()) as s:
        rows = s.rows()
        assert_box_shown(rows)
        assert rows[6][11:27] == "█" * 16, rows[6]
        styled = s.styled_rows()
        assert style_of(styled[2][9][1]) == {"fg": 11, "bg": 4}, styled[2][9]  # yellow on blue
        assert style_of(styled[2][30][1]) == {"fg": 15, "bg": 1}, styled[2][30]  # white on red
        for color in range(1, 16):
            assert style_of(styled[6][11 + color][1]).get("fg") == ANSI_OF_PC[color], (color, styled[6][11 + color])
        assert style_of(styled[7][18][1]).get("blink"), styled[7][18]
        assert s.display("#{mouse_any_flag}") == "1" and s.display("#{mouse_sgr_flag}") == "1", "no mouse reports"
        assert "Mouse: present" in rows[5], rows[5]
        s.wait_cursor(5, 34)


def test_no_color_shows_monochrome():
    with start(demo(NO_COLOR="1")) as s:
        assert_box_shown(s.rows())
        styled = s.styled_rows()
        for cell in (styled[2][9], styled[2][30], styled[6][14]):
            style = style_of(cell[1])
            assert "fg" not in style and "bg" not in style, cell


def test_keys_reach_the_program_as_bios_words():
    with start(demo()) as s:
        s.send_keys("Up", "F5", "C-a", "C-c", "a", "Home", "BTab")
        s.wait_for("4800 3F00 1E01 2E03 1E61 4700 0F00")
        s.send_keys("F12", "Enter", "BSpace", "PPage", "DC")
        s.send_text("é")
        s.wait_for("8600 1C0D 0E08 4900 5300 0082")
        assert "Last: " in s.row(9), s.row(9)
        s.send_keys("S-F1", "C-F2", "M-x", "C-Left")
        s.wait_for("5400 5F00 2D00 7300")
        # Ctrl-C was a key, not a signal: the program still runs.
        assert not os.path.exists(s.exit_file), "Ctrl-C ended the program"


def test_esc_alone_after_a_pause_is_esc():
    with start(demo()) as s:
        s.send_keys("Left")
        s.wait_for("Last: Left")
        s.send_keys("Escape")
        assert_exit(s, 0)


def test_mouse_press_drag_release():
    with start(demo()) as s:
        s.send_bytes(b"\x1b[<0;15;4M")
        s.wait_for("Mouse press 0 at 15,4")
        s.send_bytes(b"\x1b[<32;16;5M")
        s.wait_for("Mouse drag 0 at 16,5")
        s.send_bytes(b"\x1b[<0;16;5m")
        s.wait_for("Mouse release 0 at 16,5")


def test_exit_leaves_last_frame_and_shell_below():
    with start(demo()) as s:
        s.send_keys("Escape")
        assert_exit(s, 0)
        s.wait_for(SHELL_MARKER)
        rows = s.rows()
        assert_prompt_below_the_picture(rows)
        assert rows[12].startswith("Demo ended."), rows[12]
        assert rows[1][9] == "╔", rows[1]
        assert_terminal_restored(s)


def test_sigterm_restores_the_terminal():
    with start(demo()) as s:
        s.signal(signal.SIGTERM)
        assert_exit(s, 128 + signal.SIGTERM)
        s.wait_for(SHELL_MARKER)
        assert_prompt_below_the_picture(s.rows())
        assert_terminal_restored(s)


def test_sighup_and_outside_sigint_restore_the_terminal():
    for number in (signal.SIGHUP, signal.SIGINT):
        with start(demo()) as s:
            s.signal(number)
            assert_exit(s, 128 + number)
            s.wait_for(SHELL_MARKER)
            assert_terminal_restored(s)


def test_crash_restores_the_terminal():
    with start(demo()) as s:
        s.send_text("!")  # the demo aborts on "!"
        assert_exit(s, 128 + signal.SIGABRT)
        s.wait_for(SHELL_MARKER)
        assert_terminal_restored(s)


def test_child_gets_the_terminal_and_the_screen_comes_back():
    child_tty = os.path.join(WORK, "child-tty")
    # The child stays a second so that the test can see the terminal it got.
    command = "stty -g > %s; printf 'CHILD RAN'; sleep 1" % shlex.quote(child_tty)
    with start(demo(DEMO_CHILD=command)) as s:
        s.send_keys("F2")
        s.wait_for("CHILD RAN")
        # While the child runs the terminal is in its normal state.
        assert s.display("#{mouse_any_flag}") == "0", "mouse reports on while the child runs"
        assert s.display("#{cursor_flag}") == "1", "cursor hidden while the child runs"
        s.wait_for("Child status 0")
        rows = s.rows()
        assert_box_shown(rows)
        assert "CHILD RAN" not in "\n".join(rows), "screen not redrawn after the child"
        assert s.display("#{mouse_any_flag}") == "1", "mouse reports not back on after the child"
        s.send_keys("Down")
        s.wait_for("Last: Down")
        s.send_keys("Escape")
        assert_exit(s, 0)
        s.wait_for(SHELL_MARKER)
        with open(child_tty) as f:
            assert f.read().strip() == s.tty_states()[0], "the child got the terminal in raw mode"
        assert_terminal_restored(s)


def test_speaker_rings_the_bell_once_per_tone_sequence():
    with start(demo()) as s:
        s.send_keys("F9")
        s.wait_for("Beeped")
        s.send_keys("Up")
        s.wait_for("Last: Up")
        s.wait_bells(1)
        time.sleep(0.5)  # the pause itself is tested: after it the next beep is a new tone sequence
        s.send_keys("F9")
        s.wait_bells(2)
        s.send_keys("Escape")
        assert_exit(s, 0)
        assert s.bells() == 2, s.bells()


def test_small_terminal_shows_a_notice_until_resized():
    with start(demo()) as s:
        s.resize(60, 20)
        s.wait_for("Terminal too small")
        s.resize(80, 25)
        s.wait_for("Press keys; Esc ends.")
        assert_box_shown(s.rows())


if __name__ == "__main__":
    try:
        run_tests(dict(globals()))
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
