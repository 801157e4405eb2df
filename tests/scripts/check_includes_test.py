#!/usr/bin/env python3
"""Runs scripts/check-includes on small trees: a good one passes, each bad include fails, and the
include roots it makes for the build hold what the list allows and nothing more."""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

EDGES = """\
src/* -> engine/*  # the game builds on the engine
engine/ui -> engine/core  # widgets are components
src/app/top -> src/app  # the top builds on the base
src/app/top -> src/login  # the client starts at the login
src/login -> src/app  # login windows are the base's
src/data -> src/app  # records tell the windows
src/campaign -> src/data  # quests live in the records
src/main -> src/campaign  # the main screen shows the quests
src/campaign -> src/main  # a quest refreshes the main screen
src/data -> src/campaign/QuestControl.h  # records count quest events
apps/* -> src/app/top  # programs run the client
"""

GOOD = {
    "engine/core/GameObject.h": "#pragma once\n#include <vector>\n",
    "engine/ui/Label.h": '#include "engine/core/GameObject.h"\n',
    "src/app/Base.h": '#include "engine/ui/Label.h"\n',
    "src/login/Login.h": '#include "src/app/Base.h"\n',
    "src/login/Login.cpp": '#include "src/app/Base.h"\n#include "src/login/Login.h"\n',
    "src/data/Record.h": '#include <src/app/Base.h>\n',
    "src/data/Record.cpp": '#include "src/data/Record.h"\n#include "src/campaign/QuestControl.h"\n',
    "src/campaign/QuestControl.h": '#include "src/data/Record.h"\n#include "src/campaign/QuestData.h"\n',
    "src/campaign/QuestData.h": '#pragma once\n#include "src/campaign/QuestKind.h"\n',
    "src/campaign/QuestKind.h": "#pragma once\n",
    "src/campaign/Other.h": "#pragma once\n",
    "src/campaign/Stage.cpp": '#include "src/main/Screen.h"\n',
    "src/main/Screen.h": '#include "src/campaign/QuestControl.h"\n',
    "src/app/top/Client.h": '#include "src/login/Login.h"\n',
    "src/app/top/Client.cpp": '#include "src/app/Base.h"\n#include "src/login/Login.h"\n',
    "apps/client/main.cpp": '#include "src/app/top/Client.h"\n',
    "tests/app/ClientTest.cpp": '#include "src/app/top/Client.h"\n#include "src/sdk/Sdk.h"\n',
    "tests/engine/core/GameObjectTest.cpp": '#include "engine/core/GameObject.h"\n#include "tests/support/Near.h"\n',
    "bench/frame.cpp": '#include "src/app/top/Client.h"\n',
}

# (name, file added to the good tree, its text, what the failure says)
BAD = [
    ("engine includes the game", "engine/core/World.cpp", '#include "src/app/Base.h"\n', "the engine includes no"),
    ("engine includes the game in angle brackets", "engine/util/Text.h", "#include <src/app/NotBuilt.h>\n",
     "the engine includes no"),
    ("engine includes a program", "engine/ui/Grid.cpp", '#include "apps/client/Args.h"\n', "the engine includes no"),
    ("engine includes the sandbox", "engine/core/Log.cpp", '  #  include "tools/sandbox/Sandbox.h"\n', "the engine includes no"),
    ("engine test includes the game", "tests/engine/ui/LabelTest.cpp", '#include "src/app/Base.h"\n', "engine tests link only the engine"),
    ("subsystem includes the top", "src/login/Window.cpp", '#include "src/app/top/Client.h"\n', "only apps/, tests/ and bench/"),
    ("base includes the top", "src/app/Base.cpp", '#include "src/app/top/Client.h"\n', "only apps/, tests/ and bench/"),
    ("a header includes up a layer, though the list names it for .cpp files", "src/data/Reward.h",
     '#include "src/campaign/QuestControl.h"\n', "a header includes only its own layer or lower"),
    ("a header includes up a layer in angle brackets", "src/app/Game.h", "#include <src/update/Version.h>\n",
     "a header includes only its own layer or lower"),
    ("a .cpp includes up a layer a header the list does not name", "src/data/Reward.cpp",
     '#include "src/campaign/Other.h"\n', "a layer up from src/data (base)"),
    ("the base's .cpp includes the login", "src/app/Windows.cpp", '#include "src/login/Login.h"\n',
     "a layer up from src/app (base)"),
    ("unlisted game edge", "src/login/Data.cpp", '#include "src/net/Frame.h"\n', "src/login -> src/net is not in"),
    ("unlisted game edge in angle brackets", "src/login/Data.cpp", "#include <src/net/Frame.h>\n",
     "src/login -> src/net is not in"),
    ("unlisted engine edge", "engine/core/Object.cpp", '#include "engine/ui/Label.h"\n', "engine/core -> engine/ui is not in"),
    ("sandbox edge not listed", "tools/sandbox/Server.cpp", '#include "engine/net/Tcp.h"\n', "tools/sandbox -> engine/net is not in"),
]

