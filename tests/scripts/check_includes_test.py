#!/usr/bin/env python3
"""Runs scripts/check-includes on small trees: a good one passes, each bad include fails."""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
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
apps/* -> src/app/top  # programs run the client
"""

GOOD = {
    "engine/core/GameObject.h": "#pragma once\n#include <vector>\n",
    "engine/ui/Label.h": '#include "engine/core/GameObject.h"\n',
    "src/app/Base.h": '#include "engine/ui/Label.h"\n',
    "src/login/Login.cpp": '#include "src/app/Base.h"\n#include "src/login/Login.h"\n',
    "src/app/top/Client.cpp": '#include "src/app/Base.h"\n#include "src/login/Login.h"\n',
    "apps/client/main.cpp": '#include "src/app/top/Client.h"\n',
    "tests/app/ClientTest.cpp": '#include "src/app/top/Client.h"\n#include "src/sdk/Sdk.h"\n',
    "tests/engine/core/GameObjectTest.cpp": '#include "engine/core/GameObject.h"\n#include "tests/support/Near.h"\n',
    "bench/frame.cpp": '#include "src/app/top/Client.h"\n',
}

# (name, file added to the good tree, its text, what the failure says)
BAD = [
    ("engine includes the game", "engine/core/World.cpp", '#include "src/app/Base.h"\n', "the engine includes no"),
    ("engine includes a program", "engine/ui/Grid.cpp", '#include "apps/client/Args.h"\n', "the engine includes no"),
    ("engine includes the sandbox", "engine/core/Log.cpp", '  #  include "tools/sandbox/Sandbox.h"\n', "the engine includes no"),
    ("engine test includes the game", "tests/engine/ui/LabelTest.cpp", '#include "src/app/Base.h"\n', "engine tests link only the engine"),
    ("subsystem includes the top", "src/login/Window.cpp", '#include "src/app/top/Client.h"\n', "only apps/, tests/ and bench/"),
    ("base includes the top", "src/app/Base.cpp", '#include "src/app/top/Client.h"\n', "only apps/, tests/ and bench/"),
    ("base includes login", "src/app/Windows.cpp", '#include "src/login/Login.h"\n', "the base of src/app includes no"),
    ("base includes update", "src/app/Game.h", '#include "src/update/Version.h"\n', "the base of src/app includes no"),
    ("unlisted game edge", "src/login/Data.cpp", '#include "src/net/Frame.h"\n', "src/login -> src/net is not in"),
    ("unlisted engine edge", "engine/core/Object.cpp", '#include "engine/ui/Label.h"\n', "engine/core -> engine/ui is not in"),
    ("sandbox edge not listed", "tools/sandbox/Server.cpp", '#include "engine/net/Tcp.h"\n', "tools/sandbox -> engine/net is not in"),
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


def run(root):
    """Runs the check in this process (as the command line would) and returns its outcome."""
    out, err = io.StringIO(), io.StringIO()
    argv = sys.argv
    sys.argv = [SCRIPT, "--root", root]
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
    def test_good_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_bad_include_fails_naming_the_file(self):
        for name, rel, text, word in BAD:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, dict(GOOD, **{rel: text}))
                result = run(root)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertIn(rel + ":", result.stderr)
                self.assertIn(word, result.stderr)

    def test_a_listed_edge_lets_the_include_pass(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, dict(GOOD, **{"src/login/Data.cpp": '#include "src/net/Frame.h"\n'}),
                       EDGES + "src/login -> src/net  # login sends requests\n")
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_header_listed_on_its_own_passes_the_base_rule_and_no_other_header_does(self):
        edges = EDGES + "src/app -> src/update/Loader.h  # the loader serves every screen\n"
        cases = [
            # (name, file added, its text, passes, what the failure says)
            ("the listed header", "src/app/Sound.cpp", '#include "src/update/Loader.h"\n', True, None),
            ("another header of its folder", "src/app/Sound.cpp", '#include "src/update/Version.h"\n', False,
             "the base of src/app includes no"),
            ("the listed header beside another", "src/app/Sound.cpp",
             '#include "src/update/Loader.h"\n#include "src/update/Version.h"\n', False,
             "the base of src/app includes no"),
            ("a folder the header is not in", "src/app/Sound.cpp", '#include "src/sdk/Loader.h"\n', False,
             "the base of src/app includes no"),
            ("the header from a folder the line does not name", "src/config/Tables.cpp",
             '#include "src/update/Loader.h"\n', False, "src/config -> src/update is not in"),
        ]
        for name, rel, text, passes, word in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, dict(GOOD, **{rel: text}), edges)
                result = run(root)
                if passes:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertNotIn("no longer used", result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0, name)
                    self.assertIn(rel + ":", result.stderr)
                    self.assertIn(word, result.stderr)

    def test_a_header_listed_on_its_own_does_not_open_the_top(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, dict(GOOD, **{"src/login/Window.cpp": '#include "src/app/top/Client.h"\n'}),
                       EDGES + "src/login -> src/app/top/Client.h  # asks the client\n")
            result = run(root)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("only apps/, tests/ and bench/", result.stderr)

    def test_a_malformed_list_line_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD, EDGES + "src/login src/net\n")
            result = run(root)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("include-edges.txt", result.stderr)


if __name__ == "__main__":
    unittest.main()
