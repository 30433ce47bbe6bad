#!/usr/bin/python3
"""Makes the import filter's test files with programs that are not ours, and lists what each
file must hold.

Usage: make_fixtures.py FOLDER

- Inkscape exports drawings this script writes as SVG: EPS (one run of inkscape for all of
  them; text kept as text comes with its Type 42 font, whose letters Ghostscript places) and DXF (inkscape's own DXF exporter, in
  its LINE and its LWPOLYLINE form).
- Ghostscript's ps2ai turns Inkscape's EPS into an Illustrator 3 file, and its eps2write into an
  EPS that draws PDF pages, which the reader refuses by name.
- FontForge writes a Type 1 font (a few letters of DejaVu Sans), which an EPS written here
  embeds as drawing programs do when they keep text as text.
- fig2dev writes filled figures as EPS (their shading asks for the colour set), measured on
  Ghostscript's rendering; plotutils' pic2plot writes an Illustrator file in CMYK.
- Inkscape writes gradient and pattern fills (cairo's shadings); LibreOffice Draw (headless, with
  a profile of its own in FOLDER) writes SVG drawings as EPS: gradients as bands of polygons,
  round clips as rows.
- ezdxf writes CAD drawings: arcs, circles, ellipses, bulged polylines, splines of several
  degrees and weights, blocks.

FOLDER/expected.txt lists, for each file, the outlines a reader must find, one line each:
    shape FILE LEFT TOP RIGHT BOTTOM AREA COLOUR
in millimetres with y growing downward (the page's orientation), AREA -1 for open outlines and
COLOUR -1 where the file keeps none (or the outline is stroked, not filled); and what it must
count as left out:
    notes FILE IMAGES TEXTS
"ink FILE LEFT TOP RIGHT BOTTOM" gives the box that the outlines beyond the listed shapes fill
(text drawn from an embedded font), as Ghostscript draws them.
"refused FILE PROBLEM" names a file the reader must refuse, and the report's problem. "place FILE
LEFT BOTTOM RIGHT TOP" gives, in whole metres, where the report must say a drawing lies that was
moved onto the page (or refused as too far); such a drawing's top left corner comes to the
page's origin.
CAD drawings list their outlines as "cad FILE LEFT BOTTOM RIGHT TOP AREA", with y up as in the
file, and points that a curve of theirs passes through, as their maker evaluates it, as
"through FILE X Y". "more FILE" says the file holds further outlines (text as outlines). A reader may place a
drawing anywhere on the page: the outlines are compared after the first one's offset is taken
out.
"""
import glob
import math
import os
import subprocess
import sys

import ezdxf
from ezdxf import path as ezpath
from ezdxf.entities.boundary_paths import EdgeType
from ezdxf.math import (ConstructionArc, Vec3, bulge_to_arc, closed_uniform_bspline,
                        fit_points_to_cad_cv)

FOLDER = sys.argv[1]
SYSTEM_PATH = {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/tmp")}
lines = []


def shape(file, box, area, colour=-1):
    left, top, right, bottom = box
    lines.append("shape %s %.6f %.6f %.6f %.6f %.6f %d" % (file, left, top, right, bottom, area, colour))


def notes(file, images, texts):
    lines.append("notes %s %d %d" % (file, images, texts))


def write(name, text):
    with open(os.path.join(FOLDER, name), "w") as out:
        out.write(text)


# --- SVG drawings (millimetres, y down) and what they hold ---
RED, BLUE, GREEN, BLACK, MAGENTA = 0xFF0000, 0x0000FF, 0x00FF00, 0x000000, 0xFF00FF


def rotated_box(x, y, w, h, degrees, cx, cy):
    a = math.radians(degrees)
    xs, ys = [], []
    for px, py in ((x, y), (x + w, y), (x + w, y + h), (x, y + h)):
        dx, dy = px - cx, py - cy
        xs.append(cx + dx * math.cos(a) - dy * math.sin(a))
        ys.append(cy + dx * math.sin(a) + dy * math.cos(a))
    return (min(xs), min(ys), max(xs), max(ys))


SHAPES = [
    # name, svg element, box, area, colour
    ("rectangle", '<rect x="10" y="5" width="30" height="20" fill="#ff0000"/>',
     (10, 5, 40, 25), 600.0, RED),
    ("circle", '<circle cx="70" cy="35" r="15" fill="#0000ff"/>',
     (55, 20, 85, 50), math.pi * 225, BLUE),
    ("triangle", '<path d="M 10 40 L 40 40 L 25 70 Z" fill="#00ff00"/>',
     (10, 40, 40, 70), 450.0, GREEN),
    ("frame", '<path d="M 60 55 L 110 55 L 110 75 L 60 75 Z M 70 60 L 70 70 L 100 70 L 100 60 Z"'
     ' fill="#000000" fill-rule="evenodd"/>', (60, 55, 110, 75), 1000.0 - 300.0, BLACK),
    ("turned", '<rect x="85" y="10" width="20" height="10" fill="#ff00ff"'
     ' transform="rotate(30 95 15)"/>', rotated_box(85, 10, 20, 10, 30, 95, 15), 200.0, MAGENTA),
]
SVG_HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            ' width="120mm" height="80mm" viewBox="0 0 120 80">\n')
write("shapes.svg", SVG_HEAD + "\n".join(s[1] for s in SHAPES) + "\n</svg>\n")

# A red pixel picture, as a PNG written here byte by byte.
import struct
import zlib


