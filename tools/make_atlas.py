#!/usr/bin/python3
"""Draws the UI atlas: rounded panels and buttons, circles, bars, coin, star, check mark, arrows,
hand, flags, the touch stick and an icon per plant kind. Writes assets/UI/Atlas.png and the
sprite table assets/UI/Atlas.json (texel rectangles and nine-slice borders).

Every picture is drawn at four times its size and scaled down, which gives smooth edges.
Tintable pictures are white or grey so that a widget's colour gives them theirs.

Usage: tools/make_atlas.py [--out DIR]
"""
import argparse
import json
import math
import os

from PIL import Image, ImageDraw

SS = 4  # supersampling factor
SPRITES = []  # (name, image, (left, bottom, right, top) borders in texels)


def sprite(name, size, borders=(0, 0, 0, 0)):
    """Decorator: the function draws on a supersampled canvas of `size` texels."""
    def wrap(fn):
        w, h = size
        img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        fn(ImageDraw.Draw(img), w * SS, h * SS, img)
        SPRITES.append((name, img.resize((w, h), Image.LANCZOS), borders))
        return fn
    return wrap


def rounded(d, box, r, fill):
    d.rounded_rectangle(box, radius=r, fill=fill)


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Panels and buttons --------------------------------------------------------------------------

@sprite("white", (8, 8), (2, 2, 2, 2))
def _(d, w, h, img):
    d.rectangle((0, 0, w, h), fill=(255, 255, 255, 255))


@sprite("panel", (96, 96), (36, 36, 36, 36))
def _(d, w, h, img):
    rounded(d, (0, 0, w - 1, h - 1), 32 * SS, (255, 255, 255, 255))


@sprite("panel_framed", (96, 96), (36, 36, 36, 36))
def _(d, w, h, img):
    rounded(d, (0, 0, w - 1, h - 1), 32 * SS, (200, 200, 200, 255))
    rounded(d, (5 * SS, 5 * SS, w - 1 - 5 * SS, h - 1 - 5 * SS), 27 * SS, (255, 255, 255, 255))


def button(d, w, h, img, top, lip, shine):
    r = 40 * SS
    rounded(d, (0, 8 * SS, w - 1, h - 1), r, lip)              # the darker lip under the face
    rounded(d, (0, 0, w - 1, h - 1 - 10 * SS), r, top)         # the face
    # A soft highlight, blended over the face rather than replacing it.
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    rounded(ImageDraw.Draw(layer), (14 * SS, 8 * SS, w - 1 - 14 * SS, 30 * SS), 12 * SS, shine)
    img.alpha_composite(layer)


BUTTONS = {
    "button": ((255, 255, 255, 255), (190, 190, 190, 255), (255, 255, 255, 90)),
    "button_green": ((118, 206, 64, 255), (66, 146, 36, 255), (255, 255, 255, 70)),
    "button_orange": ((255, 170, 40, 255), (205, 112, 20, 255), (255, 255, 255, 80)),
    "button_blue": ((70, 170, 245, 255), (36, 110, 190, 255), (255, 255, 255, 80)),
    "button_grey": ((170, 176, 186, 255), (120, 126, 136, 255), (255, 255, 255, 60)),
}
for _name, (_top, _lip, _shine) in BUTTONS.items():
    sprite(_name, (128, 128), (48, 52, 48, 44))(
        lambda d, w, h, img, t=_top, l=_lip, s=_shine: button(d, w, h, img, t, l, s))


@sprite("bar_bg", (64, 40), (20, 20, 20, 20))
def _(d, w, h, img):
    rounded(d, (0, 0, w - 1, h - 1), 19 * SS, (40, 48, 60, 200))


@sprite("bar_fill", (64, 40), (20, 20, 20, 20))
def _(d, w, h, img):
    rounded(d, (0, 0, w - 1, h - 1), 19 * SS, (255, 255, 255, 255))
    rounded(d, (6 * SS, 4 * SS, w - 1 - 6 * SS, 14 * SS), 6 * SS, (255, 255, 255, 255))


@sprite("bar_segment", (40, 24), (10, 10, 10, 10))
def _(d, w, h, img):
    rounded(d, (0, 0, w - 1, h - 1), 9 * SS, (255, 255, 255, 255))


# Shapes ----------------------------------------------------------------------------------------

@sprite("circle", (128, 128))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))


@sprite("ring", (128, 128))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))
    d.ellipse((12 * SS, 12 * SS, w - 1 - 12 * SS, h - 1 - 12 * SS), fill=(0, 0, 0, 0))


