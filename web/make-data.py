#!/usr/bin/env python3
"""Files the browser build puts in the game's data in place of the desktop's: a subset of
the face the desktop uses, cut to the characters of the language resources and ASCII; a
settings.ini naming it; and the longer sounds as IMA ADPCM WAV files, a quarter of the
16-bit download, which SDL reads as it reads any WAV file. And the later pack: what the first
screen does not draw (the sounds, the titles, the other picture sets), which the page fetches
after the game's first picture. Of the pictures the start builds its screens with, the first
pack holds the ones the first screen draws, and of the others only their header (the game
reads a picture's size when it builds a screen, its pixels when it draws it); the whole files
lead the later pack."""
import argparse
import glob
import json
import os
import shutil
import struct
import sys
import wave

# The faces the desktop looks for, in its order (engine/ui/Fonts.cpp): one face covers
# Latin and both Chinese scripts.
FACES = [("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0),
         ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2),
         ("/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", 2)]
FONT = "fonts/unlit-sans.ttf"
SMALL_SOUND = 64 * 1024
# Every sound is silent until the later pack brings it: the short effects a first tap plays
# lead the pack; the others (the music, the level-end sound) end it.
EARLY_SOUNDS = ["Click.wav", "Filp.wav", "Tip.wav"]
# The picture sets the start builds its screens with, and of them what the tutorial's first
# screen draws in its first moments: the tip's box, the board and its cells. (A picture drawn
# before the later pack brings it makes the page fetch that pack there and then: the load
# test's first step finds it.)
START_SETS = ["ui", "t1"]
FIRST_PICTURES = ["ui/tipbox.png", "ui/panel.png", "t1/2.png", "t1/3.png"]


STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
         73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
         449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
         2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
         9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
         32767]
INDEX_STEP = [-1, -1, -1, -1, 2, 4, 6, 8]


def block_align_for(frames):
    """A block size (a multiple of four bytes) whose samples divide the sound exactly, so a
    loop has no gap of padding; else 1024 bytes."""
    for align in range(1024, 255, -4):  # SDL reads the samples four bytes at a time
        if frames % ((align - 4) * 2 + 1) == 0:
            return align
    return 1024


def encode_adpcm(src, dst):
    with wave.open(src) as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            sys.exit(f"make-data: {src}: expected 16-bit mono")
        rate, frames = w.getframerate(), w.getnframes()
        samples = struct.unpack(f"<{frames}h", w.readframes(frames))
    align = block_align_for(frames)
    per_block = (align - 4) * 2 + 1
    blocks, index = [], 0
    for start in range(0, frames, per_block):
        chunk = list(samples[start:start + per_block])
        chunk += [chunk[-1]] * (per_block - len(chunk))
        predicted = chunk[0]
        out = bytearray(struct.pack("<hBB", predicted, index, 0))
        nibbles = []
        for sample in chunk[1:]:
            step, diff, nibble = STEPS[index], sample - predicted, 0
            if diff < 0:
                nibble, diff = 8, -diff
            delta = step >> 3
            for bit in (4, 2, 1):
                if diff >= step:
                    nibble |= bit
                    diff -= step
                    delta += step
                step >>= 1
            predicted = max(-32768, min(32767, predicted - delta if nibble & 8 else predicted + delta))
            index = max(0, min(88, index + INDEX_STEP[nibble & 7]))
            nibbles.append(nibble)
        for i in range(0, len(nibbles), 2):
            out.append(nibbles[i] | (nibbles[i + 1] << 4))
        blocks.append(bytes(out))
    data = b"".join(blocks)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * align // per_block, align, 4, 2, per_block)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, frames)
            + b"data" + struct.pack("<I", len(data)) + data)
    with open(dst, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def late_files(assets, audio):
    """(path in the game's folder, file), in the order they are wanted: the effects, the start's
    pictures the first screen does not draw, the titles (the start screen follows the tutorial),
    every picture set but the first, the long sounds."""
    sets = sorted((int(d[1:]), d) for d in os.listdir(assets) if d.startswith("t") and d[1:].isdigit())
    sounds = sorted(f for f in os.listdir(audio) if f.endswith(".wav"))
    early = [f for f in EARLY_SOUNDS if f in sounds]
    files = [(f"assets/audio/{f}", os.path.join(audio, f)) for f in early]
    files += [(f"assets/{p}", os.path.join(assets, p)) for p in start_pictures(assets) if p not in FIRST_PICTURES]
    for d in ["T"] + [d for n, d in sets if n >= 2]:
        for f in sorted(os.listdir(os.path.join(assets, d))):
            files.append((f"assets/{d}/{f}", os.path.join(assets, d, f)))
    for f in (f for f in sounds if f not in early):
        files.append((f"assets/audio/{f}", os.path.join(audio, f)))
    return files


def start_pictures(assets):
    for p in FIRST_PICTURES:
        if not os.path.isfile(os.path.join(assets, p)):
            sys.exit(f"make-data: {p}, drawn by the first screen, is not among the assets")
    return [f"{d}/{f}" for d in START_SETS for f in sorted(os.listdir(os.path.join(assets, d))) if f.endswith(".png")]


def write_start_pictures(assets, out):
    """The start's pictures for the first pack: whole for the first screen, else the PNG
    signature and header chunk (which hold the size), the rest of the file coming later."""
    for p in start_pictures(assets):
        with open(os.path.join(assets, p), "rb") as f:
            body = f.read()
        if p not in FIRST_PICTURES:
            if body[:8] != b"\x89PNG\r\n\x1a\n" or body[12:16] != b"IHDR":
                sys.exit(f"make-data: {p}: not a PNG with its header first")
            body = body[:8 + 8 + 13 + 4]
        os.makedirs(os.path.join(out, os.path.dirname(p)), exist_ok=True)
        with open(os.path.join(out, p), "wb") as f:
            f.write(body)


def write_pack(files, dst):
    """A little-endian length, a JSON index of [path, size], then the files' bytes in that order."""
    bodies = []
    for _, src in files:
        with open(src, "rb") as f:
            bodies.append(f.read())
    index = json.dumps([[path, len(b)] for (path, _), b in zip(files, bodies)]).encode()
    with open(dst, "wb") as f:
        f.write(struct.pack("<I", len(index)) + index + b"".join(bodies))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--settings", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--audio", required=True, help="the folder of the game's WAV files")
    ap.add_argument("--assets", required=True, help="the game's assets folder")
    ap.add_argument("--late", required=True, help="the later pack to write")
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
    os.makedirs(os.path.join(a.out, "audio"), exist_ok=True)
    for src in sorted(glob.glob(os.path.join(a.audio, "*.wav"))):
        dst = os.path.join(a.out, "audio", os.path.basename(src))
        # The short effects gain little and their attacks suffer most: they stay as they are.
        if os.path.getsize(src) <= SMALL_SOUND:
            shutil.copyfile(src, dst)
        else:
            encode_adpcm(src, dst)
    write_start_pictures(a.assets, os.path.join(a.out, "pictures"))
    write_pack(late_files(a.assets, os.path.join(a.out, "audio")), a.late)
    with open(a.settings, encoding="utf-8") as f:
        settings = f.read()
    with open(os.path.join(a.out, "settings.ini"), "w", encoding="utf-8") as f:
        f.write(settings.rstrip("\n") + "\n\n# The browser build brings its own font.\nFontFiles = " + FONT + "\n")


if __name__ == "__main__":
    main()
