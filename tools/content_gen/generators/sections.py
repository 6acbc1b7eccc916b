"""The section templates of sections/ (but the final ones, see final_section.py) and their
materials (materials/track_*).

The sections are authored here as geometry, so that every piece of track chains exactly:
each template's root is its entry, its "End" child its exit (endLevel), and the turn
sections' exits sit where a runner that follows the turn yaw actually arrives.
"""
import math

from . import track_items
from .ambiances import hidden_as, theme_decoration, themed
from ..builders import material, mesh_object, obj, part, template, vec as r3
from ..palette import WHITE

TRACK = 7.0        # ground width
WALL_X = 3.75      # wall centre line
WALL = [0.5, 1.0]  # wall thickness, height

MATERIALS = {
    "track_ground": [0.74, 0.66, 0.86, 1],
    "track_ground_alt": [0.66, 0.58, 0.80, 1],
    "track_wall": [0.95, 0.95, 0.97, 1],
    "track_block": [0.85, 0.25, 0.30, 1],
    "track_trim": [0.98, 0.78, 0.20, 1],
    "track_plant": [0.30, 0.70, 0.35, 1],
    "track_trunk": [0.55, 0.38, 0.24, 1],
    "track_lamp": [0.25, 0.27, 0.32, 1],
    "track_glow": [1.0, 0.95, 0.70, 1],
    "track_water": [0.35, 0.65, 0.90, 1],
    "track_safe": [0.40, 0.80, 0.55, 1],
}


def track_material(name):
    return "@materials/track_" + name


def box(name, layer, position, size, material_name, rotation=None, trigger=False):
    """A collider box with its look (if it has a material) on a child object."""
    collider = {"type": "BoxCollider", "size": r3(size)}
    if trigger:
        collider["isTrigger"] = True
    look = [mesh_object("Visual", {"shape": "box", "size": r3(size)},
                        track_material(material_name), components=[themed(material_name)])
            ] if material_name else None
    return obj(name, [collider], look, layer=layer, position=r3(position),
               rotation=r3(rotation) if rotation else None)


def ground(name, z0, z1, x=0.0, width=TRACK, y=0.0, material="ground"):
    length = z1 - z0
    return box(name, "Ground", [x, y - 0.25, (z0 + z1) / 2], [width, 0.5, length], material)


def walls(z0, z1, half=WALL_X, prefix="Wall"):
    length = z1 - z0
    return [box(prefix + "Left", "Wall", [-half, 0.5, (z0 + z1) / 2], [WALL[0], WALL[1], length],
                "wall"),
            box(prefix + "Right", "Wall", [half, 0.5, (z0 + z1) / 2], [WALL[0], WALL[1], length],
                "wall")]


def block(name, x, z, width, depth=1.0, height=1.2):
    return box(name, "Wall", [x, height / 2, z], [width, height, depth], "block")


def palm(x, z):
    # Untinted: the trunk and leaf materials give the colours.
    return (part("cylinder", [x, 1.5, z], WHITE, radius=0.18, height=3.0),
            part("sphere", [x, 3.3, z], WHITE, radius=1.0, scale=[1.4, 0.6, 1.4]))


def decoration(length, style, seed):
    """Props outside the walls: palms and lamps alternating, a few money bags."""
    trunks, leaves, poles, bulbs = [], [], [], []
    z = 2.0 + (seed % 3)
    k = seed
    while z < length - 1:
        for side in (-1, 1):
            x = side * (WALL_X + 1.5 + (k % 2) * 0.6)
            if (k + (side > 0)) % 2 == 0:
                trunk, leaf = palm(x, z)
                trunks.append(trunk)
                leaves.append(leaf)
            else:
                poles.append(part("cylinder", [x, 1.6, z], radius=0.08, height=3.2))
                bulbs.append(part("sphere", [x, 3.3, z], radius=0.28))
            k += 1
        z += 6.0 if style != "dense" else 4.0
    children = []
    for name, parts, material_name, element in (
            ("Trunks", trunks, "trunk", "palms"), ("Leaves", leaves, "plant", "palms"),
            ("Poles", poles, "lamp", "lamps"), ("Bulbs", bulbs, "glow", "lamps")):
        if parts:
            children.append(mesh_object(name, parts, track_material(material_name),
                                        components=[themed(material_name), hidden_as(element)]))
    return obj("Decoration", children=children + theme_decoration(length, seed))