@sprite("dot", (32, 32))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))


@sprite("stick_base", (256, 256))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 110))
    d.ellipse((10 * SS, 10 * SS, w - 1 - 10 * SS, h - 1 - 10 * SS), fill=(255, 255, 255, 60))
    for k in range(4):  # four small arrow heads around the rim
        a = k * math.pi / 2
        cx, cy = w / 2 + math.cos(a) * w * 0.38, h / 2 + math.sin(a) * h * 0.38
        s = 12 * SS
        pts = [(cx + math.cos(a) * s, cy + math.sin(a) * s),
               (cx + math.cos(a + 2.4) * s, cy + math.sin(a + 2.4) * s),
               (cx + math.cos(a - 2.4) * s, cy + math.sin(a - 2.4) * s)]
        d.polygon(pts, fill=(255, 255, 255, 220))


@sprite("stick_knob", (128, 128))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))
    d.ellipse((10 * SS, 10 * SS, w - 1 - 10 * SS, h - 1 - 10 * SS), fill=(235, 240, 245, 255))


@sprite("coin", (96, 96))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(214, 140, 20, 255))
    d.ellipse((5 * SS, 3 * SS, w - 1 - 5 * SS, h - 1 - 7 * SS), fill=(255, 200, 40, 255))
    d.ellipse((16 * SS, 14 * SS, w - 1 - 16 * SS, h - 1 - 18 * SS), fill=(244, 170, 28, 255))
    d.ellipse((19 * SS, 17 * SS, w - 1 - 19 * SS, h - 1 - 21 * SS), fill=(255, 210, 60, 255))
    # an embossed star and a shine
    d.polygon(star_points(w / 2, h / 2 - 2 * SS, 20 * SS, 9 * SS), fill=(232, 150, 20, 255))
    d.ellipse((20 * SS, 10 * SS, 38 * SS, 22 * SS), fill=(255, 245, 200, 200))


@sprite("star", (96, 96))
def _(d, w, h, img):
    d.polygon(star_points(w / 2, h / 2 + 4 * SS, 46 * SS, 20 * SS), fill=(225, 140, 10, 255))
    d.polygon(star_points(w / 2, h / 2 + 2 * SS, 42 * SS, 18 * SS), fill=(255, 205, 40, 255))
    d.ellipse((34 * SS, 26 * SS, 46 * SS, 36 * SS), fill=(255, 250, 210, 220))


@sprite("star_empty", (96, 96))
def _(d, w, h, img):
    d.polygon(star_points(w / 2, h / 2 + 2 * SS, 44 * SS, 19 * SS), fill=(120, 126, 140, 255))
    d.polygon(star_points(w / 2, h / 2 + 2 * SS, 34 * SS, 14 * SS), fill=(170, 176, 190, 255))


@sprite("check", (96, 96))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))
    d.ellipse((6 * SS, 6 * SS, w - 1 - 6 * SS, h - 1 - 6 * SS), fill=(88, 196, 60, 255))
    d.line([(26 * SS, 50 * SS), (42 * SS, 66 * SS), (72 * SS, 32 * SS)], fill=(255, 255, 255, 255),
           width=12 * SS, joint="curve")
    for x, y in ((26, 50), (72, 32)):
        d.ellipse(((x - 6) * SS, (y - 6) * SS, (x + 6) * SS, (y + 6) * SS), fill=(255, 255, 255, 255))


def arrow(d, w, h, angle):
    cx, cy = w / 2, h / 2
    pts = [(-28, -14), (4, -14), (4, -30), (30, 0), (4, 30), (4, 14), (-28, 14)]
    ca, sa = math.cos(angle), math.sin(angle)
    d.polygon([(cx + (x * ca - y * sa) * SS, cy + (x * sa + y * ca) * SS) for x, y in pts],
              fill=(255, 255, 255, 255))


for _name, _angle in (("arrow_right", 0), ("arrow_down", math.pi / 2), ("arrow_left", math.pi),
                      ("arrow_up", -math.pi / 2)):
    sprite(_name, (64, 64))(lambda d, w, h, img, a=_angle: arrow(d, w, h, a))


