"""The runner's content: the default character template, its animator controller and
clips, the wealth gauge's animator, the finish gates' door animation, and the runner's
materials (runner/).

The character is a stylised humanoid built from primitives over a bone hierarchy named like
a Mixamo rig ("mixamorig:Hips", ..., "mixamorig:RightHand"). Its clothes are one look per
wealth tier (RichLevelObject pieces under the bones: rags, a T-shirt and jeans, a polo and
chinos, a suit, a gold suit), so the animation moves every look. The clips swing the bones
through their localRotation tracks.

For authoring the looks, a look-book scene of the five tiers side by side:

    cd tools && python3 -m content_gen.generators.runner --preview DIR [CLIP] [YAW]

(CLIP "tier_runs" has each tier run its own run.)
"""
import json
import os

from ..builders import (animation_clip, condition as cond, controller, keys, layer, material,
                        mesh_object, obj, parameter, part, smooth_curve as curve, sound, state,
                        template as template_of, text_mesh, transition as go, vec as r)
from ..palette import (BLACK, GOLD, GOLD_DARK, HAIR, PAINT_WHITE, SKIN, SKY, TIER_COLORS,
                       WHITE as UNTINTED)

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content")
CLIPS = "@runner/animation/clips/"
BODY = "@runner/runner_body"

TIERS = ["BROKE", "POOR", "MIDDLE CLASS", "RICH", "MILLIONAIRE"]

MATERIALS = {
    "runner_body": {"shader": "Toon", "color": [1, 1, 1, 1]},
    "runner_gold": {"shader": "Toon", "color": [1, 1, 1, 1], "emissionColor": [0.22, 0.15, 0.0, 1],
                    "rimStrength": 0.6},
    "gauge_back": {"shader": "Unlit", "color": [0.1, 0.1, 0.14, 0.85], "blend": "alpha"},
    "gauge_fill": {"shader": "Unlit", "color": [1, 1, 1, 1]},
    "gauge_glow": {"shader": "Unlit", "color": [1.0, 0.85, 0.25, 0.55], "blend": "additive"},
    "gauge_danger": {"shader": "Unlit", "color": [1.0, 0.15, 0.1, 0.65], "blend": "alpha"},
    "umbrella": {"shader": "Toon", "color": [1, 1, 1, 1]},
    "finish_door": {"shader": "Toon", "color": [1, 1, 1, 0.6], "blend": "alpha"},
}


# ---- the skeleton ------------------------------------------------------------------------

# name -> (parent, local position, rest local Euler angles). The rest pose is a relaxed
# running stance (elbows bent), so that blending an upper-body layer in and out starts from
# a pose close to the run.
BONES = [
    ("Hips", None, [0, 0.92, 0], [0, 0, 0]),
    ("Spine", "Hips", [0, 0.08, 0], [6, 0, 0]),
    ("Spine1", "Spine", [0, 0.14, 0], [0, 0, 0]),
    ("Spine2", "Spine1", [0, 0.14, 0], [0, 0, 0]),
    ("Neck", "Spine2", [0, 0.17, 0], [-4, 0, 0]),
    ("Head", "Neck", [0, 0.09, 0], [0, 0, 0]),
    ("LeftShoulder", "Spine2", [-0.11, 0.11, 0], [0, 0, 0]),
    ("LeftArm", "LeftShoulder", [-0.11, 0, 0], [0, 0, -8]),
    ("LeftForeArm", "LeftArm", [0, -0.28, 0], [-70, 0, 0]),
    ("LeftHand", "LeftForeArm", [0, -0.26, 0], [0, 0, 0]),
    ("RightShoulder", "Spine2", [0.11, 0.11, 0], [0, 0, 0]),
    ("RightArm", "RightShoulder", [0.11, 0, 0], [0, 0, 8]),
    ("RightForeArm", "RightArm", [0, -0.28, 0], [-70, 0, 0]),
    ("RightHand", "RightForeArm", [0, -0.26, 0], [0, 0, 0]),
    ("LeftUpLeg", "Hips", [-0.1, -0.06, 0], [0, 0, 0]),
    ("LeftLeg", "LeftUpLeg", [0, -0.41, 0], [0, 0, 0]),
    ("LeftFoot", "LeftLeg", [0, -0.39, 0], [0, 0, 0]),
    ("RightUpLeg", "Hips", [0.1, -0.06, 0], [0, 0, 0]),
    ("RightLeg", "RightUpLeg", [0, -0.41, 0], [0, 0, 0]),
    ("RightFoot", "RightLeg", [0, -0.39, 0], [0, 0, 0]),
]
PARENT = {name: parent for name, parent, _, _ in BONES}
REST = {name: rot for name, _, _, rot in BONES}
HIPS_Y = 0.92


def bone_name(name):
    return "mixamorig:" + name


def bone_path(name):
    """The path of a bone below the animator's object (the Visual)."""
    chain = []
    while name is not None:
        chain.append(bone_name(name))
        name = PARENT[name]
    return "/".join(reversed(chain))


# ---- meshes --------------------------------------------------------------------------------

def rpart(shape, position, color, rotation=None, **size):
    """A mesh part with its numbers rounded (the limbs' are computed)."""
    fields = {"rotation": r(rotation)} if rotation else {}
    fields.update({k: r(v) if isinstance(v, list) else v for k, v in size.items()})
    return part(shape, r(position), color, **fields)


def capsule(position, radius, height, color, rotation=None):
    return rpart("capsule", position, color, rotation, radius=radius, height=height)


def box(position, size, color, rotation=None, rounded=0.03):
    if rounded:
        return rpart("roundedBox", position, color, rotation, size=size, cornerRadius=rounded)
    return rpart("box", position, color, rotation, size=size)


def sphere(position, radius, color, scale=None):
    p = rpart("sphere", position, color, radius=radius)
    if scale:
        p["scale"] = r(scale)
    return p


LIMB_THICKNESS = 1.22  # the stylised build: limbs thicker than life


def limb(length, radius, color, extra=()):
    """A limb hanging from its bone along -y."""
    radius *= LIMB_THICKNESS
    return [capsule([0, -length / 2, 0], radius, length + 2 * radius * 0.6, color)] + [
        dict(p, radius=round(p["radius"] * LIMB_THICKNESS, 4)) if "radius" in p else p
        for p in extra]


