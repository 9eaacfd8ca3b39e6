#!/usr/bin/python3
"""Draws the desk's icon: the test sheet of the program's icon with three setting sliders and a
red pencil, so the teacher's entry stands apart from the student's. Writes the icon the window
uses beside this script, and the menu's icon theme set in icons/."""
from pathlib import Path

from icon_canvas import Canvas

HERE = Path(__file__).resolve().parent

c = Canvas(256)
c.rounded_rectangle([28, 12, 228, 244], radius=18, fill=(250, 250, 245), outline=(60, 60, 90), width=6)
c.rectangle([52, 40, 204, 58], fill=(70, 90, 160))
for y, knob in ((96, 150), (144, 90), (192, 170)):
    c.rounded_rectangle([52, y - 6, 204, y + 6], radius=6, fill=(190, 190, 200))
    c.rounded_rectangle([52, y - 6, knob, y + 6], radius=6, fill=(70, 90, 160))
    c.ellipse([knob - 14, y - 14, knob + 14, y + 14], fill=(250, 250, 245), outline=(60, 60, 90), width=5)
# The pencil, from the lower right corner up to the left.
body = [(150, 250), (250, 150), (232, 132), (132, 232)]
c.polygon(body, fill=(200, 40, 40), outline=(90, 20, 20))
c.polygon([(232, 132), (250, 150), (256, 144), (238, 126)], fill=(235, 150, 165), outline=(90, 20, 20))
c.polygon([(132, 232), (150, 250), (120, 256), (118, 254)], fill=(240, 200, 160), outline=(90, 20, 20))
c.polygon([(120, 256), (126, 250), (124, 248), (118, 254)], fill=(40, 40, 40))
c.image.save(HERE / "orvanta-teacher.png")
c.save_icon_theme(HERE / "icons", "bg.orvanta.OrvantaTeacher")
