#!/usr/bin/python3
"""Writes the twelve level scenes, their scenery and the level list from the layout tables below.

A level is a table: where the player starts and faces, its goals and time limit, the player's
tank, the plants, the big trees that stay shut until the brush grows, spikes, a finish zone, the
water that shapes its ground (islands, paths, a ring) and the scenery that gives it its look. The
shared pieces (ground, sun, scenery templates, water, walls) are built by the functions here, so
every level has the same structure and only its table differs.

Besides the files, the tool prints per level the arithmetic a designer checks: the length of a
greedy route through the goal plants, the time it takes at the starting walking speed, the tank it
drains, and what a player who only walks straight ahead from the start would revive. The output is
deterministic, so re-running the tool changes no committed file.

    /usr/bin/python3 tools/make_levels.py [--assets DIR] [--quiet]
"""

import argparse
import json
import math
import pathlib

import numpy

from make_plants import mesh_asset, part, renderer, write

GROUND_TAG = "Tags/Ground"
GROUND_LAYER_MASK = 256
HALF = 24.0                # the ground plane spans -24..24 on both axes
TEXELS_PER_UNIT = 512 / 48.0

# The player at the first upgrade levels (Characters/Player, Verdalune/PlayerUpgradeConfig).
WALK_SPEED = 20 / math.sqrt(26)   # units a second at full stick
WATER_PER_SECOND = 0.95           # the gun fires a 0.1 shot every 0.1 s (frame-quantised)
STREAM_REACH = 3.2                # the straight-ahead shot lands this far ahead
REVIVE_DELAY = 1.6                # a watered plant fills, grows and drops its coins before it counts
# Seconds a plant costs the autoplay bot beyond the walk (turning to it, holding the stream on it
# until it drinks, backing off), fitted to its runs over the twelve levels.
BOT_SECONDS_PER_PLANT = 3.6
STRAIGHT_HALF_WIDTH = 2.0         # a straight walk wets this far to either side (stream, circling shot)

EXPERIENCE = {"Brush": 1, "BrushBig": 1, "TreeSmall": 2, "TreeMidle": 2, "TreeBig": 3, "Acacia": 3}
BIG_TREE_EXPERIENCE = 4
EXPERIENCE_PER_LEVEL = [6, 12, 20]
ICONS = {"Brush": "icon_brush", "BrushBig": "icon_brush_big", "TreeSmall": "icon_tree_small",
         "TreeMidle": "icon_tree_midle", "TreeBig": "icon_tree_big", "Acacia": "icon_acacia"}
TEMPLATES = {"Brush": "Plants/Brush", "BrushBig": "Plants/BrushBig", "TreeSmall": "Plants/TreeSmall",
             "TreeMidle": "Plants/TreeMidle", "TreeBig": "Plants/TreeBig", "Acacia": "Plants/Acacia"}
NAMES = {"Brush": "Brush", "BrushBig": "Brush Big", "TreeSmall": "Tree Small", "TreeMidle": "Tree Midle",
         "TreeBig": "Tree Big", "Acacia": "Acacia"}
# Solid trunks (half widths) that stop a walk, from the plant templates.
TRUNKS = {"TreeSmall": 0.18, "TreeMidle": 0.23, "TreeBig": 0.35, "Acacia": 0.23}

# A plant is watered from a few units off and crept over: keep room round it.
PLANT_SHORE = 1.2      # units of land between a plant and the water
SPIKE_CLEARANCE = 3.5  # units between a plant (or the start) and a spike tile's centre, each axis
MAX_GOALS = 5  # icons the HUD's tree bar fits across a phone's width
WATER = "#3F98D2"
SHALLOW = "#9ED8EC"


# --- Scenery models and templates ---------------------------------------------------------------

def rock_parts(color, dark):
    return [part("Sphere", (0, 0.35, 0), (1.6, 0.95, 1.2), color),
            part("Sphere", (0.55, 0.2, 0.3), (0.7, 0.45, 0.6), dark, segments=6)]


def boulder_parts(color, dark):
    return [part("Sphere", (0, 0.6, 0), (2.6, 1.6, 2.2), color, segments=8),
            part("Sphere", (0.9, 0.35, 0.6), (1.2, 0.8, 1.0), dark, segments=6),
            part("Sphere", (-0.8, 0.3, -0.7), (0.9, 0.55, 0.8), dark, segments=6)]


def cactus_parts():
    return [part("Capsule", (0, 0.6, 0), (0.4, 1.2, 0.4), "#7E9C6A", segments=8),
            part("Capsule", (0.3, 0.75, 0), (0.2, 0.5, 0.2), "#7E9C6A", segments=6),
            part("Capsule", (-0.28, 0.55, 0), (0.18, 0.42, 0.18), "#86A472", segments=6)]


def crate_parts():
    return [part("Box", (0, 0.45, 0), (0.9, 0.9, 0.9), "#E2B070"),
            part("Box", (0, 0.45, 0.46), (0.92, 0.12, 0.02), "#B7864C"),
            part("Box", (0, 0.45, -0.46), (0.92, 0.12, 0.02), "#B7864C")]


def log_parts():
    return [part("Capsule", (0, 0.28, 0), (0.55, 2.6, 0.55), "#9A6B44", euler=(0, 0, 90), segments=8),
            part("Cylinder", (1.31, 0.28, 0), (0.42, 0.04, 0.42), "#D9B48A", euler=(0, 0, 90), segments=8)]


def fence_parts():
    """Two metres of fence: three posts and two rails."""
    parts = [part("Box", (x, 0.5, 0), (0.14, 1.0, 0.14), "#8C6A48") for x in (-0.93, 0, 0.93)]
    parts += [part("Box", (0, y, 0), (2.0, 0.1, 0.06), "#A88160") for y in (0.4, 0.78)]
    return parts


def hedge_parts():
    """Two metres of dry hedge, a metre thick: the field's walls."""
    parts = [part("Box", (0, 0.35, 0), (2.0, 0.7, 0.8), "#8D8A5E", segments=4)]
    parts += [part("Sphere", (x, 0.75, z), (0.8, 0.7, 0.8), color, segments=6)
              for x, z, color in ((-0.6, 0.1, "#9A9566"), (0.15, -0.12, "#858257"), (0.75, 0.08, "#A3A070"))]
    return parts


def bones_parts():
    return [part("Capsule", (0, 0.05, 0), (0.09, 0.6, 0.09), "#EDE6D6", euler=(0, 30, 90), segments=5),
            part("Capsule", (0.15, 0.05, 0.2), (0.08, 0.45, 0.08), "#E2DAC8", euler=(0, -40, 90), segments=5),
            part("Sphere", (-0.25, 0.1, -0.15), (0.26, 0.22, 0.3), "#F3EEE2", segments=6)]


