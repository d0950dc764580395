"""The man pages render with man(1) without a single warning, and hold what
a reader looks for: the sections, every option of --help and every platform
setting."""

import argparse
import os
import shutil
import subprocess
import sys

SKIP_EXIT_CODE = 77
SECTIONS = ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
            "THE DOS VIEW OF LINUX FILES", "EXIT STATUS")
SETTINGS = ("ZENT_DRIVES", "ZENT_LPT1", "NO_COLOR", "TERM", "ESCDELAY", "SHELL")
OPTIONS = ("-h, --help", "-V, --version", "--")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    if shutil.which("man") is None:
        print("SKIP: man is not installed")
        sys.exit(SKIP_EXIT_CODE)
    failures = []
    for program in ("zent", "zentcfg"):
        # The pages as built: their version filled in from CMakeLists.txt.
        page = os.path.join(args.build, "man", program + ".1")
        env = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", LC_ALL="C.UTF-8")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], capture_output=True,
                                text=True, env=env, timeout=60)
        text = result.stdout
        if result.returncode != 0 or result.stderr:
            failures.append("%s: man exit %d, warnings:\n%s" % (program, result.returncode, result.stderr))
        lines = text.split("\n")
        for section in SECTIONS:
            if section not in lines:
                failures.append("%s: no section %s" % (program, section))
        for setting in SETTINGS:
            if not any(line.strip().startswith(setting) for line in lines):
                failures.append("%s: %s not described under ENVIRONMENT" % (program, setting))
        for option in OPTIONS:
            if not any(line.strip() == option or line.strip().startswith(option + " ") for line in lines):
                failures.append("%s: option %s not described" % (program, option))
        wide = [line for line in lines if len(line) > 80]
        if wide:
            failures.append("%s: lines wider than 80 columns:\n%s" % (program, "\n".join(wide)))
        # The page and --help name the same options.
        usage = subprocess.run([os.path.join(args.build, program), "--help"], capture_output=True, text=True,
                               timeout=10).stdout
        for option in OPTIONS:
            if option not in usage:
                failures.append("%s: --help lacks %s" % (program, option))
        # The page carries the version the program prints.
        version = subprocess.run([os.path.join(args.build, program), "--version"], capture_output=True, text=True,
                                 timeout=10).stdout.strip()
        with open(page, encoding="utf-8") as f:
            title = next(line for line in f if line.startswith(".TH "))
        if '"%s"' % version not in title or "@" in title:
            failures.append("%s: the page's title %r does not carry %r" % (program, title.strip(), version))
    for failure in failures:
        print("FAIL", failure)
    print("%d failures" % len(failures))
    sys.exit(1 if failures else 0)


main()
