#!/usr/bin/python3
"""Writes the plant, tree, grass, coin and hazard content of the levels as asset files.

Models are low-poly meshes of coloured primitives (ProceduralMesh assets, shared by every copy so
that the renderer draws all copies of one model as instances of one draw). Each plant template
carries its dead look and its revived look; the numbers a level designer tunes (coins, drop
offsets, growth curves, experience) are set here per kind. The output is deterministic, so
re-running the tool changes no committed file.

    /usr/bin/python3 tools/make_plants.py [--assets DIR]
"""

import argparse
import json
import pathlib

DEAD = "#8F867B"
DEAD_LIGHT = "#A59C8F"
DEAD_DARK = "#776E64"
BARK = "#8A5A34"
BARK_DARK = "#6E4426"
LEAF = "#5DBB3F"
LEAF_LIGHT = "#86D957"
LEAF_DARK = "#3F9A32"
LEAF_OLIVE = "#9CC64A"
PINK = "#FF7FA8"
YELLOW = "#FFD23F"
WHITE = "#FFF4E0"
GOLD = "#FFC22E"
GOLD_DARK = "#E89A10"

GROUND_TAG = "Tags/Ground"
GROUND_LAYER_MASK = 256


def part(shape, position, size, color, euler=(0, 0, 0), segments=7):
    return {"shape": shape, "position": list(position), "eulerAngles": list(euler), "size": list(size),
            "color": color, "segments": segments, "flat": True}


def mesh_asset(parts):
    return {"asset": {"type": "ProceduralMesh", "fields": {"parts": parts}}}


def renderer(mesh, shadow=0.0, material="Materials/Lit"):
    fields = {"mesh": mesh, "material": material}
    if shadow > 0:
        fields.update({"blobShadow": True, "blobShadowRadius": shadow})
    return {"type": "MeshRenderer", "fields": fields}


# --- Models -------------------------------------------------------------------------------------

def twigs(height, spread, count, color=DEAD, thickness=0.07):
    """A tuft of dry twigs fanning out from the ground."""
    parts = []
    for i in range(count):
        angle = 360.0 * i / count + 17 * (i % 2)
        tilt = 24 + 12 * (i % 3)
        parts.append(part("Cone", (0, height * 0.45, 0), (thickness, height, thickness),
                          color if i % 2 else DEAD_LIGHT, (tilt, angle, 0), 5))
    parts.append(part("Sphere", (0, 0.05, 0), (spread * 0.5, 0.12, spread * 0.5), DEAD_DARK, segments=6))
    return parts


def bush(radius, height, blossom, count):
    """A round green bush with blossoms, standing on the ground (pivot at its base)."""
    parts = [part("Sphere", (0, height * 0.45, 0), (radius * 2, height, radius * 2), LEAF, segments=8)]
    for i in range(count):
        angle = 360.0 * i / count
        import math
        x = math.cos(math.radians(angle)) * radius * 0.62
        z = math.sin(math.radians(angle)) * radius * 0.62
        parts.append(part("Sphere", (x, height * 0.38, z), (radius * 1.1, height * 0.75, radius * 1.1),
                          LEAF_LIGHT if i % 2 else LEAF_DARK, segments=7))
        parts.append(part("Sphere", (x * 1.15, height * 0.62, z * 1.15), (0.16, 0.16, 0.16), blossom, segments=5))
    parts.append(part("Sphere", (0, height * 0.95, 0), (0.18, 0.18, 0.18), WHITE, segments=5))
    return parts


def dead_tree(height, trunk, branches):
    """A bare grey trunk with a few broken branches."""
    parts = [part("Cone", (0, height * 0.5, 0), (trunk, height, trunk), DEAD, segments=6)]
    import math
    for i in range(branches):
        angle = 360.0 * i / branches + 40
        y = height * (0.55 + 0.12 * (i % 3))
        x = math.cos(math.radians(angle)) * trunk * 0.6
        z = math.sin(math.radians(angle)) * trunk * 0.6
        parts.append(part("Cone", (x, y, z), (trunk * 0.35, height * 0.45, trunk * 0.35),
                          DEAD_LIGHT if i % 2 else DEAD, (0, -angle, -52), 5))
    parts.append(part("Sphere", (0, 0.06, 0), (trunk * 2.2, 0.14, trunk * 2.2), DEAD_DARK, segments=6))
    return parts


