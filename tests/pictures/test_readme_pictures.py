"""readme_pictures still reaches the screens the README shows: each picture
is well-formed SVG whose rows read as that screen, in its colours."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
CELL_WIDTH, CELL_HEIGHT = 9, 18


def screen_of(path):
    """The picture's rows as text, and the colour of each glyph by (row, column)."""
    rows = [[" "] * 80 for _ in range(25)]
    colours = {}
    for text in ElementTree.parse(path).getroot().iter(SVG + "text"):
        row = int(text.get("y")) // CELL_HEIGHT
        column = int(text.get("x")) // CELL_WIDTH
        assert int(text.get("textLength")) == CELL_WIDTH * len(text.text), (path, text.text)
        for i, glyph in enumerate(text.text):
            rows[row][column + i] = glyph
            colours[(row + 1, column + i + 1)] = text.get("fill")
    return ["".join(r) for r in rows], colours


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    out = tempfile.mkdtemp(prefix="zent pictures test ")
    result = subprocess.run([os.path.join(args.build, "readme_pictures"), out], capture_output=True, text=True,
                            timeout=60)
    assert result.returncode == 0, result.stderr
    assert sorted(os.listdir(out)) == ["file_manager.svg", "main_screen.svg", "real_names.svg", "tag_list.svg"], \
        os.listdir(out)

    rows, colours = screen_of(os.path.join(out, "main_screen.svg"))
    assert rows[0].startswith(" ZENT 3.0") and re.search(r"\d\d:\d\d:\d\d am", rows[0]), rows[0]
    assert "Select Files" in rows[1], rows[1]
    assert colours[(1, 2)] == "#ffff55", "the title is yellow"

    rows, colours = screen_of(os.path.join(out, "tag_list.svg"))
    assert "Tag Files" in rows[3], rows[3]
    tagged = [r.split("║")[1].split()[1:3] for r in rows if "║►" in r]
    assert tagged == [["1", "CHAPTE~1.TXT"], ["2", "CHAPTE~2.TXT"], ["3", "CHAPTE~3.TXT"]], tagged
    assert any("MEETIN~1.TXT" in r for r in rows)

    rows, _ = screen_of(os.path.join(out, "real_names.svg"))
    lines = [r.split("║")[1] for r in rows if r.count("║") == 2]
    tagged = sorted((line.split()[1], line.split()[2]) for line in lines if line.startswith("►"))
    assert tagged == [("1", "2024-01-31"), ("2", "2024-01-03"), ("3", "2024-02-28")], tagged
    assert len(lines) == 10 and all("standup.md" in line for line in lines[:8]), lines
    assert "─ 2024-0~6.MD ─" in rows[14], rows[14]

    rows, _ = screen_of(os.path.join(out, "file_manager.svg"))
    assert "ZENT File Manager" in rows[0], rows[0]
    assert "List Directory Files" in "".join(rows), rows
    shutil.rmtree(out)
    print("ok")


try:
    main()
except AssertionError as failure:
    print("FAIL", failure)
    sys.exit(1)
