"""The pickup skins: sets of one good and one bad item model that replace the items' random
looks on the track while the set is worn (items/skins/, skins/pickups/).

Each set reads at a glance as money against a loss: banknotes against unpaid bills, gems
against rocks, gold bars against trash bags, coin piles against bombs, a treasure chest
against a broken piggy bank. The first set is the default and free; the others are handed
out by the level rewards at their unlock level, or bought in the shop. A level pays
roughly 1,000 to 1,500 coins, so a price of a few thousand is a few levels of saving.

The models stand on the item's origin, about 1.2 high and 0.9 wide like the random looks,
so the item's trigger and its spin fit them.

For authoring, a look-book of every set:

    cd tools && python3 -m content_gen.generators.pickup_skins --preview DIR
"""
from ..builders import mesh_renderer, obj, part, template
from ..palette import (BLACK, BROWN, CASH_GREEN, CASH_GREEN_DARK, GOLD, GOLD_DARK, GREY,
                       PAINT_WHITE, PAPER, RED)

LOOK = "@items/materials/look"  # white: the parts' own colours show


def banknotes():
    """A stack of green notes, strapped with a paper band, one note fanned out on top."""
    notes = [part("box", [0, 0.42 + 0.075 * k, 0], CASH_GREEN if k % 2 == 0 else CASH_GREEN_DARK,
                  size=[0.82, 0.07, 0.44]) for k in range(5)]
    return notes + [
        part("box", [0, 0.57, 0], PAINT_WHITE, size=[0.14, 0.4, 0.46]),
        part("box", [0.05, 0.83, 0.02], CASH_GREEN, size=[0.82, 0.03, 0.44], rotation=[0, 18, 6]),
        part("cylinder", [0.05, 0.85, 0.02], CASH_GREEN_DARK, radius=0.1, height=0.02)]


def unpaid_bill():
    """A sheet of paper with a red "due" stamp and printed lines."""
    return [part("box", [0, 0.62, 0], PAPER, size=[0.62, 0.84, 0.04]),
            part("box", [0, 0.9, -0.025], GREY, size=[0.42, 0.06, 0.01]),
            part("box", [0, 0.76, -0.025], GREY, size=[0.46, 0.04, 0.01]),
            part("box", [0, 0.66, -0.025], GREY, size=[0.46, 0.04, 0.01]),
            part("box", [0, 0.46, -0.03], RED, size=[0.44, 0.16, 0.012], rotation=[0, 0, -14]),
            part("torus", [0.14, 0.32, -0.03], RED, rotation=[90, 0, 0], radius=0.08,
                 minorRadius=0.018)]


def gem():
    """A faceted violet gem with a smaller pink one beside it."""
    violet, light = [0.62, 0.3, 0.95, 1], [0.85, 0.6, 1.0, 1]
    return [part("cone", [0, 0.8, 0], light, radius=0.36, height=0.26, segments=6),
            part("cone", [0, 0.5, 0], violet, radius=0.36, height=0.36, segments=6,
                 rotation=[180, 0, 0]),
            part("cone", [0.32, 0.46, 0.1], [1.0, 0.45, 0.7, 1], radius=0.14, height=0.2,
                 segments=5, rotation=[180, 0, 0]),
            part("cone", [0.32, 0.6, 0.1], [1.0, 0.7, 0.85, 1], radius=0.14, height=0.1,
                 segments=5)]


def rock():
    """A lumpy grey rock: low-poly spheres in dull greys."""
    dark, mid = [0.36, 0.34, 0.33, 1], [0.48, 0.46, 0.44, 1]
    return [part("sphere", [0, 0.48, 0], mid, radius=0.4, segments=7, rings=5,
                 scale=[1.1, 0.85, 1]),
            part("sphere", [0.2, 0.72, 0.05], dark, radius=0.22, segments=6, rings=4),
            part("sphere", [-0.22, 0.3, 0.12], dark, radius=0.2, segments=6, rings=4),
            part("sphere", [-0.05, 0.82, -0.1], [0.55, 0.53, 0.5, 1], radius=0.12, segments=5,
                 rings=4)]


