"""The rival runners: the pickpocket and the photographer (items/rivals/), the platforms
they ride across the track, their animators and clips (rivals/animation/), and the effects
of a theft and a photo (fx/theft, fx/photo_flash).

Both are built from primitives over the runner's bone hierarchy, so that they move with
clips made like the runner's. They must read apart at a glance from the runner's camera:
the pickpocket is a dark hooded figure in a black eye mask, crouching on tiptoe with a loot
bag; the photographer wears a sand-coloured vest and a red cap and walks with a big camera
whose flash fires in the photo.

The sections place the ride templates (track_items.py): a rival standing on a platform
that slides across the track and back, facing its way.
"""
from ..builders import (condition as cond, controller, keys, layer, material,
                        mesh_object, obj, parameter, sound, state, template,
                        transition as go)
from ..palette import BLACK, CAMERA, GREY, HOOD, HOOD_DARK, KHAKI, LENS, LOOT, PAINT_WHITE, RED, \
    SHIRT, SKIN, TROUSERS_DARK, VEST
from .items import LINEAR, burst
from .runner import BONES, bone_name, bone_path, box, capsule, hips, hold, limb, rest, \
    rpart, run_cycle, sphere

CLIPS = "@rivals/animation/clips/"
BODY = "@rivals/rival_body"

MATERIALS = {
    "rival_body": {"shader": "Toon", "color": [1, 1, 1, 1]},
    "flash_bulb": {"shader": "Unlit", "color": [1, 1, 0.92, 1]},
    "flash_glow": {"shader": "Unlit", "color": [1, 1, 0.85, 0.55], "blend": "additive"},
}
PARTICLES = {
    "flash_white": {"shader": "Particle", "tintColor": [1, 1, 0.95, 1], "blend": "additive"},
    "cash": {"shader": "Particle", "tintColor": [0.35, 0.85, 0.4, 1], "blend": "alpha"},
}


# ---- the two looks -------------------------------------------------------------------

def pickpocket_pieces():
    mask = [box([0, 0.165, 0.14], [0.3, 0.07, 0.06], BLACK, rounded=0.02),
            sphere([-0.06, 0.165, 0.172], 0.022, PAINT_WHITE),
            sphere([0.06, 0.165, 0.172], 0.022, PAINT_WHITE)]
    return {
        "Head": [sphere([0, 0.14, 0], 0.165, SKIN, [1, 1.05, 1]), *mask,
                 # The hood: over the crown and the back of the head, a peak over the brow.
                 sphere([0, 0.17, -0.03], 0.2, HOOD, [1.05, 1.05, 1.1]),
                 rpart("cone", [0, 0.33, -0.05], HOOD, [-25, 0, 0], radius=0.1, height=0.16),
                 box([0, 0.26, 0.14], [0.3, 0.05, 0.08], HOOD_DARK, rounded=0.02)],
        "Neck": [rpart("cylinder", [0, 0.03, 0], HOOD, radius=0.07, height=0.12)],
        "Spine1": [box([0, 0.12, 0], [0.42, 0.46, 0.27], HOOD),
                   box([0, 0.02, 0.13], [0.24, 0.12, 0.03], HOOD_DARK, rounded=0.01),
                   rpart("cylinder", [-0.05, 0.3, 0.13], GREY, radius=0.01, height=0.14),
                   rpart("cylinder", [0.05, 0.3, 0.13], GREY, radius=0.01, height=0.14)],
        "Hips": [box([0, -0.03, 0], [0.37, 0.2, 0.24], TROUSERS_DARK)],
        "Arm": limb(0.26, 0.07, HOOD),
        "ForeArm": limb(0.24, 0.06, HOOD),
        "Hand": [sphere([0, -0.045, 0], 0.058, BLACK, [1, 1.15, 0.9])],  # gloves
        # The loot bag hangs from the left hand.
        "HandL": [rpart("cylinder", [0, -0.1, 0], GREY, radius=0.012, height=0.1),
                  sphere([0, -0.22, 0], 0.11, LOOT, [1, 1.1, 1]),
                  rpart("torus", [0, -0.14, 0], GREY, radius=0.05, minorRadius=0.012)],
        "UpLeg": limb(0.4, 0.088, TROUSERS_DARK),
        "Leg": limb(0.37, 0.074, TROUSERS_DARK),
        "Foot": [box([0, -0.02, 0.05], [0.11, 0.07, 0.24], BLACK, rounded=0.035)],
    }


