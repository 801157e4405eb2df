#!/usr/bin/env python3
"""Runs scripts/run on stand-in programs (DEVOZAZ_RUN_BIN): both client runs get the extra
arguments, and a frame-times file given once becomes one file per run, so the second run does not
write over the first's; the tour plays each continuation after its first on the same data folder
and sandbox, every other script on its own, and fails on a failed script or an unanswered request."""
import os
import stat
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "run")

# The tools' stand-in publishes one packaged bundle, as the version builder's base does.
TOOLS = """#!/bin/bash
mkdir -p "$4/1900000/Android/Package"
touch "$4/1900000/Android/Package/stand_in.bundle"
"""

# The sandbox's stand-in says where it listens and waits to be stopped.
SANDBOX = """#!/bin/bash
while [ $# -gt 0 ]; do
  if [ "$1" = "--ready-file" ]; then ready=$2; fi
  shift
done
printf '{"directory":"127.0.0.1:1","sdk":"127.0.0.1:2"}' >"$ready"
printf '%s\\n' "$ready" >>"$STAND_IN_LOG.sandboxes"
if [ -n "${STAND_IN_UNANSWERED:-}" ]; then echo "[sandbox game] no answer for $STAND_IN_UNANSWERED" >&2; fi
exec sleep 120
"""

# The client's stand-in logs its arguments and writes its script's name as its frame times.
CLIENT = """#!/bin/bash
printf '%s\\n' "$*" >>"$STAND_IN_LOG"
script=""
times=""
while [ $# -gt 0 ]; do
  case "$1" in
    --script) script=$(basename "$2"); shift ;;
    --frame-times) times=$2; shift ;;
    --frame-times=*) times=${1#--frame-times=} ;;
  esac
  shift
done
if [ -n "$times" ]; then printf '%s\\n' "$script" >"$times"; fi
case "$script" in *fail*) exit 3 ;; esac
exit 0
"""


class StandIns(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.dir = self.temp.name
        self.bin = os.path.join(self.dir, "bin")
        for path, text in (("apps/devozaz-tools", TOOLS), ("tools/sandbox/devozaz-sandbox", SANDBOX),
                           ("apps/devozaz-client", CLIENT)):
            full = os.path.join(self.bin, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
            os.chmod(full, os.stat(full).st_mode | stat.S_IXUSR)
        self.log = os.path.join(self.dir, "client.log")

    def tearDown(self):
        self.temp.cleanup()

    def run_script(self, *args, **extra):
        env = dict(os.environ, DEVOZAZ_RUN_BIN=self.bin, STAND_IN_LOG=self.log, **extra)
        return subprocess.run(["bash", SCRIPT, *args], env=env, capture_output=True, text=True, timeout=120)

    def client_runs(self):
        with open(self.log) as f:
            return f.read().splitlines()


class RunScriptTest(StandIns):
    def test_each_run_keeps_its_own_frame_times(self):
        times = os.path.join(self.dir, "times.txt")
        for name, args in (("a separate value", ["--frame-times", times]), ("a joined value", ["--frame-times=" + times])):
            with self.subTest(name):
                for stale in (times, times + ".again", self.log):
                    if os.path.exists(stale):
                        os.remove(stale)
                done = self.run_script("--unpaced", *args)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                with open(times) as f:
                    self.assertEqual(f.read(), "road-first.txt\n")
                with open(times + ".again") as f:
                    self.assertEqual(f.read(), "road-again.txt\n")
                runs = self.client_runs()
                self.assertEqual(len(runs), 2)
                for run in runs:
                    self.assertIn("--unpaced", run.split(), "other arguments go to both runs")

    def test_a_frame_times_option_without_a_file_is_refused(self):
        done = self.run_script("--frame-times")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("--frame-times needs a file", done.stderr)
        self.assertFalse(os.path.exists(self.log), "no client runs on a wrong command line")


class TourTest(StandIns):
    """scripts/run --tour over a folder of scripts of its own (DEVOZAZ_TOUR_SCRIPTS)."""

    def tour(self, names, *args, **extra):
        scripts = os.path.join(self.dir, "scripts")
        os.makedirs(scripts, exist_ok=True)
        for name in names:
            with open(os.path.join(scripts, name + ".txt"), "w") as f:
                f.write("wait-state Main\n")
        return self.run_script("--tour", *args, DEVOZAZ_TOUR_SCRIPTS=scripts, **extra)

    def runs(self):
        """(data folder, script name) of every client run, and the sandboxes started."""
        played = []
        with open(self.log + ".sandboxes") as f:
            sandboxes = len(f.read().splitlines())
        for line in self.client_runs():
            words = line.split()
            data = words[words.index("--data-dir") + 1]
            played.append((data, os.path.basename(words[words.index("--script") + 1])[:-4]))
        return played, sandboxes

    def test_continuations_play_after_their_first_on_its_data_folder(self):
        names = ["road-first", "road-again", "road-shop-after-road-first", "road-solo", "road-more-after-road-solo"]
        done = self.tour(names, "--jobs", "3")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        played, sandboxes = self.runs()
        folders = {}
        for data, name in played:
            folders.setdefault(data, []).append(name)
        # A chain for each script that nothing continues, its first played first, each on a
        # data folder and a sandbox of its own.
        self.assertEqual(sorted(folders.values()), [["road-first", "road-again"], ["road-first", "road-shop-after-road-first"],
                                                    ["road-solo", "road-more-after-road-solo"]])
        self.assertEqual(sandboxes, 3)
        for name in names:
            self.assertRegex(done.stdout, r"(?m)^%s +exit 0 " % name, "one line for each script")
        self.assertIn("every chain passed", done.stdout)

    def test_a_failed_script_or_an_unanswered_request_fails_the_tour(self):
        cases = (
            ("a script fails", ["road-fail-first", "road-fail-again", "road-solo"], {}, "road-fail-again +not played"),
            ("a request has no answer", ["road-solo"], {"STAND_IN_UNANSWERED": "13210"}, "no answer for 13210"),
        )
        for name, names, extra, says in cases:
            with self.subTest(name):
                scripts = os.path.join(self.dir, "scripts")
                for old in os.listdir(scripts) if os.path.isdir(scripts) else []:
                    os.remove(os.path.join(scripts, old))
                done = self.tour(names, **extra)
                self.assertNotEqual(done.returncode, 0, done.stdout)
                self.assertRegex(done.stdout, says)
                self.assertIn("chains failed", done.stdout)

    def test_a_wrong_tour_option_is_refused(self):
        done = self.tour(["road-solo"], "--jobs", "none")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("--jobs needs a number", done.stderr)


if __name__ == "__main__":
    unittest.main()