def png(width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


import base64
picture = base64.b64encode(png(8, 6, (255, 0, 0))).decode()
write("mixed.svg", SVG_HEAD +
      '<rect x="10" y="5" width="30" height="20" fill="#ff0000"/>\n'
      '<image x="50" y="10" width="20" height="15" xlink:href="data:image/png;base64,%s"/>\n'
      '<text x="10" y="50" font-size="10" font-family="DejaVu Sans">Ab</text>\n'
      '<rect x="60" y="40" width="30" height="15" fill="#0000ff"/>\n</svg>\n' % picture)

# Text kept as text whose glyph names are those of the prolog's procedures (S strokes, h closes,
# l draws a line and f fills in cairo's EPS).
write("kept-text.svg", SVG_HEAD +
      '<rect x="10" y="5" width="30" height="20" fill="#ff0000"/>\n'
      '<text x="10" y="50" font-size="10" font-family="DejaVu Sans">Shelf</text>\n'
      '<path d="M 60 40 L 100 40 L 80 70 Z" fill="none" stroke="#0000ff" stroke-width="1"/>\n'
      '<circle cx="90" cy="15" r="8" fill="#00ff00"/>\n</svg>\n')
shape("kept-text.eps", (10, 5, 40, 25), 600.0, RED)
shape("kept-text.eps", (60, 40, 100, 70), -1)
shape("kept-text.eps", (82, 7, 98, 23), math.pi * 64, GREEN)
notes("kept-text.eps", 0, 0)
lines.append("more kept-text.eps")  # its letters, drawn from the embedded font
# The letters alone and the red rectangle alone, on the same page: Ghostscript's box of each
# places the letters' ink relative to the rectangle (see "ink" below).
write("text-alone.svg", SVG_HEAD +
      '<text x="10" y="50" font-size="10" font-family="DejaVu Sans">Shelf</text>\n</svg>\n')
write("rect-alone.svg", SVG_HEAD + '<rect x="10" y="5" width="30" height="20" fill="#ff0000"/>\n</svg>\n')

for name, element, box, area, colour in SHAPES:
    shape("shapes.eps", box, area, colour)
    shape("shapes.ai", box, area, colour)
for file in ("mixed.eps", "mixed-outlined.eps"):
    shape(file, (10, 5, 40, 25), 600.0, RED)
    shape(file, (60, 40, 90, 55), 450.0, BLUE)
notes("mixed.eps", 1, 0)
lines.append("more mixed.eps")  # its letters, drawn from the embedded font
notes("mixed-outlined.eps", 1, 0)
lines.append("more mixed-outlined.eps")  # the letters' outlines besides
# DXF has no compound paths: the frame's two rings come as two outlines.
for file in ("shapes-lines.dxf", "shapes-poly.dxf"):
    for name, element, box, area, colour in SHAPES:
        if name == "frame":
            shape(file, (60, 55, 110, 75), 1000.0)
            shape(file, (70, 60, 100, 70), 300.0)
        else:
            shape(file, box, area)

# Stripes clipped to a circle (a badge), a line through the clip, and a ring whose two contours
# run the same way, filled by the nonzero rule: a solid disc.
CLIP_X, CLIP_Y, CLIP_R = 40.0, 40.0, 30.0
STRIPES = [(12, 20), (28, 36), (44, 52), (60, 68)]
write("clipped.svg", SVG_HEAD +
      '<defs><clipPath id="badge"><circle cx="40" cy="40" r="30"/></clipPath></defs>\n'
      '<g clip-path="url(#badge)">\n' +
      "".join('<rect x="0" y="%d" width="80" height="%d" fill="#0000ff"/>\n' % (top, bottom - top)
              for top, bottom in STRIPES) +
      '<path d="M 0 40 L 80 40" fill="none" stroke="#00ff00" stroke-width="1"/>\n</g>\n'
      '<path d="M 80 10 A 15 15 0 1 1 80 40 A 15 15 0 1 1 80 10 Z'
      ' M 80 17 A 8 8 0 1 1 80 33 A 8 8 0 1 1 80 17 Z" fill="#ff0000" fill-rule="nonzero"/>\n'
      '</svg>\n')


def circle_band(top, bottom):
    """The part of the clip circle between two heights: its box and its area."""
    def below(y):  # the circle's area above the height y - CLIP_Y (y down)
        y = max(-CLIP_R, min(CLIP_R, y))
        return y * math.sqrt(CLIP_R * CLIP_R - y * y) + CLIP_R * CLIP_R * math.asin(y / CLIP_R)
    a, b = top - CLIP_Y, bottom - CLIP_Y
    nearest = 0.0 if a <= 0 <= b else min(abs(a), abs(b))
    half = math.sqrt(CLIP_R * CLIP_R - nearest * nearest)
    box = (CLIP_X - half, max(top, CLIP_Y - CLIP_R), CLIP_X + half, min(bottom, CLIP_Y + CLIP_R))
    return box, below(b) - below(a)


for top, bottom in STRIPES:
    box, area = circle_band(top, bottom)
    shape("clipped.eps", box, area, BLUE)
shape("clipped.eps", (CLIP_X - CLIP_R, 40, CLIP_X + CLIP_R, 40), -1)
shape("clipped.eps", (65, 10, 95, 40), math.pi * 225, RED)

# --- Inkscape: all EPS files in one run, then its DXF exporter ---
commands = "".join(
    "file-open:%s; export-area-page;%s export-filename:%s; export-do\n" % (svg, extra, eps)
    for svg, extra, eps in (("shapes.svg", "", "shapes.eps"), ("mixed.svg", "", "mixed.eps"),
                            ("kept-text.svg", "", "kept-text.eps"),
                            ("text-alone.svg", "", "text-alone.eps"),
                            ("rect-alone.svg", "", "rect-alone.eps"),
                            ("clipped.svg", "", "clipped.eps"),
                            # last: the shell keeps the option for the exports after it
                            ("mixed.svg", " export-text-to-path;", "mixed-outlined.eps")))
subprocess.run(["inkscape", "--shell"], input=commands + "quit\n", text=True, cwd=FOLDER,
               env=SYSTEM_PATH, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
exporter = "/usr/share/inkscape/extensions/dxf_outlines.py"
for poly, dxf in (("false", "shapes-lines.dxf"), ("true", "shapes-poly.dxf")):
    subprocess.run(["/usr/bin/python3", exporter, "--POLY=" + poly, "--output=" + dxf, "shapes.svg"],
                   cwd=FOLDER, env=SYSTEM_PATH, check=True, stdout=subprocess.DEVNULL)

# --- Ghostscript: where it draws the letters of the embedded font ---
def ink_box(eps):
    result = subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", eps],
                            cwd=FOLDER, env=SYSTEM_PATH, capture_output=True, text=True, check=True)
    for line in result.stderr.splitlines():
        if line.startswith("%%HiResBoundingBox:"):
            return [float(v) for v in line.split()[1:]]
    raise RuntimeError("no box from Ghostscript for " + eps)


POINTS = 25.4 / 72
text_box, rect_box = ink_box("text-alone.eps"), ink_box("rect-alone.eps")
# "ink FILE LEFT TOP RIGHT BOTTOM": the outlines beyond the listed shapes fill this box (mm, y
# down, placed as the shapes are), the rectangle at (10, 5) telling where.
lines.append("ink kept-text.eps %.6f %.6f %.6f %.6f" % (
    10 + (text_box[0] - rect_box[0]) * POINTS, 5 + (rect_box[3] - text_box[3]) * POINTS,
    10 + (text_box[2] - rect_box[0]) * POINTS, 5 + (rect_box[3] - text_box[1]) * POINTS))
for name in ("text-alone.svg", "rect-alone.svg", "text-alone.eps", "rect-alone.eps"):
    os.remove(os.path.join(FOLDER, name))

# --- Ghostscript: Inkscape's EPS as an Illustrator file ---
ps2ai = sorted(glob.glob("/usr/share/ghostscript/*/lib/ps2ai.ps"))[-1]
with open(os.path.join(FOLDER, "shapes.ai"), "wb") as out:
    subprocess.run(["gs", "-q", "-dNODISPLAY", "-dNOSAFER", "-dBATCH", ps2ai, "shapes.eps"],
                   cwd=FOLDER, stdout=out, check=True)
subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=eps2write",
                "-sOutputFile=pdf-pages.eps", "shapes.eps"], cwd=FOLDER, env=SYSTEM_PATH, check=True)