@sprite("hand", (128, 160))
def _(d, w, h, img):
    skin, line = (255, 224, 196, 255), (120, 80, 60, 255)

    def shape(fill, grow):
        g = grow * SS
        rounded(d, (46 * SS - g, 6 * SS - g, 70 * SS + g, 90 * SS + g), 12 * SS + g, fill)   # index finger
        for i, top in enumerate((58, 62, 70)):                                             # folded fingers
            x = 70 + i * 16
            rounded(d, (x * SS - g, top * SS - g, (x + 18) * SS + g, 104 * SS + g), 9 * SS + g, fill)
        rounded(d, (30 * SS - g, 80 * SS - g, 118 * SS + g, 150 * SS + g), 30 * SS + g, fill)  # palm
        d.polygon([(30 * SS - g, 96 * SS), (8 * SS - g, 70 * SS - g), (22 * SS, 62 * SS - g),
                   (46 * SS + g, 92 * SS)], fill=fill)                                      # thumb
    shape(line, 4)
    shape(skin, 0)
    d.ellipse((50 * SS, 10 * SS, 66 * SS, 22 * SS), fill=(255, 240, 230, 255))


@sprite("hand_wave", (128, 128))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))
    d.ellipse((10 * SS, 10 * SS, w - 1 - 10 * SS, h - 1 - 10 * SS), fill=(0, 0, 0, 0))


@sprite("flag", (96, 112))
def _(d, w, h, img):
    rounded(d, (10 * SS, 4 * SS, 18 * SS, 110 * SS), 4 * SS, (110, 80, 60, 255))
    d.polygon([(18 * SS, 8 * SS), (90 * SS, 30 * SS), (18 * SS, 56 * SS)], fill=(235, 60, 60, 255))


@sprite("flag_finish", (112, 112))
def _(d, w, h, img):
    rounded(d, (8 * SS, 4 * SS, 16 * SS, 110 * SS), 4 * SS, (90, 90, 100, 255))
    cell = 12 * SS
    for r in range(5):
        for c in range(7):
            colour = (30, 30, 30, 255) if (r + c) % 2 == 0 else (255, 255, 255, 255)
            x0, y0 = 16 * SS + c * cell, 8 * SS + r * cell
            d.rectangle((x0, y0, x0 + cell, y0 + cell), fill=colour)


@sprite("heart", (96, 88))
def _(d, w, h, img):
    red = (240, 70, 90, 255)
    d.ellipse((4 * SS, 4 * SS, 50 * SS, 50 * SS), fill=red)
    d.ellipse((46 * SS, 4 * SS, 92 * SS, 50 * SS), fill=red)
    d.polygon([(6 * SS, 36 * SS), (90 * SS, 36 * SS), (48 * SS, 84 * SS)], fill=red)
    d.ellipse((16 * SS, 14 * SS, 30 * SS, 26 * SS), fill=(255, 200, 210, 230))


@sprite("gear", (96, 96))
def _(d, w, h, img):
    cx, cy = w / 2, h / 2
    for k in range(8):
        a = k * math.pi / 4
        pts = []
        for da, r in ((-0.22, 30), (-0.16, 46), (0.16, 46), (0.22, 30)):
            pts.append((cx + math.cos(a + da) * r * SS, cy + math.sin(a + da) * r * SS))
        d.polygon(pts, fill=(255, 255, 255, 255))
    d.ellipse((cx - 34 * SS, cy - 34 * SS, cx + 34 * SS, cy + 34 * SS), fill=(255, 255, 255, 255))
    d.ellipse((cx - 14 * SS, cy - 14 * SS, cx + 14 * SS, cy + 14 * SS), fill=(0, 0, 0, 0))


@sprite("restart", (96, 96))
def _(d, w, h, img):
    cx, cy, r = w / 2, h / 2, 34 * SS
    d.arc((cx - r, cy - r, cx + r, cy + r), start=-60, end=230, fill=(255, 255, 255, 255), width=12 * SS)
    a = math.radians(-60)
    tip = (cx + math.cos(a) * r, cy + math.sin(a) * r)
    d.polygon([(tip[0] - 18 * SS, tip[1] - 14 * SS), (tip[0] + 16 * SS, tip[1] - 8 * SS),
               (tip[0] + 2 * SS, tip[1] + 22 * SS)], fill=(255, 255, 255, 255))


@sprite("clock", (96, 96))
def _(d, w, h, img):
    d.ellipse((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255))
    d.ellipse((9 * SS, 9 * SS, w - 1 - 9 * SS, h - 1 - 9 * SS), fill=(0, 0, 0, 0))
    d.line([(w / 2, h / 2), (w / 2, 22 * SS)], fill=(255, 255, 255, 255), width=8 * SS)
    d.line([(w / 2, h / 2), (68 * SS, h / 2)], fill=(255, 255, 255, 255), width=8 * SS)


