"""The house of the meta game: house/ (its template, materials and upgrade effect),
ui/screens/house.json (the house screen and its reminder popup) and the purchase sound
audio/sounds/house_upgrade.json.

The house is a doll's house seen from above and in front (the camera's "house" framing):
five rooms without ceilings and with low front walls, on a lawn, away from the track
(x = -60) so that the menu's runner and the house never share the view. Every room has an
outline and a foundation while it is not bought, and four levels; each level adds pieces
and replaces plain ones by finer ones (a mattress becomes a bed, then a canopy bed), so a
step always shows. The rooms' offers (buy buttons, upgrade marks) are a screen canvas of
the house whose elements follow their rooms on the screen.

Every room's first step is cheap and the first steps rise room by room (500 to 6,500), so
a new room comes due about every five to eight levels while the steps of the rooms already
bought grow dearer (up to 19,500). The whole house costs 183,500 coins and is finished
after about sixty won levels for a middling player (a level pays roughly 1,000 to 1,500
coins over the first fifteen levels and 2,500 to 3,500 later, its wins multiplied by a
video every other time).
"""
from ..builders import (button, call, full, icon, label, material, mesh_renderer, obj, part,
                        rect, shape, template, text)
from ..palette import (BLACK, BROWN, BUTTON_STYLES, CYAN, DIM, GOLD, GOLD_DARK, GREY, INK,
                       PAINT_WHITE, PILL, RED, WHITE)
from .screens import FADE, POP, card, counter, game_button, menu_root, screen_canvas

HOUSE_X = -60  # where the house stands, beside the start of the track
HOUSE_SHIFT = -2.5  # the lot toward the camera from the point it frames
VERTEX = "@materials/vertex_colored"
GLOW = "@house/materials/glow"
WATER = "@house/materials/water"
LAST = 99  # "to the end": a piece kept at every later level

# ---- colours of the house (used only here) ---------------------------------------------

WOOD = [0.72, 0.52, 0.32, 1]
WOOD_DARK = [0.5, 0.34, 0.2, 1]
WOOD_LIGHT = [0.86, 0.7, 0.5, 1]
PLASTER = [0.96, 0.9, 0.8, 1]
CONCRETE = [0.62, 0.62, 0.64, 1]
TILE = [0.88, 0.92, 0.95, 1]
LAWN = [0.42, 0.74, 0.36, 1]
LEAF = [0.3, 0.62, 0.3, 1]
LEAF_DARK = [0.2, 0.5, 0.26, 1]
SOFA_OLD = [0.55, 0.5, 0.48, 1]
SOFA_NEW = [0.26, 0.42, 0.8, 1]
CUSHION = [0.98, 0.78, 0.35, 1]
RUG = [0.8, 0.3, 0.35, 1]
STEEL = [0.78, 0.8, 0.84, 1]
LINEN = [0.97, 0.96, 0.98, 1]
PURPLE = [0.55, 0.35, 0.75, 1]
PINK = [0.98, 0.6, 0.7, 1]
FLOWER = [1.0, 0.45, 0.55, 1]
SAND = [0.93, 0.84, 0.62, 1]
OUTLINE = [1.0, 0.86, 0.3, 1]


# ---- mesh parts ------------------------------------------------------------------------

def box(x, y, z, w, h, d, color, rotation=None):
    """A box standing on y (its foot), centred on x and z."""
    p = part("box", [x, y + h / 2, z], color, size=[w, h, d])
    if rotation:
        p["rotation"] = rotation
    return p


def rbox(x, y, z, w, h, d, color, radius=0.08):
    return part("roundedBox", [x, y + h / 2, z], color, size=[w, h, d], cornerRadius=radius)


def cyl(x, y, z, r, h, color, rotation=None):
    p = part("cylinder", [x, y + h / 2, z], color, radius=r, height=h)
    if rotation:
        p["rotation"] = rotation
    return p


def ball(x, y, z, r, color):
    return part("sphere", [x, y, z], color, radius=r)


def cone(x, y, z, r, h, color):
    return part("cone", [x, y + h / 2, z], color, radius=r, height=h)


def plant(x, z, pot=BROWN, size=1.0):
    return [cyl(x, 0, z, 0.22 * size, 0.35 * size, pot),
            ball(x, 0.6 * size, z, 0.32 * size, LEAF),
            ball(x + 0.12 * size, 0.85 * size, z, 0.22 * size, LEAF_DARK)]


def tree(x, z, size=1.0):
    return [cyl(x, 0, z, 0.14 * size, 1.0 * size, WOOD_DARK),
            ball(x, 1.3 * size, z, 0.65 * size, LEAF),
            ball(x + 0.25 * size, 1.65 * size, z - 0.1, 0.45 * size, LEAF_DARK)]


def pointing(icon_object, degrees):
    """The arrow icon (drawn pointing right) turned: 90 points up, 180 back."""
    icon_object["rotation"] = [0, 0, degrees]
    return icon_object


