#!/usr/bin/env python3
"""Writes the static site of the browser build: the page, the game's .js/.wasm/.data under
names that carry a hash of their bytes (so that no cache between a host and a player can
serve an old one under a new build's page), the manifest, its icons (drawn by the asset
generator, see data/icons) and the service worker, whose cache is named after a hash of
everything it serves. The larger files are also written gzip-compressed beside themselves
(name.gz) and brotli-compressed (name.br), for a server that sends those to a browser that
takes them."""
import argparse
import glob
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import zlib

GAME = ["unlit.js", "unlit.wasm", "unlit.data", "unlit.late"]
PAGE = ["index.html", "manifest.webmanifest"]


def read_png(path):
    """8-bit RGBA, not interlaced: what the asset generator writes."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise SystemExit(f"make-site: {path}: not an 8-bit RGBA picture")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride = zlib.decompress(idat), width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scale(width, height, rows, size):
    """Area average, colours weighted by their opacity."""
    out = []
    for oy in range(size):
        y0, y1 = oy * height / size, (oy + 1) * height / size
        line = bytearray()
        for ox in range(size):
            x0, x1 = ox * width / size, (ox + 1) * width / size
            acc, alpha, area = [0.0, 0.0, 0.0], 0.0, 0.0
            for y in range(int(y0), min(height, int(-(-y1 // 1)))):
                wy = min(y + 1, y1) - max(y, y0)
                for x in range(int(x0), min(width, int(-(-x1 // 1)))):
                    w = wy * (min(x + 1, x1) - max(x, x0))
                    p = rows[y][x * 4:x * 4 + 4]
                    a = w * p[3]
                    for k in range(3): acc[k] += a * p[k]
                    alpha += a
                    area += w
            line += bytes([round(acc[k] / alpha) if alpha else 0 for k in range(3)]
                          + [round(alpha / area)])
        out.append(line)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--icon", required=True, help="the largest app icon, 512 pixels")
    ap.add_argument("--late", required=True, help="the later pack (web/make-data.py)")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    names = {}
    for name in GAME:
        with open(a.late if name == "unlit.late" else os.path.join(a.bin, name), "rb") as f:
            body = f.read()
        stem, ext = os.path.splitext(name)
        names[name] = f"{stem}.{hashlib.sha256(body).hexdigest()[:12]}{ext}"
        with open(os.path.join(a.out, names[name]), "wb") as f:
            f.write(body)
    # Earlier builds' game files (and their compressed copies) are no part of this site.
    for old in glob.glob(os.path.join(a.out, "unlit.*")):
        if os.path.basename(old).split(".gz")[0].split(".br")[0] not in names.values():
            os.remove(old)
    with open(os.path.join(a.web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    # The page fetches the game's files itself and counts their bytes for its loading bar.
    sizes = {k: [v, os.path.getsize(os.path.join(a.out, v))] for k, v in names.items()}
    page = page.replace("@GAME@", json.dumps(sizes, sort_keys=True))
    with open(os.path.join(a.out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    shutil.copyfile(os.path.join(a.web, "manifest.webmanifest"), os.path.join(a.out, "manifest.webmanifest"))
    width, height, rows = read_png(a.icon)
    icons = []
    for size in (192, 512):
        name = f"icon-{size}.png"
        write_png(os.path.join(a.out, name), size, size,
                  rows if size == width == height else scale(width, height, rows, size))
        icons.append(name)
    hashed = sorted(names.values())
    files = PAGE + hashed + icons
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(a.out, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(a.web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # The page is kept under "./" alone: "index.html" is the same file under a second name.
    kept = ["./"] + [n for n in files if n != "index.html"]
    worker = (worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
              .replace("@HASHED@", json.dumps(hashed)))
    with open(os.path.join(a.out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    # Compressed copies of what compresses; their times follow their originals', so that a
    # server's validators agree between the two.
    for name in ["index.html", "sw.js", "manifest.webmanifest"] + hashed:
        src = os.path.join(a.out, name)
        with open(src, "rb") as f:
            body = f.read()
        packed = gzip.compress(body, 9, mtime=0)
        if len(packed) > len(body) * 0.95:
            if os.path.exists(src + ".gz"):
                os.remove(src + ".gz")
            continue  # already compressed (the data's pictures): sent as it is
        with open(src + ".gz", "wb") as f:
            f.write(packed)
        st = os.stat(src)
        os.utime(src + ".gz", ns=(st.st_atime_ns, st.st_mtime_ns))
    # And brotli copies, which common hosts send where a browser takes them (the game's code
    # is a fifth smaller than its gzip copy). Python has no brotli of its own; node has.
    subprocess.run(["node", os.path.join(a.web, "brotli.mjs")]
                   + [os.path.join(a.out, n) for n in ["index.html", "sw.js", "manifest.webmanifest"] + hashed],
                   check=True)


if __name__ == "__main__":
    main()
