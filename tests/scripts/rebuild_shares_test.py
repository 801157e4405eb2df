#!/usr/bin/env python3
"""scripts/rebuild-shares on a small ninja build: one object compiled against an include root of
links into the tree (as every folder library is), one that reads the tree directly, one program
linked from both; the step times come from a log of known durations."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "rebuild-shares")

# Rule names as CMake gives them: the script tells compiles from links by them.
BUILD = """rule CXX_COMPILER__test
  command = c++ -I$root -MD -MF $out.d -c $in -o $out
  depfile = $out.d
  deps = gcc
rule CXX_EXECUTABLE_LINKER__app
  command = c++ $in -o $out
build a.o: CXX_COMPILER__test ../src/a.cpp
  root = roots/a
build b.o: CXX_COMPILER__test ../src/b.cpp
  root = ..
build app: CXX_EXECUTABLE_LINKER__app a.o b.o
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class RebuildSharesTest(unittest.TestCase):
    def setUp(self):
        if not shutil.which("ninja") or not shutil.which("c++"):
            self.skipTest("needs ninja and c++")
        self.tree = tempfile.mkdtemp()
        write(os.path.join(self.tree, "src/a.h"), "#pragma once\ninline int A() { return 1; }\n")
        write(os.path.join(self.tree, "src/b.h"), "#pragma once\ninline int B() { return 2; }\n")
        write(os.path.join(self.tree, "src/unread.h"), "#pragma once\n")
        write(os.path.join(self.tree, "src/a.cpp"), '#include "src/a.h"\nint main() { return A(); }\n')
        write(os.path.join(self.tree, "src/b.cpp"), '#include "src/b.h"\nint Bee() { return B(); }\n')
        self.build = os.path.join(self.tree, "build")
        os.makedirs(os.path.join(self.build, "roots/a"))
        os.symlink(os.path.join(self.tree, "src"), os.path.join(self.build, "roots/a/src"))
        write(os.path.join(self.build, "build.ninja"), BUILD)
        subprocess.run(["ninja", "-C", self.build], check=True, capture_output=True)
        # Known durations: a.o 6 s, b.o 3 s, app 1 s (10 s in all).
        self.times = os.path.join(self.tree, "times.log")
        lines = ["# ninja log v5"]
        for i, (out, ms) in enumerate((("a.o", 6000), ("b.o", 3000), ("app", 1000))):
            lines.append(f"0\t{ms}\t0\t{out}\t{i:016x}")
        write(self.times, "\n".join(lines) + "\n")

    def tearDown(self):
        shutil.rmtree(self.tree, ignore_errors=True)

    def share(self, name):
        run = subprocess.run([sys.executable, SCRIPT, "--build-dir", self.build, "--times", self.times,
                              os.path.join(self.tree, name)], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        row = next(line for line in run.stdout.splitlines() if line.rstrip().endswith(name)).split()
        return row[0], int(row[2]), int(row[3]), run.stderr

    def test_shares(self):
        cases = [
            # a header read through an include root's link counts for the object that read it
            ("src/a.h", "70.0", 1, 1),
            ("src/b.h", "40.0", 1, 1),
            ("src/a.cpp", "70.0", 1, 1),
            ("src/unread.h", "0.0", 0, 0),
        ]
        for name, share, compiles, links in cases:
            with self.subTest(name=name):
                got_share, got_compiles, got_links, _ = self.share(name)
                self.assertEqual((got_share, got_compiles, got_links), (share, compiles, links))

    def test_a_file_nobody_reads_is_said(self):
        self.assertIn("no step reads", self.share("src/unread.h")[3])


if __name__ == "__main__":
    unittest.main()