lines.append("refused pdf-pages.eps 11")

# --- FontForge: a Type 1 font, embedded in an EPS as drawing programs keep text as text ---
subprocess.run(["fontforge", "-lang=py", "-c",
                "import fontforge, sys\n"
                "font = fontforge.open('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf')\n"
                "font.selection.select(*[ord(c) for c in 'Shelf'])\n"
                "font.selection.invert()\n"
                "font.clear()\n"
                "font.fontname = 'TalvexShelf'\n"
                "font.generate(sys.argv[1])\n", "shelf.pfa"],
               cwd=FOLDER, env=SYSTEM_PATH, check=True, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
with open(os.path.join(FOLDER, "shelf.pfa")) as pfa:
    font = pfa.read()
POINT = 25.4 / 72


def point_box(left, bottom, right, top):
    # y down, as the page has it; the drawing's place is taken out by the comparison.
    return (left * POINT, -top * POINT, right * POINT, -bottom * POINT)


write("type1-font.eps",
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 200\n%%EndComments\n"
      "%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%BeginResource: font TalvexShelf\n" + font +
      "%%EndResource\n%%EndSetup\n"
      "1 0 0 setrgbcolor 10 10 moveto 110 10 lineto 110 60 lineto 10 60 lineto closepath fill\n"
      "/TalvexShelf findfont 24 scalefont setfont 0 setgray 20 100 moveto (Shelf) show\n"
      "0 0 1 setrgbcolor 150 20 moveto 250 20 lineto 200 120 lineto closepath fill\n"
      "showpage\n%%EOF\n")
shape("type1-font.eps", point_box(10, 10, 110, 60), 100 * 50 * POINT * POINT, RED)
shape("type1-font.eps", point_box(150, 20, 250, 120), 100 * 100 / 2 * POINT * POINT, BLUE)
notes("type1-font.eps", 0, 1)


# --- fig2dev: filled figures, whose fills take their shade from the colour already set; what
# they hold is measured on Ghostscript's rendering of the EPS ---
def rendered_shapes(eps, classes, dpi=2880):
    """Each class (name, test on a pixel's red, green and blue) as Ghostscript paints it: its
    box in millimetres (y down) and its area."""
    import numpy
    data = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                           "-sDEVICE=ppmraw", "-r%d" % dpi, "-sOutputFile=-", eps],
                          cwd=FOLDER, env=SYSTEM_PATH, check=True, stdout=subprocess.PIPE).stdout
    # P6, comment lines, width, height, the largest value, then the pixels
    fields, rest = [], data
    while len(fields) < 4:
        line, rest = rest.split(b"\n", 1)
        if not line.startswith(b"#"):
            fields += line.split()
    width, height = int(fields[1]), int(fields[2])
    pixels = numpy.frombuffer(rest[:width * height * 3], numpy.uint8).reshape(height, width, 3)
    r, g, b = (pixels[:, :, i] for i in range(3))
    size = 25.4 / dpi
    found = {}
    for name, test in classes:
        # The rows and columns that hold the class, not each pixel's place: pictures of a few
        # million pixels are told quickly.
        inside = test(r, g, b)
        rows, columns = (numpy.nonzero(inside.any(axis=axis))[0] for axis in (1, 0))
        found[name] = ((columns.min() * size, rows.min() * size, (columns.max() + 1) * size,
                        (rows.max() + 1) * size), numpy.count_nonzero(inside) * size * size)
    return found


write("filled.fig", "#FIG 3.2\nLandscape\nCenter\nMetric\nA4\n100.00\nSingle\n-2\n1200 2\n"
      # a red rectangle, filled in full
      "2 1 0 0 0 4 50 -1 20 0.000 0 0 -1 0 0 5\n"
      "\t 1200 1200 3600 1200 3600 2400 1200 2400 1200 1200\n"
      # a blue ellipse at half its shade
      "1 1 0 0 0 1 50 -1 10 0.000 1 0.0000 5400 1800 1000 600 5400 1800 6400 1800\n")