def piece(name, level_min, level_max, parts, mat=VERTEX):
    """A furniture piece shown from level_min to level_max."""
    return obj(name, [{"type": "Furniture", "levelMin": level_min, "levelMax": level_max},
                      mesh_renderer(parts, mat)])


# ---- the rooms -------------------------------------------------------------------------

class RoomPlan:
    """One room: where it stands, its size, its steps and its pieces."""

    def __init__(self, room_id, x, z, w, d, costs, pieces, indoor=True):
        self.id = room_id
        self.x, self.z, self.w, self.d = x, z, w, d
        self.costs = costs
        self.pieces = pieces
        self.indoor = indoor

    @property
    def name(self):
        return "".join(s.capitalize() for s in self.id.split("_"))


def walls(w, d, color, trim, height=2.2, side=1.1, level_min=1, level_max=LAST, name="Walls"):
    """A back wall and two lower side walls, so the camera sees in from the front."""
    t = 0.18
    hw, hd = w / 2, d / 2
    return piece(name, level_min, level_max, [
        box(0, 0, hd - t / 2, w, height, t, color),
        box(-hw + t / 2, 0, 0, t, side, d, color),
        box(hw - t / 2, 0, 0, t, side, d, color),
        box(0, height, hd - t / 2, w + 0.04, 0.08, t + 0.06, trim),
        box(-hw + t / 2, side, 0, t + 0.06, 0.08, d, trim),
        box(hw - t / 2, side, 0, t + 0.06, 0.08, d, trim)])


def floor(w, d, color, level_min=1, level_max=LAST, name="Floor", y=0.02):
    return piece(name, level_min, level_max, [box(0, y - 0.06, 0, w, 0.06, d, color)])


def living_room(w, d):
    hw, hd = w / 2, d / 2
    back = hd - 0.3
    return [
        floor(w, d, WOOD, 1, 2),
        piece("Parquet", 3, LAST, [box(0, -0.04, 0, w, 0.06, d, WOOD_LIGHT)] +
              [box(-hw + 0.5 + i, -0.035, 0, 0.04, 0.06, d, WOOD) for i in range(int(w))]),
        walls(w, d, PLASTER, WOOD_DARK, level_max=3),
        walls(w, d, [0.98, 0.93, 0.86, 1], GOLD, level_min=4, name="WallsGold"),
        piece("OldSofa", 1, 2, [box(-0.6, 0, back - 0.45, 2.0, 0.45, 0.8, SOFA_OLD),
                                box(-0.6, 0.45, back - 0.15, 2.0, 0.5, 0.2, SOFA_OLD)]),
        piece("Crate", 1, 1, [box(-0.6, 0, 0.2, 0.8, 0.4, 0.6, WOOD_DARK)]),
        piece("CoffeeTable", 2, LAST, [cyl(-0.6, 0, 0.1, 0.55, 0.35, WOOD_DARK),
                                       cyl(-0.6, 0.35, 0.1, 0.6, 0.06, WOOD_LIGHT)]),
        piece("TvStand", 2, 3, [box(1.4, 0, back - 0.2, 1.4, 0.45, 0.45, WOOD_DARK),
                                box(1.4, 0.45, back - 0.2, 1.1, 0.7, 0.08, BLACK)]),
        piece("FloorLamp", 2, LAST, [cyl(hw - 0.45, 0, -0.6, 0.05, 1.4, BLACK),
                                     cone(hw - 0.45, 1.35, -0.6, 0.3, 0.35, CUSHION)]),
        piece("NewSofa", 3, LAST, [rbox(-0.6, 0, back - 0.45, 2.4, 0.45, 0.85, SOFA_NEW),
                                   rbox(-0.6, 0.45, back - 0.12, 2.4, 0.55, 0.22, SOFA_NEW),
                                   rbox(-1.65, 0, back - 1.3, 0.85, 0.45, 1.0, SOFA_NEW),
                                   rbox(-1.2, 0.45, back - 0.4, 0.5, 0.4, 0.15, CUSHION),
                                   rbox(0.0, 0.45, back - 0.4, 0.5, 0.4, 0.15, CUSHION)]),
        piece("Rug", 3, LAST, [cyl(-0.6, 0, 0.1, 1.4, 0.03, RUG),
                               cyl(-0.6, 0.005, 0.1, 1.1, 0.03, CUSHION)]),
        piece("Plants", 3, LAST, plant(-hw + 0.45, back - 0.3) + plant(hw - 0.45, back - 0.3)),
        piece("Pictures", 3, LAST, [box(-0.6, 1.2, hd - 0.2, 1.0, 0.7, 0.05, WOOD_DARK),
                                    box(-0.6, 1.28, hd - 0.23, 0.84, 0.54, 0.04, CYAN)]),
        piece("BigTv", 4, LAST, [box(1.4, 0, back - 0.2, 1.6, 0.45, 0.45, BLACK),
                                 box(1.4, 0.5, back - 0.15, 1.6, 0.95, 0.07, BLACK),
                                 box(1.4, 0.56, back - 0.19, 1.48, 0.83, 0.03, [0.3, 0.6, 1, 1]),
                                 cyl(0.45, 0, back - 0.2, 0.12, 1.0, GREY),
                                 cyl(2.35, 0, back - 0.2, 0.12, 1.0, GREY)]),
        piece("Armchair", 4, LAST, [rbox(1.3, 0, -1.1, 0.9, 0.45, 0.9, RUG),
                                    rbox(1.3, 0.45, -1.48, 0.9, 0.5, 0.15, RUG)]),
        piece("Chandelier", 4, LAST, [cyl(-0.6, 2.4, 0.1, 0.03, 0.5, GOLD),
                                      part("torus", [-0.6, 2.35, 0.1], GOLD, radius=0.45,
                                           minorRadius=0.05)]),
        piece("ChandelierLights", 4, LAST,
              [ball(-0.6 + 0.45 * c, 2.42, 0.1 + 0.45 * s, 0.09, [1, 0.95, 0.7, 1])
               for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1))], mat=GLOW),
    ]