def gold_bars():
    """Three gold ingots stacked as a pyramid."""
    return [part("wedge", [-0.22, 0.5, 0], GOLD, size=[0.42, 0.22, 0.3]),
            part("wedge", [0.22, 0.5, 0], GOLD, size=[0.42, 0.22, 0.3]),
            part("wedge", [0, 0.72, 0], GOLD_DARK, size=[0.42, 0.22, 0.3]),
            part("box", [0, 0.84, 0], [1.0, 0.92, 0.55, 1], size=[0.24, 0.02, 0.16])]


def trash_bag():
    """A dark green bin bag, lumpy and knotted at the top, a tin can beside it."""
    bag, fold = [0.17, 0.3, 0.2, 1], [0.12, 0.22, 0.15, 1]
    return [part("sphere", [0, 0.42, 0], bag, radius=0.38, scale=[1.05, 0.9, 0.95]),
            part("sphere", [0.05, 0.7, 0.02], bag, radius=0.26, scale=[1, 0.9, 1]),
            part("cone", [0, 0.95, 0], fold, radius=0.12, height=0.16),
            part("cone", [0.08, 1.07, 0], fold, radius=0.06, height=0.14, rotation=[0, 0, -40]),
            part("cone", [-0.08, 1.07, 0], fold, radius=0.06, height=0.14, rotation=[0, 0, 40]),
            part("box", [-0.2, 0.62, 0.3], fold, size=[0.2, 0.02, 0.02], rotation=[0, 20, 30]),
            part("cylinder", [0.4, 0.16, 0.15], GREY, radius=0.09, height=0.2,
                 rotation=[0, 0, 80])]


def coin_pile():
    """A tower of coins with one on its edge beside it."""
    coins = [part("cylinder", [0.02 * (k % 2), 0.36 + 0.1 * k, 0], GOLD if k % 2 == 0 else GOLD_DARK,
                  radius=0.3, height=0.09) for k in range(5)]
    return coins + [part("cylinder", [0.36, 0.5, 0], GOLD, radius=0.26, height=0.08,
                         rotation=[90, 0, 0]),
                    part("cylinder", [0.36, 0.5, -0.045], GOLD_DARK, radius=0.16, height=0.02,
                         rotation=[90, 0, 0])]


def bomb():
    """A black round bomb with its fuse lit."""
    return [part("sphere", [0, 0.52, 0], BLACK, radius=0.4),
            part("sphere", [-0.14, 0.66, 0.3], [0.4, 0.4, 0.45, 1], radius=0.08),
            part("cylinder", [0, 0.95, 0], GREY, radius=0.11, height=0.14),
            part("cylinder", [0.04, 1.07, 0], BROWN, radius=0.025, height=0.14,
                 rotation=[0, 0, -20]),
            part("sphere", [0.07, 1.16, 0], [1, 0.6, 0.15, 1], radius=0.07),
            part("sphere", [0.07, 1.16, 0], [1, 0.95, 0.5, 1], radius=0.04)]


def treasure_chest():
    """An open chest brimming with gold."""
    wood, band = [0.55, 0.33, 0.15, 1], GOLD_DARK
    return [part("box", [0, 0.45, 0], wood, size=[0.78, 0.42, 0.5]),
            part("box", [0, 0.45, 0.255], band, size=[0.12, 0.42, 0.02]),
            part("box", [0, 0.45, -0.255], band, size=[0.12, 0.42, 0.02]),
            part("sphere", [0, 0.68, 0], GOLD, radius=0.34, scale=[1.05, 0.45, 0.65]),
            part("cylinder", [-0.18, 0.8, 0.05], GOLD_DARK, radius=0.1, height=0.03,
                 rotation=[60, 0, 0]),
            part("box", [0, 0.74, -0.36], wood, size=[0.78, 0.34, 0.06], rotation=[-60, 0, 0]),
            part("sphere", [0.18, 0.74, 0.1], [0.4, 0.85, 1, 1], radius=0.07, segments=6,
                 rings=4)]


