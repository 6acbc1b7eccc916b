"""The track's item, obstacle and effect templates: items/ and fx/.

Everything on the track that the runner meets is authored here as procedural meshes:
pickups with their random looks, gate groups, carpets, slot machines, threshold zones,
moving obstacles, checkpoint spots and their marker, chest-room key spots and the key,
and the effects those play (particles, sounds, camera shakes).

Every trigger volume is at least 0.6 deep along the run: the runner moves about 0.15 per
physics step, and contacts are only seen at steps.
"""
from ..builders import (animation_clip, condition, controller, keys, layer, material,
                        mesh_renderer, obj, parameter, part, sound, state, template, text_mesh,
                        transition)
from ..palette import (BLACK, BROWN, CASH_GREEN, CASH_GREEN_DARK, CYAN, GOLD, GOLD_DARK, GREY,
                       HAZARD, PAINT_WHITE, PAPER, RED)

TRACK_HALF = 3.4  # inside of the walls, for zones spanning the track
# The width of the paying middle of the five-gate jackpot (a test of aim): the runner's
# body (0.4 around its centre) must pass it without touching a costly neighbour.
JACKPOT_MIDDLE = 1.15

MATERIALS = {
    "look": {"shader": "Toon", "color": [1, 1, 1, 1]},
    "gold": {"shader": "Toon", "color": GOLD, "emissionColor": [0.25, 0.16, 0, 1]},
    "gate_gain": {"shader": "Toon", "color": [0.3, 0.85, 0.45, 0.55]},
    "gate_loss": {"shader": "Toon", "color": [0.95, 0.3, 0.3, 0.55]},
    "gate_frame": {"shader": "Toon", "color": [0.96, 0.96, 0.98, 1]},
    "carpet_gain_idle": {"shader": "Toon", "color": [0.35, 0.75, 0.45, 1]},
    "carpet_gain_active": {"shader": "Toon", "color": [0.55, 1.0, 0.6, 1],
                           "emissionColor": [0.1, 0.35, 0.12, 1]},
    "carpet_loss_idle": {"shader": "Toon", "color": [0.7, 0.28, 0.3, 1]},
    "carpet_loss_active": {"shader": "Toon", "color": [1.0, 0.35, 0.35, 1],
                           "emissionColor": [0.35, 0.05, 0.05, 1]},
    "hazard": {"shader": "Toon", "color": HAZARD},
    "steel": {"shader": "Toon", "color": [0.55, 0.58, 0.65, 1]},
    "threshold": {"shader": "Toon", "color": [0.3, 0.32, 0.42, 1]},
    "checkpoint": {"shader": "Toon", "color": [0.35, 0.6, 1.0, 1]},
    "spark_gold": {"shader": "Particle", "tintColor": [1, 0.85, 0.3, 1], "blend": "additive"},
    "spark_green": {"shader": "Particle", "tintColor": [0.4, 1, 0.5, 1], "blend": "additive"},
    "spark_red": {"shader": "Particle", "tintColor": [1, 0.3, 0.25, 1], "blend": "additive"},
    "spark_blue": {"shader": "Particle", "tintColor": [0.45, 0.7, 1, 1], "blend": "additive"},
    "smoke": {"shader": "Particle", "tintColor": [0.45, 0.45, 0.5, 0.8], "blend": "alpha"},
}


def mat(name):
    return "@items/materials/" + name


LOOK = mat("look")  # white: the parts' own colours show


def burst(count, lifetime, speed, size, material_name, gravity=(0, 0, 0), shape="sphere",
          radius=0.3, looping=False, rate=0.0, duration=1.0, play_on_awake=False, color=None):
    emitter = {"duration": duration, "looping": looping, "playOnAwake": play_on_awake,
               "maxParticles": max(count, 8) * 2, "emissionRate": rate,
               "bursts": [{"time": 0, "count": count}] if count else [],
               "lifetime": lifetime, "startSpeed": speed, "startSize": size,
               "gravity": list(gravity), "shape": shape, "radius": radius,
               "sizeOverLife": keys((0, 1), (1, 0.2))}
    if color:
        emitter["startColor"] = color
    return {"type": "ParticleSystem", "material": mat(material_name), "emitter": emitter}


# ---- looks of the pickups -------------------------------------------------------------

def look(name, parts):
    """A pickup look: a template whose mesh spins with the item's Visual."""
    return template(obj(name, [mesh_renderer(parts, LOOK)]))


