#!/usr/bin/env python3
"""The layer check on small made-up trees: it passes what the layers allow and names each
include that goes the wrong way."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="check_layers_")
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    def problems(self, files):
        root = self.tree(files)
        return [p for folder in check_layers.ALLOWED for p in check_layers.problems_in(root, folder)]

    def test_includes_down_the_layers_pass(self):
        self.assertEqual(self.problems({
            "engine/scene/scene.cpp": '#include "engine/scene/scene.h"\n',
            "ui/ui.cpp": '#include "core/CORE.h"\n#include "economy/shop.h"\n#include "engine/ui/ui.h"\n',
            "art/scene.cpp": '#include "ui/ui.h"\n#include "art/palette.h"\n',
            "app/main.cpp": '#include "art/scene.h"\n',
            "engine/platform/native/store.cpp": "#include <sqlite3.h>\n",
            "engine/render/gl/renderer.cpp": "#include <GLES3/gl3.h>\n",
        }), [])

    def test_each_wrong_include_is_named(self):
        cases = [
            ("engine/core/log.cpp", '#include "core/CORE.h"\n', "engine/ must not include core/"),
            ("player/p.cpp", '#include "art/skins.h"\n', "player/ must not include art/"),
            ("art/a.cpp", '#include "app/game_app.h"\n', "art/ must not include app/"),
            ("ui/u.cpp", "#include <GLFW/glfw3.h>\n", "platform header outside engine/platform/"),
            ("engine/render/gl/r.cpp", "#include <AL/al.h>\n", "platform header outside engine/platform/"),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel):
                found = self.problems({rel: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])
                self.assertTrue(found[0].startswith(rel + ":1:"), found[0])


if __name__ == "__main__":
    unittest.main()
