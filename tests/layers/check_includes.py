"""The layering the build sets up, checked from the sources themselves.

Every quoted include is a path below src/ ("platform/dos/dos.h"), or a bare
name of the including folder's own header. A file may include:
- headers of its own folder;
- headers of the folders whose libraries its target names directly in
  CMake (DEPS of zent_layer / zent_tests, or target_link_libraries);
- never a path with "..", and never a room's private header (*_state.h)
  from outside that folder, except from its mirror folder in tests/.

Usage: check_includes.py ROOT          checks the tree at ROOT
       check_includes.py --self-test   checks that a tree with each kind of
                                       fault is refused, and a clean one kept
Exit status 0 when the tree keeps the rules, 1 with one line per fault."""

import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LAYER = re.compile(r"zent_layer\(\s*(\w+)([^)]*)\)", re.S)
TESTS = re.compile(r"zent_tests\(\s*(\w+)([^)]*)\)", re.S)
LINK = re.compile(r"target_link_libraries\(\s*([\w${}]+)\s+(?:PRIVATE|PUBLIC|INTERFACE)?([^)]*)\)", re.S)
SETS = re.compile(r"set\(\s*\w+_deps([^)]*)\)", re.S)
STATE_STRUCT = re.compile(r"^struct \w+State\b", re.M)
ROOT_OF = re.compile(r"zent_include_root\(\s*[\w${}]+\s+\w+\s+\S+\s+([\w/]+)\s*\)")
SOURCE_SUFFIXES = (".cpp", ".h")
# Folders of the tree outside src/ whose own headers are reached by a path.
SUPPORT_LIBRARIES = {"zent_test_support": "support"}


def words(text):
    return [w for w in re.split(r"\s+", text.replace("DEPS", " ").replace("EXCLUDE", " | ")) if w]


def deps_of(arguments):
    """The library names before an EXCLUDE list."""
    names = []
    for word in words(arguments):
        if word == "|":
            break
        if re.fullmatch(r"\w+", word):
            names.append(word)
    return names


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def libraries(root):
    """Library name -> its folder below src/, and folder -> (library, deps)."""
    folder_of = dict(SUPPORT_LIBRARIES)
    layers = {}
    for top, _, names in os.walk(os.path.join(root, "src")):
        if "CMakeLists.txt" not in names:
            continue
        folder = os.path.relpath(top, os.path.join(root, "src"))
        for name, arguments in LAYER.findall(read(os.path.join(top, "CMakeLists.txt"))):
            folder_of[name] = folder
            layers[folder] = deps_of(arguments)
    return folder_of, layers


def cmake_links(text):
    """Every library a CMakeLists names for its targets, directly."""
    linked = []
    for pattern in (TESTS, LINK, LAYER):
        for _, arguments in pattern.findall(text):
            linked += deps_of(arguments)
    # Lists of what each of several targets links (fuzz/: set(<name>_deps ...)).
    for arguments in SETS.findall(text):
        linked += deps_of(arguments)
    return linked


def source_files(top):
    for folder, _, names in os.walk(top):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def check(root):
    folder_of, layers = libraries(root)
    faults = []

    def allowed_folders(linked):
        return {folder_of[name] for name in linked if name in folder_of}

    def check_file(path, own_folder, allowed, private_ok_for):
        relative = os.path.relpath(path, root)
        for target in INCLUDE.findall(read(path)):
            if ".." in target.split("/"):
                faults.append('%s: include "%s" reaches past the include roots with ".."' % (relative, target))
                continue
            if "/" not in target:
                if not os.path.exists(os.path.join(os.path.dirname(path), target)):
                    faults.append('%s: include "%s" is no header of its own folder' % (relative, target))
                continue
            folder = os.path.dirname(target)
            header = os.path.join(root, "src", target)
            private = target.endswith("_state.h") and os.path.exists(header) and STATE_STRUCT.search(read(header))
            if private and folder not in private_ok_for:
                faults.append('%s: include "%s" is private to %s' % (relative, target, folder))
                continue
            if folder != own_folder and folder not in allowed:
                faults.append('%s: include "%s" from a library its target does not link' % (relative, target))

    for folder, deps in layers.items():
        allowed = allowed_folders(deps)
        cmake = read(os.path.join(root, "src", folder, "CMakeLists.txt"))
        # A program's main.cpp also sees what the program itself links.
        programs = allowed | allowed_folders(cmake_links(cmake))
        for path in source_files(os.path.join(root, "src", folder)):
            if os.path.dirname(path) != os.path.join(root, "src", folder):
                continue
            sees = programs if os.path.basename(path) == "main.cpp" else allowed
            check_file(path, folder, sees, {folder})

    for area in ("tests", "bench", "fuzz", "tools"):
        for top, _, names in os.walk(os.path.join(root, area)):
            if "CMakeLists.txt" in names:
                cmake = read(os.path.join(top, "CMakeLists.txt"))
                linked = cmake_links(cmake) + ["zent_test_support"] * (area == "tests")
                own = None
                match = ROOT_OF.search(cmake)
                if match:
                    own = match.group(1)
            else:
                continue
            allowed = allowed_folders(linked)
            mirror = os.path.relpath(top, os.path.join(root, area)) if area == "tests" else None
            for path in source_files(top):
                if os.path.dirname(path) != top:
                    continue
                check_file(path, own, allowed, {mirror} if mirror else set())
    return faults