# (name, files added to the good tree, lines added to the list, passes, what the failure says)
LISTS = [
    ("a .cpp's upward include of a listed header", {"src/net/Notice.cpp": '#include "src/main/Screen.h"\n'},
     "src/net -> src/main/Screen.h  # a notice lights the main screen\n", True, None),
    ("another header of the listed header's folder", {"src/net/Notice.cpp": '#include "src/main/Other.h"\n'},
     "src/net -> src/main/Screen.h  # a notice lights the main screen\n", False, "a layer up from src/net (base)"),
    ("the listed header from a folder the line does not name", {"src/config/Tables.cpp": '#include "src/main/Screen.h"\n'},
     "src/net -> src/main/Screen.h  # a notice lights the main screen\n", False, "a layer up from src/config (base)"),
    ("a folder-wide line up a layer", {}, "src/data -> src/main  # a level-up opens a window\n", False,
     "include-edges.txt:12: 'src/data -> src/main' lets src/data (base) include all of src/main (features)"),
    ("a folder-wide line up a layer through a pattern", {}, "src/data -> src/*  # records call everybody\n", False,
     "'src/data -> src/*' lets src/data (base) include all of"),
    ("a header names a header a layer up", {"src/login/Enter.h": '#include "src/main/Screen.h"\n'},
     "src/login -> src/main/Screen.h  # entering refreshes the main screen\n", False,
     "src/login/Enter.h:1: includes src/main/Screen.h: a header includes only its own layer or lower"),
    ("a header cycle among features", {"src/campaign/Stage.h": '#include "src/main/Screen.h"\n'}, "", False,
     "the headers of src/campaign, src/main include each other in a cycle"),
    ("a header cycle inside the base", {"src/app/Base.h": '#include "engine/ui/Label.h"\n#include "src/data/Record.h"\n'},
     "src/app -> src/data  # windows show the records\n", True, None),
    ("a header listed on its own does not open the top", {"src/login/Window.cpp": '#include "src/app/top/Client.h"\n'},
     "src/login -> src/app/top/Client.h  # asks the client\n", False, "only apps/, tests/ and bench/"),
    ("a listed edge", {"src/login/Data.cpp": '#include "src/net/Frame.h"\n'},
     "src/login -> src/net  # login sends requests\n", True, None),
    ("a malformed line", {}, "src/login src/net\n", False, "include-edges.txt:12: expected"),
    ("a folder in no layer", {"src/newthing/Thing.cpp": '#include "src/app/Base.h"\n'}, "", False,
     "src/newthing stands in no layer"),
]


def write_tree(root, files, edges=EDGES):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
    with open(os.path.join(root, "scripts", "include-edges.txt"), "w", encoding="utf-8") as f:
        f.write(edges)


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_includes", SCRIPT)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


CHECK = load_check()


def run(root, *args):
    """Runs the check in this process (as the command line would) and returns its outcome."""
    out, err = io.StringIO(), io.StringIO()
    argv = sys.argv
    sys.argv = [SCRIPT, "--root", root, *args]
    try:
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            try:
                code = CHECK.main()
            except SystemExit as e:
                code = e.code if isinstance(e.code, int) else 1
                if not isinstance(e.code, int):
                    err.write(str(e.code))
    finally:
        sys.argv = argv
    return types.SimpleNamespace(returncode=code, stdout=out.getvalue(), stderr=err.getvalue())


class CheckIncludesTest(unittest.TestCase):
    def test_good_tree_passes_and_prints_its_layers(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("no longer used", result.stderr)
            layers = {line.split()[0]: line.split()[1:] for line in result.stdout.splitlines()
                      if line.startswith("  ") and not line.split()[0].isdigit()}
            self.assertEqual(layers["base"][:2], ["src/app", "src/data"])
            self.assertEqual(layers["features"], ["src/campaign", "src/main"])
            self.assertEqual(layers["top"], ["src/app/top"])
            # The header graph's order puts the records below the quests and the quests below the screen.
            order = [line.split()[1:] for line in result.stdout.splitlines() if line.split()[:1] != []
                     and line.split()[0].isdigit()]
            level = {folder: n for n, folders in enumerate(order) for folder in folders}
            self.assertLess(level["src/data"], level["src/campaign"])
            self.assertLess(level["src/campaign"], level["src/main"])
            self.assertTrue(result.stdout.splitlines()[-1].startswith("check-includes: "))
            self.assertIn("all allowed", result.stdout.splitlines()[-1])

    def test_each_bad_include_fails_naming_the_file(self):
        for name, rel, text, word in BAD:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, dict(GOOD, **{rel: text}))
                result = run(root)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertIn(rel + ":", result.stderr)
                self.assertIn(word, result.stderr)

    def test_each_list_and_its_includes(self):
        for name, files, lines, passes, word in LISTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, dict(GOOD, **files), EDGES + lines)
                result = run(root)
                if passes:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertNotIn("no longer used", result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0, name)
                    self.assertIn(word, result.stderr)

    def test_print_edges_writes_an_upward_include_as_its_header(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, dict(GOOD, **{"src/net/Notice.cpp": '#include "src/main/Screen.h"\n'}))
            result = run(root, "--print-edges")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("src/net -> src/main/Screen.h  # first at src/net/Notice.cpp:1", result.stdout)
            self.assertIn("src/data -> src/app  # first at src/data/Record.h:1", result.stdout)