@sprite("drop", (80, 104))
def _(d, w, h, img):
    blue = (70, 170, 245, 255)
    d.ellipse((6 * SS, 34 * SS, 74 * SS, 100 * SS), fill=blue)
    d.polygon([(40 * SS, 2 * SS), (9 * SS, 56 * SS), (71 * SS, 56 * SS)], fill=blue)
    d.ellipse((20 * SS, 52 * SS, 34 * SS, 74 * SS), fill=(200, 235, 255, 230))


@sprite("boot", (96, 96))
def _(d, w, h, img):
    orange = (255, 170, 40, 255)
    rounded(d, (30 * SS, 8 * SS, 62 * SS, 70 * SS), 10 * SS, orange)
    rounded(d, (30 * SS, 50 * SS, 90 * SS, 84 * SS), 16 * SS, orange)
    for i in range(3):  # speed lines
        y = (24 + i * 16) * SS
        d.line([(4 * SS, y), (22 * SS, y)], fill=(255, 255, 255, 255), width=6 * SS)


@sprite("needle", (32, 160))
def _(d, w, h, img):
    d.polygon([(w / 2, 0), (w - 2 * SS, h - 16 * SS), (2 * SS, h - 16 * SS)], fill=(255, 255, 255, 255))
    d.ellipse((0, h - 32 * SS, w - 1, h - 1), fill=(255, 255, 255, 255))


@sprite("glow", (128, 128))
def _(d, w, h, img):
    for i in range(32):
        r = (64 - i * 2) * SS
        a = int(255 * (i / 32) ** 1.6)
        d.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), fill=(255, 255, 255, a))


# Plant kinds -----------------------------------------------------------------------------------

LEAF, LEAF_DARK, TRUNK = (96, 190, 70, 255), (60, 140, 50, 255), (140, 96, 60, 255)


def bush(d, w, h, big):
    k = 1.0 if big else 0.8
    cx, base = w / 2, h - 10 * SS
    blobs = [(-24, -22, 22), (24, -22, 22), (0, -38, 26), (-10, -16, 20), (12, -14, 20)]
    for dx, dy, r in blobs:
        r2 = r * k * SS + 3 * SS
        d.ellipse((cx + dx * k * SS - r2, base + dy * k * SS - r2, cx + dx * k * SS + r2,
                   base + dy * k * SS + r2), fill=LEAF_DARK)
    for dx, dy, r in blobs:
        r2 = r * k * SS
        d.ellipse((cx + dx * k * SS - r2, base + dy * k * SS - r2, cx + dx * k * SS + r2,
                   base + dy * k * SS + r2), fill=LEAF)
    if big:
        for dx, dy in ((-14, -40), (16, -30), (-26, -18)):
            d.ellipse((cx + dx * SS - 5 * SS, base + dy * SS - 5 * SS, cx + dx * SS + 5 * SS,
                       base + dy * SS + 5 * SS), fill=(240, 90, 120, 255))


def tree(d, w, h, crown, trunk_w, trunk_h, layers):
    cx, base = w / 2, h - 6 * SS
    rounded(d, (cx - trunk_w * SS, base - trunk_h * SS, cx + trunk_w * SS, base), 4 * SS, TRUNK)
    top = base - trunk_h * SS
    for i in range(layers):
        r = (crown - i * 6) * SS
        y = top - (crown * 0.75 + i * crown * 0.65) * SS
        d.ellipse((cx - r - 3 * SS, y - r - 3 * SS, cx + r + 3 * SS, y + r + 3 * SS), fill=LEAF_DARK)
    for i in range(layers):
        r = (crown - i * 6) * SS
        y = top - (crown * 0.75 + i * crown * 0.65) * SS
        d.ellipse((cx - r, y - r, cx + r, y + r), fill=LEAF)


def acacia(d, w, h):
    cx, base = w / 2, h - 6 * SS
    d.polygon([(cx - 5 * SS, base), (cx + 5 * SS, base), (cx + 3 * SS, base - 44 * SS), (cx - 3 * SS, base - 44 * SS)],
              fill=TRUNK)
    d.line([(cx, base - 34 * SS), (cx - 22 * SS, base - 54 * SS)], fill=TRUNK, width=6 * SS)
    d.line([(cx, base - 38 * SS), (cx + 24 * SS, base - 58 * SS)], fill=TRUNK, width=6 * SS)
    d.ellipse((cx - 46 * SS, base - 78 * SS, cx + 46 * SS, base - 44 * SS), fill=LEAF_DARK)
    d.ellipse((cx - 43 * SS, base - 76 * SS, cx + 43 * SS, base - 48 * SS), fill=(150, 190, 70, 255))


