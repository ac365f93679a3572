#!/usr/bin/env python3
"""Checks every #include of the engine, framework, game and app sources against the layer rules.

The module graph comes from the build: CMake writes each module's folder and declared
dependencies to module_graph.json at configure time (verdalune_write_module_graph), so a module
added anywhere is checked without editing this script.

Rules:
  layer       platform < framework < game < app: nothing includes a header of a higher layer.
  dependency  a module includes headers only of itself and of the modules it declares in
              PUBLIC_DEPS or PRIVATE_DEPS.
  library     SDL, OpenGL, OpenAL, Bullet, FreeType, SQLite, curl, ImGui, stb, spdlog, CLI11 and
              nlohmann headers appear only in platform/ and app/ (nlohmann also in the .cpp files
              of a module that links it), and in platform/ only in .cpp files or internal headers,
              so no library type leaks through a public header.
  internal    a header whose opening comment says "Internal to ..." is included only by its own
              module.
  graph       declared dependencies name existing modules and form no cycle; every source file
              belongs to a module.

Exit status 0 when the tree follows every rule, 1 otherwise (each problem printed as
file:line: rule: message).
"""

import argparse
import json
import os
import re
import sys

LAYERS = {"platform": 0, "framework": 1, "game": 2, "app": 3}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
INTERNAL_RE = re.compile(r"^//\s*Internal to\b")

# Library headers by the first part of their include path (or the whole name).
LIBRARY_PATTERNS = [
    ("SDL", re.compile(r"^SDL2?(/|_|\.h$)")),
    ("OpenGL", re.compile(r"^(GL|GLES\d*|EGL|KHR|epoxy)/")),
    ("OpenAL", re.compile(r"^AL/")),
    ("Bullet", re.compile(r"^(bt\w+\.h$|Bullet\w*/|LinearMath/|BulletCollision/|BulletDynamics/)")),
    ("FreeType", re.compile(r"^(ft2build\.h$|freetype2?/)")),
    ("SQLite", re.compile(r"^sqlite3")),
    ("curl", re.compile(r"^curl/")),
    ("ImGui", re.compile(r"^(imgui|backends/imgui)")),
    ("stb", re.compile(r"^stb_")),
    ("spdlog", re.compile(r"^spdlog/")),
    ("CLI11", re.compile(r"^CLI/")),
    ("nlohmann", re.compile(r"^nlohmann/")),
]


def library_of(header):
    for name, pattern in LIBRARY_PATTERNS:
        if pattern.search(header):
            return name
    return None