def spawns(points, bad_every=0, big_bad=False, big_every=0):
    """Item spawn points, each keeping one item (a good one, or every `bad_every`-th a bad
    one; with `big_bad` every other bad one is a big loss, every `big_every`-th good one a
    big gain) through its PrefabSpawner."""
    children = []
    for i, point in enumerate(points):
        x, z, y = (point + (0.0,))[:3]
        bad = bad_every > 0 and i % bad_every == bad_every - 1
        prefab = track_items.spawn_prefab(bad, big_bad, big_every, i)
        children.append(obj("Spawn_%d" % i, [{"type": "PrefabSpawner", "prefab": prefab}],
                            position=r3([x, y, z])))
    return obj("ItemSpawns", children=children)


def items(points, placed, bad_every, big_bad=False, big_every=0):
    """The placed pieces of a section and its item spawn points, those inside a piece left
    out."""
    return [spawns(track_items.clear(points, placed), bad_every, big_bad, big_every), *placed]


def scatter(points, low, high, good_percent, good="@items/good_item", bad="@items/bad_item"):
    """End-of-level spawn points filled at random by RandomSpawnItems."""
    return obj("ItemScatter", [
        {"type": "RandomSpawnItems", "prefabPositifItem": good,
         "prefabNegatifItem": bad, "minMaxItem": [low, high],
         "positifItemPrct": good_percent}],
        [obj("Point_%d" % i, position=r3([x, 0.0, z])) for i, (x, z) in enumerate(points)])


def lanes(z0, z1, step, pattern):
    """Spawn points along the lanes x = -2, 0, 2 following a repeating lane pattern."""
    points, z, i = [], z0, 0
    while z <= z1:
        for lane in pattern[i % len(pattern)]:
            points.append((lane * 2.0, z))
        z += step
        i += 1
    return points


def section(name, length, fields, children, end_rotation=None, end_position=None):
    riders = track_items.rivals(name)
    if riders:
        children = [track_items.without_spawns_under(c, riders) if c["name"] == "ItemSpawns"
                    else c for c in children] + riders
    end = obj("End", position=r3(end_position or [0, 0, length]),
              rotation=r3(end_rotation) if end_rotation else None)
    return template(obj(name, [dict({"type": "Section", "endLevel": "#End"}, **fields)],
                        children + [end]))


# ---- straight sections, four difficulties ---------------------------------------------

AIM_TEST = 6  # the difficulty of the boulevards that test aim (see long_straight)
BOULEVARDS = 10  # two plain ones and eight tests of aim

def straight_easy(i):
    length = 20
    pattern = [[0], [-1], [1], [0, 1], [-1, 0]][i % 5:] + [[0], [-1], [1]]
    return section("StraightEasy%02d" % (i + 1), length, {"difficulty": 1}, [
        ground("Ground", 0, length, material="ground" if i % 2 == 0 else "ground_alt"),
        *walls(0, length), decoration(length, "sparse", i),
        *items(lanes(3, 17, 3.5, pattern), track_items.straight_easy(i), 4, big_every=5)])


