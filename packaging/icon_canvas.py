"""A drawing surface for the icons that paints with PIL and writes the same shapes as SVG, so
that the hicolor PNGs and the scalable icon are one drawing. Coordinates are PIL's: a box
[x0, y0, x1, y1] covers pixels x0..x1 inclusive, and an outline lies inside its box."""
from pathlib import Path

from PIL import Image, ImageDraw

# The sizes software centres and menus ask the hicolor theme for.
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def _colour(rgb):
    return "#%02x%02x%02x" % rgb


def _paint(fill, outline, width):
    fill_attr = 'fill="%s"' % _colour(fill) if fill else 'fill="none"'
    if outline:
        return '%s stroke="%s" stroke-width="%g"' % (fill_attr, _colour(outline), width)
    return fill_attr


def _points(points):
    # PIL's points are pixel indices; SVG's pixel centres are half a unit in.
    return " ".join("%g,%g" % (x + 0.5, y + 0.5) for x, y in points)


class Canvas:
    def __init__(self, size=256):
        self.size = size
        self.image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        self.pil = ImageDraw.Draw(self.image)
        self.svg = []

    def _box(self, box, width):
        # The stroke of an SVG shape is centred on its edge; PIL's outline lies inside.
        x0, y0, x1, y1 = box
        inset = width / 2 if width else 0
        return x0 + inset, y0 + inset, x1 + 1 - x0 - 2 * inset, y1 + 1 - y0 - 2 * inset

    def rounded_rectangle(self, box, radius, fill=None, outline=None, width=1):
        self.pil.rounded_rectangle(box, radius=radius, fill=fill, outline=outline, width=width)
        w = width if outline else 0
        x, y, wd, ht = self._box(box, w)
        self.svg.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>'
                        % (x, y, wd, ht, max(radius - w / 2, 0), _paint(fill, outline, w)))

    def rectangle(self, box, fill):
        self.pil.rectangle(box, fill=fill)
        x, y, wd, ht = self._box(box, 0)
        self.svg.append('<rect x="%g" y="%g" width="%g" height="%g" %s/>'
                        % (x, y, wd, ht, _paint(fill, None, 0)))

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.pil.ellipse(box, fill=fill, outline=outline, width=width)
        w = width if outline else 0
        x, y, wd, ht = self._box(box, w)
        self.svg.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>'
                        % (x + wd / 2, y + ht / 2, wd / 2, ht / 2, _paint(fill, outline, w)))

    def line(self, points, fill, width, joint=None):
        self.pil.line(points, fill=fill, width=width, joint=joint)
        join = ' stroke-linejoin="round"' if joint == "curve" else ""
        self.svg.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%g"%s/>'
                        % (_points(points), _colour(fill), width, join))

    def polygon(self, points, fill, outline=None):
        self.pil.polygon(points, fill=fill, outline=outline)
        self.svg.append('<polygon points="%s" %s/>' % (_points(points), _paint(fill, outline, 1)))

    def save_icon_theme(self, folder, name):
        """Writes NAME.png in every hicolor size and NAME.svg into folder/hicolor/..."""
        root = Path(folder) / "hicolor"
        for size in HICOLOR_SIZES:
            target = root / ("%dx%d" % (size, size)) / "apps" / (name + ".png")
            target.parent.mkdir(parents=True, exist_ok=True)
            picture = self.image if size == self.size else self.image.resize((size, size), Image.LANCZOS)
            picture.save(target, optimize=True)
        target = root / "scalable" / "apps" / (name + ".svg")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (self.size, self.size, self.size, self.size)
            + "".join("  %s\n" % shape for shape in self.svg)
            + "</svg>\n", encoding="utf-8")