def kitchen(w, d):
    hw, hd = w / 2, d / 2
    back = hd - 0.5
    return [
        floor(w, d, [0.8, 0.76, 0.7, 1], 1, 2),
        piece("Tiles", 3, LAST, [box(0, -0.04, 0, w, 0.06, d, TILE)] +
              [box(-hw + 0.5 * i + 0.25, -0.035, -hd + 0.5 * j + 0.25, 0.46, 0.06, 0.46,
                   [0.7, 0.82, 0.9, 1])
               for i in range(int(w * 2)) for j in range(int(d * 2)) if (i + j) % 2 == 0]),
        walls(w, d, [0.9, 0.95, 0.88, 1], WOOD_DARK),
        piece("Counter", 1, LAST, [box(-0.4, 0, back, 2.6, 0.9, 0.6, PAINT_WHITE),
                                   box(-0.4, 0.9, back, 2.7, 0.06, 0.66, WOOD_DARK),
                                   box(-0.9, 0.9, back, 0.6, 0.04, 0.4, STEEL)]),
        piece("OldFridge", 1, 2, [rbox(hw - 0.55, 0, back, 0.8, 1.7, 0.65, PAINT_WHITE)]),
        piece("Stove", 2, LAST, [box(0.55, 0.95, back, 0.7, 0.03, 0.5, BLACK)] +
              [cyl(0.4 + 0.3 * (i % 2), 0.97, back - 0.1 + 0.22 * (i // 2), 0.1, 0.02, GREY)
               for i in range(4)]),
        piece("Table", 2, LAST, [cyl(-0.4, 0, -0.9, 0.08, 0.72, WOOD_DARK),
                                 cyl(-0.4, 0.72, -0.9, 0.7, 0.06, WOOD),
                                 box(-1.3, 0, -0.9, 0.42, 0.45, 0.42, WOOD),
                                 box(-1.3, 0.45, -0.72, 0.42, 0.45, 0.06, WOOD),
                                 box(0.5, 0, -0.9, 0.42, 0.45, 0.42, WOOD),
                                 box(0.5, 0.45, -0.72, 0.42, 0.45, 0.06, WOOD)]),
        piece("Cabinets", 3, LAST, [box(-0.4, 1.5, back + 0.05, 2.6, 0.6, 0.4, WOOD_LIGHT)] +
              [box(-1.4 + 0.66 * i, 1.56, back - 0.16, 0.56, 0.48, 0.02, WOOD) for i in range(4)]),
        piece("SteelFridge", 3, LAST, [rbox(hw - 0.55, 0, back, 0.85, 1.9, 0.68, STEEL),
                                       box(hw - 0.85, 0.9, back - 0.36, 0.04, 0.6, 0.04, GREY)]),
        piece("Herbs", 3, LAST, plant(-1.4, back, size=0.5) + plant(-1.0, back, size=0.45)),
        piece("Island", 4, LAST, [box(0.9, 0, -0.3, 1.4, 0.9, 0.8, [0.25, 0.3, 0.45, 1]),
                                  box(0.9, 0.9, -0.3, 1.5, 0.06, 0.9, PAINT_WHITE),
                                  cyl(0.55, 0, -1.0, 0.18, 0.65, GOLD),
                                  cyl(1.25, 0, -1.0, 0.18, 0.65, GOLD),
                                  ball(0.9, 1.05, -0.3, 0.16, [1, 0.6, 0.2, 1]),
                                  ball(1.05, 1.03, -0.2, 0.12, [0.9, 0.2, 0.2, 1])]),
        piece("Pendants", 4, LAST, [cyl(0.6 + 0.6 * i, 1.9, -0.3, 0.02, 0.5, BLACK)
                                    for i in range(2)]),
        piece("PendantLights", 4, LAST, [cone(0.6 + 0.6 * i, 1.7, -0.3, 0.2, 0.22, CUSHION)
                                         for i in range(2)], mat=GLOW),
    ]


def bedroom(w, d):
    hw, hd = w / 2, d / 2
    back = hd - 0.2
    bed_z = back - 1.1
    return [
        floor(w, d, [0.7, 0.6, 0.75, 1], 1, 2),
        piece("Carpet", 3, LAST, [box(0, -0.04, 0, w, 0.06, d, [0.62, 0.52, 0.78, 1]),
                                  box(0, -0.02, bed_z - 0.6, 2.6, 0.04, 2.0, PINK)]),
        walls(w, d, [0.86, 0.82, 0.95, 1], PURPLE),
        piece("Mattress", 1, 1, [rbox(0, 0, bed_z, 1.5, 0.25, 2.0, LINEN),
                                 rbox(0, 0.25, bed_z + 0.75, 0.9, 0.15, 0.35, PAINT_WHITE)]),
        piece("Bed", 2, LAST, [box(0, 0, bed_z, 1.7, 0.4, 2.1, WOOD_DARK),
                               box(0, 0, back - 0.05, 1.8, 1.1, 0.1, WOOD_DARK),
                               rbox(0, 0.4, bed_z, 1.6, 0.22, 2.0, LINEN),
                               rbox(0, 0.55, bed_z - 0.3, 1.62, 0.1, 1.3, PURPLE),
                               rbox(-0.4, 0.62, bed_z + 0.75, 0.6, 0.15, 0.35, PAINT_WHITE),
                               rbox(0.4, 0.62, bed_z + 0.75, 0.6, 0.15, 0.35, PAINT_WHITE)]),
        piece("Nightstand", 2, LAST, [box(1.3, 0, back - 0.3, 0.5, 0.55, 0.45, WOOD),
                                      cyl(1.3, 0.55, back - 0.3, 0.08, 0.3, GOLD_DARK)]),
        piece("NightLamp", 2, LAST, [cone(1.3, 0.85, back - 0.3, 0.2, 0.25, CUSHION)], mat=GLOW),
        piece("Wardrobe", 3, LAST, [box(-hw + 0.45, 0, -0.6, 0.7, 2.0, 1.4, WOOD_LIGHT),
                                    box(-hw + 0.81, 0.1, -0.95, 0.02, 1.8, 0.66, WOOD),
                                    box(-hw + 0.81, 0.1, -0.25, 0.02, 1.8, 0.66, WOOD)]),
        piece("Plant", 3, LAST, plant(hw - 0.4, -hd + 0.5)),
        piece("Canopy", 4, LAST, [cyl(-0.85 + 1.7 * (i % 2), 0, bed_z - 1.0 + 2.0 * (i // 2),
                                      0.05, 2.1, GOLD) for i in range(4)] +
              [box(0, 2.1, bed_z, 1.8, 0.05, 2.1, PINK)]),
        piece("Dresser", 4, LAST, [box(1.2, 0, -hd + 0.5, 1.2, 0.8, 0.5, WOOD_DARK),
                                   part("cylinder", [1.2, 1.3, -hd + 0.3], GOLD, radius=0.4,
                                        height=0.05, rotation=[90, 0, 0]),
                                   part("cylinder", [1.2, 1.3, -hd + 0.27], CYAN, radius=0.34,
                                        height=0.05, rotation=[90, 0, 0])]),
    ]


def garden(w, d):
    hw, hd = w / 2, d / 2
    fence = [box(-hw + 0.6 * i + 0.1, 0, -hd + 0.05, 0.1, 0.6, 0.1, PAINT_WHITE)
             for i in range(int(w / 0.6) + 1)]
    fence.append(box(0, 0.4, -hd + 0.05, w, 0.08, 0.06, PAINT_WHITE))
    return [
        floor(w, d, LAWN, 1, LAST, name="Lawn"),
        piece("Fence", 1, LAST, fence),
        piece("Bush", 1, 2, [ball(-hw + 0.8, 0.35, hd - 0.8, 0.5, LEAF)]),
        piece("Path", 1, LAST, [box(0.6 * i - 0.3, 0, -hd + 0.3 + 0.7 * i, 0.5, 0.05, 0.5, SAND)
                                for i in range(3)]),
        piece("FlowerBeds", 2, LAST,
              [box(-hw + 0.7, 0, 0, 0.8, 0.2, d - 1.2, BROWN)] +
              [ball(-hw + 0.55 + 0.3 * (i % 2), 0.3, -hd + 0.9 + 0.45 * i, 0.14,
                    [FLOWER, CUSHION, PINK][i % 3]) for i in range(int(d / 0.45) - 2)]),
        piece("Bench", 2, LAST, [box(1.6, 0, hd - 0.5, 1.4, 0.4, 0.45, WOOD),
                                 box(1.6, 0.4, hd - 0.3, 1.4, 0.45, 0.08, WOOD)]),
        piece("Trees", 2, LAST, tree(hw - 0.6, hd - 0.6) + tree(-hw + 0.7, hd - 0.7, 1.2)),
        piece("Pool", 3, LAST, [box(0.7, 0, -0.2, 2.8, 0.16, 2.0, PAINT_WHITE)]),
        piece("PoolWater", 3, LAST, [box(0.7, 0.05, -0.2, 2.5, 0.13, 1.7, WHITE)], mat=WATER),
        piece("Deckchairs", 3, LAST, [box(-0.9, 0, -1.3, 0.6, 0.25, 1.3, RED),
                                      box(-0.9, 0.2, -0.75, 0.6, 0.5, 0.1, RED,
                                          rotation=[-30, 0, 0]),
                                      cyl(-0.9, 0, -0.2, 0.03, 1.4, WOOD_DARK),
                                      cone(-0.9, 1.3, -0.2, 0.8, 0.35, [1, 0.9, 0.3, 1])]),
        piece("Fountain", 4, LAST, [cyl(hw - 1.0, 0, -hd + 1.0, 0.55, 0.3, PAINT_WHITE),
                                    cyl(hw - 1.0, 0.3, -hd + 1.0, 0.12, 0.6, GOLD),
                                    cyl(hw - 1.0, 0.9, -hd + 1.0, 0.3, 0.08, GOLD)]),
        piece("GardenLamps", 4, LAST, [cyl(-hw + 0.3, 0, -hd + 0.4, 0.04, 1.0, BLACK),
                                       cyl(hw - 0.3, 0, hd - 1.5, 0.04, 1.0, BLACK)]),
        piece("GardenLights", 4, LAST, [ball(-hw + 0.3, 1.05, -hd + 0.4, 0.12, CUSHION),
                                        ball(hw - 0.3, 1.05, hd - 1.5, 0.12, CUSHION),
                                        ball(hw - 1.0, 1.0, -hd + 1.0, 0.1, CYAN)], mat=GLOW),
    ]


def car(x, z, body, top, wheel=BLACK, long=2.2, low=False):
    h = 0.35 if low else 0.5
    parts = [rbox(x, 0.25, z, 1.2, h, long, body, 0.12),
             rbox(x, 0.25 + h, z + 0.1, 1.0, 0.35, long * 0.5, top, 0.1)]
    for sx in (-0.55, 0.55):
        for sz in (-long * 0.32, long * 0.32):
            parts.append(part("cylinder", [x + sx, 0.25, z + sz], wheel, radius=0.25,
                              height=0.2, rotation=[0, 0, 90]))
    return parts


def garage(w, d):
    hw, hd = w / 2, d / 2
    return [
        floor(w, d, CONCRETE),
        walls(w, d, [0.75, 0.78, 0.82, 1], GREY),
        piece("Shelf", 1, 2, [box(-hw + 0.35, 0, 0.6, 0.4, 1.2, 1.4, WOOD_DARK),
                              box(-hw + 0.35, 1.2, 0.4, 0.35, 0.35, 0.4, BROWN),
                              box(-hw + 0.35, 1.2, 0.9, 0.35, 0.3, 0.35, BROWN)]),
        piece("Bike", 1, 1, [part("torus", [0.6, 0.35, 0.0], BLACK, radius=0.3,
                                  minorRadius=0.04, rotation=[0, 0, 90]),
                             part("torus", [0.6, 0.35, 0.9], BLACK, radius=0.3,
                                  minorRadius=0.04, rotation=[0, 0, 90]),
                             box(0.6, 0.35, 0.45, 0.06, 0.06, 0.9, RED)]),
        piece("SmallCar", 2, 2, car(0.4, -0.2, [0.5, 0.75, 0.55, 1], [0.8, 0.9, 1.0, 1])),
        piece("Workbench", 2, LAST, [box(hw - 0.45, 0, 1.0, 0.6, 0.85, 1.6, WOOD),
                                     box(hw - 0.45, 0.85, 0.7, 0.3, 0.2, 0.3, RED),
                                     box(hw - 0.2, 1.1, 1.0, 0.05, 0.8, 1.5, GREY)]),
        piece("SportsCar", 3, 3, car(0.2, -0.2, RED, [0.2, 0.2, 0.25, 1], long=2.5, low=True)),
        piece("Tyres", 3, LAST, [cyl(-hw + 0.45, 0.25 * i, -hd + 0.6, 0.32, 0.22, BLACK)
                                 for i in range(3)]),
        piece("Toolboard", 3, LAST, [box(-0.6, 1.0, hd - 0.15, 1.6, 0.9, 0.05, WOOD_LIGHT)] +
              [box(-1.2 + 0.35 * i, 1.2, hd - 0.2, 0.08, 0.5, 0.05, GREY) for i in range(5)]),
        piece("GoldCar", 4, LAST, car(0.2, -0.2, GOLD, [0.15, 0.15, 0.2, 1], long=2.6, low=True)),
        piece("Neon", 4, LAST, [box(-0.6, 1.75, hd - 0.2, 1.8, 0.12, 0.06, [1, 0.3, 0.8, 1]),
                                box(-0.6, 0.98, hd - 0.2, 1.8, 0.06, 0.06, CYAN)], mat=GLOW),
    ]


def rooms():
    """The five rooms: the living room first and cheapest; each next room opens a little dearer
    and its later steps cost more."""
    return [
        RoomPlan("living_room", 0.0, 4.4, 5.2, 5.0, [500, 2000, 3000, 9500], living_room),
        RoomPlan("kitchen", 5.0, 4.4, 4.6, 5.0, [3000, 5000, 8500, 11500], kitchen),
        RoomPlan("bedroom", -5.0, 4.4, 4.6, 5.0, [4500, 7500, 10500, 15500], bedroom),
        RoomPlan("garden", -3.6, -1.3, 6.6, 5.2, [5500, 9000, 14500, 17000], garden,
                 indoor=False),
        RoomPlan("garage", 3.9, -1.3, 5.2, 5.2, [6500, 13500, 17000, 19500], garage),
    ]


def balanced(costs):
    """The alternative steps of "Balancing_House_Building": a quarter cheaper."""
    return [int(round(c * 0.75 / 50.0)) * 50 for c in costs]


def border(w, d):
    """What an unbought room shows: a foundation and a glowing outline."""
    hw, hd = w / 2, d / 2
    t = 0.12
    return obj("Border", [mesh_renderer([box(0, 0, 0, w - 0.1, 0.05, d - 0.1, CONCRETE)],
                                        VERTEX)],
               [obj("Outline", [mesh_renderer([
                   box(0, 0.05, -hd + t / 2, w, 0.06, t, OUTLINE),
                   box(0, 0.05, hd - t / 2, w, 0.06, t, OUTLINE),
                   box(-hw + t / 2, 0.05, 0, t, 0.06, d, OUTLINE),
                   box(hw - t / 2, 0.05, 0, t, 0.06, d, OUTLINE)], GLOW)])])


def room_object(plan):
    path = "#Lot/Rooms/" + plan.name
    offer = "#Offers/" + plan.name
    room = {"type": "Room", "id": plan.id,
            "levels": [{"upgradeCost": c} for c in plan.costs],
            "levels_ABTest": [{"upgradeCost": c} for c in balanced(plan.costs)],
            "camPos": path + "/CamPos", "selectButton": offer, "border": path + "/Border",
            "buyCont": offer + "/Buy", "buyPriceCont": offer + "/Buy/Price",
            "buyPrice": offer + "/Buy/Price/Value", "buyRV": offer + "/Buy/Video",
            "upgrade": offer + "/Upgrade", "upgradeFx": "@house/fx/upgrade",
            "upgradeSFX": {"clip": "@audio/sounds/house_upgrade", "group": "SFX"},
            "fxScale": [round(plan.w * 0.45, 2), round(plan.d * 0.45, 2)]}
    # The close-up frames the room from its front: the rig stands a little before its
    # centre (the "room" framing looks 2.25 ahead of the rig).
    children = [obj("CamPos", position=[0, 0, -2.25]), border(plan.w, plan.d)]
    children += plan.pieces(plan.w, plan.d)
    return obj(plan.name, [room], children, position=[plan.x, 0, plan.z])


def offer(plan):
    """The room's touch target on the overview, with its buy offer and upgrade mark."""
    name = plan.name
    base = "Offers/%s" % name
    price = obj("Price", [rect((0.5, 0), (0, 8), (250, 76)), shape(PILL, radius=38)],
                [icon("coin", rect((0, 0.5), (10, 0), (60, 60), pivot=(0, 0.5))),
                 counter("Value", base + "/Buy/Price/Value",
                         rect(stretch=((0, 0), (1, 1)), pos=(30, 2), size=(-80, 0)), 44,
                         inc=0.2)])
    video = obj("Video", [rect((0.5, 0), (0, 8), (250, 76)),
                          shape([0.145, 0.388, 0.922, 0.92], radius=38)],
                [icon("video", rect((0, 0.5), (10, 0), (60, 60), pivot=(0, 0.5))),
                 label("Label", "button_free", rect(stretch=((0, 0), (1, 1)), pos=(30, 2),
                                                    size=(-80, 0)), 42)])
    # Compact, so that the offers of the two rows of rooms stay apart on the screen.
    buy = obj("Buy", [rect(stretch=((0, 0), (1, 1)))], [
        label("Name", "house_room_" + plan.id, rect((0.5, 0), (0, 96), (320, 56)), 40),
        price, video])
    mark = obj("Upgrade", [rect((0.5, 0.5), (0, 10), (110, 110)),
                           shape([0.29, 0.871, 0.502, 1.0], radius=55, kind="circle",
                                 gradient=[0.086, 0.639, 0.29, 1.0])],
               [pointing(icon("arrow", rect(size=(70, 70))), 90)], active=False)
    anchor = {"type": "WorldAnchor", "target": "#Lot/Rooms/" + name, "worldOffset": [0, 0.6, 0]}
    return button(name, rect(size=(320, 170)), shape([1, 1, 1, 0], raycast=True),
                  [call("#Lot/Rooms/" + name, "Room", "Select")], [buy, mark], [anchor])


def plot():
    """The lawn, the paths and the trees the house stands among."""
    return obj("Plot", [mesh_renderer([
        box(0, -0.12, 2.0, 40, 0.1, 30, LAWN),
        box(0, -0.08, -7.0, 2.2, 0.06, 6.0, SAND),
        box(0, -0.09, 1.6, 15.6, 0.08, 12.0, [0.8, 0.76, 0.68, 1]),
    ] + tree(-9.5, -3.0, 1.4) + tree(9.5, -2.0, 1.3) + tree(-10.5, 6.0, 1.6) +
        tree(10.5, 7.0, 1.5) + tree(-7.5, 11.0, 1.3) + tree(8.0, 11.5, 1.4), VERTEX)])


def house():
    plans = rooms()
    offers = obj("Offers", [screen_canvas(1),
                            {"type": "RectTransform"}],
                 [offer(p) for p in plans], active=False)
    return template(obj("House", [{"type": "House", "offers": "#Offers"}], [
        # Lot and rooms sit nearer than the house's own point, which the camera frames: the
        # house then fills the screen's middle and the screens' bars keep clear of it.
        obj("Lot", [], [plot(), obj("Rooms", [], [room_object(p) for p in plans])],
            position=[0, 0, HOUSE_SHIFT]),
        offers,
    ], position=[HOUSE_X, 0, 0]))


# ---- the purchase effect and sound -----------------------------------------------------

def upgrade_fx():
    """Sparkles and dust that rise from the whole floor of the room: the room flattens the
    effect onto its floor and stretches it over its size."""
    def system(count, lifetime, size, material_name, gravity, color=None):
        emitter = {"duration": 1.0, "looping": False, "playOnAwake": False,
                   "maxParticles": count * 2, "emissionRate": 0.0,
                   "bursts": [{"time": 0, "count": count}], "lifetime": lifetime,
                   "startSpeed": [0.05, 0.2], "startSize": size, "gravity": gravity,
                   "shape": "sphere", "radius": 1.0, "space": "world",
                   "sizeOverLife": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.1}]}}
        if color:
            emitter["startColor"] = color
        return {"type": "ParticleSystem", "material": "@house/materials/" + material_name,
                "emitter": emitter}
    return template(obj("HouseUpgradeFx", [
        {"type": "PooledObject"},
        {"type": "FX", "particles": "#", "particlesArray": ["#Dust"], "cameraTrigger": ""},
        system(70, 1.4, [0.12, 0.3], "sparkle", [0, 2.6, 0]),
        {"type": "DelayedDestroy", "delay": 2.0}],
        [obj("Dust", [system(24, 1.0, [0.5, 0.9], "dust", [0, 0.8, 0])])]))


