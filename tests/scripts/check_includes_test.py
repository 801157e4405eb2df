#!/usr/bin/env python3
"""Runs scripts/check-includes on small trees: a good one passes, each bad include fails."""
import os
import subprocess
import sys
import tempfile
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

# (name, file added to the good tree, its text, a word the failure names)
BAD = [
    ("engine includes the game", "engine/core/World.cpp", '#include "src/app/Base.h"\n', "engine"),
    ("engine includes a program", "engine/ui/Grid.cpp", '#include "apps/client/Args.h"\n', "engine"),
    ("engine includes the sandbox", "engine/core/Log.cpp", '  #  include "tools/sandbox/Sandbox.h"\n', "engine"),
    ("engine test includes the game", "tests/engine/ui/LabelTest.cpp", '#include "src/app/Base.h"\n', "engine tests"),
    ("subsystem includes the top", "src/login/Window.cpp", '#include "src/app/top/Client.h"\n', "top"),
    ("base includes the top", "src/app/Base.cpp", '#include "src/app/top/Client.h"\n', "top"),
    ("base includes login", "src/app/Windows.cpp", '#include "src/login/Login.h"\n', "src/app/top"),
    ("base includes update", "src/app/Game.h", '#include "src/update/Version.h"\n', "src/app/top"),
    ("unlisted game edge", "src/login/Data.cpp", '#include "src/net/Frame.h"\n', "src/login -> src/net"),
    ("unlisted engine edge", "engine/core/Object.cpp", '#include "engine/ui/Label.h"\n', "engine/core -> engine/ui"),
    ("sandbox edge not listed", "tools/sandbox/Server.cpp", '#include "engine/net/Tcp.h"\n', "tools/sandbox"),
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


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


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

    def test_a_malformed_list_line_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, GOOD, EDGES + "src/login src/net\n")
            result = run(root)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("include-edges.txt", result.stderr)


if __name__ == "__main__":
    unittest.main()
