#!/usr/bin/env python3
"""The include checker on a tiny tree: each case adds one file to a clean two-layer fixture and
expects the rule it breaks (or none)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402

GRAPH = {
    "platform_log": {"dir": "platform/log", "deps": [], "external_deps": ["spdlog::spdlog"]},
    "platform_scene": {"dir": "platform/scene", "deps": ["platform_log"], "external_deps": []},
    "framework_core": {"dir": "framework/core", "deps": ["platform_scene"], "external_deps": []},
    "framework_json": {"dir": "framework/json", "deps": [],
                       "external_deps": ["nlohmann_json::nlohmann_json"]},
    "game_world": {"dir": "game/world", "deps": ["framework_core", "platform_scene"], "external_deps": []},
}

CLEAN_TREE = {
    "platform/log/Log.h": "#pragma once\n#include <string>\n",
    "platform/log/Log.cpp": '#include "platform/log/Log.h"\n#include <spdlog/spdlog.h>\n',
    "platform/scene/Scene.h": '#pragma once\n#include "platform/log/Log.h"\n',
    "platform/scene/SceneJson.h": "// Internal to the scene loader: parsed text.\n#pragma once\n"
                                  "#include <nlohmann/json.hpp>\n",
    "platform/scene/Scene.cpp": '#include "platform/scene/SceneJson.h"\n',
    "framework/core/Engine.h": '#pragma once\n#include "platform/scene/Scene.h"\n',
    "framework/json/Json.cpp": "#include <nlohmann/json.hpp>\n",
    "game/world/World.cpp": '#include "framework/core/Engine.h"\n#include "platform/scene/Scene.h"\n',
    "app/main.cpp": '#include "game/world/World.h"\n#include <SDL.h>\n',
}

CASES = [
    # (name, file, text, expected rule or None)
    ("platform includes framework", "platform/scene/Bad.cpp", '#include "framework/core/Engine.h"\n', "layer"),
    ("framework includes game", "framework/core/Bad.h", '#include "game/world/World.h"\n', "layer"),
    ("undeclared module", "framework/core/Bad.cpp", '#include "platform/log/Log.h"\n', "dependency"),
    ("header of no module", "game/world/Bad.cpp", '#include "game/plants/Tree.h"\n', "dependency"),
    ("SDL in framework", "framework/core/Bad.cpp", "#include <SDL.h>\n", "library"),
    ("SDL2 prefix in game", "game/world/Bad.cpp", "#include <SDL2/SDL_events.h>\n", "library"),
    ("OpenGL in game", "game/world/Bad.cpp", "#include <epoxy/gl.h>\n", "library"),
    ("OpenAL in game", "game/world/Bad.cpp", "#include <AL/al.h>\n", "library"),
    ("Bullet in framework", "framework/core/Bad.cpp", "#include <btBulletDynamicsCommon.h>\n", "library"),
    ("FreeType in game", "game/world/Bad.cpp", "#include <ft2build.h>\n", "library"),
    ("SQLite in framework", "framework/core/Bad.cpp", "#include <sqlite3.h>\n", "library"),
    ("curl in game", "game/world/Bad.cpp", "#include <curl/curl.h>\n", "library"),
    ("ImGui in game", "game/world/Bad.cpp", "#include <imgui.h>\n", "library"),
    ("nlohmann in a framework header", "framework/json/Json.h", "#include <nlohmann/json.hpp>\n", "library"),
    ("nlohmann in a module that does not link it", "game/world/Bad.cpp", "#include <nlohmann/json.hpp>\n",
     "library"),
    ("library in a public platform header", "platform/log/Sink.h", "#include <spdlog/spdlog.h>\n", "library"),
    ("internal header from another module", "game/world/Bad.cpp", '#include "platform/scene/SceneJson.h"\n',
     "internal"),
    ("source folder without a module", "game/plants/Tree.cpp", "int x;\n", "graph"),
    ("include outside the layers", "game/world/Bad.cpp", '#include "tests/common/Fixture.h"\n', "layer"),
    ("standard and glm headers anywhere", "game/world/Ok.cpp", "#include <vector>\n#include <glm/glm.hpp>\n",
     None),
    ("own module's internal header", "platform/scene/Other.cpp", '#include "platform/scene/SceneJson.h"\n',
     None),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def problems_of(files, graph=GRAPH):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        return check_layers.Checker(root, graph).run()


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(problems_of(CLEAN_TREE), [])

    def test_each_broken_rule_is_reported_at_its_line(self):
        for name, path, text, rule in CASES:
            with self.subTest(name):
                problems = problems_of({**CLEAN_TREE, path: text})
                if rule is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(f"{path}:"), problems[0])
                    self.assertIn(f": {rule}: ", problems[0])

    def test_graph_errors(self):
        cases = [
            ("declared dependency of a higher layer", {"framework_core": {**GRAPH["framework_core"], "deps": ["platform_scene", "game_world"]}},
             "layer"),
            ("unknown module", {"game_world": {**GRAPH["game_world"], "deps": ["framework_cor"]}}, "graph"),
            ("cycle in one layer", {"platform_log": {**GRAPH["platform_log"], "deps": ["platform_scene"]}},
             "graph"),
        ]
        for name, change, rule in cases:
            with self.subTest(name):
                problems = problems_of(CLEAN_TREE, {**GRAPH, **change})
                self.assertTrue(any(f": {rule}: " in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
