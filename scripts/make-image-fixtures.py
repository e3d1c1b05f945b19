#!/usr/bin/python3
"""Writes the small image files the decoder tests read (tests/data/images/).

Every raster file shows one of three small patterns whose pixels are defined here, so the
references (PNG files written beside them) come from the pattern, not from any decoder. The
BMP, ICO, TGA, PCX, GIF, WMF and EMF files are written byte by byte by the writers below; JPEG
files need Pillow (Debian python3-pil), which also decodes every raster file written here and
checks it against its pattern before anything is saved.

Run: /usr/bin/python3 scripts/make-image-fixtures.py   (rewrites the folder's files)
"""
import io
import os
import struct
import sys
import zlib

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "images")
W, H = 7, 5  # an odd width makes every row format pad its lines

# --- patterns -----------------------------------------------------------------------------
# 16 colours of a palette; the 4-bit and 8-bit patterns use their indices.
PAL16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def idx16(x, y):
    return (x + 3 * y + (x * y) % 5) % 16


def idx2(x, y):
    return 1 if (x + y) % 3 == 0 or x == 0 else 0


PAL2 = [(20, 40, 200), (250, 200, 10)]  # not black and white: the palette must be used


def rgb(x, y):
    return (30 * x + 10, 50 * y + 5, (x * y * 37 + 90) % 256)


def pixels(fn):
    return [[fn(x, y) for x in range(W)] for y in range(H)]


P24 = pixels(rgb)
P16 = pixels(lambda x, y: PAL16[idx16(x, y)])
P2 = pixels(lambda x, y: PAL2[idx2(x, y)])
GREY = pixels(lambda x, y: (x * 36 + y * 5,) * 3)