def reached(directory):
    """The tree paths a root lets a compiler open, following its links."""
    found = set()
    for dirpath, _, filenames in os.walk(directory, followlinks=True):
        found.update(os.path.relpath(os.path.join(dirpath, n), directory) for n in filenames)
    return found


class IncludeRootsTest(unittest.TestCase):
    def make(self, root, edges=EDGES):
        write_tree(root, GOOD, edges)
        out = os.path.join(root, "build", "roots")
        return run(root, "--make-roots", out), out

    def test_a_root_holds_what_the_list_gives_and_what_that_includes(self):
        with tempfile.TemporaryDirectory() as root:
            result, out = self.make(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            data = reached(os.path.join(out, "src_data"))
            for rel in ("src/data/Record.h", "src/app/Base.h", "engine/core/GameObject.h",
                        "src/campaign/QuestControl.h", "src/campaign/QuestData.h", "src/campaign/QuestKind.h"):
                self.assertIn(rel, data)
            for rel in ("src/campaign/Other.h", "src/main/Screen.h", "src/login/Login.h", "src/app/top/Client.h"):
                self.assertNotIn(rel, data)
            self.assertNotIn("src/app/top/Client.h", reached(os.path.join(out, "src_app")))
            self.assertIn("src/app/top/Client.h", reached(os.path.join(out, "apps_client")))
            self.assertEqual(reached(os.path.join(out, "engine_core")), {"engine/core/GameObject.h"})

    @unittest.skipUnless(shutil.which("c++"), "no C++ compiler")
    def test_a_header_include_the_list_refuses_stays_out_of_the_root(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, dict(GOOD, **{"src/data/Record.h": '#include "src/campaign/Other.h"\n'}))
            out = os.path.join(root, "build", "roots")
            result = run(root, "--make-roots", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("src/campaign/Other.h", reached(os.path.join(out, "src_data")))
            source = os.path.join(root, "src", "data", "Record.cpp")
            compiler = subprocess.run(["c++", "-fsyntax-only", "-I", os.path.join(out, "src_data"), source],
                                      capture_output=True, text=True)
            self.assertNotEqual(compiler.returncode, 0)
            self.assertIn("src/campaign/Other.h", compiler.stderr)

    def test_a_line_taken_out_of_the_list_takes_its_headers_out_of_the_root(self):
        with tempfile.TemporaryDirectory() as root:
            self.make(root)
            result, out = self.make(root, EDGES.replace("src/data -> src/campaign/QuestControl.h", "# gone"))
            self.assertEqual(result.returncode, 0, result.stderr)
            data = reached(os.path.join(out, "src_data"))
            self.assertNotIn("src/campaign/QuestControl.h", data)
            self.assertNotIn("src/campaign/QuestData.h", data)
            self.assertIn("src/app/Base.h", data)

    def test_a_folder_wide_line_up_a_layer_makes_no_roots(self):
        with tempfile.TemporaryDirectory() as root:
            result, out = self.make(root, EDGES + "src/data -> src/main  # a level-up opens a window\n")
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("'src/data -> src/main' opens a folder a layer up", result.stderr)

    @unittest.skipUnless(shutil.which("c++"), "no C++ compiler")
    def test_the_compiler_finds_only_what_the_root_holds(self):
        cases = [
            # (name, the .cpp of src/data, compiles)
            ("a header of its own folder and the base", '#include "src/data/Record.h"\n#include "src/app/Base.h"\n', True),
            ("a header the list names up a layer", '#include "src/campaign/QuestControl.h"\n', True),
            ("another header of that folder", '#include "src/campaign/Other.h"\n', False),
            ("the same in angle brackets", "#include <src/campaign/Other.h>\n", False),
            ("a folder the list does not give it", '#include "src/login/Login.h"\n', False),
        ]
        with tempfile.TemporaryDirectory() as root:
            result, out = self.make(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            for name, text, compiles in cases:
                with self.subTest(name):
                    source = os.path.join(root, "src", "data", "Probe.cpp")
                    with open(source, "w", encoding="utf-8") as f:
                        f.write(text)
                    compiler = subprocess.run(["c++", "-fsyntax-only", "-I", os.path.join(out, "src_data"), source],
                                              capture_output=True, text=True)
                    self.assertEqual(compiler.returncode == 0, compiles, compiler.stderr)


if __name__ == "__main__":
    unittest.main()