def leafy_tree(height, trunk, crown, lobes, colors, fruit=None):
    """A brown trunk under a crown of round lobes (pivot at the base, so it grows from the ground)."""
    import math
    parts = [part("Cylinder", (0, height * 0.42, 0), (trunk * 1.25, height * 0.84, trunk * 1.25), BARK, segments=7),
             part("Sphere", (0, 0.08, 0), (trunk * 2.6, 0.18, trunk * 2.6), BARK_DARK, segments=7)]
    top = height * 0.78
    parts.append(part("Sphere", (0, top + crown * 0.35, 0), (crown * 2, crown * 1.7, crown * 2), colors[0], segments=9))
    for i in range(lobes):
        angle = 360.0 * i / lobes + 20
        x = math.cos(math.radians(angle)) * crown * 0.75
        z = math.sin(math.radians(angle)) * crown * 0.75
        y = top + crown * (0.05 + 0.25 * (i % 2))
        parts.append(part("Sphere", (x, y, z), (crown * 1.2, crown * 1.05, crown * 1.2),
                          colors[1 + i % (len(colors) - 1)], segments=8))
        if fruit:
            parts.append(part("Sphere", (x * 1.45, y + crown * 0.15, z * 1.45), (0.2, 0.2, 0.2), fruit, segments=5))
    return parts


def acacia_dead():
    return [part("Cone", (0, 1.5, 0), (0.34, 3.0, 0.34), DEAD, (0, 0, 6), 6),
            part("Cone", (0.35, 2.4, 0), (0.14, 1.3, 0.14), DEAD_LIGHT, (0, 0, -48), 5),
            part("Cone", (-0.3, 2.2, 0.1), (0.12, 1.1, 0.12), DEAD, (10, 0, 44), 5),
            part("Sphere", (0, 0.06, 0), (0.8, 0.14, 0.8), DEAD_DARK, segments=6)]


def acacia_trunk():
    return [part("Cylinder", (0, 1.5, 0), (0.36, 3.0, 0.36), BARK, (0, 0, 5), 7),
            part("Cylinder", (0.45, 2.7, 0), (0.16, 1.2, 0.16), BARK, (0, 0, -45), 6),
            part("Cylinder", (-0.4, 2.6, 0.1), (0.15, 1.1, 0.15), BARK_DARK, (10, 0, 42), 6),
            part("Sphere", (0, 0.08, 0), (0.9, 0.18, 0.9), BARK_DARK, segments=7)]


def acacia_crown():
    """The flat umbrella canopy (pivot at its underside)."""
    return [part("Sphere", (0, 0.25, 0), (4.2, 0.7, 3.6), LEAF_OLIVE, segments=10),
            part("Sphere", (0.9, 0.45, 0.4), (2.2, 0.55, 2.0), LEAF, segments=8),
            part("Sphere", (-1.0, 0.42, -0.3), (2.0, 0.5, 1.9), LEAF_DARK, segments=8),
            part("Sphere", (0.1, 0.6, -0.9), (1.6, 0.45, 1.4), LEAF_LIGHT, segments=8)]


def coin():
    return [part("Cylinder", (0, 0, 0), (0.5, 0.09, 0.5), GOLD, (90, 0, 0), 10),
            part("Cylinder", (0, 0, 0), (0.32, 0.11, 0.32), GOLD_DARK, (90, 0, 0), 10)]