# One look per tier: the pieces each bone wears. Colours: top, sleeve (upper arm), forearm,
# trousers (thigh), shin, shoe.
def tier_pieces(tier):
    if tier == "BROKE":
        shirt, patch = [0.55, 0.42, 0.3, 1], [0.42, 0.5, 0.32, 1]
        shorts = [0.38, 0.33, 0.3, 1]
        return {
            "Spine1": [box([0, 0.12, 0], [0.4, 0.44, 0.25], shirt),
                       box([0.09, 0.2, -0.13], [0.1, 0.09, 0.02], patch, rounded=0),
                       box([-0.1, 0.02, 0.128], [0.08, 0.1, 0.02], patch, rotation=[0, 0, 12],
                           rounded=0),
                       box([0.12, -0.1, 0.01], [0.12, 0.06, 0.26], shirt, rotation=[0, 0, -14],
                           rounded=0)],
            "Hips": [box([0, -0.03, 0], [0.36, 0.2, 0.23], shorts)],
            "Arm": limb(0.26, 0.066, SKIN, [capsule([0, -0.05, 0], 0.075, 0.16, shirt)]),
            "ForeArm": limb(0.24, 0.055, SKIN, [capsule([0, -0.17, 0], 0.058, 0.06,
                                                        [0.9, 0.88, 0.82, 1])]),
            "UpLeg": limb(0.4, 0.085, SKIN, [capsule([0, -0.09, 0], 0.095, 0.24, shorts)]),
            "Leg": limb(0.37, 0.07, SKIN),
            "Foot": [box([0, -0.025, 0.05], [0.11, 0.05, 0.24], [0.33, 0.23, 0.15, 1]),
                     box([0, -0.03, 0.05], [0.12, 0.02, 0.25], [0.25, 0.17, 0.1, 1], rounded=0)],
            # A bindle over the shoulder: a stick and the bundle of all one owns.
            "Spine1B": [rpart("cylinder", [0.16, 0.4, -0.12], [0.45, 0.3, 0.16, 1], [-52, 0, -8],
                              radius=0.018, height=0.62),
                        sphere([0.2, 0.6, -0.34], 0.15, [0.62, 0.2, 0.18, 1], [1, 0.85, 1]),
                        sphere([0.2, 0.7, -0.31], 0.05, [0.62, 0.2, 0.18, 1])],
            "Head": [sphere([0.02, 0.27, -0.02], 0.13, HAIR, [1.25, 0.7, 1.2]),
                     rpart("cone", [-0.08, 0.31, 0.0], HAIR, [0, 0, 30], radius=0.05, height=0.12),
                     rpart("cone", [0.1, 0.3, 0.04], HAIR, [10, 0, -35], radius=0.05, height=0.12),
                     sphere([0.0, 0.06, 0.13], 0.09, [0.45, 0.33, 0.25, 0.9], [1.5, 0.6, 0.5])],
        }
    if tier == "POOR":
        tee, jeans = [0.62, 0.64, 0.68, 1], [0.3, 0.42, 0.62, 1]
        cap = [0.85, 0.2, 0.2, 1]
        return {
            "Spine1": [box([0, 0.12, 0], [0.41, 0.45, 0.25], tee),
                       box([0, 0.3, 0.1], [0.16, 0.05, 0.05], [0.55, 0.57, 0.6, 1], rounded=0.02)],
            "Hips": [box([0, -0.03, 0], [0.37, 0.2, 0.24], jeans),
                     box([0, 0.06, 0], [0.38, 0.035, 0.25], [0.3, 0.2, 0.12, 1], rounded=0.01)],
            "Arm": limb(0.26, 0.066, SKIN, [capsule([0, -0.06, 0], 0.076, 0.18, tee)]),
            "ForeArm": limb(0.24, 0.055, SKIN),
            "UpLeg": limb(0.4, 0.09, jeans),
            "Leg": limb(0.37, 0.076, jeans, [box([0, -0.02, 0.07], [0.1, 0.09, 0.02],
                                                 [0.22, 0.33, 0.5, 1], rounded=0)]),
            "Foot": [box([0, -0.02, 0.05], [0.12, 0.08, 0.25], PAINT_WHITE),
                     box([0, -0.05, 0.05], [0.125, 0.025, 0.26], cap, rounded=0.01)],
            "Head": [sphere([0, 0.25, -0.01], 0.155, cap, [1, 0.55, 1]),
                     box([0, 0.21, -0.16], [0.16, 0.025, 0.12], cap, rounded=0.01),
                     sphere([0, 0.33, 0], 0.025, PAINT_WHITE)],
        }
    if tier == "MIDDLE CLASS":
        polo, chinos = [0.22, 0.48, 0.85, 1], [0.82, 0.72, 0.52, 1]
        return {
            "Spine1": [box([0, 0.12, 0], [0.41, 0.45, 0.25], polo),
                       box([0, 0.33, 0.06], [0.22, 0.05, 0.16], PAINT_WHITE, rounded=0.02),
                       sphere([0, 0.26, 0.125], 0.014, PAINT_WHITE), sphere([0, 0.21, 0.125], 0.014,
                                                                       PAINT_WHITE)],
            "Hips": [box([0, -0.03, 0], [0.37, 0.2, 0.24], chinos),
                     box([0, 0.06, 0], [0.38, 0.035, 0.25], [0.35, 0.22, 0.12, 1], rounded=0.01)],
            "Arm": limb(0.26, 0.066, SKIN, [capsule([0, -0.06, 0], 0.077, 0.18, polo)]),
            "ForeArm": limb(0.24, 0.055, SKIN),
            # A commuter's backpack.
            "Spine1B": [box([0, 0.13, -0.19], [0.3, 0.36, 0.13], [0.2, 0.22, 0.26, 1],
                            rounded=0.05),
                        box([0, 0.05, -0.26], [0.22, 0.14, 0.03], [0.3, 0.32, 0.38, 1],
                            rounded=0.015)],
            "ForeArmL": [capsule([0, -0.2, 0], 0.06, 0.05, [0.75, 0.75, 0.78, 1]),
                         sphere([0, -0.2, 0.055], 0.025, [0.2, 0.2, 0.25, 1])],
            "UpLeg": limb(0.4, 0.09, chinos),
            "Leg": limb(0.37, 0.075, chinos),
            "Foot": [box([0, -0.02, 0.05], [0.115, 0.075, 0.25], [0.45, 0.28, 0.15, 1]),
                     box([0, -0.05, 0.05], [0.12, 0.02, 0.255], [0.2, 0.12, 0.06, 1],
                         rounded=0.01)],
            "Head": [sphere([0, 0.26, -0.02], 0.165, HAIR, [1.05, 0.6, 1.1]),
                     box([0.04, 0.31, 0.08], [0.2, 0.05, 0.1], HAIR, rotation=[0, 0, -8])],
        }
    if tier == "RICH":
        suit, shirt, tie = [0.13, 0.16, 0.32, 1], PAINT_WHITE, [0.8, 0.1, 0.15, 1]
        return {
            "Spine1": [box([0, 0.12, 0], [0.43, 0.46, 0.27], suit),
                       box([0, 0.2, 0.12], [0.12, 0.28, 0.04], shirt, rounded=0.01),
                       box([0, 0.17, 0.145], [0.05, 0.22, 0.02], tie, rounded=0.005),
                       box([0, 0.3, 0.145], [0.06, 0.04, 0.025], tie, rounded=0.005),
                       box([-0.12, 0.22, 0.14], [0.08, 0.2, 0.02], [0.2, 0.24, 0.45, 1],
                           rotation=[0, 0, -18], rounded=0.005),
                       box([0.12, 0.22, 0.14], [0.08, 0.2, 0.02], [0.2, 0.24, 0.45, 1],
                           rotation=[0, 0, 18], rounded=0.005),
                       box([0.13, 0.27, 0.136], [0.06, 0.04, 0.012], PAINT_WHITE, rounded=0)],
            "Hips": [box([0, -0.03, 0], [0.37, 0.2, 0.24], suit)],
            "Arm": limb(0.26, 0.074, suit),
            "ForeArm": limb(0.24, 0.064, suit, [capsule([0, -0.22, 0], 0.058, 0.05, shirt)]),
            "UpLeg": limb(0.4, 0.092, suit),
            "Leg": limb(0.37, 0.077, suit),
            "Foot": [box([0, -0.02, 0.05], [0.11, 0.07, 0.26], BLACK, rounded=0.035)],
            # The briefcase, held upright at the side (the hand's down is turned 70° forward
            # by the bent elbow).
            "HandR": [box([0, -0.12, -0.17], [0.1, 0.27, 0.38], [0.36, 0.2, 0.1, 1],
                          rotation=[70, 0, 0], rounded=0.03),
                      box([0, -0.045, -0.02], [0.04, 0.04, 0.12], [0.2, 0.1, 0.05, 1],
                          rotation=[70, 0, 0], rounded=0.01),
                      box([0, -0.1, -0.13], [0.11, 0.05, 0.05], GOLD, rotation=[70, 0, 0],
                          rounded=0.01)],
            "Head": [sphere([0, 0.27, -0.03], 0.16, [0.12, 0.1, 0.1, 1], [1.05, 0.55, 1.1]),
                     box([0, 0.165, 0.165], [0.26, 0.06, 0.02], BLACK, rounded=0.015),
                     box([0, 0.175, 0.155], [0.3, 0.012, 0.01], BLACK, rounded=0)],
        }
    # MILLIONAIRE: the gold suit, a top hat, a gold chain and sunglasses.
    return {
        "Spine1": [box([0, 0.12, 0], [0.44, 0.47, 0.28], GOLD),
                   box([0, 0.2, 0.125], [0.12, 0.28, 0.04], BLACK, rounded=0.01),
                   box([0, 0.3, 0.15], [0.1, 0.04, 0.025], GOLD_DARK, rounded=0.01),
                   box([-0.12, 0.22, 0.145], [0.08, 0.2, 0.02], GOLD_DARK, rotation=[0, 0, -18],
                       rounded=0.005),
                   box([0.12, 0.22, 0.145], [0.08, 0.2, 0.02], GOLD_DARK, rotation=[0, 0, 18],
                       rounded=0.005),
                   rpart("torus", [0, 0.28, 0.06], GOLD, [70, 0, 0], radius=0.13,
                        minorRadius=0.018),
                   rpart("cylinder", [0, 0.17, 0.16], GOLD, [90, 0, 0], radius=0.045,
                        height=0.02),
                   box([0, 0.17, 0.172], [0.03, 0.04, 0.01], [0.3, 0.2, 0.0, 1], rounded=0)],
        "Hips": [box([0, -0.03, 0], [0.38, 0.2, 0.25], GOLD),
                 box([0, 0.06, 0], [0.39, 0.04, 0.26], BLACK, rounded=0.01),
                 box([0, 0.06, 0.13], [0.07, 0.05, 0.02], GOLD_DARK, rounded=0.005)],
        "Arm": limb(0.26, 0.076, GOLD),
        "ForeArm": limb(0.24, 0.066, GOLD, [capsule([0, -0.22, 0], 0.06, 0.05, PAINT_WHITE)]),
        "ForeArmR": [rpart("cylinder", [0, -0.215, 0], GOLD_DARK, radius=0.07, height=0.04)],
        "UpLeg": limb(0.4, 0.094, GOLD),
        "Leg": limb(0.37, 0.079, GOLD),
        "Foot": [box([0, -0.02, 0.05], [0.11, 0.07, 0.26], PAINT_WHITE, rounded=0.035),
                 box([0, -0.052, 0.05], [0.115, 0.02, 0.265], BLACK, rounded=0.01)],
        "Head": [rpart("cylinder", [0, 0.31, -0.01], BLACK, radius=0.21, height=0.025),
                 rpart("cylinder", [0, 0.43, -0.01], BLACK, radius=0.13, height=0.24),
                 rpart("cylinder", [0, 0.35, -0.01], GOLD, radius=0.135, height=0.04),
                 box([0, 0.165, 0.165], [0.27, 0.065, 0.02], [0.1, 0.08, 0.02, 1], rounded=0.015),
                 box([0, 0.175, 0.155], [0.31, 0.014, 0.01], GOLD, rounded=0)],
    }