def pebbles_parts(color):
    return [part("Sphere", (x, 0.04, z), (s, s * 0.55, s * 0.8), color, segments=5)
            for x, z, s in ((0, 0, 0.32), (0.35, 0.2, 0.22), (-0.3, 0.25, 0.18), (0.1, -0.35, 0.25))]


def reeds_parts():
    return [part("Cone", (x, 0.35, z), (0.07, 0.8 + 0.1 * i, 0.07), "#8FA65A" if i % 2 else "#A8B86A", segments=4)
            for i, (x, z) in enumerate(((0, 0), (0.15, 0.1), (-0.12, 0.08), (0.05, -0.14), (-0.08, -0.1)))]


def footprint_components(name, texels):
    """A level object claims the ground under it once: painted (so the stream passes over it)
    and free of grass."""
    return [{"type": "PaintAgent", "fields": {"firePoint": "#%s/Footprint" % name, "groundMask": GROUND_LAYER_MASK,
                                              "targetTag": GROUND_TAG}},
            {"type": "GrassFreeRectBrush", "fields": {"size": {"x": texels, "y": texels}, "grassFree": True,
                                                      "forcePaint": False, "uvToWorld": 24,
                                                      "textureResolution": 512}},
            {"type": "OnceGroundPainter"}]


FOOTPRINT_CHILD = {"name": "Footprint", "transform": {"position": [0, 1.5, 0], "rotation": [90, 0, 0]}}

# name: (model, shadow radius, solid box (centre, size) or None, footprint texels or 0)
SCENERY = {
    "Rock": (rock_parts("#B0A496", "#A09484"), 0.9, ((0, 0.4, 0), (1.6, 0.8, 1.2)), 12),
    "RockRed": (rock_parts("#C27A56", "#A8624A"), 0.9, ((0, 0.4, 0), (1.6, 0.8, 1.2)), 12),
    "Boulder": (boulder_parts("#A89F95", "#938A80"), 1.5, ((0, 0.7, 0), (2.6, 1.4, 2.2)), 22),
    "BoulderRed": (boulder_parts("#BE7352", "#A15E44"), 1.5, ((0, 0.7, 0), (2.6, 1.4, 2.2)), 22),
    "Cactus": (cactus_parts(), 0.4, ((0, 0.6, 0), (0.5, 1.2, 0.5)), 7),
    "Crate": (crate_parts(), 0.6, ((0, 0.45, 0), (0.9, 0.9, 0.9)), 8),
    "Log": (log_parts(), 0.9, ((0, 0.3, 0), (3.0, 0.6, 0.6)), 10),
    "Fence": (fence_parts(), 0.0, ((0, 0.5, 0), (2.0, 1.0, 0.2)), 0),
    "Hedge": (hedge_parts(), 0.0, ((0, 0.5, 0), (2.0, 1.0, 1.0)), 0),
    "Bones": (bones_parts(), 0.0, None, 0),
    "Pebbles": (pebbles_parts("#A39A8E"), 0.0, None, 0),
    "PebblesRed": (pebbles_parts("#B9775A"), 0.0, None, 0),
    "Reeds": (reeds_parts(), 0.0, None, 0),
}


def scenery_model_path(name):
    return "Models/Scenery/" + name[0].lower() + "".join("_" + c.lower() if c.isupper() else c for c in name[1:])


def scenery_template(name):
    model, shadow, box, texels = SCENERY[name]
    components = [renderer(scenery_model_path(name), shadow)]
    children = []
    if box:
        components.append({"type": "BoxCollider", "fields": {"center": list(box[0]), "size": list(box[1])}})
    if texels:
        components += footprint_components(name, texels)
        children.append(FOOTPRINT_CHILD)
    root = {"name": name, "components": components}
    if children:
        root["children"] = children
    return {"objects": [root]}


# --- Level pieces -------------------------------------------------------------------------------

def transform(x, z, rot=0.0, scale=None):
    t = {"position": [x, 0, z]}
    if rot:
        t["rotation"] = [0, rot, 0]
    if scale:
        t["scale"] = [scale, scale, scale]
    return t


def sun(look):
    return {"name": "Sun", "transform": {"rotation": look.get("sunRotation", [50, 35, 0])},
            "components": [{"type": "DirectionalLight", "fields": {
                "color": look.get("sun", "#FFF6E4"), "intensity": look.get("intensity", 0.62),
                "skyColor": look.get("sky", "#CEE0F0"), "groundColor": look.get("bounce", "#AA9678"),
                "ambientIntensity": look.get("ambient", 0.66), "shadowStrength": 0.5}}]}


def ground(material):
    # The component order matters: the surface gives the collider its plane before it is made.
    return {"name": "Ground", "layer": 8, "tag": "Ground", "components": [
        {"type": "KorEntity"},
        {"type": "MeshRenderer", "fields": {"material": material, "blobShadow": False}},
        {"type": "LowPolyModel", "fields": {"flat": False, "parts": [
            {"shape": "Plane", "size": [48, 0, 48], "color": "#FFFFFF", "segments": 24}]}},
        {"type": "GroundPainter", "fields": {"paintSpeed": 1.5, "textureResolution": 512, "uvToWorld": 24,
                                             "shaderProperty": "_MaskTex"}},
        {"type": "GroundSurface", "fields": {"subdivisions": 8}},
        {"type": "MeshCollider"},
        {"type": "GrassPainter", "fields": {"config": "Verdalune/GrassSpawnConfig", "offsetY": -0.02,
                                            "maxRadiusOffset": 0.25, "density": 0.045}}]}


def ground_material(look):
    colors = [{"name": "_DryColor", "value": look["dry"]}, {"name": "_DryDarkColor", "value": look["dryDark"]}]
    if "wet" in look:
        colors += [{"name": "_WetColor", "value": look["wet"]}, {"name": "_WetDarkColor", "value": look["wetDark"]}]
    return {"asset": {"type": "Material", "fields": {"shader": "Ground", "properties": {"colors": colors}}}}


def location(level):
    goals = [{"kind": kind, "targetCount": count, "spriteName": ICONS[kind]} for kind, count in level["goals"]]
    return {"name": "Location", "components": [
        {"type": "KorEntity"},
        {"type": "Location", "fields": {"timeLimit": level["limit"], "locationTarget": goals}}]}


def player(level):
    x, z = level["start"]
    obj = {"template": "Characters/Player", "name": "Player", "transform": transform(x, z, level.get("facing", 0))}
    if level.get("tank", 40) != 40:
        obj["overrides"] = [{"component": "WaterBackpack", "fields": {"maxCapacity": level["tank"]}}]
    return obj


def numbered(prefix, index):
    return "%s %s" % (prefix, chr(ord("A") + index) if index < 26 else str(index + 1))


def plants(level):
    seen = {}
    out = []
    for kind, x, z, *rot in level["plants"]:
        index = seen.get(kind, 0)
        seen[kind] = index + 1
        obj = {"template": TEMPLATES[kind], "name": numbered(NAMES[kind], index), "transform": transform(x, z, *rot)}
        out.append(obj)
    return out


