#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII and whatever else appears in the
game's sources and data (texts live in string literals, the JSON files under assets/ and the translation catalogues).
The browser build keeps only these glyphs of the CJK faces, which keeps the download small."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("…·—–“”‘’×÷°，。！？：；、（）【】《》「」『』％＋－～")
for folder, patterns in (("game", ("*.cpp", "*.h")), ("engine", ("*.cpp", "*.h")),
                         ("app", ("*.cpp", "*.h")), ("assets", ("*.json", "*.po"))):
    for pattern in patterns:
        for path in (root / folder).rglob(pattern):
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars |= {c for c in text if ord(c) > 0x7F and c.isprintable()}
sys.stdout.write("".join(sorted(chars)))