# Object scales that give the stylised build: a big head, a broad chest.
SEGMENT_SCALE = {"Head": [1.22, 1.22, 1.22], "Spine1": [1.1, 1.0, 1.12],
                 "Hips": [1.08, 1.0, 1.1]}


def look(name, tier, parts):
    material = "@runner/runner_gold" if tier == "MILLIONAIRE" else BODY
    return mesh_object(name + "_" + tier.replace(" ", "_"), parts, material,
                       components=[{"type": "RichLevelObject", "level": tier}],
                       scale=SEGMENT_SCALE.get(name), active=None if tier == "POOR" else False)


def bone_children(name):
    """Meshes worn by bone `name`: the body that is always shown and each tier's piece."""
    side = "L" if name.startswith("Left") else ("R" if name.startswith("Right") else "")
    key = name.replace("Left", "").replace("Right", "")
    children = []
    if name == "Head":
        eye_z = 0.15
        children.append(mesh_object("Face", [
            sphere([0, 0.14, 0], 0.17, SKIN, [1, 1.05, 1]),
            sphere([-0.06, 0.16, eye_z], 0.028, BLACK), sphere([0.06, 0.16, eye_z], 0.028, BLACK),
            sphere([-0.055, 0.17, eye_z + 0.015], 0.008, PAINT_WHITE),
            sphere([0.065, 0.17, eye_z + 0.015], 0.008, PAINT_WHITE),
            sphere([0, 0.11, 0.17], 0.025, [0.95, 0.7, 0.58, 1]),
            box([0, 0.06, 0.15], [0.07, 0.015, 0.02], [0.6, 0.25, 0.2, 1], rounded=0.007),
            sphere([-0.17, 0.13, 0], 0.035, SKIN), sphere([0.17, 0.13, 0], 0.035, SKIN)], BODY,
            scale=SEGMENT_SCALE["Head"]))
    elif name == "Neck":
        children.append(mesh_object("NeckSkin", [
            rpart("cylinder", [0, 0.03, 0], SKIN, radius=0.055, height=0.12)], BODY))
    elif key == "Hand":
        children.append(mesh_object("HandSkin", [sphere([0, -0.045, 0.0], 0.058, SKIN,
                                                        [1, 1.15, 0.9]),
                                                 sphere([0.0, -0.02, 0.05], 0.026, SKIN)], BODY))
    elif name == "Hips":
        # The body's shadow: one blob under the hips.
        children.append(mesh_object("Shadow", [sphere([0, 0, 0], 0.01, SKIN)], BODY, shadow=True))
    for tier in TIERS:
        pieces = tier_pieces(tier)
        parts = list(pieces.get(key, []))
        parts += pieces.get(key + side, [])
        if parts:
            children.append(look(key + side, tier, parts))
        # What the tier carries on its back (a bindle, a backpack), drawn without the
        # torso's broad scale.
        if name == "Spine1" and pieces.get("Spine1B"):
            children.append(mesh_object("Carried_" + tier.replace(" ", "_"),
                                        pieces["Spine1B"], BODY,
                                        components=[{"type": "RichLevelObject", "level": tier}],
                                        active=None if tier == "POOR" else False))
    if name == "Hips":
        # The millionaire leaves a trail of gold behind.
        children.append(obj("GoldTrail", [
            {"type": "RichLevelObject", "level": "MILLIONAIRE"},
            {"type": "ParticleSystem", "material": "@items/materials/spark_gold", "emitter": {
                "duration": 1.0, "looping": True, "playOnAwake": True, "maxParticles": 80,
                "emissionRate": 55, "bursts": [], "lifetime": 0.7, "startSpeed": [0.1, 0.5],
                "startSize": [0.07, 0.16], "gravity": [0, -1.5, 0], "shape": "sphere",
                "radius": 0.22, "sizeOverLife": keys((0, 1), (1, 0.1))}}],
            position=[0, -0.2, -0.15], active=False))
    return children