def big_trees(level):
    out = []
    for i, (x, z, unlock) in enumerate(level.get("bigTrees", [])):
        obj = {"template": "Plants/BigTree", "name": "Big Tree" if len(level["bigTrees"]) == 1 else numbered("Big Tree", i),
               "transform": transform(x, z)}
        if unlock != 1:
            obj["overrides"] = [{"component": "TreeCollider", "fields": {"unlockLevel": unlock}}]
        out.append(obj)
    return out


def hazards(level):
    out = [{"template": "Props/Spikes", "name": numbered("Spikes", i), "transform": transform(x, z)}
           for i, (x, z) in enumerate(level.get("spikes", []))]
    if "finish" in level:
        out.append({"template": "Props/FinishZone", "name": "Finish Zone", "transform": transform(*level["finish"])})
    return out


def scenery(level):
    counts = {}
    out = []
    for name, x, z, *rest in level.get("scenery", []):
        counts[name] = counts.get(name, 0) + 1
        out.append({"template": "Scenery/" + name, "name": "%s %d" % (name, counts[name]),
                    "transform": transform(x, z, *rest)})
    for i, (x0, z0, x1, z1, *kind) in enumerate(level.get("fences", [])):
        # A fence (or hedge) line as two-metre segments from (x0, z0) to (x1, z1).
        kind = kind[0] if kind else "Fence"
        length = math.hypot(x1 - x0, z1 - z0)
        count = max(1, round(length / 2.0))
        angle = -math.degrees(math.atan2(z1 - z0, x1 - x0))
        for s in range(count):
            t = (s + 0.5) / count
            out.append({"template": "Scenery/" + kind, "name": "%s %d-%d" % (kind, i + 1, s + 1),
                        "transform": transform(round(x0 + (x1 - x0) * t, 3), round(z0 + (z1 - z0) * t, 3),
                                               round(angle, 2))})
    return out


def decor(level):
    out = []
    seen = {}
    for name, x, z, *rot in level.get("decor", []):
        index = seen.get(name, 0)
        seen[name] = index + 1
        label = {"DryShrub": "Dry Shrub", "Stump": "Stump"}[name]
        out.append({"template": "Plants/Decor/" + name, "name": numbered(label, index), "transform": transform(x, z, *rot)})
    return out


# Water: boxes (x, z, width, depth[, yaw]) and discs (x, z, diameter). Everything outside the
# level's land rectangle is water too. Each piece is drawn (deep water over a shallow rim), stops
# the player with a wall, and claims its ground so that the stream wastes itself there without
# growing grass under the surface.

def outer_water(land):
    x0, x1, z0, z1 = land
    far = 90.0
    return [("box", (x0 - far) / 2, 0, far + x0, 2 * far),
            ("box", (x1 + far) / 2, 0, far - x1, 2 * far),
            ("box", (x0 + x1) / 2, (z0 - far) / 2, x1 - x0, far + z0),
            ("box", (x0 + x1) / 2, (z1 + far) / 2, x1 - x0, far - z1)]


def water_pieces(level):
    pieces = []
    if "land" in level:
        pieces += outer_water(level["land"])
    for piece in level.get("water", []):
        pieces.append(("disc",) + tuple(piece) if len(piece) == 3 else ("box",) + tuple(piece))
    return pieces


def texel_centres():
    """World x and z of every ground texel's centre (texel (0, 0) at the +x, +z corner)."""
    centres = HALF - (numpy.arange(512) + 0.5) / TEXELS_PER_UNIT
    return numpy.meshgrid(centres, centres)  # x varies along columns (px), z along rows (py)


def water_mask(level, xs, zs, margin):
    """Which points lie in water by more than margin (less than -margin outside, when negative)."""
    inside = numpy.zeros(xs.shape, dtype=bool)
    for piece in water_pieces(level):
        if piece[0] == "box":
            _, cx, cz, w, d, *yaw = piece
            a = math.radians(yaw[0] if yaw else 0)
            lx = (xs - cx) * math.cos(a) - (zs - cz) * math.sin(a)
            lz = (xs - cx) * math.sin(a) + (zs - cz) * math.cos(a)
            inside |= (numpy.abs(lx) < w / 2 - margin) & (numpy.abs(lz) < d / 2 - margin)
        else:
            _, cx, cz, diameter = piece
            inside |= numpy.hypot(xs - cx, zs - cz) < diameter / 2 - margin
    return inside


def dilate(mask, radius):
    """Square dilation by radius texels (one axis, then the other)."""
    out = mask
    for axis in (0, 1):
        grown = out.copy()
        for shift in range(1, radius + 1):
            if axis == 0:
                grown[shift:, :] |= out[:-shift, :]
                grown[:-shift, :] |= out[shift:, :]
            else:
                grown[:, shift:] |= out[:, :-shift]
                grown[:, :-shift] |= out[:, shift:]
        out = grown
    return out


def row_runs(row):
    """(first, last) columns of each run of set cells."""
    padded = numpy.concatenate(([False], row, [False]))
    edges = numpy.flatnonzero(padded[1:] != padded[:-1])
    return [(int(edges[i]), int(edges[i + 1]) - 1) for i in range(0, len(edges), 2)]


CLAIM_BAND = 6  # rows under which a curved shore's steps are grouped into one claim


def claim_rects(level):
    """Texel rectangles (px0, px1, py0, py1, inclusive) covering the water the stream can reach
    from the shore. Rows with the same runs make one rectangle; where a curved shore changes the
    runs every few rows, rows are grouped CLAIM_BAND at a time and claim what all of them have."""
    xs, zs = texel_centres()
    wet = water_mask(level, xs, zs, 0.0)
    # A texel is claimed only with water on all four sides, so no claim reaches the shore.
    water = wet.copy()
    water[1:, :] &= wet[:-1, :]
    water[:-1, :] &= wet[1:, :]
    water[:, 1:] &= wet[:, :-1]
    water[:, :-1] &= wet[:, 1:]
    band = dilate(~wet, int(5.5 * TEXELS_PER_UNIT)) & water
    segments = []  # maximal runs of rows with the same runs: [first row, last row]
    previous = None
    for py in range(512):
        runs = row_runs(band[py])
        if runs == previous:
            segments[-1][1] = py
        else:
            segments.append([py, py])
        previous = runs
    groups = []
    for first, last in segments:
        if groups and last - first + 1 < CLAIM_BAND and groups[-1][1] - groups[-1][0] + 1 < CLAIM_BAND:
            groups[-1][1] = last
        else:
            groups.append([first, last])
    rects, open_runs = [], {}
    for first, last in groups:
        runs = row_runs(band[first:last + 1].all(axis=0))
        next_open = {run: open_runs.pop(run, first) for run in runs}
        rects += [(x0, x1, y0, first - 1) for (x0, x1), y0 in open_runs.items()]
        open_runs = next_open
    rects += [(x0, x1, y0, 511) for (x0, x1), y0 in open_runs.items()]
    return sorted(rects, key=lambda r: (r[2], r[0]))