def png(rows):
    """A plain 24-bit PNG (the references)."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px[:3]) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# --- BMP ----------------------------------------------------------------------------------
def bmp_file(info, palette, bits):
    off = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", off + len(bits), 0, 0, off) + info + palette + bits


def info40(w, h, bpp, compression=0, size=0, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, compression, size, 3780, 3780, colors, 0)


def pal_bytes(pal):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in pal)


def rows_bits(rows, bpp, pal=None, bottom_up=True):
    out = b""
    order = reversed(rows) if bottom_up else rows
    for row in order:
        if bpp in (1, 4, 8):
            idx = [pal.index(px) for px in row]
            bits = ""
            for i in idx:
                bits += format(i, "0%db" % bpp)
            bits += "0" * (-len(bits) % 8)
            line = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
        elif bpp == 16:
            line = b"".join(struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
                            for r, g, b in row)
        elif bpp == 24:
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
        else:
            line = b"".join(bytes((b, g, r, 0)) for r, g, b in row)
        out += line + b"\0" * (-len(line) % 4)
    return out


def rle8(rows, pal):
    """Runs for repeated indices, absolute mode for the rest; each line ends with 00 00."""
    out = b""
    for row in reversed(rows):
        idx = [pal.index(px) for px in row]
        i = 0
        while i < len(idx):
            j = i
            while j < len(idx) and idx[j] == idx[i]:
                j += 1
            if j - i >= 2:
                out += bytes((j - i, idx[i]))
                i = j
                continue
            j = i
            while j < len(idx) and (j + 1 >= len(idx) or idx[j + 1] != idx[j]):
                j += 1
            n = j - i
            if n >= 3:
                out += bytes((0, n)) + bytes(idx[i:j]) + (b"\0" if n % 2 else b"")
            else:
                out += b"".join(bytes((1, k)) for k in idx[i:j])
            i = j
        out += b"\0\0"
    return out[:-2] + b"\0\1"


def rle4(rows, pal):
    """Pairs of alternating indices as runs, a 5-pixel absolute stretch on the first line."""
    out = b""
    for y, row in enumerate(reversed(rows)):
        idx = [pal.index(px) for px in row]
        i = 0
        if y == 0:
            n = 5
            packed = bytes((idx[k] << 4) | (idx[k + 1] if k + 1 < n else 0) for k in range(0, n, 2))
            out += bytes((0, n)) + packed + b"\0" * (-len(packed) % 2)
            i = n
        while i < len(idx):
            if i + 1 < len(idx):
                out += bytes((2, (idx[i] << 4) | idx[i + 1]))
                i += 2
            else:
                out += bytes((1, idx[i] << 4))
                i += 1
        out += b"\0\0"
    return out[:-2] + b"\0\1"


def bmp_pal8(pal_list):
    return pal_list + [(0, 0, 0)] * (256 - len(pal_list))


def write_bmps(files):
    colors24 = sorted({px for row in P24 for px in row})
    pal256 = bmp_pal8(colors24)
    files["bmp1.bmp"] = (bmp_file(info40(W, H, 1), pal_bytes(PAL2), rows_bits(P2, 1, PAL2)), P2)
    files["bmp4.bmp"] = (bmp_file(info40(W, H, 4), pal_bytes(PAL16), rows_bits(P16, 4, PAL16)), P16)
    files["bmp8.bmp"] = (bmp_file(info40(W, H, 8), pal_bytes(pal256), rows_bits(P24, 8, pal256)), P24)
    # Readers widen 5-bit channels differently in the middle of the range; full and empty
    # channels read the same everywhere and still show the channel order.
    p555 = pixels(lambda x, y: (255 * ((x + y) % 2), 255 * (x % 3 == 0), 255 * (y % 2)))
    files["bmp16.bmp"] = (bmp_file(info40(W, H, 16), b"", rows_bits(p555, 16)), p555)
    files["bmp24.bmp"] = (bmp_file(info40(W, H, 24), b"", rows_bits(P24, 24)), P24)
    files["bmp32.bmp"] = (bmp_file(info40(W, H, 32), b"", rows_bits(P24, 32)), P24)
    files["bmp24-topdown.bmp"] = (
        bmp_file(info40(W, -H, 24), b"", rows_bits(P24, 24, bottom_up=False)), P24)
    core = struct.pack("<IHHHH", 12, W, H, 1, 8)
    files["bmp8-os2.bmp"] = (
        bmp_file(core, b"".join(bytes((b, g, r)) for r, g, b in pal256), rows_bits(P24, 8, pal256)),
        P24)
    r8 = rle8(P24, pal256)
    files["bmp-rle8.bmp"] = (bmp_file(info40(W, H, 8, 1, len(r8)), pal_bytes(pal256), r8), P24)
    r4 = rle4(P16, PAL16)
    files["bmp-rle4.bmp"] = (bmp_file(info40(W, H, 4, 2, len(r4)), pal_bytes(PAL16), r4), P16)
    # The same bytes under the names the BMP reader must be forced for.
    files["pattern.dib"] = (files["bmp8.bmp"][0], P24)
    files["pattern.rle"] = (files["bmp-rle8.bmp"][0], P24)


# --- ICO: two images; the larger one must be chosen ----------------------------------------
def ico_image(rows, transparent):
    h, w = len(rows), len(rows[0])
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 24, 0, 0, 0, 0, 0, 0)
    xor = rows_bits(rows, 24)
    mask = b""
    for y in reversed(range(h)):
        bits = "".join("1" if (x, y) in transparent else "0" for x in range(w))
        bits += "0" * (-len(bits) % 32)
        mask += bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return info + xor + mask


def write_ico(files):
    small = [[(255, 0, 0)] * 4 for _ in range(4)]
    big = [[rgb(x, y) for x in range(9)] for y in range(6)]
    transparent = {(0, 0), (8, 5)}
    entries = [(4, 4, ico_image(small, set())), (9, 6, ico_image(big, transparent))]
    head = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    dirs, data = b"", b""
    for w, h, img in entries:
        dirs += struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(img), offset + len(data))
        data += img
    # Transparent pixels of the icon show white: the icon is drawn on a white bitmap.
    ref = [[(255, 255, 255) if (x, y) in transparent else big[y][x] for x in range(9)]
           for y in range(6)]
    files["icon.ico"] = (head + dirs + data, ref)


# --- TGA ----------------------------------------------------------------------------------
def tga_header(kind, bpp, w, h, top_down, cmap=None, alpha_bits=0):
    desc = alpha_bits | (0x20 if top_down else 0)
    if cmap:
        return struct.pack("<BBBHHBHHHHBB", 0, 1, kind, 0, len(cmap), 24, 0, 0, w, h, bpp, desc)
    return struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, w, h, bpp, desc)


def tga_rle(pixels_bytes, size):
    """Runs of equal pixels as repeat packets, the rest as raw packets."""
    px = [pixels_bytes[i:i + size] for i in range(0, len(pixels_bytes), size)]
    out, i = b"", 0
    while i < len(px):
        j = i
        while j < len(px) and j - i < 128 and px[j] == px[i]:
            j += 1
        if j - i >= 2:
            out += bytes((0x80 | (j - i - 1),)) + px[i]
            i = j
            continue
        j = i + 1
        while j < len(px) and j - i < 128 and (j + 1 >= len(px) or px[j + 1] != px[j]):
            j += 1
        out += bytes((j - i - 1,)) + b"".join(px[i:j])
        i = j
    return out


def write_tgas(files):
    def bgr(rows, bottom_up):
        order = reversed(rows) if bottom_up else rows
        return b"".join(bytes((b, g, r)) for row in order for r, g, b in row)

    files["tga24.tga"] = (tga_header(2, 24, W, H, False) + bgr(P24, True), P24)
    # 32 bits, rows from the top, an alpha channel: half-transparent pixels blend over white.
    alpha = [[255 if (x + y) % 2 == 0 else 0 for x in range(W)] for y in range(H)]
    data32 = b"".join(bytes((b, g, r, alpha[y][x]))
                      for y, row in enumerate(P24) for x, (r, g, b) in enumerate(row))
    ref32 = [[P24[y][x] if alpha[y][x] else (255, 255, 255) for x in range(W)] for y in range(H)]
    files["tga32-topdown-alpha.tga"] = (tga_header(2, 32, W, H, True, alpha_bits=8) + data32, ref32)
    # Equal neighbours make the run packets of the compressed file.
    runs = [[PAL16[(x // 3 + y) % 16] for x in range(W)] for y in range(H)]
    files["tga24-rle.tga"] = (tga_header(10, 24, W, H, False) + tga_rle(bgr(runs, True), 3), runs)
    cmap = b"".join(bytes((b, g, r)) for r, g, b in PAL16)
    idx = bytes(idx16(x, y) for y in reversed(range(H)) for x in range(W))
    files["tga8-colormapped.tga"] = (tga_header(1, 8, W, H, False, PAL16) + cmap + idx, P16)
    grey = bytes(GREY[y][x][0] for y in reversed(range(H)) for x in range(W))
    files["tga8-grey.tga"] = (tga_header(3, 8, W, H, False) + grey, GREY)
    files["tga8-grey-rle.tga"] = (tga_header(11, 8, W, H, False) + tga_rle(grey, 1), GREY)


# --- PCX ----------------------------------------------------------------------------------
def pcx_rle(line):
    out, i = b"", 0
    while i < len(line):
        j = i
        while j < len(line) and j - i < 63 and line[j] == line[i]:
            j += 1
        n = j - i
        if n > 1 or line[i] >= 0xC0:
            out += bytes((0xC0 | n, line[i]))
        else:
            out += bytes((line[i],))
        i = j
    return out


def pcx_file(bpp, planes, plane_lines, header_pal=b"", tail=b"", version=5):
    bpl = len(plane_lines[0][0])
    pal = header_pal + b"\0" * (48 - len(header_pal))
    head = struct.pack("<BBBBHHHHHH", 10, version, 1, bpp, 0, 0, W - 1, H - 1, 96, 96)
    head += pal + bytes((0, planes)) + struct.pack("<HH", bpl, 1) + b"\0" * 58
    body = b""
    for planes_of_line in plane_lines:
        # Each line is compressed as a whole (the planes one after another).
        body += pcx_rle(b"".join(planes_of_line))
    return head + body + tail


def even(b):
    return b + b"\0" * (len(b) % 2)


def write_pcxs(files):
    def packed(idx_row, bits):
        s = "".join(format(i, "0%db" % bits) for i in idx_row)
        s += "0" * (-len(s) % 8)
        return even(bytes(int(s[i:i + 8], 2) for i in range(0, len(s), 8)))

    pal2 = b"".join(bytes(c) for c in PAL2)
    lines = [[packed([idx2(x, y) for x in range(W)], 1)] for y in range(H)]
    # One bit per pixel is black and white whatever the header palette holds.
    bw = pixels(lambda x, y: (255, 255, 255) if idx2(x, y) else (0, 0, 0))
    files["pcx1.pcx"] = (pcx_file(1, 1, lines, pal2), bw)
    # 16 colours in four bit planes, the palette in the header.
    pal16 = b"".join(bytes(c) for c in PAL16)
    lines = []
    for y in range(H):
        idx = [idx16(x, y) for x in range(W)]
        lines.append([packed([(i >> p) & 1 for i in idx], 1) for p in range(4)])
    files["pcx4-planes.pcx"] = (pcx_file(1, 4, lines, pal16), P16)
    # 16 colours packed 4 bits to a byte, one plane.
    lines = [[packed([idx16(x, y) for x in range(W)], 4)] for y in range(H)]
    files["pcx4-packed.pcx"] = (pcx_file(4, 1, lines, pal16), P16)
    # 256 colours: the palette follows the pixels after a 0x0C byte.
    colors = sorted({px for row in P24 for px in row})
    pal256 = colors + [(0, 0, 0)] * (256 - len(colors))
    lines = [[even(bytes(pal256.index(P24[y][x]) for x in range(W)))] for y in range(H)]
    tail = b"\x0c" + b"".join(bytes(c) for c in pal256)
    files["pcx8.pcx"] = (pcx_file(8, 1, lines, tail=tail), P24)
    # 24 bits: one plane of red, green and blue per line.
    lines = [[even(bytes(P24[y][x][c] for x in range(W))) for c in range(3)] for y in range(H)]
    files["pcx24.pcx"] = (pcx_file(8, 3, lines), P24)
    # 8 bits without a palette: grey levels.
    lines = [[even(bytes(GREY[y][x][0] for x in range(W)))] for y in range(H)]
    files["pcx8-grey.pcx"] = (pcx_file(8, 1, lines), GREY)


# --- GIF ----------------------------------------------------------------------------------
def lzw(indices, min_size):
    """GIF LZW with a clear code before every code so the table never grows (valid, simple)."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    size = min_size + 1
    codes = []
    for i in indices:
        codes += [clear, i]
    codes.append(end)
    acc = nbits = 0
    out = bytearray()
    for c in codes:
        acc |= c << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc & 0xFF)
    blocks = b""
    for i in range(0, len(out), 255):
        chunk = bytes(out[i:i + 255])
        blocks += bytes((len(chunk),)) + chunk
    return bytes((min_size,)) + blocks + b"\0"