def straight_narrow(i):
    """The track narrows to one lane and a half between inner wall runs."""
    length = 24
    j = i % 4  # the passage's shape; the second four narrow it a little more
    z0, z1 = 6 + j, 18 - (j % 2) * 2
    half = [1.6, 1.4, 1.8, 1.5][j] - 0.15 * (i // 4)
    offset = [0.0, -0.8, 0.8, 0.0][j]
    inner = [box("NarrowLeft", "Wall", [offset - half - 0.5, 0.5, (z0 + z1) / 2],
                 [1.0, 1.0, z1 - z0], "block"),
             box("NarrowRight", "Wall", [offset + half + 0.5, 0.5, (z0 + z1) / 2],
                 [1.0, 1.0, z1 - z0], "block")]
    points = [(offset, z) for z in range(z0 + 1, z1, 3)] + [(-2, 3), (2, 3), (0, 21)]
    return section("StraightNarrow%02d" % (i + 1), length, {"difficulty": 2}, [
        ground("Ground", 0, length), *walls(0, length), *inner,
        decoration(length, "dense", i + 3),
        *items(points, track_items.straight_narrow(i, z0, z1, offset), 3)])


def straight_wide(i):
    """A wider plaza: the walls step out, items spread over five lanes."""
    length = 22
    wide = 9.5
    children = [ground("GroundEntry", 0, 3), ground("Plaza", 3, 19, width=wide,
                                                     material="ground_alt"),
                ground("GroundExit", 19, length), *walls(0, 3, prefix="EntryWall"),
                *walls(3, 19, half=wide / 2 + 0.25, prefix="PlazaWall"),
                *walls(19, length, prefix="ExitWall")]
    if i % 2 == 1:
        children.append(block("Fountain", 0, 11, 1.6, 1.6, 0.8))
    points = [(x, z) for z in (6, 10, 14) for x in (-3.5, -1.75, 1.75, 3.5)]
    return section("StraightWide%02d" % (i + 1), length, {"difficulty": 3},
                   children + [decoration(length, "sparse", i + 5),
                               *items(points, track_items.straight_wide(i), 3, big_every=4)])


def chicane(i):
    """Wall blocks alternately closing the left and the right of the track."""
    length = 26
    count = 3 + i % 2
    children = [ground("Ground", 0, length), *walls(0, length)]
    points = []
    for k in range(count):
        z = 5 + k * (18.0 / count) + (i % 2)
        side = 1 if (k + i) % 2 == 0 else -1
        children.append(block("Block%d" % k, side * 1.6, z, 3.8))
        points.append((-side * 2.2, z))
        points.append((-side * 1.0, z + 2.5))
    return section("Chicane%02d" % (i + 1), length, {"difficulty": 4, "V_1_6": i in (3, 7)},
                   children + [decoration(length, "dense", i),
                               *items(points, track_items.chicane(i), 2, big_bad=True)])


def long_straight(i):
    """Two section units long: a boulevard with a central island. From the third on they
    are tests of aim, a difficulty of their own that the later levels draw more and more
    often: a gain carpet, a jackpot gate whose narrow middle pays and whose sides cost,
    then a millionaire threshold that only the middle lets pass."""
    length = 40
    children = [ground("Ground", 0, length), *walls(0, length),
                block("Island", 0, 20, 1.2, 10, 0.6)]
    points = lanes(3, 37, 3, [[-1], [1], [-1, 1], [0]])
    points = [(x, z) for x, z in points if not (x == 0 and 14 < z < 26)]
    return section("Boulevard%02d" % (i + 1), length,
                   {"difficulty": 1 if i == 0 else (3 if i == 1 else AIM_TEST),
                    "sectionCountNormalSection": 2},
                   children + [decoration(length, "sparse", i + 2),
                               *items(points, track_items.boulevard(i), 4 if i == 0 else 3,
                                      big_bad=i >= 1, big_every=4)])


# ---- forked sections: a drop on one side, a ramp on the other -------------------------

def ramp(name, x, z0, z1, y0, y1, width):
    """A slope from height y0 at z0 to y1 at z1, its top surface on that line."""
    length = math.hypot(z1 - z0, y1 - y0)
    pitch = -math.degrees(math.atan2(y1 - y0, z1 - z0))
    cy = (y0 + y1) / 2 - 0.25 * math.cos(math.radians(pitch))
    return box(name, "Ground", [x, cy, (z0 + z1) / 2], [width, 0.5, length], "ground_alt",
               rotation=[pitch, 0, 0])


def different_path(i):
    length = 32
    drop = -1 if i % 2 == 0 else 1  # the side of the drop; the ramp is on the other side
    lane = TRACK / 2
    dx, rx = drop * lane / 2, -drop * lane / 2
    children = [
        ground("GroundEntry", 0, 6),
        # The divider reaches from the drop's floor to above the terrace, and walls line the
        # drop and the terrace too: a runner keeps a wall on both sides at every height, so
        # it can never slip sideways from the drop under the terrace.
        box("Divider", "Wall", [0, 0.25, 17], [0.4, 4.5, 22], "wall"),
        box("DropWall", "Wall", [drop * WALL_X, -1.0, 17], [WALL[0], 2.0, 22], "wall"),
        box("TerraceWall", "Wall", [-drop * WALL_X, 1.75, 16], [WALL[0], 1.5, 14], "wall"),
        # The drop: down two units, then a ramp back up to the exit.
        ground("DropTop", 6, 9, x=dx, width=lane),
        ground("DropFloor", 9, 23, x=dx, width=lane, y=-2.0, material="ground_alt"),
        ramp("DropRamp", dx, 23, 28, -2.0, 0.0, lane),
        # The ramp: up to a terrace, then down a step.
        ramp("RampUp", rx, 6, 11, 0.0, 1.5, lane),
        ground("Terrace", 11, 21, x=rx, width=lane, y=1.5),
        ramp("RampDown", rx, 21, 28, 1.5, 0.0, lane),
        ground("GroundExit", 28, length),
        *walls(0, length),
        box("DropWater", "Ignore", [dx, -2.6, 16], [lane, 0.2, 14], "water"),
        decoration(length, "sparse", i + 7),
        *items([(dx, 12, -2.0), (dx, 16, -2.0), (dx, 20, -2.0), (rx, 13, 1.5), (rx, 16, 1.5),
                (rx, 19, 1.5)], track_items.different_path(i, dx, rx), 3, big_bad=True),
    ]
    return section("DifferentPath%02d" % (i + 1), length,
                   {"difficulty": 5, "differentPath": True}, children)


# ---- turns ------------------------------------------------------------------------------

TURN_DEPTH = 6.0  # how far the exit lies along the entry direction


def turn_path(samples=10):
    """The path of a runner whose yaw goes from 0 to 90 degrees linearly with the progress
    along the entry axis: x = (2D/pi) * -ln(cos(theta)), z = D * theta / 90, up to the
    99 % at which the turn ends."""
    d = TURN_DEPTH
    points = []
    for k in range(samples + 1):
        theta = 89.1 * k / samples
        t = math.radians(theta)
        points.append(((2 * d / math.pi) * -math.log(math.cos(t)), d * theta / 90.0))
    return points


def turn(side):
    """side = +1: a right turn (+z toward +x); -1: a left turn."""
    points = turn_path()
    end_x = points[-1][0] + 2.0
    children = [ground("GroundEntry", -0.5, 1.0)]
    # The curve's pieces overlap to leave no gap: one material for all, or the overlaps
    # flicker between two colours.
    for k in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[k], points[k + 1]
        seg = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        children.append(box("Curve%d" % k, "Ground", [side * mx, -0.25, mz],
                            [TRACK, 0.5, seg + 0.8], "ground",
                            rotation=[0, side * yaw, 0]))
        nx, nz = math.cos(math.radians(yaw)), -math.sin(math.radians(yaw))
        for name, s in (("Outer", -1), ("Inner", 1)):
            wx, wz = mx + s * nx * WALL_X, mz + s * nz * WALL_X
            children.append(box("%sWall%d" % (name, k), "Wall", [side * wx, 0.5, wz],
                                [WALL[0], WALL[1], seg + 0.6], "wall",
                                rotation=[0, side * yaw, 0]))
    children.append(box("GroundExit", "Ground", [side * (points[-1][0] + 1.0), -0.25,
                                                 TURN_DEPTH], [2.5, 0.5, TRACK], "ground"))
    # The zone the runner's turn handler meets: the turn starts as it enters the section.
    trigger = box("TurnTrigger", "Trigger", [0, 1.0, 0.5], [TRACK, 2.0, 1.0], None,
                  trigger=True)
    trigger["components"].append(track_items.turn_zone())
    children.append(trigger)
    children.append(decoration(2, "sparse", 1))
    name = "TurnRight" if side > 0 else "TurnLeft"
    return section(name, TURN_DEPTH, {"difficulty": 0}, children,
                   end_position=[side * end_x, 0, TURN_DEPTH], end_rotation=[0, side * 90, 0])


# ---- start, safe zone and end ------------------------------------------------------------

def arch(name, z, material_name, height=9.0):
    """Two posts and a beam over the track. The beam sits above the camera's height, so
    that it never sweeps across the view as the camera runs under it."""
    return mesh_object(name, [
        part("box", [-WALL_X, height / 2, z], size=[0.6, height, 0.6]),
        part("box", [WALL_X, height / 2, z], size=[0.6, height, 0.6]),
        part("box", [0, height + 0.2, z], size=[8.1, 0.7, 0.7])], track_material(material_name),
        components=[themed(material_name)])


def initial():
    length = 15
    return section("InitialSection", length, {"difficulty": 0}, [
        ground("Ground", -6, length), *walls(-6, length),
        box("BackWall", "Wall", [0, 0.5, -6.25], [TRACK + 1, 1, 0.5], "wall"),
        arch("StartArch", 4, "trim"), decoration(length, "sparse", 0)])


def safe_zone():
    length = 12
    return section("SafeZone", length, {"difficulty": 0}, [
        ground("Ground", 0, length, material="safe"), *walls(0, length),
        arch("SafeArch", 6, "safe"), decoration(length, "sparse", 4),
        *track_items.safe_zone()])


def generate(out):
    # The items and obstacles the sections place come from items.py.
    for name, color in MATERIALS.items():
        out.write("materials/%s.json" % name, material("Toon", color=color))
    for make, count, prefix in ((straight_easy, 8, "straight_easy"),
                                (straight_narrow, 8, "straight_narrow"),
                                (straight_wide, 8, "straight_wide"), (chicane, 8, "chicane"),
                                (long_straight, BOULEVARDS, "boulevard"),
                                (different_path, 8, "different_path")):
        for i in range(count):
            out.write("sections/%s_%02d.json" % (prefix, i + 1), make(i))
    out.write("sections/initial.json", initial())
    out.write("sections/safe_zone.json", safe_zone())
    out.write("sections/turn_right.json", turn(1))
    out.write("sections/turn_left.json", turn(-1))