GOOD_LOOKS = {
    "good_coin": [part("cylinder", [0, 0.6, 0], GOLD, radius=0.42, height=0.12,
                       rotation=[90, 0, 0]),
                  part("cylinder", [0, 0.6, -0.03], GOLD_DARK, radius=0.28, height=0.1,
                       rotation=[90, 0, 0])],
    "good_cash": [part("box", [0, 0.45 + 0.09 * k, 0],
                       CASH_GREEN if k % 2 == 0 else CASH_GREEN_DARK, size=[0.8, 0.08, 0.42])
                  for k in range(4)]
                 + [part("box", [0, 0.63, 0], PAINT_WHITE, size=[0.16, 0.38, 0.44])],
    "good_gem": [part("cone", [0, 0.75, 0], CYAN, radius=0.36, height=0.32),
                 part("cone", [0, 0.45, 0], [0.3, 0.7, 0.95, 1], radius=0.36, height=0.3,
                      rotation=[180, 0, 0])],
    "good_gold_bar": [part("wedge", [0, 0.55, 0], GOLD, size=[0.8, 0.3, 0.4]),
                      part("box", [0, 0.78, 0], GOLD_DARK, size=[0.5, 0.14, 0.24])],
}

BAD_LOOKS = {
    "bad_bill": [part("box", [0, 0.6, 0], PAPER, size=[0.6, 0.8, 0.05]),
                 part("box", [0, 0.82, -0.03], RED, size=[0.4, 0.1, 0.02]),
                 part("box", [0, 0.55, -0.03], GREY, size=[0.45, 0.05, 0.02]),
                 part("box", [0, 0.42, -0.03], GREY, size=[0.45, 0.05, 0.02])],
    "bad_bomb": [part("sphere", [0, 0.55, 0], BLACK, radius=0.38),
                 part("cylinder", [0, 0.95, 0], GREY, radius=0.1, height=0.14),
                 part("sphere", [0, 1.08, 0], [1, 0.6, 0.15, 1], radius=0.08)],
    "bad_trash": [part("sphere", [0, 0.5, 0], [0.2, 0.22, 0.25, 1], radius=0.4,
                       scale=[1, 0.9, 1]),
                  part("cone", [0, 0.95, 0], [0.2, 0.22, 0.25, 1], radius=0.15, height=0.25)],
    "bad_bottle": [part("cylinder", [0, 0.5, 0], [0.3, 0.55, 0.3, 1], radius=0.18,
                        height=0.55),
                   part("cylinder", [0, 0.88, 0], [0.3, 0.55, 0.3, 1], radius=0.07,
                        height=0.22),
                   part("box", [0, 0.5, -0.17], RED, size=[0.22, 0.18, 0.02])],
}

# The restricted sets: the looks that read at a glance as money or as a loss.
GOOD_SAFE = ["good_coin", "good_cash"]
BAD_SAFE = ["bad_bill", "bad_bomb"]


def ab_halo(color):
    """The extra look of the "Visual_item" test: a ring under the item."""
    return obj("VisualABTest", [mesh_renderer({"parts": [{"shape": "torus", "radius": 0.5,
                                                          "minorRadius": 0.05, "color": color}]},
                                              LOOK)],
               position=[0, 0.08, 0], active=False)


def pickup(name, type_item, value, looks, safe, halo_color, extra_children=()):
    comp = {"type": "PickUpItem", "typeItem": type_item, "valueChange": value,
            "rotationSpeed": 120, "visual": "#Visual", "instanceCont": "#Visual",
            "visual_ABTest": "#VisualABTest",
            "rdmVisual": ["@items/visuals/" + k for k in looks],
            "rdmVisualSafe": ["@items/visuals/" + k for k in safe],
            "hasItemsNoSafe": len(looks) > len(safe)}
    return template(obj(name, [{"type": "PooledObject"}, comp,
                               {"type": "SphereCollider", "center": [0, 0.6, 0], "radius": 0.6,
                                "isTrigger": True}],
                        [obj("Visual"), ab_halo(halo_color), *extra_children], layer="Item"))


# ---- gates ---------------------------------------------------------------------------

def gate(index, x, width, value):
    name = "Gate%d" % index
    gain = value > 0
    panel = obj("Panel", [mesh_renderer({"shape": "box", "size": [width - 0.3, 2.0, 0.08]},
                                        mat("gate_gain" if gain else "gate_loss"))],
                # The value ("+30") keeps within its panel on the narrow gates too.
                [obj("Label", [text_mesh("", min(0.9, 0.53 * width), 0.08)],
                     position=[0, 0.25, -0.1])],
                position=[0, 1.2, 0])
    frame = obj("Frame", [mesh_renderer([
        part("box", [-width / 2 + 0.08, 1.3, 0], PAINT_WHITE, size=[0.16, 2.6, 0.16]),
        part("box", [width / 2 - 0.08, 1.3, 0], PAINT_WHITE, size=[0.16, 2.6, 0.16]),
        part("box", [0, 2.55, 0], PAINT_WHITE, size=[width, 0.14, 0.18])], mat("gate_frame"))])
    return obj(name, [
        {"type": "PickUpItem", "typeItem": 1 if gain else 0, "valueChange": value,
         "skinnable": False, "rotationObject": False, "visual": "#%s/Panel" % name,
         "door": "#%s/Frame" % name, "doorsScript": "#"},
        {"type": "BoxCollider", "center": [0, 1.25, 0], "size": [width - 0.1, 2.5, 0.7],
         "isTrigger": True},
        {"type": "GateValueText", "label": "#%s/Panel/Label" % name}],
        [panel, frame], position=[x, 0, 0], layer="Item")