def photographer_pieces():
    return {
        "Head": [sphere([0, 0.14, 0], 0.165, SKIN, [1, 1.05, 1]),
                 sphere([-0.06, 0.16, 0.15], 0.026, BLACK),
                 sphere([0.06, 0.16, 0.15], 0.026, BLACK),
                 box([0, 0.07, 0.15], [0.12, 0.03, 0.03], [0.35, 0.22, 0.12, 1], rounded=0.01),
                 sphere([0, 0.26, -0.01], 0.16, RED, [1, 0.5, 1]),  # the cap
                 box([0, 0.235, 0.15], [0.2, 0.025, 0.14], RED, rounded=0.01)],
        "Neck": [rpart("cylinder", [0, 0.03, 0], SKIN, radius=0.055, height=0.12)],
        "Spine1": [box([0, 0.12, 0], [0.41, 0.45, 0.25], SHIRT),
                   # The vest, open at the front, its pockets and the camera strap.
                   box([-0.13, 0.11, 0.02], [0.15, 0.46, 0.26], VEST, rounded=0.02),
                   box([0.13, 0.11, 0.02], [0.15, 0.46, 0.26], VEST, rounded=0.02),
                   box([-0.13, 0.02, 0.155], [0.1, 0.09, 0.02], KHAKI, rounded=0.005),
                   box([0.13, 0.02, 0.155], [0.1, 0.09, 0.02], KHAKI, rounded=0.005),
                   box([-0.13, 0.2, 0.155], [0.1, 0.07, 0.02], KHAKI, rounded=0.005),
                   box([0.05, 0.2, 0.14], [0.035, 0.45, 0.02], BLACK, rotation=[0, 0, 35],
                       rounded=0)],
        "Hips": [box([0, -0.03, 0], [0.37, 0.2, 0.24], KHAKI)],
        "Arm": limb(0.26, 0.066, SKIN, [capsule([0, -0.06, 0], 0.077, 0.18, SHIRT)]),
        "ForeArm": limb(0.24, 0.055, SKIN),
        "Hand": [sphere([0, -0.045, 0], 0.058, SKIN, [1, 1.15, 0.9])],
        "UpLeg": limb(0.4, 0.09, KHAKI),
        "Leg": limb(0.37, 0.075, KHAKI),
        "Foot": [box([0, -0.02, 0.05], [0.115, 0.075, 0.25], [0.45, 0.28, 0.15, 1])],
    }


def camera_rig():
    """The camera, held before the chest (the photo clip lifts it to the eye); its flash
    bulb and glow are shown by the clip for a blink."""
    body = mesh_object("Body", [
        box([0, 0, 0], [0.3, 0.19, 0.12], CAMERA, rounded=0.02),
        rpart("cylinder", [0, -0.01, 0.1], CAMERA, [90, 0, 0], radius=0.07, height=0.12),
        rpart("cylinder", [0, -0.01, 0.165], LENS, [90, 0, 0], radius=0.055, height=0.01),
        box([0.09, 0.14, 0], [0.1, 0.09, 0.08], GREY, rounded=0.01),
        box([0.09, 0.14, 0.042], [0.08, 0.06, 0.01], PAINT_WHITE, rounded=0)], BODY)
    bulb = mesh_object("Flash", [box([0.09, 0.14, 0.05], [0.085, 0.065, 0.02], PAINT_WHITE,
                                     rounded=0)], "@rivals/flash_bulb",
                       children=[mesh_object("Glow", [sphere([0.09, 0.14, 0.12], 0.45,
                                                             PAINT_WHITE)],
                                             "@rivals/flash_glow")], active=False)
    return obj("Camera", children=[body, bulb], position=[0, 0.12, 0.3])


def bone_children(name, pieces):
    side = "L" if name.startswith("Left") else ("R" if name.startswith("Right") else "")
    key = name.replace("Left", "").replace("Right", "")
    parts = list(pieces.get(key, [])) + list(pieces.get(key + side, []))
    children = [mesh_object("Look", parts, BODY)] if parts else []
    if name == "Hips":
        children.append(mesh_object("Shadow", [sphere([0, 0, 0], 0.01, SKIN)], BODY,
                                    shadow=True))
    return children


def skeleton(pieces, extra=None):
    """The runner's bones wearing `pieces`; `extra` adds objects below named bones."""
    nodes = {}
    for name, parent, position, rotation in BONES:
        node = obj(bone_name(name), position=position, rotation=rotation)
        node["children"] = bone_children(name, pieces) + list((extra or {}).get(name, []))
        nodes[name] = node
        if parent is not None:
            nodes[parent]["children"].append(node)
    return nodes["Hips"]


KINDS = {
    "pickpocket": {"name": "Pickpocket", "photographer": False, "wait": 1.0,
                   "sound": "pickpocket_steal", "fx": "@fx/theft",
                   "pieces": pickpocket_pieces, "extra": {}},
    "photographer": {"name": "Photographer", "photographer": True, "wait": 0.9,
                     "sound": "camera_shutter", "fx": "@fx/photo_flash",
                     "pieces": photographer_pieces, "extra": {"Spine2": [camera_rig()]}},
}