PLANTS = {
    "plant_Brush": lambda d, w, h, img: bush(d, w, h, False),
    "plant_BrushBig": lambda d, w, h, img: bush(d, w, h, True),
    "plant_TreeSmall": lambda d, w, h, img: tree(d, w, h, 20, 5, 30, 2),
    "plant_TreeMidle": lambda d, w, h, img: tree(d, w, h, 22, 6, 26, 3),
    "plant_TreeBig": lambda d, w, h, img: tree(d, w, h, 26, 8, 22, 3),
    "plant_Acacia": lambda d, w, h, img: acacia(d, w, h),
}
for _name, _fn in PLANTS.items():
    sprite(_name, (112, 112))(_fn)


# Screens: health bars, upgrade buttons, the debriefing's roller ---------------------------------
# (the HUD, lobby, debriefing and game-over views; the shared shapes above serve them too)


def screens_sprites():
    """The pictures of the screens around play."""

    @sprite("health_frame", (64, 40), (20, 20, 20, 20))
    def _(d, w, h, img):
        rounded(d, (0, 0, w - 1, h - 1), 19 * SS, (255, 255, 255, 255))
        rounded(d, (4 * SS, 4 * SS, w - 1 - 4 * SS, h - 1 - 4 * SS), 15 * SS, (50, 40, 48, 255))

    def health(name, face, shine):
        @sprite(name, (48, 28), (14, 14, 14, 14))
        def _(d, w, h, img):
            rounded(d, (0, 0, w - 1, h - 1), 13 * SS, face)
            rounded(d, (5 * SS, 4 * SS, w - 1 - 5 * SS, 11 * SS), 4 * SS, shine)

    health("health_fill", (110, 214, 70, 255), (200, 250, 170, 255))
    health("health_fill_enemy", (240, 80, 80, 255), (255, 180, 170, 255))
    health("health_trail", (255, 236, 180, 255), (255, 250, 230, 255))

    @sprite("segment_on", (40, 24), (10, 10, 10, 10))
    def _(d, w, h, img):
        rounded(d, (0, 0, w - 1, h - 1), 9 * SS, (255, 196, 40, 255))
        rounded(d, (4 * SS, 3 * SS, w - 1 - 4 * SS, 9 * SS), 4 * SS, (255, 236, 150, 255))

    @sprite("segment_off", (40, 24), (10, 10, 10, 10))
    def _(d, w, h, img):
        rounded(d, (0, 0, w - 1, h - 1), 9 * SS, (120, 110, 140, 150))

    @sprite("upgrade_brush", (96, 96))
    def _(d, w, h, img):
        blue, pale = (70, 170, 245, 255), (200, 235, 255, 255)
        for r, a in ((44, 90), (34, 150)):  # the spreading splash
            d.ellipse((w / 2 - r * SS, h / 2 - r * SS * 0.55 + 18 * SS, w / 2 + r * SS, h / 2 + r * SS * 0.55 + 18 * SS),
                      fill=(70, 170, 245, a))
        d.ellipse((30 * SS, 8 * SS, 66 * SS, 56 * SS), fill=blue)
        d.polygon([(48 * SS, 0), (31 * SS, 30 * SS), (65 * SS, 30 * SS)], fill=blue)
        d.ellipse((38 * SS, 26 * SS, 46 * SS, 40 * SS), fill=pale)

    @sprite("rays", (128, 128))
    def _(d, w, h, img):
        cx, cy = w / 2, h / 2
        for k in range(12):
            a = k * math.pi / 6
            pts = [(cx, cy), (cx + math.cos(a - 0.13) * w, cy + math.sin(a - 0.13) * w),
                   (cx + math.cos(a + 0.13) * w, cy + math.sin(a + 0.13) * w)]
            d.polygon(pts, fill=(255, 255, 255, 120))
        # fade the rays out towards the rim
        mask = Image.new("L", img.size, 0)
        md = ImageDraw.Draw(mask)
        for i in range(32):
            r = (64 - i * 2) * SS
            md.ellipse((cx - r, cy - r, cx + r, cy + r), fill=int(255 * (i / 32) ** 0.7))
        img.putalpha(Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), mask))

    @sprite("roller_scale", (256, 160))
    def _(d, w, h, img):
        # Five equal bands over the needle's swing of 80 degrees, from its lower end (right) to its
        # upper end (left); the pivot sits at the bottom centre.
        cx, cy = w / 2, h - 4 * SS
        outer, inner = 150 * SS, 96 * SS
        colours = [(110, 200, 70, 255), (255, 196, 40, 255), (250, 110, 70, 255), (255, 196, 40, 255),
                   (110, 200, 70, 255)]
        for i, colour in enumerate(colours):
            # Screen angles: 0 is up; the band i spans needle angles -40 + 16 i .. -24 + 16 i.
            a0, a1 = -40 + 16 * i, -24 + 16 * i
            start, end = -90 - a1, -90 - a0
            d.pieslice((cx - outer, cy - outer, cx + outer, cy + outer), start, end, fill=colour)
            d.pieslice((cx - outer, cy - outer, cx + outer, cy + outer), start, end, outline=(255, 255, 255, 255),
                       width=3 * SS)
        d.pieslice((cx - inner, cy - inner, cx + inner, cy + inner), -130, -50, fill=(0, 0, 0, 0))
        d.arc((cx - inner, cy - inner, cx + inner, cy + inner), -130, -50, fill=(255, 255, 255, 255), width=3 * SS)


    # The goals' icons on the HUD, under the names the level scenes give their goals.
    for name, kind in (("icon_brush", "Brush"), ("icon_brush_big", "BrushBig"), ("icon_tree_small", "TreeSmall"),
                       ("icon_tree_midle", "TreeMidle"), ("icon_tree_big", "TreeBig"), ("icon_acacia", "Acacia")):
        sprite(name, (112, 112))(PLANTS["plant_" + kind])