def upgrade_sound():
    """Two hammer knocks, then a rising chime: building, then done."""
    knocks = [{"waveform": "noise", "frequency": 900, "start": 0.11 * i, "attack": 0.001,
               "decay": 0.06, "sustain": 0.0, "release": 0.02, "length": 0.05,
               "lowPass": 2200, "volume": 0.35} for i in range(2)]
    thuds = [{"waveform": "sine", "frequency": 140, "endFrequency": 70, "sweepTime": 0.08,
              "start": 0.11 * i, "attack": 0.001, "decay": 0.08, "sustain": 0.0,
              "release": 0.02, "length": 0.06, "volume": 0.45} for i in range(2)]
    chime = [{"waveform": "triangle", "frequency": 784.0, "start": 0.26, "attack": 0.003,
              "decay": 0.08, "sustain": 0.55, "release": 0.03, "arpeggio": [0, 4, 7, 12],
              "arpeggioStep": 0.07, "retrigger": True, "length": 0.4, "volume": 0.3},
             {"waveform": "sine", "frequency": 2093.0, "start": 0.55, "attack": 0.004,
              "decay": 0.35, "sustain": 0.0, "release": 0.05, "length": 0.3, "volume": 0.2}]
    return {"type": "SoundRecipe", "duration": 1.0, "volume": 1.0,
            "layers": knocks + thuds + chime}


