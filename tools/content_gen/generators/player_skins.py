"""The player skins: one character template per skin (runner/skins/), each the runner of
runner.py dressed up, and its definition (skins/<id>.json).

A skin changes what tells characters apart at a glance: the build (the model's scale), the
colour of the skin and hair, the head-wear and the accessories (a cape, a backpack, a
parrot, a shield...). The wealth tiers' clothes (the RichLevelObject pieces on the body)
stay as they are, so every skin still goes from rags to the gold suit; a skin that wears
something on its head drops the tiers' hats and hair for its own.

Prices rise from the free default to a price that takes several levels of saving (a level
pays roughly 2,500 to 3,500 coins with its multiplied wins; the first skin is bought after
about three levels). The ids name the locale keys "skin_<id>"
(content/locales/shop/).

For authoring, a look-book of every skin side by side:

    cd tools && python3 -m content_gen.generators.player_skins --preview DIR [TIER] [YAW]
"""
import copy
import json
import math
import os

from ..builders import mesh_object, obj
from ..palette import BLACK, GOLD, GOLD_DARK, GREY, HAIR, PAINT_WHITE, RED, SKIN, SKY
from . import runner
from .runner import box, capsule, rpart, sphere

BODY = "@runner/runner_body"
HEAD_SCALE = runner.SEGMENT_SCALE["Head"]
CHEST_SCALE = runner.SEGMENT_SCALE["Spine1"]


class Skin:
    """One skin: its look and its price. `accessories` maps a bone ("Head", "Spine1",
    "Neck", "RightShoulder", ...) to the parts it wears, in that bone's space (the head's
    and the chest's parts are scaled like the body's own pieces there)."""

    def __init__(self, skin_id, price, skin=SKIN, hair=HAIR, build=(1, 1, 1), own_head=True,
                 accessories=None):
        self.id = skin_id
        self.price = price
        self.skin = skin
        self.hair = hair
        self.build = list(build)
        self.own_head = own_head  # wears its own head-wear instead of the tiers' hats
        self.accessories = accessories or {}


def cone(position, radius, height, color, rotation=None, segments=None):
    p = rpart("cone", position, color, rotation, radius=radius, height=height)
    if segments:
        p["segments"] = segments
    return p


def cylinder(position, radius, height, color, rotation=None):
    return rpart("cylinder", position, color, rotation, radius=radius, height=height)


def torus(position, radius, minor, color, rotation=None):
    return rpart("torus", position, color, rotation, radius=radius, minorRadius=minor)


# ---- the skins ---------------------------------------------------------------------------

SWEAT_RED = [0.92, 0.18, 0.2, 1]
WOOD = [0.55, 0.35, 0.18, 1]
LEATHER = [0.45, 0.28, 0.14, 1]
ROYAL_RED = [0.72, 0.08, 0.14, 1]
METAL = [0.68, 0.72, 0.78, 1]
METAL_DARK = [0.38, 0.41, 0.47, 1]
GLOW = [0.3, 0.95, 1.0, 1]
SUIT_WHITE = [0.92, 0.93, 0.95, 1]
VISOR = [0.12, 0.2, 0.38, 1]
GINGER = [0.85, 0.42, 0.12, 1]
PARROT = [0.2, 0.75, 0.3, 1]
HORN = [0.95, 0.9, 0.78, 1]

JOGGER = Skin("jogger", 1000, skin=[0.55, 0.36, 0.24, 1], hair=[0.08, 0.07, 0.07, 1],
              build=(0.93, 1.06, 0.93), own_head=False, accessories={
                  "Head": [torus([0, 0.2, 0], 0.172, 0.028, SWEAT_RED, [0, 0, 0]),
                           box([0.16, 0.2, -0.1], [0.03, 0.03, 0.12], SWEAT_RED, [0, 20, -30],
                               rounded=0.01)],
                  "LeftForeArm": [cylinder([0, -0.19, 0], 0.075, 0.06, SWEAT_RED)],
                  "RightForeArm": [cylinder([0, -0.19, 0], 0.075, 0.06, SWEAT_RED)],
                  "Spine1": [box([0, 0.12, 0.14], [0.2, 0.16, 0.01], PAINT_WHITE, rounded=0),
                             box([0, 0.12, 0.146], [0.08, 0.08, 0.01], SWEAT_RED, rounded=0)]})