def rival(kind, at="", platform=None, position=None):
    """The rival object; `at` is its path below the template root ("" when it is the
    root), `platform` the reference of the platform it rides."""
    k = KINDS[kind]
    visual = obj("Visual", [{"type": "Animator",
                             "controller": "@rivals/animation/%s" % kind}],
                 [skeleton(k["pieces"](), k["extra"])])
    fields = {"type": "AIBase", "isPhotographer": k["photographer"],
              "TimeWaitBeforeMove": k["wait"], "anim": "#%sVisual" % at,
              "visual": "#%sVisual" % at}
    if platform:
        fields["MovingPlatforme"] = platform
    fields.update({"soundFX": sound(k["sound"]), "catchFx": k["fx"]})
    return obj(k["name"], [fields, {"type": "BoxCollider", "center": [0, 0.9, 0],
                                    "size": [0.9, 1.8, 0.9], "isTrigger": True}],
               [visual], layer="Item", position=position)


def ride(name, riders, width, duration):
    """Rivals on a platform sliding `width` across the track and back: place it on the
    track's centre line. `riders`: (kind, x offset on the platform)."""
    children = [rival(kind, "Platform/%s/" % KINDS[kind]["name"], "#Platform", [x, 0, 0])
                for kind, x in riders]
    fields = {"type": "MovingPlatform", "moveDuration": duration, "moveDelta": [width, 0, 0],
              "moveCurve": LINEAR, "local": True}
    # The platform starts at the left end of the slide.
    return template(obj(name, children=[obj("Platform", [fields], children,
                                            position=[-width / 2, 0, 0])]))


RIDES = {
    "pickpocket_ride": ([("pickpocket", 0)], 5.0, 2.2),
    "photographer_ride": ([("photographer", 0)], 5.0, 2.4),
    "photographer_ride_wide": ([("photographer", 0)], 7.0, 2.6),
    "pickpocket_ride_wide": ([("pickpocket", 0)], 7.0, 2.0),
    "rival_pair_ride": ([("pickpocket", -0.7), ("photographer", 0.7)], 3.6, 2.0),
}


# ---- animation -----------------------------------------------------------------------

def clips():
    c = {}
    c["idle"] = hold(1.6, True, {
        "Spine": [rest("Spine"), rest("Spine", 3), rest("Spine")],
        "Neck": [rest("Neck", 0, -8), rest("Neck", 0, 8), rest("Neck", 0, -8)],
    }, {"Hips": [hips(0), hips(-0.015), hips(0)]})
    # The pickpocket's walk: crouched, on tiptoe, hands up before the chest.
    sneak = run_cycle(stride=22, knee=45, arm=8, elbow=95, lean=22, bob=0.02, twist=6,
                      head=-12, length=0.9)
    c["sneak"] = sneak
    # The photographer's: upright, the arms kept at the camera.
    c["walk"] = run_cycle(stride=20, knee=30, arm=4, elbow=100, lean=4, bob=0.02, twist=5,
                          length=0.9)
    c["shrug"] = hold(0.9, False, {
        "LeftArm": [rest("LeftArm"), (-20, 0, -55), (-20, 0, -55), rest("LeftArm")],
        "RightArm": [rest("RightArm"), (-20, 0, 55), (-20, 0, 55), rest("RightArm")],
        "LeftForeArm": [rest("LeftForeArm"), (-90, 40, 0), (-90, 40, 0), rest("LeftForeArm")],
        "RightForeArm": [rest("RightForeArm"), (-90, -40, 0), (-90, -40, 0),
                         rest("RightForeArm")],
        "Neck": [rest("Neck"), (0, 0, 15), (0, 0, -15), rest("Neck")],
    })
    # The theft: the right hand darts out and back, the bag held up in triumph.
    c["steal"] = hold(1.0, False, {
        "RightArm": [rest("RightArm"), (-85, 0, 10), (-85, 0, 10), (-150, 0, 20),
                     rest("RightArm")],
        "RightForeArm": [rest("RightForeArm"), (-10, 0, 0), (-10, 0, 0), (-40, 0, 0),
                         rest("RightForeArm")],
        "LeftArm": [rest("LeftArm"), rest("LeftArm"), (-160, 0, -20), (-160, 0, -20),
                    rest("LeftArm")],
        "Spine": [rest("Spine"), (30, 0, 0), (20, 0, 0), (0, 0, 0), rest("Spine")],
        "Neck": [rest("Neck"), (-10, 0, 0), (-10, 0, 0), (-20, 0, 0), rest("Neck")],
    })
    # The photo: the camera up to the eye, two flashes.
    length = 1.0
    photo = hold(length, False, {
        "LeftArm": [rest("LeftArm"), (-80, 0, 20), (-80, 0, 20), (-80, 0, 20), rest("LeftArm")],
        "RightArm": [rest("RightArm"), (-80, 0, -20), (-80, 0, -20), (-80, 0, -20),
                     rest("RightArm")],
        "LeftForeArm": [rest("LeftForeArm"), (-110, 0, 0), (-110, 0, 0), (-110, 0, 0),
                        rest("LeftForeArm")],
        "RightForeArm": [rest("RightForeArm"), (-110, 0, 0), (-110, 0, 0), (-110, 0, 0),
                         rest("RightForeArm")],
    })
    camera = bone_path("Spine2") + "/Camera"
    photo["tracks"] += [
        {"path": camera, "property": "localPosition", "interpolation": "linear",
         "y": keys((0, 0.12), (0.2, 0.42), (0.8, 0.42), (1.0, 0.12)),
         "z": keys((0, 0.3), (0.2, 0.28), (0.8, 0.28), (1.0, 0.3))},
        {"path": camera + "/Flash", "property": "active", "interpolation": "step",
         "curve": keys((0, 0), (0.3, 1), (0.42, 0), (0.6, 1), (0.72, 0))}]
    c["photo"] = photo
    return c


