"""zent in a real terminal (tmux): the first start in an empty directory, the
quit confirmation and closing note, a bad directory argument, an unreadable
configuration, the dialogs' frames, shadows and colours, a whole combine and
one stopped with Esc."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import SHELL_MARKER, TmuxSession, alias_dir, parse_args, require_tmux, run_tests, style_of  # noqa: E402

require_tmux()
ARGS = parse_args()
ZENT = os.path.join(os.path.abspath(ARGS.build), "zent")

# ANSI colour numbers of the PC's colours 0-15.
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]


def workdir():
    return alias_dir("Zent E2E Run")


def zent(cwd, *args):
    assert os.path.exists(ZENT), "missing %s" % ZENT
    return TmuxSession([ZENT] + list(args), cwd=cwd, env={"NO_COLOR": None, "PATH": "/usr/bin:/bin"})


def pc_style(fg, bg):
    return {"fg": ANSI_OF_PC[fg], "bg": ANSI_OF_PC[bg]}


def assert_closing_note(rows):
    assert "The ZENT 3.0" in rows[2], rows[2]
    assert rows[2][0] == "╓" and rows[5][0] == "╙", rows[2:6]


def highlighted(s, name):
    """True when the list line showing `name` is in the highlight colour."""
    rows = s.rows()
    line = next((i for i, r in enumerate(rows) if name in r), None)
    if line is None:
        return False
    return style_of(s.styled_rows()[line][rows[line].index(name)][1]) == pc_style(15, 5)


def wait_highlight(s, name):
    s.wait_until(lambda s: highlighted(s, name), what="%s highlighted in the list" % name)


def quit_zent(s):
    s.send_keys("q")
    s.wait_for("Are you sure you want to Quit?")
    s.send_keys("y")
    code = s.wait_exit()
    assert code == 0, "zent ended with %d" % code


def test_first_start_shows_status_and_clock_then_quits_with_the_closing_note():
    cwd = workdir()
    with zent(cwd) as s:
        s.wait_for("Creating New -> ")
        s.wait_for("Set Mask")
        row = s.wait_row(1, lambda r: ":" in r[67:79], what="the clock on row 1")
        assert row[27:30] == "*.*", row
        assert row[50] == "0", row
        first = row[67:79]
        assert "am" in first or "pm" in first, first
        # The clock goes on by itself: the second changes with no key pressed.
        s.wait_row(1, lambda r: r[67:79].strip() and r[67:79] != first, timeout=5, what="the clock to advance")
        with open(s.config_file, "rb") as f:
            record = f.read()
        assert not os.path.exists(os.path.join(cwd, "ZENT.CFG")), os.listdir(cwd)
        assert len(record) == 374, len(record)
        assert record[41:54] == b"\x0cNot Defined!" and record[246:251] == b"\x04NONE", record[:60]
        assert record[0] == 0 and record[294:] == bytes(80), record
        quit_zent(s)
        s.wait_for(SHELL_MARKER)
        rows = s.rows()
        assert_closing_note(rows)
        assert rows[23].startswith(SHELL_MARKER), rows[23]
    shutil.rmtree(cwd, ignore_errors=True)


def test_bad_directory_argument_shows_light_red_message_and_exits_0():
    cwd = workdir()
    with zent(cwd, "NOSUCHDIR") as s:
        s.wait_for("Invalid Directory or Command!")
        styled = s.styled_rows()
        line = next(i for i, r in enumerate(s.rows()) if "Invalid Directory" in r)
        col = s.rows()[line].index("Invalid")
        assert style_of(styled[line][col][1]).get("fg") == ANSI_OF_PC[12], styled[line][col]
        code = s.wait_exit(timeout=10)
        assert code == 0, "zent ended with %d" % code
        s.wait_for(SHELL_MARKER)
        assert_closing_note(s.rows())
        s.wait_bells(1)
        assert not os.path.exists(os.path.join(cwd, "ZENT.CFG")), os.listdir(cwd)
    shutil.rmtree(cwd, ignore_errors=True)


def test_short_configuration_reports_error_100_and_exits_0_after_a_key():
    cwd = workdir()
    with open(os.path.join(cwd, "ZENT.CFG"), "wb") as f:
        f.write(b"\x00" * 100)
    with zent(cwd) as s:
        s.wait_for("Error: 100")
        screen = s.capture()
        assert "An ERROR has occured!" in screen and "Press any key to Exit..." in screen, screen
        s.send_keys("x")
        code = s.wait_exit()
        assert code == 0, "zent ended with %d" % code
        s.wait_for(SHELL_MARKER)
        assert_closing_note(s.rows())
    shutil.rmtree(cwd, ignore_errors=True)


def test_quit_dialog_frame_shadow_and_colours():
    cwd = workdir()
    with zent(cwd) as s:
        s.wait_for("Set Mask")
        s.send_keys("q")
        s.wait_for("Are you sure you want to Quit?")
        rows = s.rows()
        top = next(i for i, r in enumerate(rows) if "Quit Confirmation" in r)
        left = rows[top].index("╓")
        right = rows[top].index("╖")
        bottom = next(i for i in range(top + 1, 25) if rows[i][left] == "╙")
        assert rows[bottom][right] == "╜", rows[bottom]
        styled = s.styled_rows()
        # Style 228 shades the frame: light edge (light blue) at the top and left,
        # dark edge (black) at the bottom and right, on the frame's blue; the
        # title in the frame colour, light cyan; the text white on blue.
        assert style_of(styled[top][left][1]) == pc_style(9, 1), styled[top][left]
        assert style_of(styled[bottom][left + 3][1]) == pc_style(0, 1), styled[bottom][left + 3]
        title_col = rows[top].index("Quit Confirmation")
        assert style_of(styled[top][title_col][1]) == pc_style(11, 1), styled[top][title_col]
        text_col = rows[top + 1].index("Are")
        assert style_of(styled[top + 1][text_col][1]) == pc_style(15, 1), styled[top + 1][text_col]
        # The shadow: two columns right of the box, one row lower, dark grey on black,
        # with the characters underneath still showing.
        shadow = styled[top + 1][right + 1]
        assert shadow[0] == "▒" and style_of(shadow[1]) == pc_style(8, 0), shadow
        below = styled[bottom + 1][left + 2]
        assert style_of(below[1]) == pc_style(8, 0), below
        # The menu bar's Quit item is highlighted white on magenta behind the box.
        assert style_of(styled[1][72][1]) == pc_style(15, 5), styled[1][72]
        s.send_keys("n")
    shutil.rmtree(cwd, ignore_errors=True)


def test_combine_three_files_in_an_order_of_the_users_own():
    cwd = workdir()
    files = {"A.TXT": b"a1\r\na2\r\n", "B.TXT": b"b1\nb2", "C.TXT": b"c1\r\n", "D.TXT": b"d1\r\n"}
    for name, data in files.items():
        with open(os.path.join(cwd, name), "wb") as f:
            f.write(data)
    with zent(cwd) as s:
        s.wait_for("Set Mask")
        s.send_keys("o")
        s.wait_for("Enter the name of the file to be created..")
        s.send_text("out.txt")
        s.send_keys("Enter")
        s.wait_for("Supply a name")
        s.send_keys("p")
        s.wait_for("Combine Options")
        s.send_keys("Space", "Enter", "Space", "Enter", "Enter")
        s.wait_for("Set certain options")
        s.send_keys("s")
        s.wait_for("Tag Files")
        # The list is A.TXT, B.TXT, C.TXT, D.TXT: tag C, then A, then B.
        # A key typed while the letter search still runs stops it and is
        # thrown away, so each key waits for the highlight the last one moved.
        wait_highlight(s, "A.TXT")
        s.send_keys("c")
        wait_highlight(s, "C.TXT")
        s.send_keys("Space")
        wait_highlight(s, "D.TXT")
        s.send_keys("Home")
        wait_highlight(s, "A.TXT")
        s.send_keys("Space")
        wait_highlight(s, "B.TXT")
        s.send_keys("Space", "Enter")
        s.wait_for("CONFIRM! Combine (3) Files Now? (Y/N)")
        s.send_keys("y")
        s.wait_for("Combining C.TXT => OUT.TXT")
        s.wait_for("Tagged: 0", timeout=15)
        s.wait_gone("Combining ")
        quit_zent(s)
    with open(os.path.join(cwd, "OUT.TXT"), "rb") as f:
        out = f.read()
    blank = b" " * 39 + b"\r\n"
    ff = b"\x0c\r\n"
    assert out == b"c1\r\n" + blank + ff + b"a1\r\na2\r\n" + blank + ff + b"b1\r\nb2\r\n" + blank + ff, out
    shutil.rmtree(cwd, ignore_errors=True)


def test_esc_during_a_combine_stops_it_after_the_current_file():
    cwd = workdir()
    files = ["F%02d.TXT" % i for i in range(1, 21)]
    for name in files:
        with open(os.path.join(cwd, name), "wb") as f:
            f.write(name.encode() + b"\r\n")
    with zent(cwd) as s:
        s.wait_for("Set Mask")
        s.send_keys("o")
        s.wait_for("Enter the name of the file to be created..")
        s.send_text("out.txt")
        s.send_keys("Enter")
        s.wait_for("Supply a name")
        s.send_keys("s")
        s.wait_for("Tag Files")
        s.send_keys(*(["Space"] * len(files)), "Enter")
        s.wait_for("CONFIRM! Combine (20) Files Now? (Y/N)")
        s.send_keys("y")
        s.wait_for("Combining F01.TXT => OUT.TXT")
        # Each file waits half a second: the Esc meets one of those pauses.
        s.send_keys("Escape")
        s.wait_for("Stop after this file? (Y/N)")
        s.send_keys("y")
        s.wait_for("Tagged: 0")
        s.wait_gone("Combining ")
        quit_zent(s)
    with open(os.path.join(cwd, "OUT.TXT"), "rb") as f:
        out = f.read()
    # Whole files only, from the first, and not all of them.
    whole = [b"".join(name.encode() + b"\r\n" for name in files[:n]) for n in range(1, len(files))]
    assert out in whole, out
    shutil.rmtree(cwd, ignore_errors=True)


def test_dos_shell_reminds_how_to_return_and_gives_the_screen_back():
    cwd = workdir()
    with zent(cwd) as s:
        s.wait_for("Set Mask")
        s.send_keys("t")
        s.wait_for("Dos Shell")
        s.send_keys("o")
        s.wait_for('[ZENT] Type "EXIT" to Return!')
        assert "« ZENT - Dos Shell »" in s.row(1), s.row(1)
        s.send_text("echo child in $PWD")
        s.send_keys("Enter")
        s.wait_for("child in " + os.path.realpath(cwd))
        s.send_text("exit")
        s.send_keys("Enter")
        s.wait_for("Mask: *.*")
        # The bar opens on Select Files, the item the Tools menu left.
        s.wait_style(2, 31, pc_style(15, 5))
        quit_zent(s)
    assert not os.path.exists(os.path.join(cwd, "$ZENTSWP.$$$")), os.listdir(cwd)
    shutil.rmtree(cwd, ignore_errors=True)


run_tests(globals())
