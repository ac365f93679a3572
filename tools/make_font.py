#!/usr/bin/python3
"""Builds the game's font: a subset of WenQuanYi Micro Hei (Debian's fonts-wqy-microhei) holding
Latin, digits, punctuation and the Chinese characters the game prints, so the shipped file stays
small. Writes assets/Fonts/VerdaluneSans.ttf and the font's licence beside it.

Usage: tools/make_font.py [--source FONT.ttc] [--out DIR]
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
COPYRIGHT = "/usr/share/doc/fonts-wqy-microhei/copyright"
APACHE = "/usr/share/common-licenses/Apache-2.0"

# Every Chinese character a screen shows. Add new ones here and run the script again.
CHINESE = "关卡"

EXTRA_PUNCTUATION = "\u2013\u2014\u2018\u2019\u201c\u201d\u2026\u00d7\u2022\uff01\uff1f\uff0c\u3002\uff1a"


def codepoints():
    points = set(range(0x20, 0x7F))          # ASCII letters, digits, punctuation
    points |= set(range(0xA0, 0x100))        # Latin-1 supplement
    points |= {ord(c) for c in EXTRA_PUNCTUATION}
    points |= {ord(c) for c in CHINESE}
    return sorted(points)


def licence_text():
    with open(COPYRIGHT, encoding="utf-8") as f:
        copyright_text = f.read()
    # The font's own section and its two licences; the packaging sections do not apply.
    keep = []
    section = None
    for block in copyright_text.split("\n\n"):
        first = block.splitlines()[0] if block.strip() else ""
        if first.startswith("Files:"):
            section = first
        elif first.startswith("License:"):
            section = first
        if section in ("Files: *", "License: Apache-2.0", "License: GPL-3+ with Font exception"):
            keep.append(block)
    with open(APACHE, encoding="utf-8") as f:
        apache = f.read()
    header = (
        "VerdaluneSans.ttf is a subset of WenQuanYi Micro Hei 0.2.0-beta (face 0 of wqy-microhei.ttc\n"
        "from Debian's fonts-wqy-microhei), cut down by tools/make_font.py to the characters the game\n"
        "prints. It is used under the Apache License 2.0, one of the two licences it is offered under\n"
        "(the other is GPL-3+ with a font embedding exception). The font's copyright and licence terms\n"
        "follow, then the full Apache License 2.0.\n\n"
    )
    return header + "\n\n".join(keep) + "\n\n" + "=" * 72 + "\n\n" + apache


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Fonts"))
    args = parser.parse_args()
    if not os.path.exists(args.source):
        sys.exit(f"make_font: source font not found: {args.source} (install fonts-wqy-microhei)")

    font = TTFont(args.source, fontNumber=0, lazy=False)
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.hinting = True
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints())
    subsetter.subset(font)

    os.makedirs(args.out, exist_ok=True)
    out_font = os.path.join(args.out, "VerdaluneSans.ttf")
    font.save(out_font)
    cmap = font.getBestCmap()
    missing = [c for c in CHINESE if ord(c) not in cmap]
    if missing:
        sys.exit(f"make_font: the source font lacks {''.join(missing)}")
    with open(os.path.join(args.out, "LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write(licence_text())
    print(f"make_font: wrote {out_font} ({os.path.getsize(out_font)} bytes, {len(cmap)} characters)")


if __name__ == "__main__":
    main()