def skeleton():
    nodes = {}
    for name, parent, position, rotation in BONES:
        node = obj(bone_name(name), position=r(position), rotation=r(rotation))
        node["children"] = bone_children(name)  # the child bones join below
        nodes[name] = node
        if parent is not None:
            nodes[parent]["children"].append(node)
    return nodes["Hips"]


def umbrella():
    """Held in the right hand along the hand's -y (up when the arm is raised)."""
    pole = [0.3, 0.3, 0.32, 1]
    return obj("Umbrella", children=[mesh_object("Canopy", [
        rpart("cylinder", [0, -0.5, 0], pole, radius=0.015, height=1.0),
        rpart("cone", [0, -1.02, 0], [0.95, 0.2, 0.35, 1], [180, 0, 0], radius=0.62, height=0.26),
        sphere([0, -1.17, 0], 0.035, GOLD),
        rpart("torus", [0, 0.02, 0.05], pole, [90, 0, 0], radius=0.05, minorRadius=0.012)],
        "@runner/umbrella")], position=[0, -0.05, 0.02], rotation=[0, 0, 0])


def gauge():
    """The world-space wealth bar over the head: back, fill (scaled from its left edge), a
    glow for the maximum, a red flash for the danger, and the tier label."""
    width, height = 1.3, 0.17

    def bar(name, position, size, rounded, material, active=None):
        # Untinted: each piece's material gives its colour.
        return mesh_object(name, [box(position, size, UNTINTED, rounded=rounded)],
                           "@runner/" + material, active=active)
    return obj("Gauge", [
        {"type": "PlayerGauge", "progressionGauge": "#ToMove/Gauge/Bar/FillPivot",
         "fillRenderer": "#ToMove/Gauge/Bar/FillPivot/Fill", "statusTxt": "#ToMove/Gauge/Label",
         "animGauge": "#ToMove/Gauge", "fillSpeed": 1.2},
        {"type": "Animator", "controller": "@runner/animation/gauge"}], [
        obj("Bar", children=[
            bar("Back", [0, 0, 0.01], [width + 0.08, height + 0.08, 0.03], 0.05, "gauge_back"),
            obj("FillPivot", children=[
                bar("Fill", [width / 2, 0, -0.005], [width, height, 0.03], 0.03, "gauge_fill")],
                position=[-width / 2, 0, 0]),
            bar("MaxGlow", [0, 0, 0.02], [width + 0.24, height + 0.24, 0.02], 0.1, "gauge_glow",
                active=False),
            bar("DangerFlash", [0, 0, -0.02], [width + 0.1, height + 0.1, 0.03], 0.05,
                "gauge_danger", active=False)]),
        obj("Label", [text_mesh("POOR", 0.3, 0.18, TIER_COLORS["POOR"])],
            position=[0, 0.28, 0])], position=[0, 2.38, 0])


def template():
    to_move = obj("ToMove", [
        {"type": "SwerveXInputHandler", "sensibility": 20, "trackWidth": 6},
        {"type": "SwerveXSmoothMover"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8,
         "isTrigger": True}], [
        obj("VisualRotation", children=[obj("Visual", [
            {"type": "Animator", "controller": "@runner/animation/runner"},
            {"type": "VisualPlayerRichPoor", "playerGauge": "#ToMove/Gauge", "punchScale": 0.3,
             "punchDuration": 0.35}], [skeleton()])]),
        umbrella(),
        gauge(),
        obj("FxSpawn", children=[obj("GainContinue", template="@fx/gain_continue"),
                                 obj("LossContinue", template="@fx/loss_continue")],
            position=[0, 1.1, 0.3]),
        obj("Steps", [{"type": "AudioSource", "outputGroup": "SFX"},
                      {"type": "RandomAudioWithDelay", "source": "#ToMove/Steps",
                       "minDelay": 0.28}])], layer="Player")
    return template_of(obj("Player", [
        {"type": "Player", "visualCont": "#ToMove/VisualRotation/Visual", "movePlayer": "#",
         "richManagePlayer": "#", "winHandler": "#", "aIsHandler": "#", "slotMachineHandler": "#",
         "checkpointsHandler": "#", "shopModeChangeRichDelay": 1.2,
         "shopChangeStateFx": "@fx/tier_up"},
        {"type": "MovePlayer", "body": "#", "swerveInput": "#ToMove",
         "swerveSmoothMove": "#ToMove", "toMove": "#ToMove", "umbrella": "#ToMove/Umbrella",
         "turnZoneHandler": "#", "visualRotation": "#ToMove/VisualRotation"},
        {"type": "RichManagePlayer", "VisualPlayerRichPoor": "#ToMove/VisualRotation/Visual",
         "pickUpItemHandler": "#", "continuePickUpHandler": "#", "thresholdRichHandler": "#",
         "fxGainContinue": "#ToMove/FxSpawn/GainContinue",
         "fxLooseContinue": "#ToMove/FxSpawn/LossContinue",
         "fxGainPickUp": "@fx/gain_pickup", "fxLoosePickUp": "@fx/loss_pickup",
         "spawnFx": "#ToMove/FxSpawn", "GoodCloth": sound("tier_up"),
         "BadCloth": sound("tier_down"), "fxTierUp": "@fx/tier_up",
         "fxTierDown": "@fx/tier_down"},
        {"type": "WinHandler"},
        {"type": "ThresholdRichHandler"},
        {"type": "PickUpItemHandler", "GoodItem": sound("coin"), "BadItem": sound("bad_item"),
         "keyItem": sound("key")},
        {"type": "ContinuePickUpHandler"},
        {"type": "TurnZoneHandler"},
        {"type": "SlotMachineHandler"},
        {"type": "AIHandler"},
        {"type": "TriggerMovingPlatformHandler"},
        {"type": "DisableObjectOnTriggerHandler"},
        {"type": "CheckpointsHandler", "passCheckpoint": sound("checkpoint")},
        {"type": "StepsSounds", "player": "#", "randomAudio": "#ToMove/Steps",
         "minLevelHeelsSound": "MILLIONAIRE",
         "normalSteps": ["@audio/sfx/step_soft_1", "@audio/sfx/step_soft_2"],
         "HeelsSteps": ["@audio/sfx/heel_click_1", "@audio/sfx/heel_click_2"]},
        {"type": "Rigidbody"}], [to_move], layer="Player"))


# ---- animation -----------------------------------------------------------------------------

def rotation_track(bone, keys, loop, length):
    """keys: [(time, (x, y, z))] of local Euler angles; channels that never change from the
    rest pose are left out (they hold it)."""
    track = {"path": bone_path(bone), "property": "localRotation"}
    for c, axis in enumerate("xyz"):
        values = [(t, e[c]) for t, e in keys]
        track[axis] = curve(values, loop, length)
    return track


def position_track(bone, keys, loop, length, axes="xyz"):
    track = {"path": bone_path(bone), "property": "localPosition"}
    for c, axis in enumerate("xyz"):
        if axis in axes:
            track[axis] = curve([(t, p[c]) for t, p in keys], loop, length)
    return track


def pose_keys(times, poses):
    """poses: {bone: [euler per time]} -> {bone: [(t, euler)]}."""
    return {bone: list(zip(times, values)) for bone, values in poses.items()}


def pose_clip(length, loop, rotations, positions=None, events=None):
    tracks = [rotation_track(b, k, loop, length) for b, k in rotations.items()]
    for bone, keys in (positions or {}).items():
        tracks.append(position_track(bone, keys, loop, length))
    return animation_clip(length, tracks, loop, events)