def gif(rows, pal, interlaced=False, transparent=None):
    idx_rows = [[pal.index(px) for px in row] for row in rows]
    order = list(range(H))
    if interlaced:
        order = list(range(0, H, 8)) + list(range(4, H, 8)) + list(range(2, H, 4)) + list(range(1, H, 2))
    indices = [i for y in order for i in idx_rows[y]]
    out = b"GIF89a" + struct.pack("<HHBBB", W, H, 0xF3, 0, 0)  # global table of 16
    out += b"".join(bytes(c) for c in pal)
    if transparent is not None:
        out += b"\x21\xf9\x04\x01\0\0" + bytes((transparent,)) + b"\0"
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, W, H, 0x40 if interlaced else 0)
    return out + lzw(indices, 4) + b"\x3b"


def write_gifs(files):
    files["gif.gif"] = (gif(P16, PAL16), P16)
    files["gif-interlaced.gif"] = (gif(P16, PAL16, interlaced=True), P16)
    # Colour 5 is transparent: those pixels show white.
    ref = [[(255, 255, 255) if px == PAL16[5] else px for px in row] for row in P16]
    files["gif-transparent.gif"] = (gif(P16, PAL16, transparent=5), ref)


# --- JPEG (lossy: the tests allow a tolerance) --------------------------------------------
def write_jpegs(files):
    big = [[(min(255, x * 16), min(255, y * 16), 128) for x in range(16)] for y in range(16)]
    img = Image.new("RGB", (16, 16))
    img.putdata([px for row in big for px in row])
    for name, kw in (("photo.jpg", {}), ("photo-progressive.jpg", {"progressive": True})):
        buf = io.BytesIO()
        img.save(buf, "JPEG", quality=95, **kw)
        files[name] = (buf.getvalue(), big)
    buf = io.BytesIO()
    img.convert("L").save(buf, "JPEG", quality=95)
    grey = [[(int(0.299 * r + 0.587 * g + 0.114 * b + 0.5),) * 3 for r, g, b in row] for row in big]
    files["photo-grey.jpg"] = (buf.getvalue(), grey)
    files["photo.jif"] = (files["photo.jpg"][0], big)


