#!/usr/bin/python3
"""Draws the program's icon: a test sheet with three answers, one of them ticked."""
from PIL import Image, ImageDraw

S = 256
im = Image.new("RGBA", (S, S), (0, 0, 0, 0))
d = ImageDraw.Draw(im)
d.rounded_rectangle([28, 12, 228, 244], radius=18, fill=(250, 250, 245), outline=(60, 60, 90), width=6)
d.rectangle([52, 40, 204, 58], fill=(70, 90, 160))
for i, y in enumerate((92, 146, 200)):
    d.ellipse([52, y - 14, 80, y + 14], outline=(60, 60, 90), width=5)
    d.rectangle([96, y - 6, 204, y + 6], fill=(190, 190, 200))
    if i == 1:
        d.ellipse([58, y - 8, 74, y + 8], fill=(0, 150, 0))
d.line([(112, 150), (140, 182), (214, 96)], fill=(0, 160, 0), width=16, joint="curve")
im.save("orvanta.png")
# The window's own icon: a title bar or task bar shows no more, and the program decodes it on
# every start before its window appears.
im.resize((64, 64), Image.LANCZOS).save("orvanta-64.png")