# ---- the house screen and its reminder -------------------------------------------------

def house_screen():
    top, bottom = (0.5, 1), (0.5, 0)
    base = "House"
    room_panel = card("Room", rect(bottom, (0, 480), (760, 250)), [
        obj("Name", [rect((0.5, 1), (0, -28), (700, 80)),
                     text(60, color=INK, outline=0, shadow=None), {"type": "TextWrapper"},
                     {"type": "LocalizedText", "key": ""}]),
        obj("Level", [rect((0.5, 0), (0, 82), (700, 56)),
                      text(44, color=[0.42, 0.38, 0.62, 1], outline=0, shadow=None),
                      {"type": "TextWrapper"}]),
        label("Done", "house_room_done", rect((0.5, 0), (0, 18), (700, 60)), 48,
              color=[0.2, 0.7, 0.35, 1], outline=0, shadow=None),
    ])
    upgrade = game_button("Upgrade", rect(bottom, (0, 250), (720, 170)), "green", None,
                          on_click=[call("#House", "UIHouse", "UpgradeCurrent")], pulse=True)
    upgrade["children"] += [
        pointing(icon("arrow", rect((0, 0.5), (86, 3), (100, 100), pivot=(0.5, 0.5))), 90),
        label("Label", "house_upgrade", rect(stretch=((0, 0), (0.6, 1)), pos=(70, 4),
                                             size=(-110, -20)), 60,
              outline_color=BUTTON_STYLES["green"][2]),
        obj("Price", [rect((1, 0.5), (-30, 2), (250, 100), pivot=(1, 0.5)),
                      shape([0.05, 0.3, 0.1, 0.35], radius=50)],
            [icon("coin", rect((0, 0.5), (10, 0), (76, 76), pivot=(0, 0.5))),
             counter("Value", base + "/Upgrade/Price/Value",
                     rect(stretch=((0, 0), (1, 1)), pos=(40, 2), size=(-100, 0)), 54,
                     inc=0.2)])]
    back = game_button("Back", rect((0, 1), (90, -230), (130, 130)), "blue", None,
                       on_click=[call("#House", "UIHouse", "Back")])
    back["children"].append(pointing(icon("arrow", rect(size=(84, 84))), 180))
    children = [
        obj("TopShade", [rect(stretch=((0, 1), (1, 1)), size=(0, 420), pivot=(0.5, 1)),
                         shape([0.1, 0.05, 0.3, 0.55], gradient=[0.1, 0.05, 0.3, 0.0])]),
        label("Title", "house_title", rect(top, (0, -230), (900, 150)), 110,
              color=[1.0, 0.86, 0.3, 1], outline=8, outline_color=[0.3, 0.1, 0.5, 0.95]),
        game_button("Close", rect((1, 1), (-90, -230), (130, 130)), "red", "close",
                    on_click=[call("#House", "UIHouse", "Close")]),
        back,
        label("Hint", "house_hint_overview", rect(bottom, (0, 300), (900, 80)), 48,
              outline=4),
        room_panel,
        upgrade,
        game_button("Free", rect(bottom, (0, 250), (720, 170)), "blue", "video",
                    "house_free_upgrade", on_click=[call("#House", "UIHouse", "FreeUpgrade")]),
    ]
    screen = menu_root(base, "UIHouse", 2, FADE, children, {
        "upgradeButton": "#House/Upgrade", "upgardePrice": "#House/Upgrade/Price/Value",
        "freeUpgradeButton": "#House/Free", "backButton": "#House/Back",
        "roomPanel": "#House/Room", "roomName": "#House/Room/Name",
        "roomLevel": "#House/Room/Level", "roomDone": "#House/Room/Done",
        "overviewHint": "#House/Hint", "hideOnBack": False})
    screen["components"][-1]["animator"] = "#House"
    return screen