def gate_group(name, values, middle=None):
    """Gates side by side across the track, of one width, or with the middle one `middle`
    wide and the others sharing the rest."""
    count = len(values)
    if middle is None:
        width = 2 * TRACK_HALF / count
        gates = [gate(i, -TRACK_HALF + width * (i + 0.5), width, v) for i, v in enumerate(values)]
    else:
        side = (2 * TRACK_HALF - middle) / (count - 1)
        widths = [middle if i == count // 2 else side for i in range(count)]
        gates, left = [], -TRACK_HALF
        for i, (width, value) in enumerate(zip(widths, values)):
            gates.append(gate(i, left + width / 2, width, value))
            left += width
    return template(obj(name, [{"type": "Doors"}], gates))


# ---- carpets -------------------------------------------------------------------------

def carpet(name, gain, width, length):
    kind = "gain" if gain else "loss"
    stripes = [part("box", [0, 0.05, -length / 2 + 0.5 + k], PAINT_WHITE if gain else BLACK,
                    size=[width * 0.6, 0.01, 0.12]) for k in range(int(length))]
    return template(obj(name, [
        {"type": "ContinuePickUpZone", "typeItem": 1 if gain else 0, "mesh": "#Surface",
         "normMat": mat("carpet_%s_idle" % kind), "activeMat": mat("carpet_%s_active" % kind)},
        {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [width, 1.2, length],
         "isTrigger": True}],
        [obj("Surface", [mesh_renderer({"shape": "box", "size": [width, 0.04, length]},
                                       mat("carpet_%s_idle" % kind))], position=[0, 0.02, 0]),
         obj("Stripes", [mesh_renderer(stripes, LOOK)])], layer="Trigger"))


# ---- slot machines -------------------------------------------------------------------

SLOT_LOOKS = [("Classic", RED, GOLD), ("Gold", GOLD, RED), ("Neon", [0.6, 0.3, 0.95, 1], CYAN)]


def slot_look(name, body, trim):
    return obj(name, [mesh_renderer([
        part("roundedBox", [0, 1.0, 0], body, size=[1.6, 2.0, 1.0], cornerRadius=0.15),
        part("box", [0, 1.35, -0.51], [0.1, 0.1, 0.12, 1], size=[1.2, 0.55, 0.04]),
        part("box", [-0.38, 1.35, -0.54], PAINT_WHITE, size=[0.32, 0.45, 0.02]),
        part("box", [0, 1.35, -0.54], PAINT_WHITE, size=[0.32, 0.45, 0.02]),
        part("box", [0.38, 1.35, -0.54], PAINT_WHITE, size=[0.32, 0.45, 0.02]),
        part("box", [0, 2.1, 0], trim, size=[1.7, 0.25, 1.1]),
        part("cylinder", [0.95, 1.3, 0], GREY, radius=0.05, height=0.8),
        part("sphere", [0.95, 1.75, 0], trim, radius=0.13),
        part("box", [0, 0.55, -0.52], trim, size=[1.0, 0.2, 0.05])], LOOK, shadow=True)])


def slot_scene(name, won, trim):
    if won:
        sign = text_mesh("JACKPOT!", 0.8, 0.08, GOLD, [0.2, 0.1, 0.0, 1])
        pile = mesh_renderer([part("cylinder", [0.25 * (k - 2), 0.06 + 0.05 * (k % 2),
                                                -0.8 + 0.1 * k], GOLD, radius=0.22, height=0.06)
                              for k in range(5)], LOOK)
        fx = burst(30, 1.2, [3, 6], [0.15, 0.3], "spark_gold", gravity=(0, -6, 0),
                   shape="cone", radius=0.3, play_on_awake=True)
    else:
        sign = text_mesh("BUST", 0.8, 0.08, [0.8, 0.8, 0.85, 1], [0.1, 0.1, 0.1, 1])
        pile = mesh_renderer([part("box", [0, 0.9, -0.55], BLACK, size=[1.1, 0.5, 0.03],
                                   rotation=[0, 0, 8])], LOOK)
        fx = burst(14, 1.5, [0.5, 1.2], [0.4, 0.8], "smoke", gravity=(0, 1.0, 0),
                   radius=0.5, play_on_awake=True)
    return obj(name, [pile], [obj("Sign", [sign], position=[0, 2.6, -0.3]),
                              obj("Burst", [fx], position=[0, 2.0, 0])])


def slot_machine(name, prct_win, win, loose):
    looks = [slot_look(n, b, t) for n, b, t in SLOT_LOOKS]
    wins = [slot_scene(n, True, t) for n, _, t in SLOT_LOOKS]
    losses = [slot_scene(n, False, t) for n, _, t in SLOT_LOOKS]
    return template(obj(name, [
        {"type": "SlotMachine", "TimeWaitBeforeMove": 1.2, "prctWin": prct_win,
         "minMaxWin": win, "minMaxLoose": loose, "visual": "#Machine",
         "visualWin": "#WinScene", "visualLoose": "#LoseScene",
         "listVisual": ["#Machine/" + n for n, _, _ in SLOT_LOOKS],
         "listVisualWin": ["#WinScene/" + n for n, _, _ in SLOT_LOOKS],
         "listVisualLoose": ["#LoseScene/" + n for n, _, _ in SLOT_LOOKS],
         "winFX": sound("slot_win"), "LooseFX": sound("slot_lose")},
        {"type": "BoxCollider", "center": [0, 1.2, -0.2], "size": [2.0, 2.4, 1.4],
         "isTrigger": True}],
        [obj("Machine", children=looks), obj("WinScene", children=wins, active=False),
         obj("LoseScene", children=losses, active=False)], layer="Item"))


# ---- threshold zones -----------------------------------------------------------------

# A threshold is a gantry like the track's arches: its posts stand outside the runner's
# lane and its beam above every height the following camera takes (7.5 at most during a
# run), so that no part of it ever comes between the camera and the runner. What it asks
# is painted on the road before its line, where the camera looking down on the track
# reads it from far off (a sign up on the beam would sit under the top of the screen).
THRESHOLD_BEAM_Y = 9.0
THRESHOLD_LABEL_WIDTH = 2 * TRACK_HALF - 0.5  # the text keeps a margin to the walls
# The gantry's posts stand well beyond the walls: in a turn just after a threshold the
# camera swings up to about 6.6 units to the side, and a post at the track's edge then
# crossed its view of the runner.
THRESHOLD_POST_X = TRACK_HALF + 5.0


def threshold(name, value):
    post_height = THRESHOLD_BEAM_Y + 0.2
    arch = mesh_renderer([
        part("box", [-THRESHOLD_POST_X, post_height / 2, 0], GREY,
             size=[0.4, post_height, 0.4]),
        part("box", [THRESHOLD_POST_X, post_height / 2, 0], GREY, size=[0.4, post_height, 0.4]),
        part("box", [0, THRESHOLD_BEAM_Y, 0], [0.2, 0.2, 0.28, 1],
             size=[2 * THRESHOLD_POST_X + 0.4, 0.6, 0.4]),
        part("box", [0, THRESHOLD_BEAM_Y - 0.36, 0], [0.95, 0.85, 0.2, 1],
             size=[2 * THRESHOLD_POST_X + 0.4, 0.12, 0.42]),
        part("box", [0, 0.03, 0], [0.95, 0.85, 0.2, 1], size=[2 * TRACK_HALF, 0.04, 0.5]),
        # The dark plate the painted words lie on.
        part("box", [0, 0.02, -2.3], [0.12, 0.12, 0.16, 1],
             size=[2 * TRACK_HALF, 0.02, 3.8])],
        mat("threshold"))
    return template(obj(name, [
        {"type": "ThresholdRichZone", "thresholdToPass": value, "fxPass": "@fx/threshold_pass",
         "fxLoose": "@fx/threshold_fail", "spawnFx": "#FxPoint"},
        {"type": "ThresholdRichLabel", "label": "#Arch/Label", "formatKey": "gate_tier_or_richer",
         "fontSize": 0.95, "maxWidth": THRESHOLD_LABEL_WIDTH},
        {"type": "BoxCollider", "center": [0, 1.5, 0], "size": [2 * TRACK_HALF, 3.0, 0.8],
         "isTrigger": True}],
        # Stretched along the run like road markings, which the camera sees foreshortened
        # (on one line or two, as the language puts it), above a carpet that may reach it.
        [obj("Arch", [arch], [obj("Label", [text_mesh("", 0.95, 0.08)],
                                  position=[0, 0.06, -2.3], rotation=[90, 0, 0],
                                  scale=[1, 1.6, 1])]),
         obj("FxPoint", position=[0, 1.5, 0.5])], layer="Trigger"))


# ---- moving obstacles and platforms --------------------------------------------------

LINEAR = {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                   {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}
EASE = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                 {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}


def platform(**fields):
    comp = {"type": "MovingPlatform", "moveCurve": EASE}
    comp.update(fields)
    return comp


def item_spawn(name, bad, position):
    return obj(name, [{"type": "PrefabSpawner",
                       "prefab": "@items/bad_item" if bad else "@items/good_item"}],
               position=position)


def hazard_block(width, height=1.0, depth=0.8):
    return mesh_renderer([
        part("box", [0, height / 2, 0], HAZARD, size=[width, height, depth]),
        part("box", [0, height + 0.03, 0], BLACK, size=[width, 0.06, depth])], mat("hazard"),
        True)


def sliding_block(name, delta, duration, delay=0.0):
    """A blocking wall block sliding across the track and back (ping-pong)."""
    return template(obj(name, [
        platform(moveDuration=duration, moveDelta=delta, local=True,
                 delayBeforeStart=delay),
        {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.6, 1.2, 0.8]}],
        [obj("Visual", [hazard_block(1.6, 1.2)])], layer="Wall"))


def sweeper(name, duration):
    """A bar turning about its centre (a one-way rotation loop), bad items at both ends."""
    bar = mesh_renderer([part("box", [0, 0.9, 0], HAZARD, size=[5.0, 0.18, 0.18]),
                         part("cylinder", [0, 0.45, 0], GREY, radius=0.2, height=0.9)],
                        mat("hazard"), True)
    return template(obj(name, [platform(moveRotationDuration=duration,
                                        rotationDelta=[0, 360, 0], pingpong=False,
                                        local=True)],
                        [obj("Bar", [bar]), item_spawn("EndLeft", True, [-2.3, 0.4, 0]),
                         item_spawn("EndRight", True, [2.3, 0.4, 0])]))


def pendulum(name, duration, swing):
    """A hammer swinging from a gantry (rotation ping-pong), carrying a bad item."""
    gantry = mesh_renderer([
        part("box", [-TRACK_HALF, 2.2, 0], GREY, size=[0.3, 4.4, 0.3]),
        part("box", [TRACK_HALF, 2.2, 0], GREY, size=[0.3, 4.4, 0.3]),
        part("box", [0, 4.4, 0], GREY, size=[2 * TRACK_HALF + 0.3, 0.3, 0.3])], mat("steel"))
    arm = mesh_renderer([part("box", [0, -1.6, 0], GREY, size=[0.12, 3.2, 0.12]),
                         part("sphere", [0, -3.4, 0], BLACK, radius=0.42)], mat("steel"))
    return template(obj(name, children=[
        obj("Gantry", [gantry]),
        obj("Arm", [platform(moveRotationDuration=duration, rotationDelta=[0, 0, 2 * swing],
                             local=True), arm],
            [item_spawn("Weight", True, [0, -4.0, 0])],
            position=[0, 4.3, 0], rotation=[0, 0, -swing])]))


def conveyor(name, bad, duration, span):
    """An item sliding across the track and jumping back to its start (a one-way loop)."""
    rail = mesh_renderer([part("box", [0, 0.03, 0], GREY, size=[span + 1, 0.05, 0.3])],
                         mat("steel"))
    return template(obj(name, children=[
        obj("Rail", [rail]),
        obj("Carrier", [platform(moveDuration=duration, moveDelta=[span, 0, 0], local=True,
                                 pingpong=False, moveCurve=LINEAR)],
            [item_spawn("Item", bad, [0, 0, 0])], position=[-span / 2, 0, 0])]))


def money_cart(name, duration, delay):
    """A cart of good items on a kinematic body, gliding 4.4 to the right and back after a
    wait: place it in the left lane."""
    cart = mesh_renderer([part("box", [0, 0.3, 0], BROWN, size=[1.4, 0.4, 0.9]),
                          part("cylinder", [-0.5, 0.12, 0], BLACK, radius=0.14, height=1.0,
                               rotation=[90, 0, 0]),
                          part("cylinder", [0.5, 0.12, 0], BLACK, radius=0.14, height=1.0,
                               rotation=[90, 0, 0])], LOOK, shadow=True)
    return template(obj(name, [{"type": "Rigidbody"},
                               platform(moveDuration=duration, moveDelta=[4.4, 0, 0],
                                        local=True, delayBeforeStart=delay,
                                        bodyToMove="#")],
                        [obj("Cart", [cart]), item_spawn("Load0", False, [-0.35, 0.4, 0]),
                         item_spawn("Load1", False, [0.35, 0.4, 0])]))


def closing_trap(name):
    """Reaching the warning line starts two blocks that slide in once from the walls (one
    loop, the second a little later) and takes the warning sign down."""
    sign = mesh_renderer([part("cylinder", [0, 0.8, 0], GREY, radius=0.05, height=1.6),
                          part("cone", [0, 1.8, 0], [0.98, 0.75, 0.1, 1], radius=0.4,
                               height=0.6)], mat("hazard"))
    blocks = []
    for side, delay in ((-1, 0.0), (1, 0.35)):
        blocks.append(obj("Block" + ("Left" if side < 0 else "Right"), [
            platform(moveDuration=0.6, moveDelta=[-side * 1.9, 0, 0], local=True,
                     pingpong=False, oneLoop=True, delayBeforeStart=delay,
                     triggerMoving="#Trigger"),
            {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.6, 1.2, 1.0]}],
            [obj("Visual", [hazard_block(1.6, 1.2, 1.0)])],
            position=[side * 4.4, 0, 9], layer="Wall"))
    trigger = obj("Trigger", [
        {"type": "TriggerMovingPlatform", "_ListObjectToDisable": ["#WarningSign"]},
        {"type": "BoxCollider", "center": [0, 1.0, 0], "size": [2 * TRACK_HALF, 2.0, 0.8],
         "isTrigger": True}], layer="Trigger")
    return template(obj(name, children=[trigger, obj("WarningSign", [sign],
                                                     position=[2.8, 0, 1.5]), *blocks]))