def rest(bone, dx=0.0, dy=0.0, dz=0.0):
    x, y, z = REST[bone]
    return (x + dx, y + dy, z + dz)


def hips(y, x=0.0, z=0.0):
    return (x, HIPS_Y + y, z)


def run_cycle(stride, knee, arm, elbow, lean, bob, twist, head=0.0, sway=0.0, length=0.6):
    """A running cycle: the left leg forward at 0, back at half the cycle."""
    T = [0, length / 4, length / 2, 3 * length / 4, length]
    s = stride
    rot = pose_keys(T, {
        "LeftUpLeg": [(-s, 0, 0), (0, 0, 0), (s * 0.85, 0, 0), (0, 0, 0), (-s, 0, 0)],
        "RightUpLeg": [(s * 0.85, 0, 0), (0, 0, 0), (-s, 0, 0), (0, 0, 0), (s * 0.85, 0, 0)],
        "LeftLeg": [(knee * 0.15, 0, 0), (knee * 0.5, 0, 0), (knee * 0.7, 0, 0), (knee, 0, 0),
                    (knee * 0.15, 0, 0)],
        "RightLeg": [(knee * 0.7, 0, 0), (knee, 0, 0), (knee * 0.15, 0, 0), (knee * 0.5, 0, 0),
                     (knee * 0.7, 0, 0)],
        "LeftFoot": [(-12, 0, 0), (5, 0, 0), (25, 0, 0), (10, 0, 0), (-12, 0, 0)],
        "RightFoot": [(25, 0, 0), (10, 0, 0), (-12, 0, 0), (5, 0, 0), (25, 0, 0)],
        "LeftArm": [rest("LeftArm", arm), rest("LeftArm"), rest("LeftArm", -arm),
                    rest("LeftArm"), rest("LeftArm", arm)],
        "RightArm": [rest("RightArm", -arm), rest("RightArm"), rest("RightArm", arm),
                     rest("RightArm"), rest("RightArm", -arm)],
        "LeftForeArm": [(-elbow * 0.8, 0, 0), (-elbow, 0, 0), (-elbow * 1.15, 0, 0),
                        (-elbow, 0, 0), (-elbow * 0.8, 0, 0)],
        "RightForeArm": [(-elbow * 1.15, 0, 0), (-elbow, 0, 0), (-elbow * 0.8, 0, 0),
                         (-elbow, 0, 0), (-elbow * 1.15, 0, 0)],
        "Spine": [(lean, twist, 0), (lean + 2, 0, 0), (lean, -twist, 0), (lean + 2, 0, 0),
                  (lean, twist, 0)],
        "Neck": [(head, -twist * 0.6, 0), (head, 0, 0), (head, twist * 0.6, 0), (head, 0, 0),
                 (head, -twist * 0.6, 0)],
        "Hips": [(0, -twist * 0.5, sway), (0, 0, 0), (0, twist * 0.5, -sway), (0, 0, 0),
                 (0, -twist * 0.5, sway)],
    })
    pos = {"Hips": [(T[0], hips(-bob)), (T[1], hips(bob)), (T[2], hips(-bob)), (T[3], hips(bob)),
                    (T[4], hips(-bob))]}
    return pose_clip(length, True, rot, pos)


def hold(length, loop, poses, positions=None, times=None):
    """A clip through the listed poses ({bone: [euler...]}) at evenly spaced times."""
    count = len(next(iter(poses.values())))
    times = times or [length * i / (count - 1) for i in range(count)]
    pos = None
    if positions:
        pos = {bone: list(zip(times, values)) for bone, values in positions.items()}
    return pose_clip(length, loop, pose_keys(times, poses), pos)