# --- metafiles ----------------------------------------------------------------------------
def wmf_record(func, *words):
    return struct.pack("<IH", 3 + len(words), func) + b"".join(
        struct.pack("<H", w & 0xFFFF) for w in words)


def wmf(records, placeable=None, objects=4):
    body = b"".join(records) + wmf_record(0)
    largest = max(struct.unpack_from("<I", r)[0] for r in records + [wmf_record(0)])
    head = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, objects, largest, 0)
    out = head + body
    if placeable:
        l, t, r, b, inch = placeable
        ph = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, l, t, r, b, inch, 0)
        checksum = 0
        for (w,) in struct.iter_unpack("<H", ph[:20]):
            checksum ^= w
        out = ph + struct.pack("<H", checksum) + out
    return out


def wmf_text(x, y, text):
    s = text.encode("cp1252")
    padded = s + b"\0" * (len(s) % 2)
    return (struct.pack("<IHh", 3 + 1 + len(padded) // 2 + 2, 0x0521, len(s)) + padded
            + struct.pack("<hh", y, x))


def wmf_poly(func, points):
    words = [len(points)] + [c for p in points for c in p]
    return wmf_record(func, *words)


def wmf_font(height, weight, face):
    name = face.encode("cp1252") + b"\0"
    name += b"\0" * (32 - len(name))
    data = struct.pack("<hhhhhBBBBBBBB", height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0) + name
    return struct.pack("<IH", 3 + len(data) // 2, 0x02FB) + data


def colorref(r, g, b):
    return (r | g << 8, b)


def write_wmfs(files):
    # A drawing on a 200 x 100 logical window: the tests check its shapes at known places.
    red, blue, green, black = colorref(255, 0, 0), colorref(0, 0, 255), colorref(0, 160, 0), colorref(0, 0, 0)
    shapes = [
        wmf_record(0x0103, 8),                    # SETMAPMODE MM_ANISOTROPIC
        wmf_record(0x020B, 0, 0),                 # SETWINDOWORG (y, x)
        wmf_record(0x020C, 100, 200),             # SETWINDOWEXT (y, x)
        wmf_record(0x0102, 1),                    # SETBKMODE TRANSPARENT
        wmf_record(0x02FC, 0, *red, 0),           # CREATEBRUSHINDIRECT solid red -> 0
        wmf_record(0x02FA, 0, 3, 0, *black),      # CREATEPENINDIRECT solid black, width 3 -> 1
        wmf_record(0x012D, 0),                    # SELECTOBJECT brush
        wmf_record(0x012D, 1),                    # SELECTOBJECT pen
        wmf_record(0x041B, 90, 60, 10, 10),       # RECTANGLE (bottom, right, top, left)
        wmf_record(0x02FC, 0, *blue, 0),          # CREATEBRUSHINDIRECT blue -> 2
        wmf_record(0x012D, 2),
        wmf_record(0x01F0, 0),                    # DELETEOBJECT the red brush (slot 0 free)
        wmf_record(0x0418, 90, 140, 10, 80),      # ELLIPSE
        wmf_record(0x02FC, 0, *green, 0),         # CREATEBRUSHINDIRECT green -> 0 (reused slot)
        wmf_record(0x012D, 0),
        wmf_poly(0x0324, [(150, 90), (190, 90), (170, 10)]),  # POLYGON
        wmf_poly(0x0325, [(0, 99), (199, 99)]),  # POLYLINE along the bottom
        wmf_record(0x0209, *colorref(0, 0, 0)),   # SETTEXTCOLOR black
        wmf_font(-20, 700, "Arial"),              # -> 3
        wmf_record(0x012D, 3),
        wmf_text(20, 30, "Ab"),
    ]
    files["shapes.wmf"] = (wmf(shapes, placeable=(0, 0, 200, 100, 96)), None)
    # The same records without the placeable header, as rich text holds metafiles.
    files["shapes-nonplaceable.wmf"] = (wmf(shapes), None)


def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def write_emf(files):
    # 200 x 100 device units at 96 per inch: frame in hundredths of a millimetre.
    frame = (0, 0, 5292, 2646)
    recs = [
        emf_record(27, struct.pack("<ii", 0, 0)),  # MOVETOEX
        emf_record(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0)),  # CREATEBRUSHINDIRECT red -> 1
        emf_record(37, struct.pack("<I", 1)),  # SELECTOBJECT
        emf_record(38, struct.pack("<IIiiI", 2, 0, 1, 0, 0)),  # CREATEPEN null -> 2
        emf_record(37, struct.pack("<I", 2)),
        emf_record(43, struct.pack("<iiii", 10, 10, 60, 90)),  # RECTANGLE
        emf_record(39, struct.pack("<IIII", 3, 0, 0xFF0000, 0)),  # brush blue -> 3
        emf_record(37, struct.pack("<I", 3)),
        emf_record(42, struct.pack("<iiii", 80, 10, 140, 90)),  # ELLIPSE
        emf_record(14, struct.pack("<III", 0, 16, 20)),  # EOF
    ]
    body = b"".join(recs)
    desc = "Orvanel test\0\0".encode("utf-16-le")
    header_size = 108
    size = header_size + len(desc) + len(body)
    header = struct.pack("<iiiiiiii", 0, 0, 199, 99, *frame)
    header += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, size, len(recs) + 1, 4, 0,
                          len(desc) // 2, header_size, 0)
    header += struct.pack("<iiii", 1024, 768, 271, 203)  # device pixels and millimetres
    header += struct.pack("<IIIii", 0, 0, 0, 271000, 203000)
    header = struct.pack("<II", 1, header_size + len(desc)) + header
    assert len(header) == header_size
    files["shapes.emf"] = (header + desc + body, None)


# --- check and save -----------------------------------------------------------------------
def pil_pixels(data, name):
    img = Image.open(io.BytesIO(data))
    if name.endswith(".ico"):
        img = Image.open(io.BytesIO(data))
        img.size = max(img.info.get("sizes", [img.size]))
    if img.mode in ("RGBA", "LA", "PA") or "transparency" in img.info:
        img = img.convert("RGBA")
        bg = Image.new("RGBA", img.size, (255, 255, 255, 255))
        bg.alpha_composite(img)
        img = bg
    img = img.convert("RGB")
    w, h = img.size
    return [[img.getpixel((x, y)) for x in range(w)] for y in range(h)]


def check(name, data, ref):
    if ref is None or name.endswith((".dib", ".rle")):
        return
    got = pil_pixels(data, name)
    lossy = name.endswith((".jpg", ".jif"))
    for y, row in enumerate(ref):
        for x, want in enumerate(row):
            have = got[y][x]
            if lossy:
                if max(abs(a - b) for a, b in zip(have, want)) > 24:
                    sys.exit("%s: pixel %d,%d is %s, want about %s" % (name, x, y, have, want))
            elif tuple(have) != tuple(want):
                sys.exit("%s: pixel %d,%d is %s, want %s" % (name, x, y, have, want))


def main():
    files = {}
    write_bmps(files)
    write_ico(files)
    write_tgas(files)
    write_pcxs(files)
    write_gifs(files)
    write_jpegs(files)
    write_wmfs(files)
    write_emf(files)
    os.makedirs(OUT, exist_ok=True)
    for name, (data, ref) in sorted(files.items()):
        # Pillow reads an odd-length absolute run of RLE4 one pixel short, takes the first bit
        # plane of 16-colour PCX as the highest bit (it is the lowest: the EGA's blue plane)
        # and has no reader for packed 4-bit PCX; those files rest on the writers above.
        if name not in ("bmp-rle4.bmp", "pcx4-planes.pcx", "pcx4-packed.pcx"):
            check(name, data, ref)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        if ref is not None:
            with open(os.path.join(OUT, name.rsplit(".", 1)[0] + ".ref.png"), "wb") as f:
                f.write(png(ref))
    print("wrote %d files to %s" % (len(files), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