# ---- checkpoints and keys ------------------------------------------------------------

def checkpoint_spot():
    return template(obj("CheckpointSpot", [
        {"type": "Checkpoints"},
        {"type": "BoxCollider", "center": [0, 1.5, 0], "size": [2 * TRACK_HALF, 3.0, 0.8],
         "isTrigger": True}], layer="Trigger"))


def checkpoint_marker():
    def post(name, x):
        return obj(name, [mesh_renderer([
            part("cylinder", [0, 1.3, 0], PAINT_WHITE, radius=0.07, height=2.6),
            part("sphere", [0, 2.65, 0], GOLD, radius=0.1)], LOOK)],
            [obj("Flag", [mesh_renderer({"shape": "box", "size": [0.7, 0.45, 0.03]},
                                        mat("checkpoint"))],
                 position=[0.38 * (1 if x < 0 else -1), 0.6, 0])], position=[x, 0, 0])
    confetti = burst(40, 1.6, [3, 6], [0.1, 0.2], "spark_blue", gravity=(0, -5, 0),
                     shape="cone", radius=0.4, play_on_awake=True)
    return template(obj("CheckpointMarker", [
        {"type": "Animator", "controller": "@items/animation/checkpoint_marker"}],
        [post("PostLeft", -TRACK_HALF + 0.2), post("PostRight", TRACK_HALF - 0.2),
         obj("ConfettiLeft", [confetti], position=[-TRACK_HALF + 0.2, 2.6, 0], active=False),
         obj("ConfettiRight", [confetti], position=[TRACK_HALF - 0.2, 2.6, 0], active=False)]))


