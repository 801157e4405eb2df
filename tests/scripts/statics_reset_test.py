#!/usr/bin/env python3
"""Every mutable static data member of src/ is named by a folder's reset (src/**/*Statics.cpp).

A static a feature adds and its folder's reset forgets would carry one test's values into the
next; the road test sees it only once the road changes it. Handles to world objects (a single
eng::Ref) are left out: they read null once the world is reset. A static that its class resets
through a call of its own is named by that call (THROUGH).
"""
import glob
import os
import re
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Statics cleared by a call of their class that a folder's reset makes.
THROUGH = {
    "QvSDKData::instance": "QvSDKData::Reset()",
    "QvSDKData::loginUrl": "QvSDKData::Reset()",
    "QvMutiLanguage::language": "QvMutiLanguage::Reset()",
    "QvMutiLanguage::isLoad": "QvMutiLanguage::Reset()",
    "BattleRandom::fromList": "BattleRandom::UseEngine()",
    "BattleRandom::list": "BattleRandom::UseEngine()",
    "BattleRandom::used": "BattleRandom::UseEngine()",
    "BattleTrace::current": "BattleTrace::Attach(nullptr)",
    "XmlManager::loadScreen": "XmlManager::SetLoadScreen(nullptr)",
    "XmlManager::downloadFactory": "XmlManager::SetDownloadFactory({})",
    "MagicBoxManager::cached": "MagicBoxManager::Reset()",
}
# Cleared by their owner as it goes with its world.
OWNED = {"SDKManagerAdapter::current"}

CLASS = re.compile(r"^(?:class|struct)\s+(\w+)\b[^;]*$")
STATIC = re.compile(r"^\s*(?:static inline|inline static)\s+(.*)$")


def statics(root):
    """(header, Class::member) of every non-constant static inline data member."""
    for header in sorted(glob.glob(os.path.join(root, "src", "**", "*.h"), recursive=True)):
        owner = None
        with open(header, encoding="utf-8") as f:
            for line in f:
                m = CLASS.match(line)
                if m:
                    owner = m.group(1)
                    continue
                m = STATIC.match(line.split("//")[0])
                if not m or owner is None:
                    continue
                decl = m.group(1).strip()
                if re.match(r"(constexpr|const)\b", decl) or not decl.endswith(";"):
                    continue
                if re.match(r"[\w:<>,\s*&]+\s+\w+\s*\(", decl) and "std::function" not in decl:
                    continue  # a function
                if re.match(r"eng::Ref<", decl) or "<T>" in decl:
                    continue  # a handle
                body = re.sub(r"<[^<>]*(<[^<>]*>[^<>]*)*>", "<>", decl)
                body = re.sub(r"\([^()]*\)", "", body)
                for part in body.rstrip(";").split(","):
                    name = re.match(r"\s*(?:[\w:<>*&]+\s+)*?(\w+)\s*(?:=|\{|\[|$)", part.split("=")[0] + "=")
                    if name:
                        yield os.path.relpath(header, root), f"{owner}::{name.group(1)}"


def resets(root):
    text = ""
    for f in glob.glob(os.path.join(root, "src", "**", "*Statics.cpp"), recursive=True):
        with open(f, encoding="utf-8") as r:
            text += "".join(line.split("//")[0] + "\n" for line in r)  # code, not comments
    return text


class StaticsResetTest(unittest.TestCase):
    def test_every_static_is_named_by_a_folders_reset(self):
        text = resets(ROOT)
        found = list(statics(ROOT))
        self.assertGreater(len(found), 200, "the scan found too few statics to be reading the tree")
        missing = []
        for header, name in found:
            if name in OWNED:
                continue
            named = THROUGH.get(name, name)
            if not re.search(re.escape(named) + (r"\b" if named[-1].isalnum() else ""), text):
                missing.append(f"{header}: {name}")
        self.assertEqual(missing, [], "statics no folder's reset names (add them to the folder's *Statics.cpp)")


if __name__ == "__main__":
    sys.exit(unittest.main())