def spikes():
    import math
    parts = [part("Box", (0, 0.06, 0), (1.8, 0.12, 1.8), "#6B6F78")]
    for i in range(9):
        x = (i % 3 - 1) * 0.55
        z = (i // 3 - 1) * 0.55
        parts.append(part("Cone", (x, 0.38, z), (0.28, 0.6, 0.28), "#C9CED6" if i % 2 else "#A9B0BA", segments=5))
    return parts


def finish_zone():
    return [part("Cylinder", (0, 0.03, 0), (3.2, 0.06, 3.2), "#FFE27A", segments=16),
            part("Cylinder", (0, 0.05, 0), (2.4, 0.06, 2.4), "#FFF3B8", segments=16),
            part("Cylinder", (1.3, 1.2, 0), (0.1, 2.4, 0.1), "#F4F1EA", segments=6),
            part("Box", (1.7, 2.1, 0), (0.8, 0.5, 0.04), "#FF5A5A")]


# --- Templates ----------------------------------------------------------------------------------

def ground_checker():
    return {"type": "GroundChecker", "fields": {"tagID": GROUND_TAG, "groundMask": GROUND_LAYER_MASK}}


GROW = [[0, 0, 0, 3], [0.65, 1.12, 0, 0], [1, 1, 0, 0]]


def plant_template(name, kind, coins, drop_offset, experience, dead_mesh, alive_mesh, shadow,
                   crown_at=(0, 0, 0), trunk=None, grow_time=0.6):
    components = [{"type": "KorEntity"},
                  {"type": "Plant", "fields": {"kind": kind, "dropDelay": 0.1, "dropRadius": [0.8, 2.2],
                                               "dropOffset": list(drop_offset),
                                               "coins": ["Coins/coin_gold"] * coins}},
                  ground_checker(),
                  {"type": "TreeAnimation", "fields": {"crown": "#%s/Crown" % name, "animationTime": grow_time,
                                                       "fromScale": [0.05, 0.05, 0.05], "toScale": [1, 1, 1],
                                                       "scaleCurve": GROW}},
                  {"type": "Experince", "fields": {"value": experience}}]
    if trunk:
        components.append({"type": "BoxCollider", "fields": {"center": [0, trunk[1] / 2, 0],
                                                             "size": [trunk[0], trunk[1], trunk[0]]}})
    return {"objects": [{
        "name": name,
        "components": components,
        "children": [
            {"name": "Dead", "components": [renderer(dead_mesh, shadow)]},
            {"name": "Crown", "transform": {"position": list(crown_at)}, "components": [renderer(alive_mesh)]},
        ]}]}


def acacia_template():
    name = "Acacia"
    return {"objects": [{
        "name": name,
        "components": [
            {"type": "KorEntity"},
            {"type": "Plant", "fields": {"kind": "Acacia", "dropDelay": 0.1, "dropRadius": [1.0, 2.6],
                                         "dropOffset": [0, 3.6, 0], "coins": ["Coins/coin_gold"] * 8}},
            ground_checker(),
            {"type": "PalmAnimation", "fields": {
                "crown": "#Acacia/Tree/Crown", "deadTree": "#Acacia/DeadTree", "tree": "#Acacia/Tree",
                "showTreeTime": 0.5, "showCrownTime": 0.5,
                "fromScale": [0.05, 0.05, 0.05], "toScale": [1, 1, 1], "scaleCurve": GROW,
                "fromLocalPosition": [0, -3.4, 0], "toLocalPosition": [0, 0, 0],
                "showTreeCurve": [[0, 0, 0, 2], [1, 1, 0, 0]]}},
            {"type": "Experince", "fields": {"value": 3}},
            {"type": "BoxCollider", "fields": {"center": [0, 1.2, 0], "size": [0.45, 2.4, 0.45]}},
        ],
        "children": [
            {"name": "DeadTree", "components": [renderer("Models/Plants/acacia_dead", 0.8)]},
            {"name": "Tree", "components": [renderer("Models/Plants/acacia_trunk")],
             "children": [{"name": "Crown", "transform": {"position": [0.1, 3.05, 0]},
                           "components": [renderer("Models/Plants/acacia_crown", 1.9)]}]},
        ]}]}


def big_tree_template():
    """A huge dead tree that blocks the way and its ground until the brush reaches its unlock level;
    then its ground can be watered and it revives like the other trees."""
    base = plant_template("BigTree", "TreeBig", 10, (0, 4.5, 0), 4, "Models/Plants/tree_big_dead",
                          "Models/Plants/tree_big_alive", 1.3, trunk=(1.1, 4.0), grow_time=0.8)
    root = base["objects"][0]
    root["components"] += [
        {"type": "PaintAgent", "fields": {"firePoint": "#BigTree/Footprint", "groundMask": GROUND_LAYER_MASK,
                                          "targetTag": GROUND_TAG}},
        {"type": "GrassFreeRectBrush", "fields": {"size": {"x": 24, "y": 24}, "grassFree": True,
                                                  "forcePaint": True, "uvToWorld": 24, "textureResolution": 512}},
        {"type": "TreeCollider", "fields": {"unlockLevel": 1}},
    ]
    root["children"].append({"name": "Footprint", "transform": {"position": [0, 1.5, 0], "rotation": [90, 0, 0]}})
    return base


def dead_plant_template(name, dead_mesh, alive_mesh):
    components = [{"type": "KorEntity"}, ground_checker(),
                  {"type": "DeadPlant", "fields": {"deadVisual": "#%s/Dead" % name, "onlyHide": alive_mesh is None,
                                                   "visibleOffset": [0, 0, 0], "hiddenOffset": [0, -1.2, 0],
                                                   "animationTime": 0.45}}]
    children = [{"name": "Dead", "components": [renderer(dead_mesh, 0.45)]}]
    if alive_mesh:
        components[2]["fields"]["aliveVisual"] = "#%s/Alive" % name
        children.append({"name": "Alive", "components": [renderer(alive_mesh)]})
    return {"objects": [{"name": name, "components": components, "children": children}]}


def coin_template():
    return {"objects": [{
        "name": "coin_gold",
        "components": [
            {"type": "KorEntity"}, {"type": "KorPoolable"},
            {"type": "Coin", "fields": {"value": 2, "moveSpeed": 4, "dropHeight": 2.2,
                                        "dropCurve": [[0, 0, 0, 4], [0.5, 1, 0, 0], [1, 0, -4, 0]]}},
            renderer("Models/Coin", material="Materials/Coin"),
        ]}]}


def hazard_template():
    return {"objects": [{
        "name": "Spikes",
        "components": [
            renderer("Models/Props/spikes", 1.0),
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [1.8, 1.0, 1.8]}},
            {"type": "SoundSet", "fields": {"sounds": [{"template": "Sounds/Templates/snd_hit", "kind": "HitA"}]}},
            {"type": "GameOverTrigger"},
        ]}]}