def house_popup():
    panel = card("Panel", rect(pos=(0, 40), size=(880, 700)), [
        icon("house", rect((0.5, 1), (0, -20), (200, 200), pivot=(0.5, 1))),
        label("Title", "house_popup_title", rect((0.5, 1), (0, -270), (780, 100)), 70,
              color=INK, outline=0, shadow=None),
        obj("Body", [rect((0.5, 1), (0, -420), (760, 170)),
                     text(46, color=[0.42, 0.38, 0.62, 1], outline=0, shadow=None, wrap=True,
                          minSize=28),
                     {"type": "TextWrapper"},
                     {"type": "LocalizedText", "key": "house_popup_body"}]),
        game_button("Yes", rect((0.5, 0), (200, 70), (340, 150)), "green", "house",
                    "house_popup_go"),
        game_button("No", rect((0.5, 0), (-200, 70), (340, 150)), "blue", None,
                    "house_popup_later"),
    ])
    root = menu_root("HousePopup", "UIConfirmPopup", 10, POP,
                     [obj("Dim", [full(), shape(DIM, raycast=True)]), panel], {
                         "confirmButton": "#HousePopup/Panel/Yes",
                         "cancelButton": "#HousePopup/Panel/No",
                         "confirmButtonText": "#HousePopup/Panel/Yes/Label"})
    root["components"][-1]["animator"] = "#HousePopup"
    return root


def screens():
    return template(obj("HouseScreens", [], [house_screen(), house_popup()]))


# ---- output ----------------------------------------------------------------------------

def generate(out):
    out.write("house/house.json", house())
    out.write("house/fx/upgrade.json", upgrade_fx())
    out.write("house/materials/glow.json",
              material("Toon", color=[1, 1, 1, 1], emissionColor=[0.55, 0.5, 0.35, 1]))
    out.write("house/materials/water.json",
              material("Toon", color=[0.35, 0.7, 0.95, 1], emissionColor=[0.05, 0.15, 0.25, 1]))
    out.write("house/materials/sparkle.json",
              material("Particle", tintColor=[1, 0.88, 0.35, 1], blend="additive"))
    out.write("house/materials/dust.json",
              material("Particle", tintColor=[0.95, 0.92, 0.85, 0.6], blend="alpha"))
    out.write("audio/sounds/house_upgrade.json", upgrade_sound())
    out.write("ui/screens/house.json", screens())