def flag_track(post, *pairs, **fields):
    return dict({"path": post + "/Flag", "property": "localPosition"}, **fields, y=keys(*pairs))


def checkpoint_animation(out):
    posts = ("PostLeft", "PostRight")
    rest = animation_clip(0.1, [flag_track(p, (0, 0.6)) for p in posts])
    raise_flag = animation_clip(0.8, [
        flag_track(p, (0, 0.6), (0.6, 2.3), interpolation="linear") for p in posts] + [
        {"path": c, "property": "active", "interpolation": "step", "curve": keys((0, 1))}
        for c in ("ConfettiLeft", "ConfettiRight")])
    raised = animation_clip(0.1, [flag_track(p, (0, 2.3)) for p in posts])
    out.write("items/animation/checkpoint_rest.json", rest)
    out.write("items/animation/checkpoint_raise.json", raise_flag)
    out.write("items/animation/checkpoint_raised.json", raised)
    clips = "@items/animation/checkpoint_"
    out.write("items/animation/checkpoint_marker.json", controller([layer(
        "Base", default="Waiting", states=[
            state("Waiting", clips + "rest", [
                transition("Raising", condition("Pass", "true"), duration=0.05)]),
            state("Raising", clips + "raise", [
                transition("Passed", duration=0.05, exit_time=1)]),
            state("Passed", clips + "raised")])], [parameter("Pass", "bool")]))