CHEF = Skin("chef", 4000, build=(1.08, 0.97, 1.08), accessories={
    "Head": [cylinder([0, 0.36, -0.01], 0.16, 0.2, PAINT_WHITE),
             sphere([0, 0.5, -0.01], 0.2, PAINT_WHITE, [1.0, 0.6, 1.0]),
             sphere([0.1, 0.5, 0.05], 0.12, PAINT_WHITE),
             sphere([-0.1, 0.5, -0.04], 0.12, PAINT_WHITE),
             torus([0, 0.27, -0.01], 0.165, 0.02, [0.85, 0.85, 0.88, 1]),
             capsule([-0.045, 0.088, 0.165], 0.018, 0.09, HAIR, [0, 0, 70]),
             capsule([0.045, 0.088, 0.165], 0.018, 0.09, HAIR, [0, 0, -70])],
    "Neck": [cone([0, -0.02, 0.07], 0.07, 0.1, SWEAT_RED, [200, 0, 0])]})

COWBOY = Skin("cowboy", 7000, skin=[0.93, 0.7, 0.52, 1], hair=[0.55, 0.35, 0.15, 1],
              build=(1.0, 1.04, 1.0), accessories={
                  "Head": [cylinder([0, 0.29, -0.01], 0.33, 0.025, LEATHER),
                           torus([0, 0.3, -0.01], 0.31, 0.03, LEATHER),
                           cylinder([0, 0.37, -0.01], 0.16, 0.16, LEATHER),
                           sphere([0, 0.45, -0.01], 0.16, LEATHER, [1.0, 0.3, 1.0]),
                           cylinder([0, 0.32, -0.01], 0.165, 0.035, BLACK),
                           sphere([-0.02, 0.27, -0.02], 0.15, [0.55, 0.35, 0.15, 1],
                                  [1.05, 0.45, 1.1])],
                  "Neck": [cone([0, -0.01, 0.08], 0.09, 0.12, SWEAT_RED, [200, 0, 0])],
                  "Hips": [box([0.21, -0.05, 0], [0.05, 0.16, 0.1], LEATHER, rounded=0.015),
                           box([0, 0.065, 0.13], [0.09, 0.06, 0.02], GOLD, rounded=0.01)]})

PIRATE = Skin("pirate", 10000, skin=[0.95, 0.75, 0.6, 1], hair=BLACK, accessories={
    "Head": [cylinder([0, 0.3, -0.01], 0.25, 0.05, BLACK),
             sphere([0, 0.33, -0.01], 0.17, BLACK, [1.0, 0.75, 1.0]),
             box([0, 0.36, 0.2], [0.34, 0.1, 0.03], BLACK, [-25, 0, 0], rounded=0.01),
             box([0.2, 0.36, -0.06], [0.03, 0.1, 0.3], BLACK, [0, 35, 25], rounded=0.01),
             box([-0.2, 0.36, -0.06], [0.03, 0.1, 0.3], BLACK, [0, -35, -25], rounded=0.01),
             sphere([0, 0.37, 0.19], 0.035, PAINT_WHITE),
             cylinder([0.06, 0.16, 0.165], 0.038, 0.02, BLACK, [90, 0, 0]),
             torus([0, 0.18, 0], 0.17, 0.008, BLACK, [0, 0, -12]),
             sphere([0, 0.04, 0.11], 0.1, BLACK, [1.1, 0.8, 0.7]),
             torus([-0.17, 0.1, 0.03], 0.025, 0.008, GOLD, [0, 90, 0])],
    "RightShoulder": [sphere([0.02, 0.1, 0], 0.075, PARROT, [0.8, 1.2, 0.9]),
                      sphere([0.02, 0.2, 0.02], 0.05, SWEAT_RED),
                      cone([0.02, 0.19, 0.075], 0.02, 0.05, GOLD, [90, 0, 0]),
                      cone([0.02, 0.03, -0.07], 0.04, 0.12, [0.2, 0.4, 0.9, 1], [-120, 0, 0])]})

ASTRONAUT = Skin("astronaut", 14000, build=(1.1, 1.0, 1.1), accessories={
    "Head": [sphere([0, 0.16, 0], 0.245, SUIT_WHITE),
             sphere([0, 0.16, 0.1], 0.19, VISOR, [1.0, 0.75, 0.8]),
             sphere([0.06, 0.21, 0.24], 0.03, [0.6, 0.75, 1, 1]),
             torus([0, -0.04, 0], 0.17, 0.04, METAL_DARK, [0, 0, 0]),
             cylinder([0.16, 0.4, -0.05], 0.008, 0.16, METAL_DARK),
             sphere([0.16, 0.48, -0.05], 0.022, SWEAT_RED)],
    "Spine1": [box([0, 0.12, -0.2], [0.36, 0.42, 0.16], SUIT_WHITE, rounded=0.04),
               cylinder([-0.09, 0.14, -0.3], 0.05, 0.3, METAL_DARK),
               cylinder([0.09, 0.14, -0.3], 0.05, 0.3, METAL_DARK),
               box([0, 0.2, 0.14], [0.14, 0.1, 0.02], [0.2, 0.5, 0.95, 1], rounded=0.01),
               sphere([-0.04, 0.2, 0.152], 0.014, SWEAT_RED),
               sphere([0.03, 0.2, 0.152], 0.014, GLOW)]})

