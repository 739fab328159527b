#!/usr/bin/python3
"""Writes one of the page's fonts: a font the game draws with, cut down to the characters the
game can show (every character of the text table and of the game's sources, ASCII, Latin-1 and
the common punctuation), so the page stays small. Usage: web_font.py FONT OUT SOURCE_DIR..."""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

font, out, *dirs = sys.argv[1:]
chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
chars |= set(chr(c) for c in range(0x2000, 0x2070)) | set(chr(c) for c in range(0x3000, 0x3040))
chars |= set(chr(c) for c in range(0xFF00, 0xFFF0))
for d in dirs:
    for base, _, files in os.walk(d):
        for name in files:
            if name.endswith((".xml", ".cpp", ".h", ".json", ".txt")):
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    chars |= set(f.read())
options = subset.Options()
options.font_number = 0
options.layout_features = ["*"]
options.name_IDs = ["*"]
options.notdef_outline = True
tt = TTFont(font, fontNumber=0)
s = subset.Subsetter(options)
s.populate(text="".join(sorted(c for c in chars if c.isprintable() or c == " ")))
s.subset(tt)
tmp = out + ".tmp"
tt.save(tmp)
os.replace(tmp, out)
