"""The finish stretch of every level: the final sections, built from the other sections'
pieces (sections.py).

A run of gates (WinZone), each labelled with the wealth tier it asks for and the currency
multiplier it pays: the runner passes every gate its tier reaches, paying each a toll of
wealth, and stops at the first it cannot, or at the last one, the millionaire zone. Finish pickups (specialPickupEnd, scattered
by RandomSpawnItems) lie between the first gates, where the runner keeps lateral control.

final.json is the level's finalSection; final_momentum.json the finalSectionABTest played
under "Final_Momentum": a longer stretch, a gate per multiplier from x1 to x10, more finish
pickups, and the last zone always the best finish.
"""
from . import sections
from ..builders import mesh_object, obj, part, sound, text_mesh, vec as r3
from ..palette import GOLD, PAINT_WHITE, TIER_COLORS, WHITE

HALF = 3.5  # half the track width inside the walls
CARPET_RED = [0.6, 0.08, 0.14, 1]
STAGE_TOP = [0.34, 0.1, 0.42, 1]  # a royal purple the gold suit stands out on
WALL_X = sections.WALL_X

# (tier asked, multiplier, lateral control kept)
CLASSIC_GATES = [("POOR", 1, True), ("POOR", 2, True), ("MIDDLE CLASS", 3, True),
                 ("MIDDLE CLASS", 4, True), ("RICH", 5, True), ("RICH", 6, False),
                 ("MILLIONAIRE", 7, False), ("MILLIONAIRE", 8, False),
                 ("MILLIONAIRE", 9, False)]
MOMENTUM_GATES = [("POOR", 1, True), ("POOR", 2, True), ("MIDDLE CLASS", 3, True),
                  ("MIDDLE CLASS", 4, True), ("MIDDLE CLASS", 5, True), ("RICH", 6, True),
                  ("RICH", 7, True), ("RICH", 8, False), ("MILLIONAIRE", 9, False)]


# Wealth each gate takes as it lets the runner through, gate by gate: a runner who arrives
# just rich enough for the millionaire gates has paid too much on the way to pass them, so
# the best finish asks for a fortune kept to the end (finish pickups included). The dearest
# tolls stand before the millionaire gates; past them only a little is left to pay.
GATE_TOLLS = [4, 6, 8, 12, 20, 8, 1, 1, 3]


def mesh(name, parts, material, position=(0, 0, 0), rotation=None, active=True):
    return mesh_object(name, parts, material, position=r3(position),
                       rotation=r3(rotation) if rotation else None,
                       active=None if active else False)


def label(name, text, position, size, color, outline=0.12):
    """World text facing the camera that follows the runner."""
    return obj(name, [text_mesh(text, size, outline, color)], position=r3(position))


def door_leaf(side, color):
    """One leaf of a gate's door, hinged on its pillar (the leaf's origin)."""
    x = -side * HALF / 2
    return obj("Leaf" + ("L" if side < 0 else "R"), children=[mesh("Panel", [
        part("box", [x, 1.2, 0], color, size=[HALF - 0.05, 2.3, 0.08]),
        part("box", [x, 2.3, 0], PAINT_WHITE, size=[HALF - 0.05, 0.12, 0.12]),
        part("box", [x, 0.1, 0], PAINT_WHITE, size=[HALF - 0.05, 0.12, 0.12])],
        "@runner/finish_door")], position=[side * HALF, 0, 0])


BANNER_WIDTH = 2 * HALF + 0.6
ARCH_PIVOT_Y = 2.95
# The multiplier's badge sits on the banner's face, right of the middle, beside the tier's
# name: a badge hung below the banner was hidden by the banners of the nearer gates (the
# camera looks down the row of gates, and each banner covers the foot of the one behind
# it), and one at the banner's end left the screen on tall phones, whose view is narrow.
BADGE_X = 1.75
BADGE_SIZE = (1.3, 0.62)
# The tier's name fills the rest of the banner, a margin kept at both of its ends.
TIER_X = (-BANNER_WIDTH / 2 + BADGE_X - BADGE_SIZE[0] / 2) / 2
TIER_LABEL_WIDTH = (BADGE_X - BADGE_SIZE[0] / 2) - (-BANNER_WIDTH / 2) - 0.6