def clips():
    c = {}
    c["idle"] = hold(2.0, True, {
        "Spine1": [(0, 0, 0), (3, 0, 0), (0, 0, 0)],
        "Spine": [(2, 0, 0), (2, 0, 0), (2, 0, 0)],
        "LeftArm": [(2, 0, -6), (0, 0, -9), (2, 0, -6)],
        "RightArm": [(2, 0, 6), (0, 0, 9), (2, 0, 6)],
        "LeftForeArm": [(-12, 0, 0), (-16, 0, 0), (-12, 0, 0)],
        "RightForeArm": [(-12, 0, 0), (-16, 0, 0), (-12, 0, 0)],
        "Neck": [(0, -6, 0), (2, 6, 0), (0, -6, 0)],
        "LeftUpLeg": [(0, 0, -2), (0, 0, -2), (0, 0, -2)],
        "RightUpLeg": [(0, 0, 2), (0, 0, 2), (0, 0, 2)],
        "LeftLeg": [(2, 0, 0)] * 3, "RightLeg": [(2, 0, 0)] * 3,
    }, {"Hips": [hips(0), hips(-0.012), hips(0)]})
    c["run"] = run_cycle(stride=38, knee=85, arm=35, elbow=72, lean=8, bob=0.03, twist=7)
    c["run_poor"] = run_cycle(stride=30, knee=70, arm=22, elbow=55, lean=22, bob=0.02, twist=5,
                              head=18, length=0.64)
    c["run_broke"] = run_cycle(stride=24, knee=60, arm=12, elbow=38, lean=30, bob=0.015,
                               twist=4, head=26, length=0.7)
    c["run_rich"] = run_cycle(stride=40, knee=88, arm=42, elbow=60, lean=-3, bob=0.035, twist=9,
                              head=-8, sway=5, length=0.58)
    c["run_millionaire"] = run_cycle(stride=44, knee=94, arm=48, elbow=52, lean=-7, bob=0.045,
                                     twist=11, head=-13, sway=8, length=0.56)
    c["glide"] = hold(1.2, True, {
        "RightArm": [(-172, 0, 8), (-168, 0, 4), (-172, 0, 8)],
        "RightForeArm": [(-8, 0, 0), (-4, 0, 0), (-8, 0, 0)],
        "LeftArm": [(-20, 0, -55), (-10, 0, -62), (-20, 0, -55)],
        "LeftForeArm": [(-30, 0, 0), (-20, 0, 0), (-30, 0, 0)],
        "LeftUpLeg": [(-25, 0, -5), (-15, 0, -8), (-25, 0, -5)],
        "RightUpLeg": [(-10, 0, 6), (-22, 0, 8), (-10, 0, 6)],
        "LeftLeg": [(45, 0, 0), (30, 0, 0), (45, 0, 0)],
        "RightLeg": [(30, 0, 0), (50, 0, 0), (30, 0, 0)],
        "Spine": [(-4, 0, 3), (-2, 0, -3), (-4, 0, 3)],
        "Neck": [(-10, 0, 0), (-6, 0, 0), (-10, 0, 0)],
    })
    c["lose"] = hold(1.0, False, {
        "LeftUpLeg": [(0, 0, 0), (-40, 0, -4), (-20, 0, -6)],
        "RightUpLeg": [(0, 0, 0), (-30, 0, 4), (-20, 0, 6)],
        "LeftLeg": [(0, 0, 0), (90, 0, 0), (110, 0, 0)],
        "RightLeg": [(0, 0, 0), (80, 0, 0), (110, 0, 0)],
        "LeftFoot": [(0, 0, 0), (20, 0, 0), (40, 0, 0)],
        "RightFoot": [(0, 0, 0), (20, 0, 0), (40, 0, 0)],
        "Spine": [(6, 0, 0), (30, 0, 0), (42, 0, 0)],
        "Neck": [(0, 0, 0), (20, 0, 0), (35, 0, 8)],
        "LeftArm": [(0, 0, -8), (-30, 0, -20), (-10, 0, -12)],
        "RightArm": [(0, 0, 8), (-30, 0, 20), (-10, 0, 12)],
        "LeftForeArm": [(-60, 0, 0), (-20, 0, 0), (-10, 0, 0)],
        "RightForeArm": [(-60, 0, 0), (-20, 0, 0), (-10, 0, 0)],
    }, {"Hips": [hips(0), hips(-0.3, z=0.05), hips(-0.42, z=-0.05)]}, times=[0, 0.35, 1.0])
    c["revive"] = hold(0.8, False, {
        "LeftUpLeg": [(-20, 0, -6), (-10, 0, -4), (0, 0, 0)],
        "RightUpLeg": [(-20, 0, 6), (-10, 0, 4), (0, 0, 0)],
        "LeftLeg": [(110, 0, 0), (30, 0, 0), (0, 0, 0)],
        "RightLeg": [(110, 0, 0), (30, 0, 0), (0, 0, 0)],
        "Spine": [(42, 0, 0), (-10, 0, 0), (6, 0, 0)],
        "Neck": [(35, 0, 0), (-15, 0, 0), (-4, 0, 0)],
        "LeftArm": [(-10, 0, -12), (-170, 0, -25), (0, 0, -8)],
        "RightArm": [(-10, 0, 12), (-170, 0, 25), (0, 0, 8)],
        "LeftForeArm": [(-10, 0, 0), (-10, 0, 0), (-60, 0, 0)],
        "RightForeArm": [(-10, 0, 0), (-10, 0, 0), (-60, 0, 0)],
    }, {"Hips": [hips(-0.42), hips(0.12), hips(0)]}, times=[0, 0.45, 0.8])
    c["win_dance"] = hold(1.2, True, {
        "LeftArm": [(-150, 0, -35), (-165, 0, -10), (-150, 0, -35), (-165, 0, -10),
                    (-150, 0, -35)],
        "RightArm": [(-165, 0, 10), (-150, 0, 35), (-165, 0, 10), (-150, 0, 35),
                     (-165, 0, 10)],
        "LeftForeArm": [(-30, 0, 0), (-10, 0, 0), (-30, 0, 0), (-10, 0, 0), (-30, 0, 0)],
        "RightForeArm": [(-10, 0, 0), (-30, 0, 0), (-10, 0, 0), (-30, 0, 0), (-10, 0, 0)],
        "Hips": [(0, 12, 8), (0, 0, 0), (0, -12, -8), (0, 0, 0), (0, 12, 8)],
        "Spine": [(-4, -8, -6), (0, 0, 0), (-4, 8, 6), (0, 0, 0), (-4, -8, -6)],
        "Neck": [(-6, 10, 6), (-10, 0, 0), (-6, -10, -6), (-10, 0, 0), (-6, 10, 6)],
        "LeftUpLeg": [(-10, 0, -6), (-25, 0, -4), (-10, 0, -6), (-25, 0, -4), (-10, 0, -6)],
        "RightUpLeg": [(-25, 0, 4), (-10, 0, 6), (-25, 0, 4), (-10, 0, 6), (-25, 0, 4)],
        "LeftLeg": [(15, 0, 0), (40, 0, 0), (15, 0, 0), (40, 0, 0), (15, 0, 0)],
        "RightLeg": [(40, 0, 0), (15, 0, 0), (40, 0, 0), (15, 0, 0), (40, 0, 0)],
    }, {"Hips": [hips(-0.03, 0.04), hips(0.04), hips(-0.03, -0.04), hips(0.04),
                 hips(-0.03, 0.04)]})
    c["slot_win"] = hold(1.5, False, {
        "LeftArm": [(0, 0, -8), (-170, 0, -20), (-150, 0, -30), (-170, 0, -20), (0, 0, -8)],
        "RightArm": [(0, 0, 8), (-170, 0, 20), (-150, 0, 30), (-170, 0, 20), (0, 0, 8)],
        "LeftForeArm": [(-60, 0, 0), (-40, 0, 0), (-70, 0, 0), (-40, 0, 0), (-60, 0, 0)],
        "RightForeArm": [(-60, 0, 0), (-40, 0, 0), (-70, 0, 0), (-40, 0, 0), (-60, 0, 0)],
        "LeftLeg": [(0, 0, 0), (10, 0, 0), (50, 0, 0), (10, 0, 0), (0, 0, 0)],
        "RightLeg": [(0, 0, 0), (10, 0, 0), (50, 0, 0), (10, 0, 0), (0, 0, 0)],
        "LeftUpLeg": [(0, 0, 0), (-5, 0, 0), (-35, 0, 0), (-5, 0, 0), (0, 0, 0)],
        "RightUpLeg": [(0, 0, 0), (-5, 0, 0), (-35, 0, 0), (-5, 0, 0), (0, 0, 0)],
        "Neck": [(0, 0, 0), (-25, 0, 0), (-15, 0, 0), (-25, 0, 0), (0, 0, 0)],
    }, {"Hips": [hips(0), hips(0.25), hips(-0.1), hips(0.25), hips(0)]})
    c["slot_lose"] = hold(1.5, False, {
        "LeftArm": [(0, 0, -8), (-120, 0, -60), (-120, 0, -60), (-120, 0, -60), (0, 0, -8)],
        "RightArm": [(0, 0, 8), (-120, 0, 60), (-120, 0, 60), (-120, 0, 60), (0, 0, 8)],
        "LeftForeArm": [(-60, 0, 0), (-125, 0, 0), (-125, 0, 0), (-125, 0, 0), (-60, 0, 0)],
        "RightForeArm": [(-60, 0, 0), (-125, 0, 0), (-125, 0, 0), (-125, 0, 0), (-60, 0, 0)],
        "Spine": [(6, 0, 0), (22, 0, 0), (22, 0, 0), (22, 0, 0), (6, 0, 0)],
        "Neck": [(0, 0, 0), (15, -25, 0), (15, 25, 0), (15, -25, 0), (0, 0, 0)],
        "LeftLeg": [(0, 0, 0), (20, 0, 0), (20, 0, 0), (20, 0, 0), (0, 0, 0)],
        "RightLeg": [(0, 0, 0), (20, 0, 0), (20, 0, 0), (20, 0, 0), (0, 0, 0)],
    }, {"Hips": [hips(0), hips(-0.08), hips(-0.08), hips(-0.08), hips(0)]})
    c["pickpocket"] = hold(1.2, False, {
        "Neck": [(0, -40, 0), (0, 40, 0), (0, -40, 0)],
        "Spine": [(10, -10, 0), (10, 10, 0), (10, -10, 0)],
        "LeftArm": [(10, 0, -25), (20, 0, -15), (10, 0, -25)],
        "RightArm": [(20, 0, 15), (10, 0, 25), (20, 0, 15)],
        "LeftForeArm": [(-70, 30, 0), (-50, 30, 0), (-70, 30, 0)],
        "RightForeArm": [(-50, -30, 0), (-70, -30, 0), (-50, -30, 0)],
    })
    c["shop_pose"] = hold(2.4, True, {
        "LeftArm": [(0, 0, -38), (0, 0, -34), (0, 0, -38)],
        "RightArm": [(0, 0, 38), (0, 0, 34), (0, 0, 38)],
        "LeftForeArm": [(-20, -70, -60), (-20, -70, -60), (-20, -70, -60)],
        "RightForeArm": [(-20, 70, 60), (-20, 70, 60), (-20, 70, 60)],
        "Hips": [(0, 0, 3), (0, 0, 3), (0, 0, 3)],
        "Spine": [(-3, 0, -3), (-5, 0, -3), (-3, 0, -3)],
        "Neck": [(-5, 10, 4), (-5, -10, 4), (-5, 10, 4)],
        "LeftUpLeg": [(0, 0, -6)] * 3, "RightUpLeg": [(-8, 0, 3)] * 3,
        "RightLeg": [(12, 0, 0)] * 3,
    })
    # Upper-body reactions, played over the run by the "Upper" layer.
    c["good_top"] = hold(0.7, False, {
        "RightArm": [rest("RightArm"), (-160, 0, 20), (-150, 0, 15), (-160, 0, 20),
                     rest("RightArm")],
        "RightForeArm": [rest("RightForeArm"), (-70, 0, 0), (-100, 0, 0), (-70, 0, 0),
                         rest("RightForeArm")],
        "Neck": [rest("Neck"), (-15, 0, 0), (-15, 0, 0), (-15, 0, 0), rest("Neck")],
    })
    c["bad_top"] = hold(0.8, False, {
        "LeftArm": [rest("LeftArm"), (-30, 0, -40), (-30, 0, -40), rest("LeftArm")],
        "RightArm": [rest("RightArm"), (-30, 0, 40), (-30, 0, 40), rest("RightArm")],
        "LeftForeArm": [rest("LeftForeArm"), (-85, 0, 0), (-85, 0, 0), rest("LeftForeArm")],
        "RightForeArm": [rest("RightForeArm"), (-85, 0, 0), (-85, 0, 0), rest("RightForeArm")],
        "Neck": [rest("Neck"), (10, 0, 14), (10, 0, -14), rest("Neck")],
        "Spine": [rest("Spine"), (14, 0, 0), (14, 0, 0), rest("Spine")],
    })
    c["pickpocket_top"] = hold(1.2, False, {
        "LeftArm": [(15, 0, -20), (25, 0, -14), (15, 0, -20)],
        "RightArm": [(25, 0, 14), (15, 0, 20), (25, 0, 14)],
        "LeftForeArm": [(-60, 30, 0), (-45, 30, 0), (-60, 30, 0)],
        "RightForeArm": [(-45, -30, 0), (-60, -30, 0), (-45, -30, 0)],
        "Neck": [(0, -35, 0), (0, 35, 0), (0, -35, 0)],
    })
    c["slot_win_top"] = hold(1.2, False, {
        "LeftArm": [(-165, 0, -20), (-150, 0, -30), (-165, 0, -20)],
        "RightArm": [(-150, 0, 30), (-165, 0, 20), (-150, 0, 30)],
        "LeftForeArm": [(-40, 0, 0), (-70, 0, 0), (-40, 0, 0)],
        "RightForeArm": [(-70, 0, 0), (-40, 0, 0), (-70, 0, 0)],
        "Neck": [(-20, 0, 0), (-20, 0, 0), (-20, 0, 0)],
    })
    c["slot_lose_top"] = hold(1.4, False, {
        "LeftArm": [(-120, 0, -60), (-120, 0, -60), (-120, 0, -60)],
        "RightArm": [(-120, 0, 60), (-120, 0, 60), (-120, 0, 60)],
        "LeftForeArm": [(-125, 0, 0), (-125, 0, 0), (-125, 0, 0)],
        "RightForeArm": [(-125, 0, 0), (-125, 0, 0), (-125, 0, 0)],
        "Neck": [(15, -20, 0), (15, 20, 0), (15, -20, 0)],
        "Spine": [(18, 0, 0), (18, 0, 0), (18, 0, 0)],
    })
    return c