def key_spot():
    return template(obj("KeySpot", [{"type": "ChestRoomKey"}], position=[0, 0, 0]))


def chest_key():
    """The chest-room key the run controller puts on one key spot of a level."""
    shape = mesh_renderer([
        part("torus", [0, 0.45, 0], GOLD, radius=0.22, minorRadius=0.07, rotation=[90, 0, 0]),
        part("box", [0, 0.0, 0], GOLD, size=[0.12, 0.7, 0.1]),
        part("box", [0.12, -0.2, 0], GOLD, size=[0.16, 0.08, 0.1]),
        part("box", [0.12, -0.32, 0], GOLD, size=[0.12, 0.08, 0.1])], mat("gold"), True)
    return template(obj("ChestRoomKeyPickup", [
        {"type": "SphereCollider", "center": [0, 0.9, 0], "radius": 0.7, "isTrigger": True}],
        [obj("Spin", [platform(moveRotationDuration=2.0, rotationDelta=[0, 360, 0],
                               pingpong=False, local=True), shape], position=[0, 0.9, 0]),
         obj("Sparkle", [burst(0, 0.9, [0.2, 0.6], [0.08, 0.16], "spark_gold",
                               gravity=(0, 0.5, 0), looping=True, rate=10,
                               play_on_awake=True, radius=0.5)], position=[0, 0.9, 0])],
        layer="Item"))


