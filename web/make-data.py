#!/usr/bin/env python3
"""Files the browser build adds to the game's data: a subset of the face the desktop uses,
cut to the characters of the language resources and ASCII, and a settings.ini naming it."""
import argparse
import os
import sys

# The faces the desktop looks for, in its order (engine/ui/Fonts.cpp): one face covers
# Latin and both Chinese scripts.
FACES = [("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0),
         ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2),
         ("/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", 2)]
FONT = "fonts/unlit-sans.ttf"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--settings", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("languages", nargs="+")
    a = ap.parse_args()
    face = next((f for f in FACES if os.path.exists(f[0])), None)
    if face is None:
        sys.exit("make-data: no font to subset: install fonts-wqy-microhei")
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in a.languages:
        with open(path, encoding="utf-8") as f:
            chars.update(c for c in f.read() if c.isprintable())
    os.makedirs(os.path.join(a.out, "fonts"), exist_ok=True)
    text = os.path.join(a.out, "fonts", "characters.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    out = os.path.join(a.out, FONT)
    try:
        from fontTools import subset
    except ImportError:
        sys.exit("make-data: fontTools is missing: install python3-fonttools")
    subset.main([face[0], f"--font-number={face[1]}", f"--text-file={text}", f"--output-file={out}",
                 "--layout-features=*", "--desubroutinize", "--name-IDs=*"])
    os.remove(text)
    with open(a.settings, encoding="utf-8") as f:
        settings = f.read()
    with open(os.path.join(a.out, "settings.ini"), "w", encoding="utf-8") as f:
        f.write(settings.rstrip("\n") + "\n\n# The browser build brings its own font.\nFontFiles = " + FONT + "\n")


if __name__ == "__main__":
    main()