# The run of each tier, by the tier's index (the animator's float "Tier"): a shuffle bent
# double in rags, a hunched jog, the plain run, the upright run in a suit, the strut.
TIER_RUNS = [("RunBroke", "run_broke"), ("RunPoor", "run_poor"), ("Run", "run"),
             ("RunRich", "run_rich"), ("RunMillionaire", "run_millionaire")]


def runner_controller():
    moving = cond("Speed", "greater", 0.1)
    still = cond("Speed", "less", 0.1)

    def tier_is(i):
        return [cond("Tier", "greater", i - 0.5), cond("Tier", "less", i + 0.5)]
    runs = [go(name, moving, *tier_is(i), duration=0.2) for i, (name, _) in enumerate(TIER_RUNS)]

    def run_state(i, name, clip_name):
        others = [go(other, *tier_is(j), duration=0.3)
                  for j, (other, _) in enumerate(TIER_RUNS) if j != i]
        return state(name, CLIPS + clip_name, [go("Idle", still, duration=0.2)] + others)

    def then_idle(name, clip_name, **fields):
        # Played once, then back to the idle (and from there to the run).
        return state(name, CLIPS + clip_name, [go("Idle", exit_time=1.0, duration=0.2)], **fields)
    base = layer("Base", default="Idle", states=[
        state("Idle", CLIPS + "idle", runs),
        *[run_state(i, name, clip_name) for i, (name, clip_name) in enumerate(TIER_RUNS)],
        state("Glide", CLIPS + "glide", [go("Idle", cond("Flying", "false"), duration=0.15)]),
        state("Lose", CLIPS + "lose", []),
        then_idle("Revive", "revive"),
        state("WinDance", CLIPS + "win_dance", []),
        then_idle("SlotMachineWin", "slot_win"),
        then_idle("SlotMachineLose", "slot_lose"),
        then_idle("Pickpocket", "pickpocket",
                  behaviours=[{"type": "EndAnimBool", "listAnim": ["pickpocket"]}]),
        state("ShopPose", CLIPS + "shop_pose", [
            go("Idle", cond("ExitShopSkinMode", "trigger"), duration=0.3)]),
    ], any_state=[
        go("Lose", cond("Lose", "trigger"), duration=0.1, self_ok=False),
        go("Revive", cond("Revive", "trigger"), duration=0.1),
        go("WinDance", cond("Win", "trigger"), duration=0.25, self_ok=False),
        go("ShopPose", cond("ShopSkinMode", "trigger"), duration=0.3, self_ok=False),
        go("SlotMachineWin", cond("SlotMachineWin", "trigger"), duration=0.1),
        go("SlotMachineLose", cond("SlotMachineLose", "trigger"), duration=0.1),
        go("Pickpocket", cond("pickpocket", "true"), duration=0.15, self_ok=False),
        go("Glide", cond("Flying", "true"), duration=0.2, self_ok=False),
    ])

    def once(name, clip_name, flag):
        # Played once over the run; leaving it clears its flag (EndAnimBool), so a flag
        # set again later plays it again.
        return state(name, CLIPS + clip_name, [go("Empty", exit_time=1.0, duration=0.15)],
                     behaviours=[{"type": "EndAnimBool", "listAnim": [flag]}])

    def when(flag, to, duration=0.15):
        return go(to, cond(flag, "true"), duration=duration)
    upper = layer("Upper", weight=1, mask=[{"path": bone_path("Spine")}], default="Empty", states=[
        state("Empty", None, [when("good", "Good", 0.12), when("bad", "Bad", 0.12),
                              when("pickpocket_Top", "PickpocketTop"),
                              when("SlotMachineWin_Top", "SlotMachineWinTop"),
                              when("SlotMachineLose_Top", "SlotMachineLoseTop")]),
        once("Good", "good_top", "good"),
        once("Bad", "bad_top", "bad"),
        once("PickpocketTop", "pickpocket_top", "pickpocket_Top"),
        once("SlotMachineWinTop", "slot_win_top", "SlotMachineWin_Top"),
        once("SlotMachineLoseTop", "slot_lose_top", "SlotMachineLose_Top"),
    ])
    parameters = [parameter("Speed", "float", 0), parameter("Rich", "float", 0.2),
                  parameter("Tier", "float", 1)]
    parameters += [parameter(name, "bool", False) for name in [
        "Flying", "good", "bad", "pickpocket", "pickpocket_Top", "SlotMachineWin_Top",
        "SlotMachineLose_Top"]]
    parameters += [parameter(name, "trigger") for name in [
        "Lose", "Revive", "Win", "ShopSkinMode", "ExitShopSkinMode", "SlotMachineWin",
        "SlotMachineLose"]]
    return controller([base, upper], parameters)


