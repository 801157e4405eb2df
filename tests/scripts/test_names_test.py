#!/usr/bin/env python3
"""Every test binary's case names are printable and name their case: a parameterised case has a
name from its generator, not a bare index (ctest would otherwise show it as /0, /1, ...)."""
import os
import re
import subprocess
import sys

BUILD = sys.argv[1]


def main():
    tests = os.path.join(BUILD, "tests")
    bad = []
    for name in sorted(os.listdir(tests)):
        path = os.path.join(tests, name)
        if not name.startswith("test_") or not os.access(path, os.X_OK) or os.path.isdir(path):
            continue
        listing = subprocess.run([path, "--gtest_list_tests"], capture_output=True, check=True).stdout
        suite = ""
        for raw in listing.splitlines():
            if re.search(rb"[^\x20-\x7e]", raw.split(b"#")[0]):
                bad.append(f"{name}: unprintable name {raw!r}")
            line = raw.decode("ascii", "replace")
            if not line.startswith(" "):
                suite = line.split("#")[0].strip()
            elif "GetParam()" in line and re.match(r"\s+\S+/\d+\s", line):
                bad.append(f"{name}: {suite}{line.split('#')[0].strip()} has no case name")
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
