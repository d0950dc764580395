"""make install puts a stripped release build of both programs, their man
pages, the README, licence and news under DESTDIR + PREFIX, with the list of
what it installed beside them; make uninstall takes exactly that away again,
also after make clean and after installs one over another. The release is
built in a folder of the build tree."""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

PREFIX = "/opt/zent test"
EXPECTED = ["bin/zent", "bin/zentcfg", "share/doc/zent/LICENSE", "share/doc/zent/NEWS",
            "share/doc/zent/README.md", "share/doc/zent/installed_files.txt",
            "share/man/man1/zent.1", "share/man/man1/zentcfg.1"]


def section_names(path):
    """The section names of a 64-bit little-endian ELF file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"\x7fELF" and data[4] == 2, path
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [data[shoff + i * shentsize: shoff + (i + 1) * shentsize] for i in range(shnum)]
    strings_offset, = struct.unpack_from("<Q", headers[shstrndx], 0x18)
    names = []
    for header in headers:
        name_offset, = struct.unpack_from("<I", header, 0)
        start = strings_offset + name_offset
        names.append(data[start:data.index(b"\0", start)].decode())
    return names


def files_under(root):
    found = []
    for top, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(top, n), root) for n in names]
    return sorted(found)


def make(source, release, *goals, **variables):
    env = {k: v for k, v in os.environ.items() if not k.startswith("MAKE") and k != "DESTDIR"}
    command = ["make", "-C", source, "RELEASE=" + release, "JOBS=4"] + list(goals)
    command += ["%s=%s" % item for item in variables.items()]
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=1500)
    assert result.returncode == 0, (goals, result.stdout[-3000:], result.stderr[-3000:])
    return result.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    release = os.path.join(os.path.abspath(args.build), "install-release")
    stage = tempfile.mkdtemp(prefix="zent install test ")
    root = stage + PREFIX

    versions = declared_versions(args.source)
    make(args.source, release, "install", PREFIX=PREFIX, DESTDIR=stage)
    assert files_under(stage) == sorted(os.path.join(PREFIX.lstrip("/"), f) for f in EXPECTED), files_under(stage)
    for program in ("zent", "zentcfg"):
        binary = os.path.join(root, "bin", program)
        sections = section_names(binary)
        assert ".symtab" not in sections and not any(s.startswith(".debug") for s in sections), (program, sections)
        out = subprocess.run([binary, "--version"], capture_output=True, text=True, timeout=10).stdout
        assert out == "%s %s\n" % (program, versions[program]), out
        print("installed %s: %d bytes" % (program, os.path.getsize(binary)))
    with open(os.path.join(args.source, "README.md"), "rb") as a, \
            open(os.path.join(root, "share/doc/zent/README.md"), "rb") as b:
        assert a.read() == b.read()

    # An earlier install left a file this one does not make; the same prefix
    # is installed again, then make clean takes the release build away.
    listed = os.path.join(root, "share/doc/zent/installed_files.txt")
    with open(os.path.join(root, "share/doc/zent/OLD-NOTES"), "w") as f:
        f.write("from an earlier version\n")
    with open(listed, "a") as f:
        f.write(PREFIX + "/share/doc/zent/OLD-NOTES\n")
    make(args.source, release, "install", PREFIX=PREFIX, DESTDIR=stage)
    subprocess.run(["rm", "-rf", release], check=True)

    out = make(args.source, release, "uninstall", PREFIX=PREFIX, DESTDIR=stage)
    assert out.count("removed ") == len(EXPECTED) + 1, out
    assert files_under(stage) == [], files_under(stage)
    assert not os.path.exists(os.path.join(root, "share/doc/zent")), "the documentation folder stays behind"
    # A second uninstall finds nothing left to remove.
    assert "nothing installed" in make(args.source, release, "uninstall", PREFIX=PREFIX, DESTDIR=stage)
    subprocess.run(["rm", "-rf", stage], check=True)
    print("ok")


def declared_versions(source):
    """The versions CMakeLists.txt sets: the project's is zent's."""
    with open(os.path.join(source, "CMakeLists.txt")) as f:
        text = f.read()
    return {"zent": re.search(r"project\(zent VERSION ([0-9.]+)", text).group(1),
            "zentcfg": re.search(r"set\(ZENTCFG_VERSION ([0-9.]+)\)", text).group(1)}

main()