subprocess.run(["fig2dev", "-L", "eps", "filled.fig", "filled-fig.eps"], cwd=FOLDER,
               env=SYSTEM_PATH, check=True)
fig = rendered_shapes("filled-fig.eps",
                      [("red", lambda r, g, b: (r > 200) & (g < 60) & (b < 60)),
                       ("blue", lambda r, g, b: (b > 100) & (r < 60) & (g < 60))])
shape("filled-fig.eps", fig["red"][0], fig["red"][1], RED)
shape("filled-fig.eps", fig["blue"][0], fig["blue"][1], 0x000080)  # half of full blue

# --- plotutils: an Illustrator file whose colours are CMYK with the black taken out ---
write("darkred.pic", ".PS\nbox wid 1 ht 0.5 fill 1\ncircle rad 0.3 fill 0.4 at (2,0)\n.PE\n")
with open(os.path.join(FOLDER, "plotutils.ai"), "wb") as out:
    subprocess.run(["pic2plot", "-T", "ai", "--pen-color", "darkred", "darkred.pic"], cwd=FOLDER,
                   env=SYSTEM_PATH, check=True, stdout=out)


def cmyk_colour(c, m, y, k):
    # Black adds to each ink: a channel is gone once its ink and the black reach 1 together.
    channel = lambda ink: int(255 * (1 - min(1.0, ink + k)) + 0.5)
    return channel(c) << 16 | channel(m) << 8 | channel(y)


with open(os.path.join(FOLDER, "plotutils.ai")) as ai:
    fills = [cmyk_colour(*map(float, line.split()[:4])) for line in ai if line.endswith(" k\n")]
INCH = 25.4
shape("plotutils.ai", (0, -0.25 * INCH, 1 * INCH, 0.25 * INCH), 0.5 * INCH * INCH,
      fills[0])
shape("plotutils.ai", (1.7 * INCH, -0.3 * INCH, 2.3 * INCH, 0.3 * INCH),
      math.pi * (0.3 * INCH) ** 2, fills[1])


# --- Gradients and clips written as rows: cairo through Inkscape, and LibreOffice Draw ---
def gradient_drawings():
    """cairo paints a gradient as its path made a clip and a shading over it: the path comes in
    in the gradient's first colour. LibreOffice Draw paints it as bands of polygons inside the
    shape's clip, and writes the clip of an SVG's round clip as thousands of rows, most of no
    height; those are measured on Ghostscript's rendering at 2,540 dpi, whose pixels are
    LibreOffice's unit (0.01 mm): each row touches its own row of pixels."""
    write("gradients.svg", SVG_HEAD +
          '<defs><linearGradient id="rb" x1="0" y1="0" x2="1" y2="1">'
          '<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>'
          '</linearGradient>\n<radialGradient id="three"><stop offset="0" stop-color="#ffff00"/>'
          '<stop offset="0.5" stop-color="#00ff00"/><stop offset="1" stop-color="#008000"/>'
          '</radialGradient>\n<linearGradient id="late" x1="1" x2="0">'
          '<stop offset="0.3" stop-color="#008000"/><stop offset="1" stop-color="#ff00ff"/>'
          '</linearGradient>\n'
          '<pattern id="dots" width="6" height="6" patternUnits="userSpaceOnUse">'
          '<rect width="3" height="3" fill="#ff00ff"/></pattern></defs>\n'
          '<circle cx="30" cy="30" r="20" fill="url(#rb)"/>\n'
          '<rect x="10" y="55" width="40" height="20" fill="url(#three)"/>\n'
          '<ellipse cx="85" cy="65" rx="25" ry="10" fill="url(#late)"/>\n'
          '<path d="M 60 10 L 110 10 L 85 50 Z" fill="url(#dots)" stroke="#0000ff"/>\n</svg>\n')
    subprocess.run(["inkscape", "--export-type=eps", "--export-area-page", "gradients.svg"],
                   cwd=FOLDER, env=SYSTEM_PATH, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    shape("gradients.eps", (10, 10, 50, 50), math.pi * 400, RED)
    shape("gradients.eps", (10, 55, 50, 75), 800.0, 0xFFFF00)
    shape("gradients.eps", (60, 55, 110, 75), math.pi * 250, 0x008000)
    shape("gradients.eps", (60, 10, 110, 50), 1000.0)  # filled by its pattern, and bordered
    lines.append("more gradients.eps")

    # A round clip over three stripes, a bordered ellipse and a square that tells where the
    # drawing lies; and gradients in a circle (clipped by rows) and a rectangle. Small pages:
    # Ghostscript draws them at 100 pixels a millimetre.
    small = SVG_HEAD.replace("120mm", "60mm").replace("80mm", "40mm").replace("120 80", "60 40")
    write("lo-round.svg", small +
          '<defs><clipPath id="round"><circle cx="20" cy="20" r="12.5"/></clipPath></defs>\n'
          '<g clip-path="url(#round)">\n'
          '<rect x="5" y="5" width="30" height="7.5" fill="#c00000"/>\n'
          '<rect x="5" y="15" width="30" height="7.5" fill="#00c000"/>\n'
          '<rect x="5" y="25" width="30" height="7.5" fill="#0000c0"/>\n</g>\n'
          '<ellipse cx="47.5" cy="12.5" rx="7.5" ry="5" fill="#ffc000" stroke="#000080"'
          ' stroke-width="0.2"/>\n'
          '<rect x="45" y="30" width="5" height="5" fill="#000000"/>\n</svg>\n')
    write("lo-gradients.svg", small +
          '<defs><linearGradient id="rb" x1="0" y1="0" x2="1" y2="1">'
          '<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>'
          '</linearGradient>\n<radialGradient id="yg"><stop offset="0" stop-color="#ffff00"/>'
          '<stop offset="1" stop-color="#008000"/></radialGradient></defs>\n'
          '<circle cx="15" cy="15" r="10" fill="url(#rb)"/>\n'
          '<rect x="30" y="22.5" width="20" height="12.5" fill="url(#yg)"/>\n'
          '<rect x="35" y="7.5" width="5" height="5" fill="#000000"/>\n</svg>\n')
    profile = os.path.join(FOLDER, "libreoffice")
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                    "--convert-to", "eps", "lo-round.svg", "lo-gradients.svg"], cwd=FOLDER,
                   env=dict(SYSTEM_PATH, HOME=profile), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

    def as_read(eps, colour):
        """The colour as LibreOffice wrote it (no channel quite 0) and the reader takes it."""
        import re
        with open(os.path.join(FOLDER, eps)) as text:
            written = [sum(int(float(v) * 255 + 0.5) << (16 - 8 * i) for i, v in enumerate(m))
                       for m in re.findall(r"([\d.]+) ([\d.]+) ([\d.]+) c\b", text.read())]
        return min(written, key=lambda w: sum(abs((w >> s & 255) - (colour >> s & 255))
                                              for s in (0, 8, 16)))

    black = lambda r, g, b: (r < 30) & (g < 30) & (b < 30)
    round_clip = rendered_shapes("lo-round.eps", [
        ("marker", black),
        (0xC00000, lambda r, g, b: (r > 150) & (g < 30) & (b < 30)),
        (0x00C000, lambda r, g, b: (g > 150) & (r < 30) & (b < 30)),
        (0x0000C0, lambda r, g, b: (b > 150) & (r < 30) & (g < 30)),
        ("ellipse", lambda r, g, b: (r > 200) & (g > 150) & (b < 30))], dpi=2540)
    # The marker first: the only shape of its size.
    shape("lo-round.eps", *round_clip["marker"], as_read("lo-round.eps", BLACK))
    for colour in (0xC00000, 0x00C000, 0x0000C0):
        shape("lo-round.eps", *round_clip[colour], as_read("lo-round.eps", colour))
    # The ellipse's fill ends under the middle of its border.
    (left, top, right, bottom), _ = round_clip["ellipse"]
    shape("lo-round.eps", (left - 0.1, top - 0.1, right + 0.1, bottom + 0.1), -1)
    lines.append("more lo-round.eps")  # the border, painted by itself

    paint = lambda r, g, b: ~black(r, g, b) & ((r < 250) | (g < 250) | (b < 250))
    gradients = rendered_shapes("lo-gradients.eps", [("marker", black), ("bands", paint)],
                                dpi=2540)
    shape("lo-gradients.eps", *gradients["marker"], as_read("lo-gradients.eps", BLACK))
    lines.append("ink lo-gradients.eps %.6f %.6f %.6f %.6f" % gradients["bands"][0])
    lines.append("more lo-gradients.eps")  # the gradients' bands