class Checker:
    def __init__(self, root, graph):
        self.root = root
        self.modules = graph
        self.by_dir = {info["dir"]: name for name, info in graph.items()}
        self.problems = []
        self.used = {name: set() for name in graph}
        self._internal_cache = {}

    def report(self, path, line, rule, message):
        self.problems.append(f"{path}:{line}: {rule}: {message}")

    @staticmethod
    def layer_of(path):
        return path.split("/", 1)[0]

    def is_internal(self, header):
        if header not in self._internal_cache:
            internal = False
            try:
                with open(os.path.join(self.root, header), encoding="utf-8", errors="replace") as f:
                    for _, text in zip(range(3), f):
                        if INTERNAL_RE.match(text):
                            internal = True
                            break
            except OSError:
                pass
            self._internal_cache[header] = internal
        return self._internal_cache[header]

    def check_graph(self):
        for name, info in sorted(self.modules.items()):
            cmake = f"{info['dir']}/CMakeLists.txt"
            for dep in info["deps"]:
                if dep not in self.modules:
                    self.report(cmake, 1, "graph", f"{name} declares the unknown module {dep}")
                elif LAYERS[self.layer_of(self.modules[dep]["dir"])] > LAYERS[self.layer_of(info["dir"])]:
                    self.report(cmake, 1, "layer", f"{name} declares {dep} of a higher layer")
        state = {}

        def visit(name, trail):
            state[name] = "open"
            for dep in self.modules[name]["deps"]:
                if dep not in self.modules:
                    continue
                if state.get(dep) == "open":
                    cycle = trail[trail.index(dep):] + [dep] if dep in trail else [name, dep]
                    self.report(f"{self.modules[name]['dir']}/CMakeLists.txt", 1, "graph",
                                "dependency cycle " + " -> ".join(cycle))
                elif dep not in state:
                    visit(dep, trail + [dep])
            state[name] = "done"

        for name in sorted(self.modules):
            if name not in state:
                visit(name, [name])

    def source_files(self):
        """Every C++ file under the layer folders, as (path, owning module or None)."""
        for layer in LAYERS:
            top = os.path.join(self.root, layer)
            for folder, dirs, files in os.walk(top):
                dirs.sort()
                rel_dir = os.path.relpath(folder, self.root).replace(os.sep, "/")
                for f in sorted(files):
                    if f.endswith(SOURCE_SUFFIXES):
                        yield f"{rel_dir}/{f}", self.by_dir.get(rel_dir)

    def check_file(self, path, module):
        layer = self.layer_of(path)
        if module is None and layer != "app":
            self.report(path, 1, "graph",
                        f"{os.path.dirname(path)} is no module: give the folder a CMakeLists.txt with "
                        "verdalune_module()")
            return
        is_header = path.endswith((".h", ".hpp"))
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, text in enumerate(lines, 1):
            match = INCLUDE_RE.match(text)
            if not match:
                continue
            kind, header = match.groups()
            if kind == '"':
                self.check_quoted(path, number, module, layer, header)
            else:
                self.check_angled(path, number, module, layer, is_header, header)

    def check_quoted(self, path, number, module, layer, header):
        target_layer = self.layer_of(header)
        if target_layer not in LAYERS:
            self.report(path, number, "layer", f"includes {header}, which is outside the layer folders")
            return
        if LAYERS[target_layer] > LAYERS[layer]:
            self.report(path, number, "layer",
                        f"wrong-direction include: {layer}/ must not include {target_layer}/ ({header})")
            return
        target = self.by_dir.get(os.path.dirname(header))
        if target is None:
            self.report(path, number, "dependency", f"includes {header}, which belongs to no module")
            return
        if layer == "app" or target == module:
            return
        self.used[module].add(target)
        if target not in self.modules[module]["deps"]:
            self.report(path, number, "dependency",
                        f"{module} includes {header} of {target} but does not declare it: add {target} "
                        f"to PUBLIC_DEPS or PRIVATE_DEPS in {self.modules[module]['dir']}/CMakeLists.txt")
        elif self.is_internal(header):
            self.report(path, number, "internal",
                        f"{header} is internal to {target} and must not be included by {module}")

    def check_angled(self, path, number, module, layer, is_header, header):
        library = library_of(header)
        if library is None:
            return
        if layer in ("platform", "app"):
            if is_header and layer == "platform" and not self.is_internal(path):
                self.report(path, number, "library",
                            f"public header includes the {library} header <{header}>: move it to the .cpp "
                            "or mark this header with an opening \"// Internal to ...\" comment")
            return
        links_it = any(dep.startswith(library) for dep in self.modules[module]["external_deps"])
        if library == "nlohmann" and not is_header and links_it:
            return
        self.report(path, number, "library",
                    f"{layer}/ must not include the {library} header <{header}>: only platform/ and app/ "
                    "talk to the libraries")

    def run(self):
        self.check_graph()
        for path, module in self.source_files():
            self.check_file(path, module)
        return self.problems

    def unused(self):
        owners = {module for _, module in self.source_files()}
        for name, info in sorted(self.modules.items()):
            if name not in owners:
                continue  # an umbrella module without sources only gathers others
            extra = sorted(set(info["deps"]) - self.used[name])
            if extra:
                yield name, extra


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--graph", required=True, help="module_graph.json written by CMake")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."),
                        help="source tree (default: the repository)")
    parser.add_argument("--unused", action="store_true",
                        help="also list declared dependencies that no include uses")
    args = parser.parse_args()
    with open(args.graph, encoding="utf-8") as f:
        graph = json.load(f)
    checker = Checker(os.path.abspath(args.root), graph)
    problems = checker.run()
    for problem in problems:
        print(problem)
    if args.unused:
        for name, extra in checker.unused():
            print(f"unused: {name} declares {' '.join(extra)} but includes none of their headers")
    if problems:
        print(f"check_layers: {len(problems)} include problem(s); the rules are in docs/architecture.md")
        return 1
    print(f"check_layers: {len(graph)} modules, every include follows the layer rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