def gauge_assets():
    """The gauge: a red flash blinking while the danger is armed, a pulsing glow when full."""
    def flag_clip(child, length, blink):
        return animation_clip(length, [
            {"path": "Bar/" + child, "property": "active", "interpolation": "step",
             "curve": keys((0, 1), (length / 2, 0 if blink else 1))},
            {"path": "Bar", "property": "localScale",
             "x": curve([(0, 1), (length / 2, 1.08), (length, 1)], True, length),
             "y": curve([(0, 1), (length / 2, 1.12), (length, 1)], True, length)}], True)
    normal = animation_clip(0.1, [
        {"path": "Bar/DangerFlash", "property": "active", "interpolation": "step",
         "curve": keys((0, 0))},
        {"path": "Bar/MaxGlow", "property": "active", "interpolation": "step",
         "curve": keys((0, 0))},
        {"path": "Bar", "property": "localScale", "x": keys((0, 1)), "y": keys((0, 1))}], True)
    clips_ = {"gauge_normal": normal, "gauge_danger": flag_clip("DangerFlash", 0.4, True),
              "gauge_max": flag_clip("MaxGlow", 0.8, False)}

    def at_once(to, flag, mode):
        return go(to, cond(flag, mode), duration=0)
    animator = controller([layer("Base", default="Normal", states=[
        state("Normal", CLIPS + "gauge_normal", [at_once("Danger", "Danger", "true"),
                                                 at_once("Max", "Max", "true")]),
        state("Danger", CLIPS + "gauge_danger", [at_once("Normal", "Danger", "false")]),
        state("Max", CLIPS + "gauge_max", [at_once("Normal", "Max", "false"),
                                           at_once("Danger", "Danger", "true")])])],
        [parameter("Danger", "bool", False), parameter("Max", "bool", False)])
    return clips_, animator


def gate_door_assets():
    """A finish gate: on "Open" its two leaves, hinged on the pillars, swing forward and its
    banner pops: it swells a little and shrinks to nothing toward its middle in a fifth of
    a second, so that it is gone before the line from the following camera to the runner
    rises to it, and it never sweeps across the camera's view."""
    def gate_clip(times, left, right, scale):
        length = times[-1] or 0.1
        # Straight lines between the scale's keys: a smooth curve would overshoot below 0.
        scale_curve = keys(*zip(times, scale))
        return animation_clip(length, [
            {"path": "Door/LeafL", "property": "localRotation",
             "y": curve(list(zip(times, left)), False, length)},
            {"path": "Door/LeafR", "property": "localRotation",
             "y": curve(list(zip(times, right)), False, length)},
            {"path": "Arch/Top", "property": "localScale", "interpolation": "linear",
             "x": scale_curve, "y": scale_curve, "z": scale_curve}], False)
    gone = 0.001  # not 0: a flat scale would break the meshes' normals
    clips_ = {"gate_closed": gate_clip([0], [0], [0], [1]),
              "gate_open": gate_clip([0, 0.05, 0.2, 0.55], [0, -50, -100, -100],
                                     [0, 50, 100, 100], [1, 1.08, gone, gone]),
              "gate_opened": gate_clip([0], [-100], [100], [gone])}
    animator = controller([layer("Base", default="Closed", states=[
        state("Closed", CLIPS + "gate_closed",
              [go("Opening", cond("Open", "trigger"), duration=0)]),
        state("Opening", CLIPS + "gate_open", [go("Opened", exit_time=1.0, duration=0)]),
        state("Opened", CLIPS + "gate_opened", [])])], [parameter("Open", "trigger")])
    return clips_, animator


def preview(folder, clip_name, yaw):
    """A look-book for authoring: a copy of the shipped content in `folder` with the scene
    "scenes/preview": one character per tier in a row, playing `clip_name`, seen from the
    front (yaw 180) or from behind (yaw 0). Writes nothing into the shipped content."""
    import shutil
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(CONTENT, folder)
    objects = [
        {"name": "Environment", "components": [{"type": "RenderSettings", "ambientColor":
                                                [0.4, 0.44, 0.54], "fog": False}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 0.9}]},
        {"name": "Camera", "position": [0, 1.3, 5.2], "rotation": [6, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.1, "far": 100,
                         "clearColor": SKY}]},
        {"name": "Floor", "position": [0, -0.05, 0], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [12, 0.1, 6]},
             "materials": ["@materials/track_ground"]}]}]
    # "tier_runs" plays each tier's own run (the posture that goes with its looks).
    clip_of = [TIER_RUNS[i][1] if clip_name == "tier_runs" else clip_name
               for i in range(len(TIERS))]
    for i, name in enumerate(clip_of):
        animator = controller([layer("Base", [state("Preview", CLIPS + name)])])
        with open(os.path.join(folder, "runner/animation/preview_%d.json" % i), "w") as f:
            json.dump(animator, f)
    for i, tier in enumerate(TIERS):
        hips_node = skeleton()

        def only(node):
            node["children"] = [c for c in node["children"]
                                if not any(comp.get("type") == "RichLevelObject"
                                           for comp in c.get("components", []))
                                or any(comp.get("level") == tier
                                       for comp in c.get("components", []))]
            for c in node["children"]:
                c.pop("active", None)
                if c["name"].startswith("mixamorig:"):
                    only(c)
        only(hips_node)
        objects.append({"name": "Runner" + str(i), "position": [(i - 2) * 1.15, 0, 0],
                        "rotation": [0, yaw, 0], "components": [
                            {"type": "Animator",
                             "controller": "@runner/animation/preview_%d" % i}],
                        "children": [hips_node]})
    with open(os.path.join(folder, "scenes/preview.json"), "w") as f:
        json.dump({"type": "Scene", "objects": objects}, f)


def generate(out):
    for name, fields in MATERIALS.items():
        out.write("runner/%s.json" % name, material(**fields))
    out.write("runner/player_default.json", template())
    for name, asset in clips().items():
        out.write("runner/animation/clips/%s.json" % name, asset)
    out.write("runner/animation/runner.json", runner_controller())
    gauge_clips, gauge_controller = gauge_assets()
    for name, asset in gauge_clips.items():
        out.write("runner/animation/clips/%s.json" % name, asset)
    out.write("runner/animation/gauge.json", gauge_controller)
    door_clips, door_controller = gate_door_assets()
    for name, asset in door_clips.items():
        out.write("runner/animation/clips/%s.json" % name, asset)
    out.write("runner/animation/gate_door.json", door_controller)


if __name__ == "__main__":
    import sys
    if len(sys.argv) < 3 or sys.argv[1] != "--preview":
        sys.exit("usage: python3 -m content_gen.generators.runner --preview DIR [CLIP] [YAW]\n"
                 "(the content itself comes from tools/generate_content.py)")
    preview(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "idle",
            float(sys.argv[4]) if len(sys.argv) > 4 else 180)