# ---- effects -------------------------------------------------------------------------

def effect(name, particles, delay, sfx=None, camera=""):
    fx = {"type": "FX", "particles": "#", "cameraTrigger": camera}
    if sfx:
        fx["soundFx"] = sound(sfx)
    return template(obj(name, [{"type": "PooledObject"}, fx, particles,
                               {"type": "DelayedDestroy", "delay": delay}]))


def continuous_effect(name, material_name, gravity):
    """Particles kept running while the runner stands on a carpet (started and stopped
    by the wealth; a child of the runner)."""
    return template(obj(name, [
        {"type": "FX", "particles": "#"},
        burst(0, 0.8, [0.6, 1.4], [0.1, 0.2], material_name, gravity=gravity, looping=True,
              rate=24, radius=0.5)]))


def camera_animation(out):
    def shake(amplitude, roll, length):
        times = [0, length * 0.2, length * 0.4, length * 0.6, length * 0.8, length]
        signs = [0, 1, -1, 0.6, -0.3, 0]
        return animation_clip(length, [
            {"path": "", "property": "localPosition", "interpolation": "linear",
             "x": keys(*[(t, amplitude * s) for t, s in zip(times, signs)])},
            {"path": "", "property": "localRotation", "interpolation": "linear",
             "z": keys(*[(t, roll * s) for t, s in zip(times, signs)])}])
    out.write("fx/camera/shake.json", shake(0.35, 2.0, 0.35))
    out.write("fx/camera/shake_small.json", shake(0.12, 0.8, 0.2))
    out.write("fx/camera/still.json", animation_clip(0.1, []))
    shake_now = transition("Shake", condition("Shake", "trigger"))
    states = [state("Still", "@fx/camera/still", [
        shake_now, transition("ShakeSmall", condition("ShakeSmall", "trigger"))])]
    for name, clip in (("Shake", "shake"), ("ShakeSmall", "shake_small")):
        states.append(state(name, "@fx/camera/" + clip,
                            [shake_now, transition("Still", exit_time=1)]))
    out.write("fx/camera/cam_fx.json", controller(
        [layer("Base", default="Still", states=states)],
        [parameter("Shake", "trigger"), parameter("ShakeSmall", "trigger")]))


def effects(out):
    write = out.write
    write("fx/gain_pickup.json", effect("GainPickupFx", burst(
        16, 0.6, [2, 4], [0.12, 0.24], "spark_gold", gravity=(0, -4, 0), shape="cone"), 0.8))
    write("fx/loss_pickup.json", effect("LossPickupFx", burst(
        14, 0.6, [1.5, 3], [0.15, 0.3], "spark_red", gravity=(0, -3, 0)), 0.8,
        camera="ShakeSmall"))
    write("fx/tier_up.json", effect("TierUpFx", burst(
        36, 1.0, [2, 5], [0.15, 0.3], "spark_green", gravity=(0, 2, 0), shape="cone",
        radius=0.6), 1.2))
    write("fx/tier_down.json", effect("TierDownFx", burst(
        24, 1.0, [1, 2.5], [0.3, 0.6], "smoke", gravity=(0, 0.8, 0), radius=0.6), 1.2,
        camera="ShakeSmall"))
    write("fx/gate_open.json", effect("GateOpenFx", burst(
        50, 1.4, [4, 7], [0.12, 0.22], "spark_gold", gravity=(0, -6, 0), shape="cone",
        radius=1.0), 1.6, sfx="gate_pass"))
    write("fx/threshold_pass.json", effect("ThresholdPassFx", burst(
        40, 1.2, [3, 6], [0.12, 0.25], "spark_green", gravity=(0, -5, 0), shape="cone",
        radius=2.5), 1.4, sfx="gate_pass"))
    write("fx/threshold_fail.json", effect("ThresholdFailFx", burst(
        30, 1.2, [1, 3], [0.4, 0.8], "smoke", gravity=(0, 1, 0), radius=2.0), 1.4,
        sfx="lose_sting", camera="Shake"))
    write("fx/slot_win.json", effect("SlotWinFx", burst(
        40, 1.2, [3, 6], [0.15, 0.3], "spark_gold", gravity=(0, -6, 0), shape="cone"), 1.4,
        sfx="slot_win"))
    write("fx/slot_lose.json", effect("SlotLoseFx", burst(
        16, 1.4, [0.5, 1.2], [0.4, 0.8], "smoke", gravity=(0, 1, 0)), 1.6,
        sfx="slot_lose", camera="ShakeSmall"))
    write("fx/checkpoint.json", effect("CheckpointFx", burst(
        40, 1.4, [3, 6], [0.1, 0.2], "spark_blue", gravity=(0, -5, 0), shape="cone"), 1.6,
        sfx="checkpoint"))
    write("fx/key_collect.json", effect("KeyCollectFx", burst(
        30, 0.9, [2, 4], [0.1, 0.22], "spark_gold", gravity=(0, 1, 0)), 1.0, sfx="key",
        camera="ShakeSmall"))
    write("fx/gain_continue.json", continuous_effect("GainContinueFx", "spark_green",
                                                     (0, 2.5, 0)))
    write("fx/loss_continue.json", continuous_effect("LossContinueFx", "spark_red",
                                                     (0, 1.5, 0)))
    camera_animation(out)