KING = Skin("king", 18000, hair=[0.82, 0.82, 0.85, 1], build=(1.16, 0.95, 1.16), accessories={
    "Head": [sphere([0, 0.25, -0.02], 0.165, [0.82, 0.82, 0.85, 1], [1.05, 0.55, 1.1]),
             cylinder([0, 0.34, -0.01], 0.15, 0.09, GOLD)]
    + [cone([0.14 * math.sin(a), 0.42, -0.01 + 0.14 * math.cos(a)], 0.035, 0.09, GOLD)
       for a in [k * 2 * math.pi / 5 for k in range(5)]]
    + [sphere([0, 0.34, 0.15], 0.025, SWEAT_RED), sphere([0.15, 0.34, 0], 0.022, [0.2, 0.5, 1, 1]),
       sphere([-0.15, 0.34, 0], 0.022, [0.2, 0.5, 1, 1]),
       sphere([0, 0.03, 0.12], 0.11, [0.82, 0.82, 0.85, 1], [1.1, 0.9, 0.7])],
    "Neck": [torus([0, 0.0, 0], 0.13, 0.05, PAINT_WHITE)],
    "Spine1": [box([0, 0.0, -0.16], [0.56, 0.95, 0.04], ROYAL_RED, [8, 0, 0], rounded=0.02),
               box([0, 0.3, -0.17], [0.6, 0.1, 0.06], PAINT_WHITE, rounded=0.03),
               sphere([0.2, 0.33, 0.05], 0.04, GOLD), sphere([-0.2, 0.33, 0.05], 0.04, GOLD)],
    "RightHand": [cylinder([0, -0.05, 0.05], 0.018, 0.5, GOLD_DARK, [80, 0, 0]),
                  sphere([0, -0.01, 0.3], 0.05, GOLD)]})

ROBOT = Skin("robot", 24000, skin=METAL, hair=METAL_DARK, build=(1.05, 1.05, 1.05), accessories={
    "Head": [box([0, 0.15, 0], [0.38, 0.34, 0.34], METAL, rounded=0.04),
             box([0, 0.18, 0.172], [0.28, 0.08, 0.02], BLACK, rounded=0.01),
             sphere([-0.07, 0.18, 0.18], 0.028, GLOW), sphere([0.07, 0.18, 0.18], 0.028, GLOW),
             box([0, 0.07, 0.172], [0.16, 0.03, 0.015], METAL_DARK, rounded=0),
             cylinder([0.2, 0.15, 0], 0.05, 0.04, METAL_DARK, [0, 0, 90]),
             cylinder([-0.2, 0.15, 0], 0.05, 0.04, METAL_DARK, [0, 0, 90]),
             cylinder([0, 0.38, 0], 0.012, 0.14, METAL_DARK),
             sphere([0, 0.46, 0], 0.035, SWEAT_RED)],
    "Spine1": [box([0, 0.16, 0.135], [0.22, 0.16, 0.02], METAL_DARK, rounded=0.01),
               sphere([-0.05, 0.18, 0.147], 0.018, GLOW), sphere([0.0, 0.18, 0.147], 0.018, GOLD),
               sphere([0.05, 0.18, 0.147], 0.018, SWEAT_RED)],
    "LeftShoulder": [sphere([-0.1, 0.0, 0], 0.09, METAL_DARK, [1.0, 0.7, 1.0])],
    "RightShoulder": [sphere([0.1, 0.0, 0], 0.09, METAL_DARK, [1.0, 0.7, 1.0])]})

VIKING = Skin("viking", 30000, skin=[1.0, 0.78, 0.68, 1], hair=GINGER, build=(1.18, 1.05, 1.15),
              accessories={
                  "Head": [sphere([0, 0.27, -0.01], 0.185, GREY, [1.0, 0.75, 1.0]),
                           torus([0, 0.22, -0.01], 0.18, 0.025, METAL_DARK),
                           box([0, 0.2, 0.17], [0.04, 0.12, 0.03], GREY, rounded=0.01),
                           cone([0.22, 0.36, 0], 0.045, 0.22, HORN,
                                [0, 0, -55]),
                           cone([-0.22, 0.36, 0], 0.045, 0.22, HORN, [0, 0, 55]),
                           sphere([0, 0.02, 0.1], 0.14, GINGER, [1.2, 1.1, 0.8]),
                           capsule([-0.07, -0.1, 0.13], 0.03, 0.12, GINGER),
                           capsule([0.07, -0.1, 0.13], 0.03, 0.12, GINGER),
                           capsule([0, 0.09, 0.17], 0.02, 0.12, GINGER, [0, 0, 90])],
                  "Spine1": [cylinder([0, 0.1, -0.19], 0.26, 0.05, WOOD, [90, 0, 0]),
                             torus([0, 0.1, -0.2], 0.25, 0.02, METAL_DARK, [90, 0, 0]),
                             sphere([0, 0.1, -0.22], 0.06, GREY),
                             box([0, 0.1, -0.216], [0.5, 0.04, 0.01], METAL_DARK, rounded=0)]})