FIXTURE = {
    "src/platform/machine/CMakeLists.txt": "zent_layer(zent_machine)\n",
    "src/platform/machine/machine.h": "#pragma once\n",
    "src/platform/dos/CMakeLists.txt": "zent_layer(zent_dos DEPS zent_machine)\n",
    "src/platform/dos/dos.h": '#pragma once\n#include "platform/machine/machine.h"\n',
    "src/platform/dos/dos_state.h": "#pragma once\nstruct DosState {};\n",
    "src/platform/dos/dos.cpp": '#include "platform/dos/dos.h"\n#include "platform/dos/dos_state.h"\n',
    "src/runtime/CMakeLists.txt": "zent_layer(zent_runtime DEPS zent_dos zent_machine)\n",
    "src/runtime/text.h": '#pragma once\n#include "platform/dos/dos.h"\n',
    "src/toolkit/CMakeLists.txt": "zent_layer(zent_toolkit DEPS zent_runtime zent_machine)\n",
    "src/toolkit/frames.cpp": '#include "runtime/text.h"\n#include "platform/machine/machine.h"\n',
    "tests/platform/dos/CMakeLists.txt": "zent_tests(dos_tests DEPS zent_dos zent_machine)\n",
    "tests/platform/dos/dos_test.cpp": '#include "platform/dos/dos_state.h"\n#include "support/scripted_run.h"\n',
    "bench/CMakeLists.txt": "target_link_libraries(zent_bench PRIVATE zent_toolkit zent_runtime)\n",
    "bench/frames_bench.cpp": '#include "runtime/text.h"\n',
}
# Each fault, the line it adds, and the words its report must hold.
FAULTS = [
    ("src/toolkit/frames.cpp", '#include "../runtime/text.h"\n', '"../runtime/text.h" reaches past'),
    ("src/toolkit/frames.cpp", '#include "platform/dos/dos.h"\n', '"platform/dos/dos.h" from a library'),
    ("src/runtime/text.h", '#include "platform/dos/dos_state.h"\n', '"platform/dos/dos_state.h" is private'),
    ("bench/frames_bench.cpp", '#include "platform/dos/dos_state.h"\n', '"platform/dos/dos_state.h" is private'),
    ("src/toolkit/frames.cpp", '#include "no_such.h"\n', '"no_such.h" is no header'),
]


def self_test():
    failures = []
    for fault in [None] + FAULTS:
        root = tempfile.mkdtemp(prefix="zent include check ")
        try:
            for path, text in FIXTURE.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            if fault:
                with open(os.path.join(root, fault[0]), "a") as f:
                    f.write(fault[1])
            found = check(root)
            if fault is None and found:
                failures.append("the clean fixture was refused: %s" % found)
            if fault and not (len(found) == 1 and fault[2] in found[0]):
                failures.append("%s in %s: reported %s" % (fault[1].strip(), fault[0], found))
        finally:
            shutil.rmtree(root)
    for failure in failures:
        print("FAIL", failure)
    print("self-test: %d of %d cases wrong" % (len(failures), len(FAULTS) + 1))
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    print("%d include faults" % len(faults))
    sys.exit(1 if faults else 0)


main()