def rival_controller(walk, act):
    moving = cond("Speed", "greater", 0.1)
    still = cond("Speed", "less", 0.1)

    def then_idle(name, clip):
        return state(name, CLIPS + clip, [go("Idle", exit_time=1.0, duration=0.2)])
    base = layer("Base", default="Idle", states=[
        state("Idle", CLIPS + "idle", [go("Walk", moving, duration=0.2)]),
        state("Walk", CLIPS + walk, [go("Idle", still, duration=0.15)]),
        then_idle("Catch", act),
        then_idle("Nope", "shrug"),
    ], any_state=[go("Catch", cond("Catch", "trigger"), duration=0.1, self_ok=False),
                  go("Nope", cond("Nope", "trigger"), duration=0.1, self_ok=False)])
    return controller([base], [parameter("Speed", "float", 0), parameter("Catch", "trigger"),
                               parameter("Nope", "trigger")])


def effects(out):
    """A theft: bills flying off the runner and a puff; a photo: a white flash and
    sparkles. Their sounds are the rival's own."""
    def fx(name, particle_systems, delay, camera=""):
        children = [obj("Burst%d" % i, [p]) for i, p in enumerate(particle_systems[1:])]
        return template(obj(name, [{"type": "PooledObject"},
                                   {"type": "FX", "particles": "#",
                                    "particlesArray": ["#Burst%d" % i
                                                       for i in range(len(children))],
                                    "cameraTrigger": camera},
                                   particle_systems[0],
                                   {"type": "DelayedDestroy", "delay": delay}], children))

    def mat_of(particles, name):
        particles["material"] = "@rivals/materials/" + name
        return particles
    cash = mat_of(burst(26, 1.1, [2.5, 5], [0.22, 0.34], "smoke", gravity=(0, -5, 0),
                        shape="cone", radius=0.4), "cash")
    puff = burst(12, 0.8, [0.6, 1.4], [0.4, 0.7], "smoke", gravity=(0, 0.8, 0), radius=0.4)
    out.write("fx/theft.json", fx("TheftFx", [cash, puff], 1.4, camera="ShakeSmall"))
    flash = mat_of(burst(1, 0.22, [0, 0], [3.2, 3.2], "smoke", radius=0.01), "flash_white")
    sparkle = mat_of(burst(24, 0.6, [2, 4], [0.08, 0.16], "smoke", radius=0.2),
                     "flash_white")
    out.write("fx/photo_flash.json", fx("PhotoFlashFx", [flash, sparkle], 1.0))


def generate(out):
    for name, fields in MATERIALS.items():
        out.write("rivals/%s.json" % name, material(**fields))
    for name, fields in PARTICLES.items():
        out.write("rivals/materials/%s.json" % name, material(**fields))
    for kind in KINDS:
        out.write("items/rivals/%s.json" % kind, template(rival(kind)))
    for name, (riders, width, duration) in RIDES.items():
        out.write("items/rivals/%s.json" % name, ride(name, riders, width, duration))
    for name, asset in clips().items():
        out.write("rivals/animation/clips/%s.json" % name, asset)
    out.write("rivals/animation/pickpocket.json", rival_controller("sneak", "steal"))
    out.write("rivals/animation/photographer.json", rival_controller("walk", "photo"))
    effects(out)