gradient_drawings()


# --- ezdxf: CAD drawings; what they hold is measured by ezdxf's own geometry ---
def measure(file, entity, closed, scale=1.0):
    # ezdxf's path of a spline with unclamped knots runs outside the spline's parameter range;
    # its B-spline itself does not.
    if entity.dxftype() == "SPLINE":
        points = list(entity.construction_tool().flattening(0.0005 / scale))
    else:
        points = list(ezpath.make_path(entity).flattening(0.0005 / scale))
    xs = [p.x * scale for p in points]
    ys = [p.y * scale for p in points]
    area = 0.0
    for a, b in zip(points, points[1:] + points[:1]):
        area += (a.x * b.y - b.x * a.y) * scale * scale / 2
    # y up in the drawing: the page's top is its highest y, turned over later by the comparison.
    lines.append("cad %s %.6f %.6f %.6f %.6f %.6f" %
                 (file, min(xs), min(ys), max(xs), max(ys), abs(area) if closed else -1))


def cad_drawing():
    doc = ezdxf.new("R2018")
    doc.units = ezdxf.units.MM
    msp = doc.modelspace()
    msp.add_arc((10, 10), 5, 0, 90)
    msp.add_circle((40, 10), 8)
    msp.add_lwpolyline([(60, 0, 0), (80, 0, 1), (80, 10, 0), (60, 10, 1)], format="xyb",
                       close=True)
    msp.add_ellipse((20, 40), major_axis=(10, 4), ratio=0.5)
    msp.add_open_spline([(50, 30), (55, 45), (65, 25), (75, 45), (80, 30)], degree=3)
    loop = msp.add_spline()
    loop.apply_construction_tool(closed_uniform_bspline(
        [(100, 0), (120, 5), (115, 20), (100, 25), (90, 10)], order=4))
    loop.closed = True
    msp.add_rational_spline([(100, 40), (110, 55), (120, 40)], weights=[1, 3, 1], degree=2)
    # Seen from below: the arc's object x axis points the other way.
    msp.add_arc((140, 10), 6, 10, 120, dxfattribs={"extrusion": (0, 0, -1)})
    polyline = msp.add_polyline2d([(140, 30), (150, 30), (150, 40)], close=True)
    polyline.vertices[1].dxf.bulge = 0.5
    star = doc.blocks.new("STAR", base_point=(5, 5))
    star.add_lwpolyline([(0, 0), (10, 0), (5, 8)], close=True)
    pair = doc.blocks.new("PAIR")
    pair.add_blockref("STAR", (0, 0))
    pair.add_blockref("STAR", (20, 0), dxfattribs={"rotation": 90})
    msp.add_blockref("STAR", (10, 70), dxfattribs={"xscale": 2, "yscale": 1.5, "rotation": 30})
    msp.add_blockref("PAIR", (50, 70), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    doc.saveas(os.path.join(FOLDER, "cad.dxf"))
    for entity in msp:
        open_kind = entity.dxftype() in ("ARC", "SPLINE") and not (
            entity.dxftype() == "SPLINE" and entity.closed)
        if entity.dxftype() == "INSERT":
            for virtual in entity.virtual_entities():
                if virtual.dxftype() == "INSERT":
                    for inner in virtual.virtual_entities():
                        measure("cad.dxf", inner, True)
                else:
                    measure("cad.dxf", virtual, True)
        else:
            measure("cad.dxf", entity, not open_kind)

    inch = ezdxf.new("R2000")
    inch.units = ezdxf.units.IN
    inch.modelspace().add_circle((1, 1), 1)
    inch.modelspace().add_line((3, 0), (4, 0.5))
    inch.saveas(os.path.join(FOLDER, "cad-inch.dxf"))
    measure("cad-inch.dxf", inch.modelspace()[0], True, 25.4)
    measure("cad-inch.dxf", inch.modelspace()[1], False, 25.4)

    # Splines of several degrees, with weights and without.
    splines = ezdxf.new("R2018")
    splines.units = ezdxf.units.MM
    msp = splines.modelspace()
    zigzag = [(x * 8, 15 * (x % 2)) for x in range(9)]
    msp.add_rational_spline([(10, 0), (10, 10), (0, 10)], weights=[1, math.sqrt(0.5), 1], degree=2)
    msp.add_rational_spline([(p[0], p[1] + 30) for p in zigzag[:6]],
                            weights=[1, 4, 1, 0.25, 1, 2], degree=3)
    msp.add_open_spline([(p[0], p[1] + 60) for p in zigzag[:7]], degree=4)
    msp.add_rational_spline([(p[0] + 80, p[1]) for p in zigzag[:8]],
                            weights=[1, 3, 1, 0.5, 1, 3, 1, 1], degree=5)
    msp.add_open_spline([(p[0] + 80, p[1] + 30) for p in zigzag], degree=7)
    loop = msp.add_spline()
    loop.apply_construction_tool(closed_uniform_bspline(
        [(90, 60), (110, 65), (105, 80), (90, 85), (80, 70)], order=4, weights=[1, 3, 1, 2, 0.5]))
    loop.closed = True
    splines.saveas(os.path.join(FOLDER, "cad-splines.dxf"))
    for entity in msp:
        measure("cad-splines.dxf", entity, entity.closed)

    # Splines given by the points they pass through: a 60 mm wave with its end tangents and
    # without, turns of several sizes, a run nearly straight that bends. ezdxf evaluates the
    # interpolating cubic itself; a circle tells where the reader put the drawing.
    fit = ezdxf.new("R2018")
    fit.units = ezdxf.units.MM
    msp = fit.modelspace()
    msp.add_circle((0, 60), 3)
    wave = [(10, 0), (20, 12), (35, 3), (50, 18), (70, 0)]
    msp.add_spline(fit_points=wave)
    tangent = msp.add_spline(fit_points=[(x, y + 30) for x, y in wave])
    tangent.dxf.start_tangent = (1, 0, 0)
    tangent.dxf.end_tangent = (0, -1, 0)
    msp.add_spline(fit_points=[(90, 0), (91, 4), (100, 5), (130, 0), (131, 20), (150, 25)])
    msp.add_spline(fit_points=[(90, 40), (100, 40.5), (110, 40), (120, 45), (125, 60)])
    fit.saveas(os.path.join(FOLDER, "cad-fit-splines.dxf"))
    for entity in msp:
        measure("cad-fit-splines.dxf", entity, entity.dxftype() == "CIRCLE")
        if entity.dxftype() == "SPLINE":
            for p in entity.construction_tool().approximate(300):
                lines.append("through cad-fit-splines.dxf %.6f %.6f" % (p.x, p.y))

    # Site coordinates in metres, as building plans have them: a 1.5 m sign 2.5 km from the
    # origin, and a plan whose parts lie 2.5 km apart (larger than any page).
    for name, corners in (("cad-site.dxf", [(2500, 1200)]),
                          ("cad-site-spread.dxf", [(0, 0), (2500, 1200)])):
        site = ezdxf.new("R2018")
        site.units = ezdxf.units.M
        for x, y in corners:
            site.modelspace().add_lwpolyline([(x, y), (x + 1.5, y), (x + 1.5, y + 0.6), (x, y + 0.6)],
                                             close=True)
            site.modelspace().add_circle((x + 0.3, y + 0.3), 0.2)
        site.saveas(os.path.join(FOLDER, name))
        if len(corners) == 1:
            for entity in site.modelspace():
                measure(name, entity, True, 1000)
        else:
            lines.append("refused %s 12" % name)
        lines.append("place %s %d %d 2502 1201" % (name, corners[0][0], corners[0][1]))

    # Release 12: polylines of vertices, no units.
    old = ezdxf.new("R12")
    old.modelspace().add_polyline2d([(0, 0), (30, 0), (30, 10), (0, 10)], close=True)
    old.modelspace().add_circle((50, 5), 5)
    old.saveas(os.path.join(FOLDER, "cad-r12.dxf"))
    for entity in old.modelspace():
        measure("cad-r12.dxf", entity, True)


# --- Plots with polygon fills and turned, hatches: plotutils, pstoedit and ezdxf ---
def plots_and_hatches():
    # pic2plot's HP-GL/2 of a shaded box and circle, a line and an arc, turned by each quarter:
    # libplot fills with the pen shaded (FT10) and borders the fill with the same shape. The
    # shapes in inches, y up, from the picture; the line and the arc are one pen's curve.
    write("turned.pic", ".PS\nbox wid 1 ht 0.5 fill 0.4\ncircle rad 0.3 fill 0.4 at (2,0)\n"
          "line from (0,1) to (1,1.5)\narc from (2,1) to (2.5,1.5)\n.PE\n")
    grey = 0x999999  # black at 40 %
    inch = [((0, -0.25, 1, 0.25), 0.5, grey), ((1.7, -0.3, 2.3, 0.3), math.pi * 0.09, grey),
            ((0, 1, 2.5, 1.5), -1, -1)]
    for turn in (0, 90, 180, 270):
        name = "turned-%d.plt" % turn
        with open(os.path.join(FOLDER, name), "wb") as out:
            subprocess.run(["pic2plot", "-T", "hpgl", "turned.pic"], cwd=FOLDER, check=True,
                           stdout=out, env=dict(SYSTEM_PATH, HPGL_ROTATE=str(turn)))
        for (left, bottom, right, top), area, colour in inch:
            corners = [(x * 25.4, y * 25.4) for x in (left, right) for y in (bottom, top)]
            a = math.radians(turn)
            xs = [x * math.cos(a) - y * math.sin(a) for x, y in corners]
            ys = [x * math.sin(a) + y * math.cos(a) for x, y in corners]
            shape(name, (min(xs), -max(ys), max(xs), -min(ys)), area * 645.16 if area > 0 else -1,
                  colour)

    # pstoedit's plots (HP-GL and HP-GL/2, fills in polygon mode filled and edged) and its DXF
    # with fills as hatches over their outlines, of a filled rectangle, a line and a triangle
    # with a hole, which it fills as two triangles.
    write("fills.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 200\n"
          "1 0 0 setrgbcolor 10 10 moveto 110 10 lineto 110 60 lineto 10 60 lineto closepath fill\n"
          "0 setgray 20 100 moveto 100 180 lineto 150 120 lineto stroke\n"
          "0 0.6 0 setrgbcolor 150 20 moveto 250 20 lineto 200 90 lineto closepath\n"
          "170 30 moveto 230 30 lineto 200 70 lineto closepath eofill showpage\n")
    outlines = [((10, 10, 110, 60), 5000), ((20, 100, 150, 180), -1), ((150, 20, 250, 90), 3500),
                ((170, 30, 230, 70), 1200)]
    for driver, name in (("hpgl", "pstoedit.plt"), ("hpgl:-hpgl2", "pstoedit2.plt"),
                         ("dxf_14:-filltohatch", "pstoedit-hatch.dxf")):
        subprocess.run(["pstoedit", "-q", "-f", driver, "fills.eps", name], cwd=FOLDER,
                       env=SYSTEM_PATH, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        for box, area in outlines + (outlines[::2] + outlines[3:] if "hatch" in name else []):
            shape(name, point_box(*box), area * POINT * POINT if area > 0 else -1)

    # ezdxf's hatches of every boundary kind in each release that has them (R12 has none); the
    # first path of each bounds it, the others are its islands.
    for version in ("R2000", "R2004", "R2007", "R2010", "R2013", "R2018"):
        name = "hatches-%s.dxf" % version
        doc = ezdxf.new(version)
        doc.units = ezdxf.units.MM
        msp = doc.modelspace()
        # A bulged polyline path with an island that touches it, and its copy turned in a block.
        badge = doc.blocks.new("BADGE")
        for space in (msp, badge):
            paths = space.add_hatch(color=1).paths
            paths.add_polyline_path([(0, 0, 0), (30, 0, 0.6), (30, 20, 0), (0, 20, 0)], flags=1)
            paths.add_polyline_path([(0, 5), (8, 10), (0, 15)], flags=16)
        msp.add_blockref("BADGE", (80, 60), dxfattribs={"xscale": 1.5, "yscale": 0.8,
                                                         "rotation": 30})
        edges = msp.add_hatch(color=5).paths.add_edge_path()  # lines, arcs either way round
        edges.add_line((40, 0), (60, 0))
        edges.add_arc((60, 8), 8, 270, 90)
        edges.add_line((60, 16), (40, 16))
        edges.add_arc((40, 8), 8, 90, 270, ccw=False)
        hatch = msp.add_hatch(color=3)  # an elliptic arc closed by a rational spline; an island
        edges = hatch.paths.add_edge_path()
        arc = edges.add_ellipse((90, 8), (14, 5), 0.5, 20, 160)
        start, end = arc.construction_tool().start_point, arc.construction_tool().end_point
        edges.add_spline(control_points=[end, (80, -10), (100, -6), start], degree=3,
                         weights=[1, 2, 0.5, 1], knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
        hatch.paths.add_edge_path(flags=0).add_ellipse((90, 7), (4, 1), 0.6, ccw=False)
        hatch = msp.add_hatch(color=2, dxfattribs={"extrusion": (0, 0, -1)})
        hatch.set_pattern_fill("ANSI31", color=2, scale=0.5)  # in the mirrored plane
        edges = hatch.paths.add_edge_path()
        edges.add_spline(fit_points=[(0, 30), (10, 38), (20, 32), (30, 40)],
                         start_tangent=(1, 1), end_tangent=(1, 0))
        edges.add_line((30, 40), (30, 30))
        edges.add_line((30, 30), (0, 30))
        doc.saveas(os.path.join(FOLDER, name))
        hatches = [e for e in msp if e.dxftype() == "HATCH"]
        hatches += [v for e in msp.query("INSERT") for v in e.virtual_entities()]
        for hatch in hatches:
            measure_hatch(name, hatch)


def measure_hatch(name, hatch):
    """The hatch's outline as ezdxf evaluates it: its box and area (islands taken out), and
    points of its edges from their own curves."""
    xs, ys, area = [], [], 0.0
    for i, boundary in enumerate(ezpath.from_hatch(hatch)):
        points = list(boundary.flattening(0.0005))
        xs += [p.x for p in points]
        ys += [p.y for p in points]
        twice = sum(a.x * b.y - b.x * a.y for a, b in zip(points, points[1:] + points[:1]))
        area += abs(twice) / 2 * (1 if i == 0 else -1)
    lines.append("cad %s %.6f %.6f %.6f %.6f %.6f" %
                 (name, min(xs), min(ys), max(xs), max(ys), area))
    ocs, z = hatch.ocs(), hatch.dxf.elevation.z
    for boundary in hatch.paths:
        curves = []
        for edge in getattr(boundary, "edges", []):
            if edge.type == EdgeType.ARC:
                tool = edge.construction_tool()
                curves.append(tool.vertices(tool.angles(20)))
            elif edge.type == EdgeType.ELLIPSE:
                tool = edge.construction_tool()
                curves.append(tool.vertices(tool.params(20)))
            elif edge.type == EdgeType.SPLINE and edge.control_points:
                curves.append(edge.construction_tool().approximate(40))
            elif edge.type == EdgeType.SPLINE:
                curves.append(fit_points_to_cad_cv(edge.fit_points, tangents=(
                    edge.start_tangent, edge.end_tangent)).approximate(40))
        for (x, y, bulge), after in zip(getattr(boundary, "vertices", []),
                                        getattr(boundary, "vertices", [])[1:]):
            if bulge:
                centre, a, b, radius = bulge_to_arc((x, y), after[:2], bulge)
                arc = ConstructionArc(centre, radius, math.degrees(a), math.degrees(b))
                curves.append(arc.vertices(arc.angles(12)))
        for curve in curves:
            for p in curve:
                p = ocs.to_wcs(Vec3(p.x, p.y, z))
                lines.append("through %s %.6f %.6f" % (name, p.x, p.y))


def painted_twice_and_rounded():
    """Bordered shapes, painted twice, from Inkscape (EPS, PS), LibreOffice, ps2ai, and EPS cut
    after the drawing; fig2dev's rounded boxes (arcto); libplot's text (it asks for FontBBox)."""
    head = SVG_HEAD.replace('120mm" height="80mm" viewBox="0 0 120 80',
                            '160mm" height="100mm" viewBox="0 0 160 100')
    write("bordered.svg", head +
          '<rect x="10" y="10" width="40" height="25" fill="#ff0000" stroke="#000000"/>\n'
          '<ellipse cx="80" cy="22" rx="20" ry="12" fill="#0000ff" stroke="#00ff00"'
          ' transform="rotate(30 80 22)"/>\n'
          '<path d="M 120 10 L 150 10 L 135 40 Z" fill="#ffff00" stroke="#000000"/>\n'
          '<rect x="10" y="50" width="40" height="30" rx="6" fill="#ff00ff" stroke="#0000ff"/>\n'
          '<circle cx="140" cy="70" r="12" fill="none" stroke="#ff0000" stroke-width="3"/>\n'
          '<path d="M 60 90 L 80 70 L 100 90 Z M 70 86 L 90 86 L 80 76 Z" fill="#008000"'
          ' fill-rule="evenodd" stroke="#000000"/>\n</svg>\n')
    subprocess.run(["inkscape", "--shell"], cwd=FOLDER, env=SYSTEM_PATH, text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, input="".join(
                       "file-open:%s.svg; export-filename:%s; export-do\n" % (svg, out)
                       for svg, out in (("bordered", "bordered.eps"), ("bordered", "bordered.ps"))) +
                   "quit\n")
    profile = os.path.join(FOLDER, "libreoffice-profile")
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + profile,
                    "--convert-to", "eps", "--outdir", profile, "bordered.svg"], cwd=FOLDER,
                   env=dict(SYSTEM_PATH, HOME=profile), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    os.replace(os.path.join(profile, "bordered.eps"), os.path.join(FOLDER, "bordered-lo.eps"))
    with open(os.path.join(FOLDER, "bordered.ai"), "wb") as out:
        subprocess.run(["gs", "-q", "-dNODISPLAY", "-dNOSAFER", "-dBATCH", ps2ai, "bordered.eps"],
                       cwd=FOLDER, stdout=out, check=True)
    # Ending with showpage; after the last paint, with a state saved and a dictionary begun.
    for eps, end in (("bordered.eps", "%%Trailer"), ("bordered-lo.eps", "count op_count")):
        with open(os.path.join(FOLDER, eps)) as whole:
            text = whole.read()
        write(eps.replace(".eps", "-cut.eps"), text[:text.index(end)])
    # The turned ellipse's border is written in its own turned coordinates, rounded.
    w, h = math.sqrt(20 ** 2 * 0.75 + 12 ** 2 * 0.25), math.sqrt(20 ** 2 * 0.25 + 12 ** 2 * 0.75)
    filled = [((10, 10, 50, 35), 1000.0, RED), ((80 - w, 22 - h, 80 + w, 22 + h), math.pi * 240, BLUE),
              ((120, 10, 150, 40), 450.0, 0xFFFF00), ((60, 70, 100, 90), 300.0, 0x008000),
              ((10, 50, 50, 80), 1200 - (4 - math.pi) * 36, MAGENTA), ((128, 58, 152, 82), -1, -1)]
    for file in ("bordered.eps", "bordered.ps", "bordered-cut.eps", "bordered.ai", "bordered-lo.eps",
                 "bordered-lo-cut.eps"):
        # LibreOffice takes 0.02832 points for 0.01 mm, and colours in 256 steps.
        k = 0.02832 * 2540 / 72 if "-lo" in file else 1
        for box, area, colour in filled:
            shape(file, [v * k for v in box], area * k * k, colour if k == 1 and "ps" in file else -1)

    write("rounded.fig", "#FIG 3.2\nLandscape\nCenter\nMetric\nA4\n100.00\nSingle\n-2\n1200 2\n"
          "2 4 0 0 0 4 50 -1 20 0.000 0 0 7 0 0 5\n\t 4200 3000 1200 3000 1200 1200 4200 1200 4200 3000\n")
    subprocess.run(["fig2dev", "-L", "eps", "rounded.fig", "rounded-fig.eps"], cwd=FOLDER,
                   env=SYSTEM_PATH, check=True)
    box, area = rendered_shapes("rounded-fig.eps", [("red", lambda r, g, b: r - g > 150)])["red"]
    shape("rounded-fig.eps", box, area, RED)

    with open(os.path.join(FOLDER, "labelled.ps"), "wb") as out:
        subprocess.run(["pic2plot", "-T", "ps"], input=b'.PS\nbox wid 1 ht 0.5 fill 0.3 "Sign"\n.PE\n',
                       cwd=FOLDER, env=SYSTEM_PATH, check=True, stdout=out)
    shape("labelled.ps", (0, -0.25 * INCH, INCH, 0.25 * INCH), 0.5 * INCH * INCH, 0xB3B3B3)  # 70 %
    notes("labelled.ps", 0, 1)


painted_twice_and_rounded()
cad_drawing()
plots_and_hatches()
write("expected.txt", "\n".join(lines) + "\n")