def broken_piggy():
    """A pink piggy bank cracked in two halves, empty."""
    pink, dark = [0.98, 0.6, 0.7, 1], [0.8, 0.4, 0.5, 1]
    return [part("sphere", [-0.18, 0.45, 0], pink, radius=0.32, scale=[0.8, 1, 1],
                 rotation=[0, 0, 20]),
            part("sphere", [0.22, 0.42, 0], pink, radius=0.3, scale=[0.8, 1, 1],
                 rotation=[0, 0, -25]),
            part("cylinder", [-0.42, 0.5, 0], dark, radius=0.12, height=0.1,
                 rotation=[0, 0, 90]),
            part("cone", [-0.16, 0.78, 0.12], pink, radius=0.07, height=0.12),
            part("cone", [-0.16, 0.78, -0.12], pink, radius=0.07, height=0.12),
            part("sphere", [-0.36, 0.6, 0.14], BLACK, radius=0.03),
            part("box", [0.02, 0.2, 0], [0.25, 0.22, 0.25, 1], size=[0.05, 0.4, 0.3],
                 rotation=[0, 0, 8])]


# id -> (good model, bad model, unlock level, price). The ids name the locale keys
# "vehicle_<id>" (content/locales/shop/).
SETS = [
    ("cash", banknotes, unpaid_bill, 0, 0),
    ("gems", gem, rock, 3, 4500),
    ("gold", gold_bars, trash_bag, 6, 9000),
    ("coins", coin_pile, bomb, 10, 15000),
    ("treasure", treasure_chest, broken_piggy, 15, 22500),
]


def model(name, parts):
    return template(obj(name, [mesh_renderer(parts, LOOK)]))


def generate(out):
    for name, good, bad, unlock, price in SETS:
        out.write("items/skins/%s_good.json" % name, model(name + "_good", good()))
        out.write("items/skins/%s_bad.json" % name, model(name + "_bad", bad()))
        out.write("skins/pickups/%s.json" % name, {
            "type": "PickupsSkinDef", "purchaseCost": price, "thumbnail": "vehicle_" + name,
            "unlockLevel": unlock, "prefabGood": "@items/skins/%s_good" % name,
            "prefabBad": "@items/skins/%s_bad" % name})


def preview(folder):
    """A look-book for authoring: a copy of the shipped content in `folder` with the scene
    "scenes/preview": each set's good model above its bad one, in a row. Writes nothing into
    the shipped content."""
    import json
    import os
    import shutil
    from ..palette import SKY
    from .runner import CONTENT
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(CONTENT, folder)
    objects = [
        {"name": "Environment", "components": [{"type": "RenderSettings", "ambientColor":
                                                [0.4, 0.44, 0.54], "fog": False}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 0.9}]},
        {"name": "Camera", "position": [0, 1.2, 6.5], "rotation": [4, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 45, "near": 0.1, "far": 100,
                         "clearColor": SKY}]}]
    for i, (name, good, bad, _, _) in enumerate(SETS):
        x = (i - (len(SETS) - 1) / 2) * -1.3
        for y, parts in ((1.2, good()), (-0.2, bad())):
            objects.append(obj("%s_%s" % (name, y), [mesh_renderer(parts, LOOK)],
                               position=[x, y, 0], rotation=[0, 200, 0]))
    with open(os.path.join(folder, "scenes/preview.json"), "w") as f:
        json.dump({"type": "Scene", "objects": objects}, f)


if __name__ == "__main__":
    import sys
    if len(sys.argv) != 3 or sys.argv[1] != "--preview":
        sys.exit("usage: python3 -m content_gen.generators.pickup_skins --preview DIR\n"
                 "(the content itself comes from tools/generate_content.py)")
    preview(sys.argv[2])