def generate(out):
    write = out.write
    for name, fields in MATERIALS.items():
        write("items/materials/%s.json" % name, material(**fields))
    for name, parts in {**GOOD_LOOKS, **BAD_LOOKS}.items():
        write("items/visuals/%s.json" % name, look(name, parts))
    write("items/good_item.json", pickup("GoodItem", 1, 4, list(GOOD_LOOKS), GOOD_SAFE,
                                         [0.4, 1, 0.5, 1]))
    write("items/good_item_big.json", pickup("GoodItemBig", 1, 10, ["good_gold_bar", "good_gem"],
                                             ["good_gold_bar"], [1, 0.85, 0.3, 1]))
    write("items/bad_item.json", pickup("BadItem", 0, -6, list(BAD_LOOKS), BAD_SAFE,
                                        [1, 0.35, 0.3, 1]))
    write("items/bad_item_big.json", pickup("BadItemBig", 0, -14, ["bad_bomb", "bad_trash"],
                                            ["bad_bomb"], [1, 0.2, 0.15, 1]))
    gates = {"gate_pair_choice": [10, -10], "gate_pair_bonus": [6, 14],
             "gate_pair_trap": [-8, -16], "gate_trio": [15, -8, 4],
             "gate_trio_hard": [-12, 8, -6], "gate_trio_jackpot": [-20, 25, -20],
             "gate_five_jackpot": [-25, -25, 30, -25, -25]}
    for name, values in gates.items():
        write("items/gates/%s.json" % name,
              gate_group(name, values, JACKPOT_MIDDLE if name == "gate_five_jackpot" else None))
    write("items/carpets/carpet_gain.json", carpet("CarpetGain", True, 3.2, 5))
    write("items/carpets/carpet_gain_long.json", carpet("CarpetGainLong", True, 3.2, 9))
    write("items/carpets/carpet_loss.json", carpet("CarpetLoss", False, 3.2, 5))
    write("items/carpets/carpet_loss_narrow.json", carpet("CarpetLossNarrow", False, 1.6, 5))
    write("items/carpets/carpet_loss_wide.json", carpet("CarpetLossWide", False, 6.8, 2.5))
    write("items/slot_machines/slot_machine.json",
          slot_machine("SlotMachine", 35, [10, 22], [6, 14]))
    write("items/slot_machines/slot_machine_risky.json",
          slot_machine("SlotMachineRisky", 60, [25, 45], [15, 30]))
    for name, value in (("threshold_poor", 20), ("threshold_middle", 40),
                        ("threshold_rich", 65), ("threshold_millionaire", 90)):
        write("items/thresholds/%s.json" % name, threshold(name, value))
    write("items/obstacles/sliding_block.json",
          sliding_block("SlidingBlock", [3.6, 0, 0], 1.4))
    write("items/obstacles/sliding_block_late.json",
          sliding_block("SlidingBlockLate", [3.6, 0, 0], 1.0, delay=0.7))
    write("items/obstacles/sweeper.json", sweeper("Sweeper", 3.0))
    write("items/obstacles/pendulum.json", pendulum("Pendulum", 1.1, 50))
    write("items/obstacles/conveyor_bad.json", conveyor("ConveyorBad", True, 1.8, 5.4))
    write("items/obstacles/conveyor_good.json", conveyor("ConveyorGood", False, 2.4, 5.4))
    write("items/obstacles/money_cart.json", money_cart("MoneyCart", 1.6, 0.5))
    write("items/obstacles/closing_trap.json", closing_trap("ClosingTrap"))
    write("items/checkpoint_spot.json", checkpoint_spot())
    write("items/checkpoint_marker.json", checkpoint_marker())
    checkpoint_animation(out)
    write("items/key_spot.json", key_spot())
    write("items/chest_room_key.json", chest_key())
    effects(out)