screens_sprites()


# Meta screens: language flags, switch parts, setting icons, rating faces, list rows ----------

def meta_sprites():
    """Pictures of the leaderboard, settings and rate-us screens."""
    W, R, B = (255, 255, 255, 255), (218, 41, 28, 255), (0, 57, 166, 255)

    def stripes(d, w, h, colours, vertical=False):
        n = len(colours)
        for i, c in enumerate(colours):
            if vertical:
                d.rectangle((i * w / n, 0, (i + 1) * w / n, h), fill=c)
            else:
                d.rectangle((0, i * h / n, w, (i + 1) * h / n), fill=c)

    def framed(fn):
        """Draws a flag on a rounded card with a soft rim."""
        def draw(d, w, h, img):
            layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
            fn(ImageDraw.Draw(layer), w, h)
            mask = Image.new("L", img.size, 0)
            ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=10 * SS, fill=255)
            img.paste(layer, (0, 0), mask)
            d.rounded_rectangle((0, 0, w - 1, h - 1), radius=10 * SS, outline=(0, 0, 0, 60), width=2 * SS)
        return draw

    def en(d, w, h):
        d.rectangle((0, 0, w, h), fill=B)
        for a, b in (((0, 0), (w, h)), ((0, h), (w, 0))):
            d.line([a, b], fill=W, width=int(h * 0.2))
            d.line([a, b], fill=R, width=int(h * 0.07))
        d.rectangle((w * 0.42, 0, w * 0.58, h), fill=W)
        d.rectangle((0, h * 0.36, w, h * 0.64), fill=W)
        d.rectangle((w * 0.45, 0, w * 0.55, h), fill=R)
        d.rectangle((0, h * 0.41, w, h * 0.59), fill=R)

    def es(d, w, h):
        stripes(d, w, h, [(198, 11, 30, 255), (255, 196, 0, 255), (255, 196, 0, 255), (198, 11, 30, 255)])

    def tr(d, w, h):
        d.rectangle((0, 0, w, h), fill=(227, 10, 23, 255))
        cx, cy, r = w * 0.4, h / 2, h * 0.3
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=W)
        d.ellipse((cx - r * 0.55, cy - r * 0.8, cx + r * 1.05, cy + r * 0.8), fill=(227, 10, 23, 255))
        d.polygon(star_points(w * 0.66, cy, h * 0.12, h * 0.05), fill=W)

    def pt(d, w, h):
        d.rectangle((0, 0, w * 0.4, h), fill=(0, 102, 0, 255))
        d.rectangle((w * 0.4, 0, w, h), fill=(255, 0, 0, 255))
        d.ellipse((w * 0.4 - h * 0.18, h * 0.32, w * 0.4 + h * 0.18, h * 0.68), fill=(255, 220, 0, 255))

    def cn(d, w, h):
        d.rectangle((0, 0, w, h), fill=(222, 41, 16, 255))
        d.polygon(star_points(w * 0.2, h * 0.3, h * 0.17, h * 0.07), fill=(255, 222, 0, 255))
        for x, y in ((0.36, 0.12), (0.42, 0.24), (0.42, 0.4), (0.36, 0.52)):
            d.polygon(star_points(w * x, h * y, h * 0.055, h * 0.022), fill=(255, 222, 0, 255))

    def jp(d, w, h):
        d.rectangle((0, 0, w, h), fill=W)
        r = h * 0.28
        d.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), fill=(188, 0, 45, 255))

    def kr(d, w, h):
        d.rectangle((0, 0, w, h), fill=W)
        r = h * 0.25
        box = (w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r)
        d.pieslice(box, 180, 360, fill=(205, 46, 58, 255))
        d.pieslice(box, 0, 180, fill=(0, 71, 160, 255))
        for k, (x, y) in enumerate(((0.18, 0.25), (0.82, 0.75), (0.82, 0.25), (0.18, 0.75))):
            for j in range(3):
                off = (j - 1) * h * 0.05
                d.line([(w * x - h * 0.08, h * y + off), (w * x + h * 0.08, h * y + off)], fill=(20, 20, 20, 255),
                       width=int(h * 0.03))

    def ar(d, w, h):
        d.rectangle((0, 0, w, h), fill=(0, 108, 53, 255))
        d.rectangle((w * 0.2, h * 0.62, w * 0.8, h * 0.68), fill=W)
        d.line([(w * 0.25, h * 0.4), (w * 0.75, h * 0.4)], fill=W, width=int(h * 0.08))

    flags = {
        "flag_en": en,
        "flag_ru": lambda d, w, h: stripes(d, w, h, [W, B, R]),
        "flag_es": es,
        "flag_de": lambda d, w, h: stripes(d, w, h, [(20, 20, 20, 255), (221, 0, 0, 255), (255, 206, 0, 255)]),
        "flag_fr": lambda d, w, h: stripes(d, w, h, [B, W, (239, 65, 53, 255)], vertical=True),
        "flag_tr": tr,
        "flag_pt": pt,
        "flag_cn": cn,
        "flag_jp": jp,
        "flag_kr": kr,
        "flag_id": lambda d, w, h: stripes(d, w, h, [(206, 17, 38, 255), W]),
        "flag_ar": ar,
    }
    for name, fn in flags.items():
        sprite(name, (72, 48))(framed(fn))

    @sprite("row", (64, 64), (24, 24, 24, 24))
    def _(d, w, h, img):
        rounded(d, (0, 0, w - 1, h - 1), 22 * SS, (210, 214, 222, 255))
        rounded(d, (2 * SS, 2 * SS, w - 1 - 2 * SS, h - 1 - 5 * SS), 20 * SS, (255, 255, 255, 255))

    @sprite("toggle_track", (128, 64), (32, 30, 32, 30))
    def _(d, w, h, img):
        rounded(d, (0, 0, w - 1, h - 1), 31 * SS, (255, 255, 255, 255))

    @sprite("toggle_knob", (64, 64))
    def _(d, w, h, img):
        d.ellipse((0, 2 * SS, w - 1, h - 1), fill=(0, 0, 0, 50))
        d.ellipse((2 * SS, 0, w - 1 - 2 * SS, h - 1 - 4 * SS), fill=(255, 255, 255, 255))

    def speaker(d, w, h, on):
        white = (255, 255, 255, 255)
        d.rectangle((14 * SS, 36 * SS, 32 * SS, 60 * SS), fill=white)
        d.polygon([(30 * SS, 36 * SS), (54 * SS, 16 * SS), (54 * SS, 80 * SS), (30 * SS, 60 * SS)], fill=white)
        if on:
            for r in (16, 28):
                d.arc((54 * SS - r * SS, 48 * SS - r * SS, 54 * SS + r * SS, 48 * SS + r * SS), -50, 50,
                      fill=white, width=6 * SS)
        else:
            d.line([(62 * SS, 34 * SS), (86 * SS, 62 * SS)], fill=white, width=7 * SS)
            d.line([(86 * SS, 34 * SS), (62 * SS, 62 * SS)], fill=white, width=7 * SS)

    def phone(d, w, h, on):
        white = (255, 255, 255, 255)
        rounded(d, (32 * SS, 14 * SS, 64 * SS, 82 * SS), 8 * SS, white)
        rounded(d, (37 * SS, 22 * SS, 59 * SS, 70 * SS), 3 * SS, (0, 0, 0, 0))
        if on:
            for x in (20, 76):
                d.line([(x * SS, 30 * SS), (x * SS, 66 * SS)], fill=white, width=5 * SS)
            for x in (10, 86):
                d.line([(x * SS, 38 * SS), (x * SS, 58 * SS)], fill=white, width=5 * SS)
        else:
            d.line([(16 * SS, 84 * SS), (80 * SS, 12 * SS)], fill=white, width=7 * SS)

    for name, fn, on in (("icon_sound", speaker, True), ("icon_sound_off", speaker, False),
                         ("icon_vibro", phone, True), ("icon_vibro_off", phone, False)):
        sprite(name, (96, 96))(lambda d, w, h, img, f=fn, o=on: f(d, w, h, o))

    @sprite("close", (96, 96))
    def _(d, w, h, img):
        d.ellipse((0, 0, w - 1, h - 1), fill=(240, 80, 80, 255))
        d.ellipse((4 * SS, 2 * SS, w - 1 - 4 * SS, h - 1 - 6 * SS), fill=(255, 110, 100, 255))
        for a, b in (((30, 28), (66, 64)), ((66, 28), (30, 64))):
            d.line([(a[0] * SS, a[1] * SS), (b[0] * SS, b[1] * SS)], fill=(255, 255, 255, 255), width=11 * SS)

    # Rating faces by star count: from a frown to a wide grin, from grey-blue to gold.
    faces = {1: ((150, 170, 210, 255), -1.0), 2: ((170, 200, 220, 255), -0.4), 3: ((250, 220, 90, 255), 0.2),
             4: ((255, 200, 50, 255), 0.7), 5: ((255, 180, 30, 255), 1.2)}
    for stars, (colour, smile) in faces.items():
        def face(d, w, h, img, c=colour, s=smile):
            dark = (90, 60, 40, 255)
            d.ellipse((0, 0, w - 1, h - 1), fill=(c[0] * 3 // 4, c[1] * 3 // 4, c[2] * 3 // 4, 255))
            d.ellipse((3 * SS, 2 * SS, w - 1 - 3 * SS, h - 1 - 6 * SS), fill=c)
            for x in (36, 76):
                d.ellipse(((x - 7) * SS, 38 * SS, (x + 7) * SS, 56 * SS), fill=dark)
            cy = 78 - 8 * s
            if s >= 0:
                d.chord((30 * SS, (cy - 18) * SS, 82 * SS, (cy + 10 + 10 * s) * SS), 0, 180, fill=dark)
            else:
                d.arc((34 * SS, (cy + 6) * SS, 78 * SS, (cy + 34) * SS), 200, 340, fill=dark, width=6 * SS)
        sprite(f"smile_{stars}", (112, 112))(face)


meta_sprites()


# Packing ---------------------------------------------------------------------------------------

def pack(sprites, size, pad=2):
    """Shelf packing, tallest first. Returns {name: (x, y)} or None when it does not fit."""
    order = sorted(sprites, key=lambda s: (-s[1].height, s[0]))
    x = y = shelf = 0
    places = {}
    for name, img, _ in order:
        w, h = img.width + pad * 2, img.height + pad * 2
        if x + w > size:
            x, y, shelf = 0, y + shelf, 0
        if y + h > size or w > size:
            return None
        places[name] = (x + pad, y + pad)
        x += w
        shelf = max(shelf, h)
    return places


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "UI"))
    args = parser.parse_args()
    size = 256
    places = pack(SPRITES, size)
    while places is None:
        size *= 2
        places = pack(SPRITES, size)
    atlas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    table = []
    for name, img, (left, bottom, right, top) in SPRITES:
        x, y = places[name]
        atlas.paste(img, (x, y))
        table.append({"name": name, "x": x, "y": y, "width": img.width, "height": img.height,
                      "borderLeft": left, "borderBottom": bottom, "borderRight": right, "borderTop": top})
    os.makedirs(args.out, exist_ok=True)
    atlas.save(os.path.join(args.out, "Atlas.png"), optimize=True)
    with open(os.path.join(args.out, "Atlas.json"), "w", encoding="utf-8") as f:
        json.dump({"asset": {"type": "UiAtlas", "fields": {"texture": "UI/Atlas.png", "sprites": table}}}, f, indent=1)
        f.write("\n")
    print(f"make_atlas: {len(table)} sprites in a {size}x{size} atlas")


if __name__ == "__main__":
    main()