def finish_template():
    return {"objects": [{
        "name": "FinishZone",
        "components": [
            renderer("Models/Props/finish_zone"),
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [2.6, 2, 2.6]}},
            {"type": "SoundSet", "fields": {"sounds": [{"template": "Sounds/Templates/snd_action",
                                                        "kind": "ActionA"}]}},
            {"type": "LevelCompleteTrigger"},
        ]}]}


def blade(color, tip):
    """One grass blade: a thin leaning cone, its base below the ground line."""
    return [part("Cone", (0, 0.18, 0), (0.1, 0.5, 0.07), color, (6, 0, 4), 4),
            part("Cone", (0.03, 0.36, 0.01), (0.05, 0.22, 0.04), tip, (10, 0, -6), 4)]


BLADE_SPOTS = [(0, 0), (0.16, 0.05), (-0.12, 0.12), (0.05, -0.17), (-0.17, -0.08), (0.2, -0.14),
               (-0.05, 0.22), (0.24, 0.18), (-0.24, 0.2)]


def grass_field(name, count, meshes):
    children = []
    for i in range(count):
        x, z = BLADE_SPOTS[i]
        scale = 0.8 + 0.5 * ((i * 37) % 10) / 10.0
        blade_name = "Blade%d" % i
        children.append({
            "name": blade_name,
            "transform": {"position": [x, 0, z], "scale": [scale, scale, scale]},
            "components": [
                renderer(meshes[i % len(meshes)], material="Materials/Grass"),
                {"type": "Grass", "fields": {"rendererComponents": ["#%s/%s:MeshRenderer" % (name, blade_name)],
                                             "visiblePos": [0, 0, 0], "hiddenPos": [0, -0.55, 0]}},
            ]})
    return {"objects": [{
        "name": name,
        "components": [{"type": "KorEntity"}, {"type": "KorPoolable"},
                       {"type": "GrassField", "fields": {"moveCurve": [[0, 0, 0, 2.2], [0.7, 1.08, 0, 0], [1, 1, 0, 0]]}}],
        "children": children}]}


