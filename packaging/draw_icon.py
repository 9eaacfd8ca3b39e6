#!/usr/bin/python3
"""Draws the program's icon: a test sheet with three answers, one of them ticked. Writes the
icon the window and the build use beside this script, and the menu's icon theme set in icons/."""
from pathlib import Path

from PIL import Image

from icon_canvas import Canvas

HERE = Path(__file__).resolve().parent

c = Canvas(256)
c.rounded_rectangle([28, 12, 228, 244], radius=18, fill=(250, 250, 245), outline=(60, 60, 90), width=6)
c.rectangle([52, 40, 204, 58], fill=(70, 90, 160))
for i, y in enumerate((92, 146, 200)):
    c.ellipse([52, y - 14, 80, y + 14], outline=(60, 60, 90), width=5)
    c.rectangle([96, y - 6, 204, y + 6], fill=(190, 190, 200))
    if i == 1:
        c.ellipse([58, y - 8, 74, y + 8], fill=(0, 150, 0))
c.line([(112, 150), (140, 182), (214, 96)], fill=(0, 160, 0), width=16, joint="curve")
# The window's own icon: a title bar or task bar shows no more, and the program decodes it on
# every start before its window appears.
c.image.resize((64, 64), Image.LANCZOS).save(HERE / "orvanta-64.png")
c.save_icon_theme(HERE / "icons", "bg.orvanta.Orvanta")