def claim_object(index, rect):
    px0, px1, py0, py1 = rect
    w, d = px1 - px0 + 1, py1 - py0 + 1
    # The brush covers columns centre - w // 2 .. centre - w // 2 + w - 1: aim at that centre texel.
    cx, cz = px0 + w // 2, py0 + d // 2
    x = HALF - (cx + 0.5) / TEXELS_PER_UNIT
    z = HALF - (cz + 0.5) / TEXELS_PER_UNIT
    name = "Claim %d" % index
    return {"name": name, "transform": {"position": [round(x, 4), 1.5, round(z, 4)], "rotation": [90, 0, 0]},
            "components": [
                {"type": "PaintAgent", "fields": {"firePoint": "#Water/" + name, "groundMask": GROUND_LAYER_MASK,
                                                  "targetTag": GROUND_TAG}},
                {"type": "GrassFreeRectBrush", "fields": {"size": {"x": w, "y": d}, "grassFree": True,
                                                          "forcePaint": False, "uvToWorld": 24,
                                                          "textureResolution": 512}},
                {"type": "OnceGroundPainter"}]}


def water_object(level):
    pieces = water_pieces(level)
    if not pieces:
        return None
    parts, children = [], []
    for i, piece in enumerate(pieces):
        kind = piece[0]
        if kind == "box":
            _, cx, cz, w, d, *yaw = piece
            yaw = yaw[0] if yaw else 0
            parts.append(part("Box", (cx, -0.02, cz), (w + 0.5, 0.06, d + 0.5), SHALLOW, euler=(0, yaw, 0), segments=4))
            parts.append(part("Box", (cx, 0.0, cz), (w, 0.1, d), WATER, euler=(0, yaw, 0), segments=4))
            shore = {"name": "Shore %d" % (i + 1), "transform": {"position": [cx, 1, cz]},
                     "components": [{"type": "BoxCollider", "fields": {"size": [w, 2, d]}}]}
            if yaw:
                shore["transform"]["rotation"] = [0, yaw, 0]
            children.append(shore)
        else:
            _, cx, cz, diameter = piece
            parts.append(part("Cylinder", (cx, -0.02, cz), (diameter + 0.5, 0.06, diameter + 0.5), SHALLOW, segments=32))
            parts.append(part("Cylinder", (cx, 0.0, cz), (diameter, 0.1, diameter), WATER, segments=32))
            children.append({"name": "Shore %d" % (i + 1), "transform": {"position": [cx, 0, cz]},
                             "components": [{"type": "SphereCollider", "fields": {"radius": diameter / 2}}]})
    # Claimed ground under the water near the shore: the stream wastes itself there, without
    # growing grass through the surface.
    for i, rect in enumerate(claim_rects(level)):
        children.append(claim_object(i + 1, rect))
    for p in parts:
        p["position"] = [round(v, 3) for v in p["position"]]
        p["size"] = [round(v, 3) for v in p["size"]]
    return {"name": "Water", "components": [
        {"type": "MeshRenderer", "fields": {"material": "Materials/Lit", "blobShadow": False}},
        {"type": "LowPolyModel", "fields": {"parts": parts}}], "children": children}


def edge_walls(level):
    """Square levels end at the ground's edge: invisible walls keep the player on it."""
    if "land" in level:
        return None
    inner = HALF - 0.5
    walls = []
    for i, (x, z, w, d) in enumerate(((0, inner + 1, 50, 2), (0, -inner - 1, 50, 2),
                                      (inner + 1, 0, 2, 50), (-inner - 1, 0, 2, 50))):
        walls.append({"name": "Edge %d" % (i + 1), "transform": {"position": [x, 1, z]},
                      "components": [{"type": "BoxCollider", "fields": {"size": [w, 2, d]}}]})
    return {"name": "Edges", "children": walls}


def level_scene(level):
    stage = [sun(level["look"]), ground("Materials/Levels/Ground" + level["name"][-2:]), player(level), location(level)]
    stage += plants(level) + big_trees(level) + hazards(level)
    roots = [{"name": "Stage", "components": [{"type": "KorEntity"}], "children": stage}]
    extra = scenery(level)
    if extra:
        roots.append({"name": "Scenery", "children": extra})
    water = water_object(level) or edge_walls(level)
    roots.append(water)
    if level.get("decor"):
        roots.append({"name": "Decor", "children": decor(level)})
    return {"objects": roots}


# --- Checks and arithmetic ----------------------------------------------------------------------

def inside_water(level, x, z, margin):
    for piece in water_pieces(level):
        if piece[0] == "box":
            _, cx, cz, w, d, *yaw = piece
            a = math.radians(yaw[0] if yaw else 0)
            # Object yaw turns +x towards -z (left-handed, y up).
            lx = (x - cx) * math.cos(a) - (z - cz) * math.sin(a)
            lz = (x - cx) * math.sin(a) + (z - cz) * math.cos(a)
            if abs(lx) < w / 2 + margin and abs(lz) < d / 2 + margin:
                return True
        else:
            _, cx, cz, diameter = piece
            if math.hypot(x - cx, z - cz) < diameter / 2 + margin:
                return True
    return False


def check(level):
    problems = []
    counts = {}
    for kind, x, z, *_ in level["plants"]:
        counts[kind] = counts.get(kind, 0) + 1
        if inside_water(level, x, z, PLANT_SHORE):
            problems.append("%s at (%g, %g) stands in or at the edge of water" % (kind, x, z))
        for sx, sz in level.get("spikes", []):
            if max(abs(x - sx), abs(z - sz)) < SPIKE_CLEARANCE:
                problems.append("%s at (%g, %g) is too close to spikes at (%g, %g)" % (kind, x, z, sx, sz))
    for x, z, _ in level.get("bigTrees", []):
        counts["TreeBig"] = counts.get("TreeBig", 0) + 1
    for kind, count in level["goals"]:
        if counts.get(kind, 0) < count:
            problems.append("goal %s x%d but only %d placed" % (kind, count, counts.get(kind, 0)))
    if len(level["goals"]) > MAX_GOALS:
        problems.append("%d goals: the HUD's tree bar shows %d" % (len(level["goals"]), MAX_GOALS))
    for sx, sz in level.get("spikes", []):
        if max(abs(level["start"][0] - sx), abs(level["start"][1] - sz)) < SPIKE_CLEARANCE:
            problems.append("the start is too close to spikes at (%g, %g)" % (sx, sz))
    if inside_water(level, *level["start"], 0.6):
        problems.append("the start is in water")
    return problems