def write(root, path, data):
    target = root / (path + ".json")
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(json.dumps(data, indent=2) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parent.parent / "assets",
                        type=pathlib.Path)
    root = parser.parse_args().assets

    models = {
        "Plants/brush_dead": twigs(0.7, 0.8, 6),
        "Plants/brush_alive": bush(0.45, 0.8, PINK, 5),
        "Plants/brush_big_dead": twigs(1.1, 1.2, 8, thickness=0.09),
        "Plants/brush_big_alive": bush(0.7, 1.2, YELLOW, 6),
        "Plants/tree_small_dead": dead_tree(1.8, 0.26, 3),
        "Plants/tree_small_alive": leafy_tree(1.9, 0.22, 0.7, 4, [LEAF, LEAF_LIGHT, LEAF_DARK], PINK),
        "Plants/tree_midle_dead": dead_tree(2.6, 0.34, 4),
        "Plants/tree_midle_alive": leafy_tree(2.7, 0.3, 0.95, 5, [LEAF_DARK, LEAF, LEAF_LIGHT]),
        "Plants/tree_big_dead": dead_tree(3.8, 0.55, 5),
        "Plants/tree_big_alive": leafy_tree(3.9, 0.48, 1.35, 6, [LEAF, LEAF_DARK, LEAF_LIGHT], YELLOW),
        "Plants/acacia_dead": acacia_dead(),
        "Plants/acacia_trunk": acacia_trunk(),
        "Plants/acacia_crown": acacia_crown(),
        "Plants/shrub_dead": twigs(0.5, 0.6, 5, DEAD_DARK, 0.06),
        "Plants/shrub_alive": bush(0.3, 0.5, WHITE, 4),
        "Plants/stump_dead": [part("Cylinder", (0, 0.25, 0), (0.55, 0.5, 0.55), DEAD, segments=7),
                              part("Cylinder", (0, 0.51, 0), (0.45, 0.03, 0.45), DEAD_LIGHT, segments=7)],
        "Coin": coin(),
        "Grass/blade_light": blade("#7ED957", "#B5EE7A"),
        "Grass/blade_mid": blade("#5DBB3F", "#8FDC5A"),
        "Grass/blade_dark": blade("#3F9A32", "#6CC447"),
        "Props/spikes": spikes(),
        "Props/finish_zone": finish_zone(),
    }
    for path, parts in models.items():
        write(root, "Models/" + path, mesh_asset(parts))

    write(root, "Plants/Brush", plant_template("Brush", "Brush", 3, (0, 1.2, 0), 1, "Models/Plants/brush_dead",
                                              "Models/Plants/brush_alive", 0.45))
    write(root, "Plants/BrushBig", plant_template("BrushBig", "BrushBig", 4, (0, 1.6, 0), 1,
                                                 "Models/Plants/brush_big_dead", "Models/Plants/brush_big_alive", 0.65))
    write(root, "Plants/TreeSmall", plant_template("TreeSmall", "TreeSmall", 5, (0, 2.6, 0), 2,
                                                  "Models/Plants/tree_small_dead", "Models/Plants/tree_small_alive",
                                                  0.7, trunk=(0.35, 1.6)))
    write(root, "Plants/TreeMidle", plant_template("TreeMidle", "TreeMidle", 6, (0, 3.4, 0), 2,
                                                  "Models/Plants/tree_midle_dead", "Models/Plants/tree_midle_alive",
                                                  0.9, trunk=(0.45, 2.2)))
    write(root, "Plants/TreeBig", plant_template("TreeBig", "TreeBig", 8, (0, 4.4, 0), 3,
                                                "Models/Plants/tree_big_dead", "Models/Plants/tree_big_alive",
                                                1.2, trunk=(0.7, 3.2), grow_time=0.8))
    write(root, "Plants/Acacia", acacia_template())
    write(root, "Plants/BigTree", big_tree_template())
    write(root, "Plants/Decor/DryShrub", dead_plant_template("DryShrub", "Models/Plants/shrub_dead",
                                                             "Models/Plants/shrub_alive"))
    write(root, "Plants/Decor/Stump", dead_plant_template("Stump", "Models/Plants/stump_dead", None))
    write(root, "Coins/coin_gold", coin_template())
    write(root, "Props/Spikes", hazard_template())
    write(root, "Props/FinishZone", finish_template())
    blades = ["Models/Grass/blade_mid", "Models/Grass/blade_light", "Models/Grass/blade_dark"]
    for name, count in (("grass_field_a", 5), ("grass_field_b", 7), ("grass_field_c", 9)):
        write(root, "Grass/" + name, grass_field(name, count, blades))
    write(root, "Verdalune/GrassSpawnConfig", {"asset": {"type": "GrassSpawnConfig", "fields": {"configs": [
        {"template": "Grass/grass_field_a", "variants": 3},
        {"template": "Grass/grass_field_b", "variants": 2},
        {"template": "Grass/grass_field_c", "variants": 1}]}}})
    write(root, "Materials/Grass", {"asset": {"type": "Material", "fields": {
        "shader": "Grass", "doubleSided": True, "properties": {"floats": [{"name": "_Wind", "value": 0.05}]}}}})
    write(root, "Materials/Coin", {"asset": {"type": "Material", "fields": {
        "shader": "Lit", "properties": {"colors": [{"name": "_Emission", "value": [0.28, 0.2, 0.02, 1]}]}}}})


if __name__ == "__main__":
    main()