def gate(index, z, tier, mult, move_active, millionaire=False, toll=0):
    """A gate at z: its trigger (the WinZone), an arch of two pillars and a banner with the
    tier (in the player's language, written by a ThresholdRichLabel from the zone's
    doorLevel) and the multiplier, a two-leaf door and a gift of coins. Passing it ("Open"
    on the gate's animator) swings the door open and pops the banner: it shrinks to nothing
    toward its middle within a fifth of a second (the gate's burst of coins hides it),
    before the line from the following camera to the runner reaches it, and without ever
    rising across the camera's view; the pillars stay, outside the lane. The last gate's
    arch (its "Crown") stays whole."""
    color = TIER_COLORS[tier]
    banner_text = "MILLIONAIRE" if millionaire else tier
    pillar = dict(size=[0.45, 3.2, 0.45], cornerRadius=0.08)
    # The pillars stand outside the lane; the banner ("Top", its origin at its middle) is
    # what pops when the gate is passed.
    y0 = ARCH_PIVOT_Y
    arch = obj("Crown" if millionaire else "Arch", children=[
        mesh("Pillars", [
            part("roundedBox", [-HALF - 0.05, 1.6, 0], color, **pillar),
            part("roundedBox", [HALF + 0.05, 1.6, 0], color, **pillar),
            part("sphere", [-HALF - 0.05, 3.35, 0], GOLD, radius=0.3),
            part("sphere", [HALF + 0.05, 3.35, 0], GOLD, radius=0.3)], "@runner/runner_body"),
        obj("Top", children=[
            mesh("Banner", [
                part("roundedBox", [0, 0, 0], color, size=[BANNER_WIDTH, 0.8, 0.22],
                     cornerRadius=0.1),
                part("roundedBox", [BADGE_X, 0, 0], [0.12, 0.1, 0.18, 1],
                     size=[BADGE_SIZE[0], BADGE_SIZE[1], 0.26], cornerRadius=0.1)],
                 "@runner/runner_body"),
            label("Tier", banner_text, [TIER_X, 2.8 - y0, -0.14], 0.5, WHITE),
            label("Multiplier", "x%d" % mult, [BADGE_X, 2.81 - y0, -0.16], 0.45, GOLD)],
            position=[0, y0, 0])])
    children = [
        arch,
        obj("Door", children=[door_leaf(-1, color), door_leaf(1, color)]),
        mesh("Gift", [part("cylinder", [dx, 0.05 + 0.09 * k, dz], GOLD, radius=0.3, height=0.08)
                      for k, (dx, dz) in enumerate([(-2.6, 0.8), (-2.5, 0.9), (2.6, 0.8),
                                                    (2.55, 0.75), (-2.6, 0.85), (2.6, 0.9)])],
             "@runner/runner_gold", active=False),
    ]
    name = "Gate%d" % index
    zone = {"type": "WinZone",
            "multCurrency": "#%s/%s/Top/Multiplier" % (name, arch["name"]),
            "multCurency": mult, "millionaire": millionaire, "moveActive": move_active,
            "doorLevel": tier, "doorAnim": "#" + name, "gift": "#%s/Gift" % name,
            "Fx": "@fx/gate_open", "passDoor": sound("gate_pass"),
            "toll": toll}
    tier_label = {"type": "ThresholdRichLabel", "winZone": "#" + name,
                  "label": "#%s/%s/Top/Tier" % (name, arch["name"]), "fontSize": 0.5,
                  "maxWidth": TIER_LABEL_WIDTH, "tierColor": False}
    return obj(name, [zone, tier_label, {"type": "BoxCollider", "center": [0, 1.0, 0],
                             "size": [2 * HALF, 2.0, 0.5], "isTrigger": True},
                      {"type": "Animator", "controller": "@runner/animation/gate_door"}],
               children, layer="Trigger", position=r3([0, 0, z]))


def millionaire_stage(index, z):
    """The last zone: a golden stage under a MILLIONAIRE arch, where every run that reaches
    it ends (x10)."""
    zone = gate(index, z, "MILLIONAIRE", 10, False, millionaire=True)
    zone["children"].append(mesh("Stage", [
        part("cylinder", [0, 0.12, 3.0], GOLD, radius=2.6, height=0.25),
        part("cylinder", [0, 0.17, 3.0], STAGE_TOP, radius=2.2, height=0.35)],
        "@runner/runner_body"))
    return zone


def stretch(name, gates, spacing, pickup_points, pickups, length_extra):
    """A final section: entry, pickups, the gates `spacing` apart, the millionaire stage and
    a closing wall."""
    first = 10.0
    gate_z = [first + spacing * i for i in range(len(gates) + 1)]
    length = gate_z[-1] + length_extra
    children = [sections.ground("Ground", 0, length), *sections.walls(0, length),
                sections.box("ClosingWall", "Wall", [0, 1.0, length + 0.25],
                             [2 * WALL_X + 0.5, 2, 0.5], "wall"),
                sections.arch("FinishArch", 3, "trim"), sections.decoration(length, "dense", 2)]
    # The red carpet the gates stand on, edged with gold: a deep colour, so that the
    # golden millionaire reads against it (a pale gold ground swallowed the gold suit).
    lane_z = (first + length) / 2 - 1
    lane_length = length - first + 2
    children.append(mesh("GoldLane", [
        part("box", [0, 0.011, lane_z], CARPET_RED, size=[2 * HALF - 0.5, 0.02, lane_length]),
        part("box", [-HALF + 0.12, 0.013, lane_z], GOLD, size=[0.24, 0.024, lane_length]),
        part("box", [HALF - 0.12, 0.013, lane_z], GOLD, size=[0.24, 0.024, lane_length])],
        "@runner/runner_body"))
    for i, (tier, mult, move_active) in enumerate(gates):
        children.append(gate(i, gate_z[i], tier, mult, move_active, toll=GATE_TOLLS[i]))
    children.append(millionaire_stage(len(gates), gate_z[-1]))
    low, high = pickups
    # Among the finish pickups, big losses: a fortune is kept to the end by steering.
    children.append(sections.scatter(pickup_points(gate_z), low, high, 55,
                                     good="@items/good_item_big", bad="@items/bad_item_big"))
    return sections.section(name, length, {"difficulty": 0}, children)


def classic_points(gate_z):
    """Finish pickups in three lanes between the first gates (lateral control)."""
    points = []
    for k in range(5):
        for lane in (-2.0, 0.0, 2.0):
            points.append((lane, gate_z[k] + 2.0 + (k + lane) % 1.5))
    return points


def momentum_points(gate_z):
    points = []
    for k in range(7):
        for lane in (-2.4, -0.8, 0.8, 2.4):
            points.append((lane, gate_z[k] + 1.8 + (k % 2) * 0.8))
    return points


def generate(out):
    out.write("sections/final.json",
              stretch("FinalSection", CLASSIC_GATES, 4.5, classic_points, (8, 13), 8))
    out.write("sections/final_momentum.json",
              stretch("FinalMomentumSection", MOMENTUM_GATES, 4.0, momentum_points, (14, 22), 8))