def blocked(level, x, z):
    """Whether a walking player (radius 0.4) at (x, z) touches something solid."""
    if inside_water(level, x, z, 0.4):
        return True
    if "land" not in level and max(abs(x), abs(z)) > HALF - 0.9:
        return True
    for kind, px, pz, *_ in level["plants"]:
        if kind in TRUNKS and abs(x - px) < TRUNKS[kind] + 0.4 and abs(z - pz) < TRUNKS[kind] + 0.4:
            return True
    for px, pz, _ in level.get("bigTrees", []):
        if abs(x - px) < 0.95 and abs(z - pz) < 0.95:
            return True
    for name, px, pz, *rest in level.get("scenery", []):
        box = SCENERY[name][2]
        if box:
            r = max(box[1][0], box[1][2]) / 2 * (rest[1] if len(rest) > 1 else 1)
            if math.hypot(x - px, z - pz) < r + 0.4:
                return True
    for x0, z0, x1, z1, *kind in level.get("fences", []):
        dx, dz = x1 - x0, z1 - z0
        t = max(0, min(1, ((x - x0) * dx + (z - z0) * dz) / (dx * dx + dz * dz)))
        if math.hypot(x - (x0 + dx * t), z - (z0 + dz * t)) < (0.9 if kind else 0.5):
            return True
    return False


def straight_walk(level):
    """What a player who holds one line and never steers gets: it walks ahead from the start,
    turns back where something stops it and walks the line the other way, to and fro. It wets the
    goal plants near the line, touches every spike on it again and again, and wins if the finish
    zone is on it."""
    sx, sz = level["start"]
    a = math.radians(level.get("facing", 0))
    dx, dz = math.sin(a), math.cos(a)

    def reach(sign):
        step, travelled = 0.1, 0.0
        while travelled < 60 and not blocked(level, sx + sign * dx * (travelled + step),
                                              sz + sign * dz * (travelled + step)):
            travelled += step
        return travelled

    ahead, behind = reach(1), reach(-1)

    def on_line(px, pz, half_width, slack):
        along = (px - sx) * dx + (pz - sz) * dz
        side = abs((px - sx) * dz - (pz - sz) * dx)
        return side <= half_width and -behind - slack <= along <= ahead + slack

    revived = {}
    for kind, px, pz, *_ in level["plants"]:
        if on_line(px, pz, STRAIGHT_HALF_WIDTH, STREAM_REACH):
            revived[kind] = revived.get(kind, 0) + 1
    spikes = sum(1 for px, pz in level.get("spikes", []) if on_line(px, pz, 0.9 + 0.4, 0.9))
    finish = "finish" in level and on_line(*level["finish"], 1.7, 1.3)
    goals_met = all(revived.get(kind, 0) >= count for kind, count in level["goals"])
    # A spike on the line is met on every pass: the fourth touch ends the level.
    won = (goals_met or finish) and spikes == 0
    return ahead + behind, revived, spikes, finish, won


def greedy_route(level):
    """Nearest goal plant first; the stream reaches a plant from STREAM_REACH away."""
    x, z = level["start"]
    want = dict(level["goals"])
    todo = [(k, px, pz) for k, px, pz, *_ in level["plants"]]
    todo += [("TreeBig", px, pz) for px, pz, _ in level.get("bigTrees", [])]
    length, stops = 0.0, 0
    while any(v > 0 for v in want.values()):
        candidates = [p for p in todo if want.get(p[0], 0) > 0]
        if not candidates:
            break
        best = min(candidates, key=lambda p: math.hypot(p[1] - x, p[2] - z))
        todo.remove(best)
        want[best[0]] -= 1
        d = math.hypot(best[1] - x, best[2] - z)
        walk = max(0.0, d - STREAM_REACH)
        if walk > 0:
            x += (best[1] - x) * walk / d
            z += (best[2] - z) * walk / d
        length += walk
        stops += 1
    return length * level.get("detour", 1.0), stops


def arithmetic(level):
    length, stops = greedy_route(level)
    seconds = length / WALK_SPEED + stops * 0.7 + REVIVE_DELAY
    paced = length / WALK_SPEED + stops * BOT_SECONDS_PER_PLANT + REVIVE_DELAY
    tank = level.get("tank", 40)
    spray_seconds = tank / WATER_PER_SECOND
    experience = sum(EXPERIENCE[k] for k, *_ in level["plants"]) + BIG_TREE_EXPERIENCE * len(level.get("bigTrees", []))
    travelled, revived, hits, finish, won = straight_walk(level)
    return {"route": length, "seconds": seconds, "paced": paced, "tank": tank, "spraySeconds": spray_seconds,
            "limit": level["limit"], "experience": experience, "straight": (travelled, revived, hits, finish, won),
            "targets": sum(c for _, c in level["goals"])}


# --- The levels ---------------------------------------------------------------------------------

def ring(apothem, sides=16, thickness=40.0):
    """Water all around a many-sided ground of the given apothem (the ring's outer shore)."""
    width = round(2 * (apothem + thickness) * math.tan(math.pi / sides), 3)
    pieces = []
    for k in range(sides):
        angle = 360.0 * k / sides
        r = apothem + thickness / 2
        pieces.append((round(r * math.sin(math.radians(angle)), 3), round(r * math.cos(math.radians(angle)), 3),
                       width, thickness, angle))
    return pieces


def on_circle(radius, degrees):
    """A point on a circle round the origin, 0 degrees straight ahead (+z), 90 to the right (+x)."""
    return (round(radius * math.sin(math.radians(degrees)), 2), round(radius * math.cos(math.radians(degrees)), 2))


def spike_wall(radius, degrees, count):
    """Spike tiles side by side from radius outwards along a line from the middle: a wall the
    player walks round (or takes a hit through)."""
    return [on_circle(radius + 1.8 * i, degrees) for i in range(count)]


def around(kind, radius, degrees, *rest):
    return (kind,) + on_circle(radius, degrees) + tuple(rest)


DESERT = {"dry": "#EDCC94", "dryDark": "#B88A5C"}

