#!/usr/bin/python3
"""Composes the leaderboard's invented player names from syllable tables and writes the four word
lists as binary JSON documents (assets/Verdalune/Names/*.bytes) plus the NameData asset that names
them (assets/Verdalune/NameData.json).

Every list is an object {"content": {"names": [...]}} in the game's binary JSON form: a tag byte
(1 array, 2 object, 3 text), int32 counts little-endian, strings as a 7-bit variable-length byte
count followed by UTF-8.

The names are made up: syllables are joined at random (fixed seed, so re-running the tool changes
no committed file) and anything that reads as a common given name or surname (the STOP list)
or contains a rude word is dropped, so no list carries a real person's name.

    /usr/bin/python3 tools/make_names.py [--out DIR] [--seed N]
"""
import argparse
import json
import os
import random
import struct

SEED = 15081
COUNTS = {"names": 400, "firstNames": 200, "middleNames": 200, "places": 120}

ONSETS = ["b", "br", "d", "dr", "f", "g", "gl", "k", "kr", "l", "m", "n", "p", "pl", "r", "s", "sk", "t",
          "tr", "v", "z", "th", "w"]
VOWELS = ["a", "a", "e", "i", "o", "o", "u", "ai", "ei", "ou"]
CODAS = ["", "", "", "n", "r", "l", "x", "k", "m", "s", "th", "nd", "rk"]
TAILS = ["o", "ix", "ek", "ara", "ulo", "yn", "esh", "ovi", "ak", "iel", "orn", "uzz"]
PLACE_TAILS = ["vale", "mere", "holm", "stead", "fen", "wick", "moor", "reach", "dale", "spire"]
TAG_WORDS = ["Sprout", "Drizzle", "Puddle", "Fern", "Dew", "Moss", "Splash", "Seed", "Bloom", "Rain",
             "Petal", "Cloud", "Leaf", "Root", "Twig", "Brook"]

# Common given names, surnames and words the composer could hit by chance; any hit is dropped.
STOP = set("""
adam alan alba alex alma amir amy ana anna anne aron ava axel bea bela ben beth bill bob bora boris
brad bram carl cara cleo cole dan dana dani dara dave dean den dina dino dion dora drew ed eda edo
elia elin ella elsa emil emma enzo eric erik eva eve ezra finn fred gabe gail gary gina glen gus
hana hans ida igor ilse ina ines iris ivan ivo jack jade jan jana jay jean jill joan joe john jon
juan jude kai kara karl kate kati kay ken kian kim kira kirk lana lara lars laura lea leo leon lia
lina lisa liv lola lora lou luca lucy luka lulu luna mae mara mark mary mats max maya mia mika mila
milo mira moe mona nadia nate neil nell nia nick nico nils nina noah noel nora ola olaf olga oliver
omar oren oscar otto owen paul pete pia raf rafa ray rena rhea rick rita rob rod rory rosa rose ross
roy ruby rudy ruth ryan sam sara saul sean seth sina sol sven tara ted teo tess tia tim tina toby
tom tomas tony tora troy uma una vera vic vito wade walt wes will yara yuki yuri zac zack zane zara
zeke zoe zora
smith brown jones miller davis garcia lopez lee kerr ward bond king moor lord
""".split())
# Words no name may contain anywhere.
RUDE = ["dork", "bum", "fart", "poo", "sex", "kok", "puta", "shit", "damn", "piss", "butt", "nazi", "dick",
        "cum", "tit", "porn", "fag", "anal", "rape"]



def syllable(rng):
    return rng.choice(ONSETS) + rng.choice(VOWELS)


def word(rng, parts):
    """Open syllables, then a closing consonant or one of the tails."""
    w = "".join(syllable(rng) for _ in range(parts))
    w += rng.choice(TAILS) if rng.random() < 0.4 else rng.choice(CODAS)
    return w.capitalize()


def clean(w):
    low = w.lower()
    if not 3 <= len(low) <= 12 or any(r in low for r in RUDE):
        return False
    return not any(s == low or low.startswith(s) and len(low) - len(s) < 2 for s in STOP)


def unique(rng, count, make):
    out, seen = [], set()
    while len(out) < count:
        w = make(rng)
        if w.lower() in seen or not clean(w.split("_")[0].rstrip("0123456789")) or any(r in w.lower() for r in RUDE):
            continue
        seen.add(w.lower())
        out.append(w)
    return out


def display_name(rng):
    """Short names as players pick them: a made-up word, sometimes a tag word or a number."""
    base = word(rng, rng.choice((1, 2, 2)))
    roll = rng.random()
    if roll < 0.2:
        return base + str(rng.randint(1, 99))
    if roll < 0.3:
        return base + "_" + rng.choice(TAG_WORDS)
    return base


def place(rng):
    return word(rng, 1) + rng.choice(PLACE_TAILS)


def var_uint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def text(s):
    raw = s.encode("utf-8")
    return var_uint(len(raw)) + raw


def document(names):
    """{"content": {"names": [names...]}} in the binary form."""
    array = b"\x01" + struct.pack("<i", len(names)) + b"".join(b"\x03" + text(n) for n in names)
    content = b"\x02" + struct.pack("<i", 1) + text("names") + array
    return b"\x02" + struct.pack("<i", 1) + text("content") + content


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Verdalune"))
    parser.add_argument("--seed", type=int, default=SEED)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lists = {
        "names": unique(rng, COUNTS["names"], display_name),
        "firstNames": unique(rng, COUNTS["firstNames"], lambda r: word(r, r.choice((1, 2)))),
        "middleNames": unique(rng, COUNTS["middleNames"], lambda r: word(r, 2)),
        "places": unique(rng, COUNTS["places"], place),
    }
    folder = os.path.join(args.out, "Names")
    os.makedirs(folder, exist_ok=True)
    for key, names in lists.items():
        with open(os.path.join(folder, key + ".bytes"), "wb") as f:
            f.write(document(names))
    fields = {key: "Verdalune/Names/" + key for key in lists}
    with open(os.path.join(args.out, "NameData.json"), "w", encoding="utf-8") as f:
        json.dump({"asset": {"type": "NameData", "fields": fields}}, f, indent=2)
        f.write("\n")
    print("make_names: " + ", ".join(f"{len(v)} {k}" for k, v in lists.items()) + f" (seed {args.seed})")


if __name__ == "__main__":
    main()