SKINS = [JOGGER, CHEF, COWBOY, PIRATE, ASTRONAUT, KING, ROBOT, VIKING]


# ---- the templates -------------------------------------------------------------------------

def walk(node, visit):
    visit(node)
    for child in node.get("children", []):
        walk(child, visit)


def find(node, name):
    found = []
    walk(node, lambda n: found.append(n) if n.get("name") == name else None)
    return found[0]


def recolor(node, skin):
    """The runner's skin and hair colours become the skin's."""
    colors = {tuple(SKIN): skin.skin, tuple(HAIR): skin.hair}

    def visit(n):
        for component in n.get("components", []):
            mesh = component.get("mesh")
            for p in (mesh or {}).get("parts", []) if isinstance(mesh, dict) else []:
                color = tuple(p.get("color", ()))
                if color in colors:
                    p["color"] = list(colors[color])
    walk(node, visit)


def is_tier_look(node):
    return any(c.get("type") == "RichLevelObject" for c in node.get("components", []))


def dress(skin, tree):
    """The runner template `tree` dressed as `skin` (changed in place)."""
    root = tree["root"]
    root["name"] = "Player_" + skin.id
    recolor(root, skin)
    find(root, "Visual")["scale"] = skin.build
    for bone, parts in skin.accessories.items():
        node = find(root, runner.bone_name(bone))
        if bone == "Head" and skin.own_head:
            node["children"] = [c for c in node["children"] if not is_tier_look(c)]
        scale = {"Head": HEAD_SCALE, "Spine1": CHEST_SCALE}.get(bone)
        node["children"].insert(0, mesh_object("Skin_%s_%s" % (skin.id, bone), parts, BODY,
                                               scale=scale))
    return tree


def template(skin):
    return dress(skin, copy.deepcopy(runner.template()))


def definition(skin):
    return {"type": "PlayerSkinDef", "purchaseCost": skin.price, "thumbnail": "skin_" + skin.id,
            "prefab": "@runner/skins/" + skin.id, "rarity": 0}


def generate(out):
    for skin in SKINS:
        out.write("runner/skins/%s.json" % skin.id, template(skin))
        out.write("skins/%s.json" % skin.id, definition(skin))


# ---- the look-book -------------------------------------------------------------------------

def preview(folder, tier, yaw):
    """A copy of the shipped content in `folder` with the scene "scenes/preview": the default
    runner and every skin in a row at wealth tier `tier`, seen from the front (yaw 180) or
    from behind (yaw 0). Writes nothing into the shipped content."""
    import shutil
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(runner.CONTENT, folder)
    objects = [
        {"name": "Environment", "components": [{"type": "RenderSettings", "ambientColor":
                                                [0.4, 0.44, 0.54], "fog": False}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 0.9}]},
        {"name": "Camera", "position": [0, 1.25, 6.4], "rotation": [4, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.1, "far": 100,
                         "clearColor": SKY}]}]
    looks = [runner.template()] + [template(s) for s in SKINS]
    for i, tree in enumerate(looks):
        visual = find(tree["root"], "Visual")

        def show_tier(n):
            if is_tier_look(n):
                n["active"] = any(c.get("level") == tier for c in n["components"])
        walk(visual, show_tier)
        visual.setdefault("components", [])
        visual["components"] = [c for c in visual["components"] if c["type"] != "Animator"
                                and c["type"] != "VisualPlayerRichPoor"]
        objects.append(dict(obj("Runner%d" % i, children=[visual],
                                position=[(i - (len(looks) - 1) / 2) * 1.1, 0, 0],
                                rotation=[0, yaw, 0])))
    with open(os.path.join(folder, "scenes/preview.json"), "w") as f:
        json.dump({"type": "Scene", "objects": objects}, f)


if __name__ == "__main__":
    import sys
    if len(sys.argv) < 3 or sys.argv[1] != "--preview":
        sys.exit("usage: python3 -m content_gen.generators.player_skins --preview DIR [TIER] [YAW]"
                 "\n(the content itself comes from tools/generate_content.py)")
    preview(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "POOR",
            float(sys.argv[4]) if len(sys.argv) > 4 else 0)