LEVELS = [
    {   # Teaches: water the few dead plants close by; plenty of time and water. Its scene is kept
        # as it was made by hand (tests replay seeded walks on it): this table mirrors it for the
        # arithmetic and is not written.
        "name": "Level01", "handmade": True, "start": (0, -5), "limit": 60, "tank": 40,
        "look": dict(DESERT),
        "goals": [("Brush", 3), ("TreeSmall", 2)],
        "plants": [("TreeSmall", 2.4, 4.0), ("TreeSmall", -1.6, 2.8), ("TreeSmall", -6.0, -1.6),
                   ("TreeMidle", 5.6, 7.2), ("Brush", 1.2, -1.2), ("Brush", -3.6, -3.6), ("Brush", 6.0, -0.8),
                   ("Brush", -0.8, 6.0)],
        "scenery": [("Rock", 4.5, 1.5, 30, 1.0), ("Rock", -5.0, 5.5, 100, 1.2), ("Rock", 1.0, 8.5, 160, 0.9),
                    ("Cactus", -3.5, -1.5, 20), ("Cactus", 6.5, -5.0, 80), ("Crate", -6.5, -6.0, 35),
                    ("Pebbles", 3, -3), ("Pebbles", -2, 9.5, 40)],
        "decor": [("DryShrub", -6, 2), ("DryShrub", 4, -7.5, 30), ("DryShrub", -2.5, -8, 70), ("Stump", 8.5, 5),
                  ("Stump", -8.5, 7)],
    },
    {   # Big bushes and middle trees; a big tree that opens at brush level 1 (six experience).
        "name": "Level02", "start": (0, -5), "limit": 40, "tank": 36,
        "look": {"dry": "#F4C58C", "dryDark": "#C2834E", "sun": "#FFEFD8", "bounce": "#B48A68"},
        "goals": [("Brush", 3), ("BrushBig", 2), ("TreeMidle", 2), ("TreeBig", 1)],
        "plants": [("Brush", -3, -3), ("Brush", 4, -2.5), ("Brush", -6.5, 3), ("BrushBig", 2.6, 2.5),
                   ("BrushBig", -2.5, 6.5), ("TreeMidle", 6.5, 4.5), ("TreeMidle", -7, -4)],
        "bigTrees": [(1, 9, 1)],
        "spikes": [(5, -7)],
        "scenery": [("RockRed", 4.5, 1.5, 30, 1.0), ("Cactus", -3.5, -1.5, 20), ("Crate", -6.5, -6.0, 35),
                    ("Cactus", 8, -1, 60), ("Cactus", -8.5, 6.5, 140), ("Bones", -1.5, 1.5, 20),
                    ("PebblesRed", 6, 8), ("RockRed", -4.5, 10, 80, 0.8)],
        "decor": [("DryShrub", -4, -8), ("DryShrub", 8, 0), ("Stump", -8.5, 8.5), ("DryShrub", 0, -8.5)],
    },
    {   # Acacias; the finish zone waits in a pen whose gate is a big tree (brush level 1).
        "name": "Level03", "start": (0, -5), "limit": 42, "tank": 38,
        "look": {"dry": "#E8C98A", "dryDark": "#AE8650", "sun": "#FFF1D6"},
        "goals": [("BrushBig", 2), ("TreeSmall", 2), ("Acacia", 2), ("TreeMidle", 1)],
        "plants": [("BrushBig", -2.6, -2.5), ("BrushBig", 5, 1, 30), ("TreeSmall", -6, 1.5, 60), ("TreeSmall", 3, -6, 10),
                   ("Acacia", -4, 6.5), ("Acacia", 6.5, 6.5, 120), ("TreeMidle", -7.5, -6, 40)],
        "bigTrees": [(0, 9, 1)],
        "spikes": [(-4, -10), (8, -3.5)],
        "finish": (0, 11.4),
        "fences": [(-2.6, 9, -0.8, 9), (0.8, 9, 2.6, 9), (-2.6, 9, -2.6, 13.6), (2.6, 9, 2.6, 13.6),
                   (-2.6, 13.6, 2.6, 13.6)],
        "scenery": [("Rock", -5.0, 3.5, 100, 1.2), ("Cactus", 6.5, -5.0, 80), ("Bones", 3, 4), ("Pebbles", -3, 11)],
        "decor": [("Stump", 8.5, 9.5), ("DryShrub", -8.5, 4, 20), ("DryShrub", 2, -9, 60), ("Stump", -8, -10)],
    },
    {   # Two islands: the only way north is the bridge on the right.
        "name": "Level04", "start": (0, -9), "limit": 55, "tank": 50, "detour": 1.25,
        "look": {"dry": "#F2DDB0", "dryDark": "#C2A274", "sun": "#F4F8FF", "sky": "#CFE6F7"},
        "land": (-10, 10, -12, 12.5),
        "water": [(-3.5, 1, 13, 4), (8.5, 1, 3, 4)],
        "goals": [("Brush", 2), ("BrushBig", 1), ("TreeSmall", 3), ("TreeMidle", 2)],
        "plants": [("Brush", -4, -7), ("TreeSmall", -6.5, -3), ("BrushBig", 5, -6.5), ("Brush", 7.5, -2.5),
                   ("TreeSmall", -3, 6.5), ("TreeMidle", -7, 9.5, 40), ("TreeSmall", 4.5, 7.5, 20),
                   ("TreeMidle", 7.5, 10.5), ("Brush", 0.5, 10.5)],
        "scenery": [("Reeds", -8, -0.6), ("Reeds", -1, -0.7), ("Reeds", 2.5, 3.6), ("Reeds", -6, 3.5),
                    ("Rock", 9, 5, 60, 0.9), ("Rock", -8.5, -10, 10), ("Pebbles", 2, -4), ("Crate", 9, -9, 20)],
        "decor": [("DryShrub", -1, -3.5), ("Stump", -8.5, 6), ("DryShrub", 2, 5.5, 40)],
    },
    {   # A creek winds through: the path turns right, then left, then right.
        "name": "Level05", "start": (-5, -10), "limit": 50, "tank": 45, "detour": 1.35,
        "look": {"dry": "#E6B98E", "dryDark": "#AC7652", "bounce": "#B08066"},
        "land": (-10, 10, -13, 13),
        "water": [(-3, -5, 14, 4), (3, 3, 14, 4)],
        "goals": [("Brush", 2), ("BrushBig", 2), ("TreeSmall", 2), ("Acacia", 2)],
        "plants": [("Brush", -8, -11.5), ("BrushBig", 1, -10), ("Acacia", 7.5, -5, 60), ("TreeSmall", 3, -0.8),
                   ("Brush", -2, -1.5), ("BrushBig", -8, 3), ("TreeSmall", -3, 7.5, 30), ("Acacia", 4, 9.5),
                   ("TreeMidle", 8, 11.5)],
        "scenery": [("RockRed", 6, -11, 20), ("RockRed", -9, -1, 80, 1.1), ("BoulderRed", 8.5, 6.8, 30),
                    ("Cactus", -6, 10, 15), ("Reeds", 4.5, -2.6), ("Reeds", -4.5, 5.4), ("PebblesRed", 0, 11)],
        "decor": [("DryShrub", 8, -9), ("Stump", -8.5, 11.5), ("DryShrub", 6, 1)],
    },
    {   # A ring of ground round a lake; a big tree at the far side opens at brush level 1.
        "name": "Level06", "start": (0, -9), "limit": 55, "tank": 50, "detour": 1.15,
        "look": {"dry": "#DCCBB0", "dryDark": "#A6927A", "sky": "#D6E2EC"},
        "water": ring(12.5) + [(0, 0, 11)],
        "goals": [("BrushBig", 1), ("TreeSmall", 3), ("TreeMidle", 2), ("Acacia", 1), ("TreeBig", 1)],
        "plants": [around("TreeSmall", 8.8, 200), around("BrushBig", 9, 240), around("TreeMidle", 8.8, 285),
                   around("TreeSmall", 9.2, 325), around("Acacia", 9, 35), around("TreeSmall", 8.8, 110),
                   around("TreeMidle", 9.2, 130), around("Brush", 9, 160)],
        "bigTrees": [on_circle(9, 0) + (1,)],
        "spikes": spike_wall(6.4, 70, 4),
        "scenery": [("Reeds", 3.5, -5.2), ("Reeds", -5.5, 2.5), ("Reeds", 5.8, 1.5), ("Rock", -10.5, -3, 40),
                    ("Rock", 10.8, 4, 70, 1.1), ("Boulder", -8, 8.5, 20, 0.8), ("Pebbles", 6, -9)],
        "decor": [("DryShrub", -4, -10.5), ("Stump", 10, -5), ("DryShrub", 2, 10.8)],
    },
    {   # Big trees to revive in the open; spikes in the middle; the finish zone behind a tree gate.
        "name": "Level07", "start": (0, -8), "limit": 52, "tank": 48,
        "look": {"dry": "#EBD08A", "dryDark": "#B9964E", "sun": "#FFF3D0"},
        "goals": [("Brush", 3), ("BrushBig", 2), ("TreeMidle", 2), ("TreeBig", 2)],
        "plants": [("Brush", -4.5, -6.5), ("Brush", 4, -6.5), ("Brush", -6.5, 0), ("BrushBig", 5, -1.5),
                   ("BrushBig", -4, 4), ("TreeMidle", 7.5, 4), ("TreeMidle", -7.5, -5, 40), ("TreeBig", 5, 8),
                   ("TreeBig", -6, 9, 30), ("TreeSmall", 4, 4.5)],
        "bigTrees": [(0, 10, 1)],
        "spikes": [(0, -4 + 1.8 * i) for i in range(5)],
        "finish": (0, 12.4),
        "fences": [(-2.6, 10, -0.8, 10), (0.8, 10, 2.6, 10), (-2.6, 10, -2.6, 14.6), (2.6, 10, 2.6, 14.6),
                   (-2.6, 14.6, 2.6, 14.6)],
        "scenery": [("Crate", 8.5, -8, 20), ("Crate", 9.3, -7.2, 65), ("Log", -8.5, 6, 70), ("Log", 6.5, 11.5, 15),
                    ("Pebbles", -2, -9), ("Bones", 8, 0.5)],
        "decor": [("Stump", -8.5, -9), ("DryShrub", 9, 8), ("DryShrub", -2.5, 8.5, 50), ("Stump", 9, -3)],
    },
    {   # Three islands: a bridge to the west one, and a narrow bridge east shut by a big tree.
        "name": "Level08", "start": (3, -9), "limit": 64, "tank": 58, "detour": 1.3,
        "look": {"dry": "#F5E3BC", "dryDark": "#CDB38A", "sun": "#F6FAFF", "sky": "#D2E9F8"},
        "land": (-11, 11, -12, 13),
        "water": [(-10.25, 0.25, 1.5, 3.5), (2.25, 0.25, 17.5, 3.5), (0.75, 5.15, 2.5, 6.3), (0.75, 11.85, 2.5, 2.3)],
        "goals": [("Brush", 2), ("TreeSmall", 3), ("TreeMidle", 2), ("Acacia", 2), ("TreeBig", 2)],
        "plants": [("TreeSmall", -5, -8), ("Brush", 7.5, -6), ("TreeSmall", -8, -4), ("Acacia", 8.5, -10.5),
                   ("BrushBig", -1, -5), ("TreeMidle", -8, 6), ("TreeSmall", -4, 9.5), ("Acacia", -7.5, 11),
                   ("Brush", -3.5, 4.5), ("TreeBig", 6, 6), ("TreeMidle", 9, 10), ("Acacia", 5, 11.2),
                   ("Brush", 9, 3.8)],
        "bigTrees": [(0.75, 9.5, 1)],
        "scenery": [("Reeds", -2, -1.9), ("Reeds", 6, 2.4), ("Reeds", -0.8, 7), ("Rock", -10, -11, 20),
                    ("Rock", 10, 7.5, 80, 0.9), ("Boulder", -9.5, 1.5, 30, 0.5), ("Pebbles", 5, -3)],
        "decor": [("DryShrub", 1, -11), ("Stump", -9.5, 12), ("DryShrub", 10, 12)],
    },
    {   # A ring half cut by a spike wall: round it by the outer shore, or the long way.
        "name": "Level09", "start": (0, -8.5), "limit": 66, "tank": 60, "detour": 1.1,
        "look": {"dry": "#DDA37E", "dryDark": "#A8694A", "sun": "#FFD9B0", "bounce": "#A87258", "ambient": 0.62},
        "water": ring(12) + [(0, 0, 9)],
        "goals": [("BrushBig", 2), ("TreeSmall", 2), ("TreeMidle", 2), ("Acacia", 2), ("TreeBig", 2)],
        "plants": [around("BrushBig", 8.3, 215), around("TreeSmall", 8.7, 250), around("Acacia", 8.5, 300),
                   around("TreeMidle", 8.9, 330), around("TreeBig", 8.5, 20), around("BrushBig", 8.8, 55),
                   around("TreeSmall", 8.5, 135), around("Acacia", 8.8, 158), around("TreeMidle", 8.4, 190),
                   around("TreeBig", 8.7, 345)],
        "spikes": spike_wall(5.4, 90, 3),
        "scenery": [("RockRed", -10, 5, 30, 1.1), ("BoulderRed", 9.5, -6.5, 60, 0.7), ("Bones", -4, -9.5),
                    ("PebblesRed", 5.5, 9.5), ("Cactus", -7.5, -8, 10)],
        "decor": [("DryShrub", 10.5, 1.5), ("Stump", -5.5, 9.5), ("DryShrub", 3, -10)],
    },
    {   # Hedge rows across the field: walk round them, or water over them.
        "name": "Level10", "start": (0, -9.5), "limit": 80, "tank": 72, "detour": 1.3,
        "look": {"dry": "#D4C7B4", "dryDark": "#9C8E7C", "sky": "#D3DDE6", "bounce": "#9C9080"},
        "land": (-11, 11, -12, 12),
        "fences": [(-11, -5, 1, -5, "Hedge"), (-1, 1, 11, 1, "Hedge"), (-11, 7, 1, 7, "Hedge")],
        "goals": [("BrushBig", 2), ("TreeSmall", 3), ("TreeMidle", 2), ("Acacia", 2), ("TreeBig", 2)],
        "plants": [("BrushBig", -6, -8), ("TreeSmall", 6, -9), ("Acacia", 8, -3), ("TreeSmall", 4.5, -1.5),
                   ("TreeMidle", -4, -2.5), ("TreeBig", -8.5, -2), ("BrushBig", -8, 4.5), ("TreeSmall", -3.5, 4.5),
                   ("TreeMidle", 7, 4), ("Acacia", -6, 10), ("TreeBig", 4, 10.5), ("Brush", 8.5, 9)],
        "scenery": [("Boulder", 9.5, -11, 10, 0.6), ("Rock", -10, 10.5, 40), ("Rock", 10, 4.5, 110, 0.8),
                    ("Pebbles", 2, -7), ("Pebbles", -1, 9.5), ("Bones", 1, 3.5)],
        "decor": [("DryShrub", -9.5, -10.5), ("Stump", 9.5, 11), ("DryShrub", 0, -3.5)],
    },
    {   # A long road of four legs; the finish zone at its end waits behind a tree that opens at
        # brush level 2 (eighteen experience, earned along the road).
        "name": "Level11", "start": (-6, -11), "limit": 58, "tank": 52, "detour": 1.35,
        "look": {"dry": "#E9BD7A", "dryDark": "#B4844A", "sun": "#FFEFD2"},
        "land": (-10, 10, -13.5, 14),
        "water": [(-2.5, -6.75, 15, 2.5), (2.5, -0.25, 15, 2.5), (-2.5, 6.25, 15, 2.5)],
        "goals": [("BrushBig", 2), ("TreeSmall", 3), ("TreeMidle", 3), ("Acacia", 2), ("TreeBig", 1)],
        "plants": [("Brush", -1, -12), ("TreeSmall", 4, -10), ("Acacia", 8, -7), ("BrushBig", 6, -3.5),
                   ("TreeSmall", 0, -3.5), ("TreeMidle", -6.5, -3.5), ("Brush", -8, 2.5), ("Acacia", -4, 3),
                   ("TreeSmall", 1.5, 3), ("TreeMidle", 7.5, 3), ("BrushBig", 8, 8.5), ("TreeBig", 3, 11),
                   ("TreeMidle", 7, 12.5)],
        "bigTrees": [(-2.5, 10.5, 2)],
        "finish": (-6.5, 11),
        "fences": [(-2.5, 7.5, -2.5, 9.6), (-2.5, 11.4, -2.5, 14)],
        "scenery": [("Cactus", 8.5, -12, 30), ("RockRed", -8.5, -9.5, 60), ("Bones", 3, 0), ("Log", 8.5, 12.5, 10),
                    ("Cactus", -9, 3.5, 70), ("PebblesRed", 6, -11)],
        "decor": [("DryShrub", 9, -1.5), ("Stump", -9, -12.5), ("DryShrub", 0.5, 13)],
    },
    {   # The last: a ring round a moat and its island, spikes across the ring, the finish zone on
        # the island behind a tree that opens at brush level 2; every kind to revive.
        "name": "Level12", "start": (0, -10.5), "limit": 76, "tank": 70, "detour": 1.2,
        "look": {"dry": "#E3B98F", "dryDark": "#A97C58", "sun": "#FFE0B8", "intensity": 0.58,
                 "sunRotation": [38, 60, 0], "bounce": "#A88468"},
        "water": ring(13) + [(0, 4.25, 12, 3.5), (-3.45, -4.25, 5.1, 3.5), (3.45, -4.25, 5.1, 3.5),
                             (4.25, 0, 3.5, 5), (-4.25, 0, 3.5, 5)],
        "goals": [("BrushBig", 2), ("TreeSmall", 3), ("TreeMidle", 2), ("Acacia", 3), ("TreeBig", 2)],
        "plants": [around("Acacia", 9.2, 195), around("TreeSmall", 9.5, 235), around("BrushBig", 8.8, 300),
                   around("TreeMidle", 10, 320), around("Acacia", 9.5, 345), around("TreeSmall", 9.8, 15),
                   around("TreeBig", 10.3, 45), around("BrushBig", 9, 70), around("Acacia", 10, 120),
                   around("TreeMidle", 9, 150), around("TreeSmall", 9.5, 165), around("TreeBig", 10, 245),
                   around("Brush", 8.5, 160)],
        "bigTrees": [(0, -4.25, 2)],
        "spikes": spike_wall(6.9, 270, 4),
        "finish": (0, 0),
        "scenery": [("Boulder", -11, -6, 20, 0.6), ("Reeds", 6.6, 4), ("Reeds", -6.5, -2), ("Reeds", 2, 6.6),
                    ("Rock", 11, 7, 30, 0.9), ("Pebbles", -8, 9), ("Bones", 8, -9)],
        "decor": [("DryShrub", -3, -11.5), ("Stump", 11.5, -2), ("DryShrub", -12, 1)],
    },
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=pathlib.Path(__file__).resolve().parent.parent / "assets",
                        type=pathlib.Path)
    parser.add_argument("--quiet", action="store_true", help="write the files without the arithmetic")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 and name the files that differ from what the tables make")
    args = parser.parse_args()
    root = args.assets

    failed = False
    for level in LEVELS:
        for problem in check(level):
            print("%s: %s" % (level["name"], problem))
            failed = True
    if failed:
        raise SystemExit(1)

    files = {}
    for name, (model, *_rest) in SCENERY.items():
        files[scenery_model_path(name)] = mesh_asset(model)
        files["Scenery/" + name] = scenery_template(name)
    for level in LEVELS:
        if level.get("handmade"):
            continue
        files["Materials/Levels/Ground" + level["name"][-2:]] = ground_material(level["look"])
        files["Scenes/" + level["name"]] = level_scene(level)
    files["Verdalune/LevelsPreset"] = {"asset": {"type": "LevelsPreset", "fields": {"levels": [
        # The first level teaches: once the list is played through it does not come back at random.
        {"sceneName": level["name"], "isAllowForRandomSelection": level["name"] != "Level01"}
        for level in LEVELS]}}}

    if args.check:
        stale = [path for path, data in files.items()
                 if not (root / (path + ".json")).is_file()
                 or (root / (path + ".json")).read_text() != json.dumps(data, indent=2) + "\n"]
        for path in stale:
            print("%s.json differs from its table: run tools/make_levels.py" % path)
        raise SystemExit(1 if stale else 0)
    for path, data in files.items():
        write(root, path, data)
    if args.quiet:
        return
    print("level    targets route(u) est(s) bot(s) limit(s) tank spray(s) exp | straight line: length spikes finish revived -> won")
    for level in LEVELS:
        a = arithmetic(level)
        travelled, revived, hits, finish, won = a["straight"]
        print("%-8s %7d %8.1f %6.1f %6.1f %8.0f %4.0f %8.1f %3d | %5.1f %d %s %s -> %s" % (
            level["name"], a["targets"], a["route"], a["seconds"], a["paced"], a["limit"], a["tank"], a["spraySeconds"],
            a["experience"], travelled, hits, "yes" if finish else "no",
            ",".join("%s%d" % (k, v) for k, v in sorted(revived.items())) or "-", "WON" if won else "fails"))


if __name__ == "__main__":
    main()
