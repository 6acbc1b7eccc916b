"""The ambiances: the visual themes the levels go through (ambiance/), their decoration
templates (ambiance/props/), the dioramas their thumbnails show (ambiance/thumbs/) and the
special materials only themes use (ambiance/materials/).

Every theme is one entry of palette.AMBIANCE_COLORS plus its entry in THEMES below; the
theme record, its sky, its decoration and its thumbnail are all built from that one
description, so the thumbnail shows the theme as it is.

The sections mark what follows the themes with the helpers at the end (themed, hidden_as,
theme_decoration): every renderer of the track points at a special material, the palms and
lamps are elements a theme may hide, and every section carries spawners for the theme's
props and a billboard element some themes show.
"""
from ..builders import material, mesh_object, mesh_renderer, obj, part, template, vec
from ..palette import AMBIANCE_COLORS

# The cycle, in the order the levels meet it, then the bonus levels' theme.
CYCLE = ["sunny_boulevard", "desert_dusk", "snowy_city", "neon_night", "tropical_beach",
         "candy_land"]
BONUS = "bonus_treasure"

# Consecutive levels that share a theme: one bonus level falls in every block (bonus
# levels are every fourth from the third, tuning/progression.json).
LEVELS_PER_THEME = 4

# The special materials: each id's authored material (the sections' own track_* materials,
# and two that only the themes use).
TRACK_SPECIALS = ["ground", "ground_alt", "wall", "block", "trim", "plant", "trunk", "lamp",
                  "glow", "water", "safe"]
OWN_SPECIALS = {"verge": [0.45, 0.75, 0.4, 1], "sign": [0.25, 0.55, 0.95, 1]}

# What each theme adds to its colours: fog distances, clouds, sun height, the ground
# beside the track, decoration shown or hidden, and the props its spawners place.
THEMES = {
    "sunny_boulevard": {"fog": (40, 130), "clouds": 0.45, "sun": [0.3, 0.5, 1.0],
                        "verge": [0.42, 0.74, 0.38, 1], "show": ["billboards"], "hide": [],
                        "side": "flower_planter", "far": "townhouse"},
    "desert_dusk": {"fog": (28, 100), "clouds": 0.15, "sun": [0.1, 0.06, 1.0],
                    "verge": [0.9, 0.62, 0.38, 1], "show": [], "hide": ["lamps"],
                    "side": "cactus", "far": "mesa", "ground_texture": "sand"},
    "snowy_city": {"fog": (16, 72), "clouds": 0.9, "sun": [0.2, 0.35, 1.0],
                   "verge": [0.93, 0.95, 0.99, 1], "show": [], "hide": ["palms"],
                   "side": "snowman", "far": "snowy_pine", "ground_texture": "snow"},
    "neon_night": {"fog": (22, 95), "clouds": 0.0, "sun": [0.0, 0.0, 0.0],
                   "verge": [0.08, 0.06, 0.14, 1], "show": ["billboards"], "hide": ["palms"],
                   "side": "neon_sign", "far": "tower", "ground_texture": "grid"},
    "tropical_beach": {"fog": (45, 140), "clouds": 0.3, "sun": [-0.3, 0.6, 1.0],
                       "verge": [0.15, 0.72, 0.85, 1], "show": [], "hide": ["lamps"],
                       "side": "beach_umbrella", "far": "straw_hut"},
    "candy_land": {"fog": (34, 110), "clouds": 0.6, "sun": [0.3, 0.5, 1.0],
                   "verge": [0.55, 0.32, 0.22, 1], "show": [], "hide": ["lamps"],
                   "side": "lollipop", "far": "cupcake", "ground_texture": "checker"},
    BONUS: {"fog": (30, 110), "clouds": 0.25, "sun": [0.0, 0.12, 1.0],
            "verge": [0.3, 0.1, 0.42, 1], "show": ["billboards"], "hide": ["lamps"],
            "side": "coin_stack", "far": "gold_pillar"},
}

# Where the sections' prop spawners stand: beside the walls, and further out.
SIDE_X, FAR_X = 5.0, 8.6
PROP_MATERIAL = "@ambiance/materials/prop"
GLOW_MATERIAL = "@ambiance/materials/prop_glow"


def special_material(name):
    if name in OWN_SPECIALS:
        return "@ambiance/materials/" + name
    return "@materials/track_" + name


# ---- the decoration templates -----------------------------------------------------------

def prop(name, parts, glow_parts=None, radius=1.0):
    """A pooled decoration template of vertex-coloured parts; `glow_parts` are drawn unlit
    on a child, so they read as light at night."""
    children = [mesh_object("Glow", glow_parts, GLOW_MATERIAL)] if glow_parts else None
    root = obj(name, [{"type": "PooledObject"},
                      dict(mesh_renderer(parts, PROP_MATERIAL, shadow=True),
                           shadowRadius=radius)], children)
    return template(root)


def props_of(theme):
    c = AMBIANCE_COLORS[theme]["props"]
    return {
        "flower_planter": lambda: prop("FlowerPlanter", [
            part("box", [0, 0.35, 0], c["pot"], size=[1.2, 0.7, 1.2]),
            part("sphere", [0, 0.95, 0], c["leaf"], radius=0.6),
            part("sphere", [0.3, 1.3, 0.1], c["flower"], radius=0.22),
            part("sphere", [-0.25, 1.25, -0.2], c["flower"], radius=0.2)]),
        "townhouse": lambda: prop("Townhouse", [
            part("box", [0, 2.5, 0], c["house"], size=[3.2, 5.0, 3.0]),
            part("wedge", [0, 5.6, 0], c["roof"], size=[3.4, 1.2, 3.2]),
            *[part("box", [x * 0.9, y, -1.52], c["window"], size=[0.6, 0.8, 0.06])
              for x in (-1, 1) for y in (1.6, 3.4)]], radius=2.0),
        "cactus": lambda: prop("Cactus", [
            part("capsule", [0, 1.3, 0], c["cactus"], radius=0.35, height=2.6),
            part("capsule", [0.55, 1.5, 0], c["cactus"], radius=0.2, height=0.9),
            part("capsule", [0.42, 1.1, 0], c["cactus"], radius=0.18, height=0.5,
                 rotation=[0, 0, 90]),
            part("capsule", [-0.5, 1.9, 0], c["cactus"], radius=0.18, height=0.7),
            part("sphere", [0, 2.65, 0], c["flower"], radius=0.16)]),
        "mesa": lambda: prop("Mesa", [
            part("cylinder", [0, 1.2, 0], c["rock"], radius=2.2, height=2.4),
            part("cylinder", [0.3, 3.0, 0.2], c["rock_top"], radius=1.5, height=1.2),
            part("cone", [-0.8, 3.9, 0], c["rock"], radius=0.7, height=1.0)], radius=2.2),
        "snowman": lambda: prop("Snowman", [
            part("sphere", [0, 0.55, 0], c["snow"], radius=0.6),
            part("sphere", [0, 1.35, 0], c["snow"], radius=0.42),
            part("sphere", [0, 1.95, 0], c["snow"], radius=0.3),
            part("cone", [0, 1.95, -0.42], c["carrot"], radius=0.07, height=0.32,
                 rotation=[-90, 0, 0]),
            part("sphere", [-0.11, 2.05, -0.26], c["coal"], radius=0.05),
            part("sphere", [0.11, 2.05, -0.26], c["coal"], radius=0.05),
            part("torus", [0, 1.68, 0], c["scarf"], radius=0.3, minorRadius=0.08),
            part("cylinder", [0, 2.3, 0], c["coal"], radius=0.22, height=0.35)], radius=0.6),
        "snowy_pine": lambda: prop("SnowyPine", [
            part("cylinder", [0, 0.5, 0], c["bark"], radius=0.25, height=1.0),
            part("cone", [0, 1.8, 0], c["pine"], radius=1.4, height=2.2),
            part("cone", [0, 2.9, 0], c["pine"], radius=1.05, height=1.8),
            part("cone", [0, 3.85, 0], c["snow"], radius=0.6, height=1.0)], radius=1.4),
        "neon_sign": lambda: prop("NeonSign", [
            part("cylinder", [0, 1.3, 0], c["tower"], radius=0.08, height=2.6),
            part("box", [0, 2.6, 0], c["tower"], size=[1.6, 1.0, 0.15])], [
            part("box", [0, 2.6, -0.09], c["pink"], size=[1.4, 0.2, 0.05]),
            part("box", [0, 2.85, -0.09], c["cyan"], size=[1.0, 0.12, 0.05]),
            part("box", [0, 2.35, -0.09], c["cyan"], size=[1.0, 0.12, 0.05])]),
        "tower": lambda: prop("Tower", [
            part("box", [0, 4.5, 0], c["tower"], size=[3.0, 9.0, 3.0])], [
            *[part("box", [x * 0.8, y, -1.52], c["lit"] if (x + y) % 2 else c["pink"],
                   size=[0.4, 0.5, 0.05]) for x in (-1, 0, 1) for y in (2, 4, 6, 8)],
            part("box", [0, 9.05, 0], c["cyan"], size=[3.05, 0.12, 3.05])], radius=2.0),
        "beach_umbrella": lambda: prop("BeachUmbrella", [
            part("cylinder", [0, 1.1, 0], c["pole"], radius=0.06, height=2.2),
            part("cone", [0, 2.3, 0], c["stripe_a"], radius=1.2, height=0.5),
            part("cone", [0, 2.42, 0], c["stripe_b"], radius=0.7, height=0.35),
            part("box", [0.7, 0.1, 0.2], c["board"], size=[0.7, 0.2, 1.4])], radius=1.2),
        "straw_hut": lambda: prop("StrawHut", [
            part("cylinder", [0, 1.1, 0], c["hut"], radius=1.5, height=2.2),
            part("cone", [0, 2.9, 0], c["straw"], radius=2.1, height=1.6)], radius=2.0),
        "lollipop": lambda: prop("Lollipop", [
            part("cylinder", [0, 1.0, 0], c["stick"], radius=0.07, height=2.0),
            part("cylinder", [0, 2.3, 0], c["candy_a"], radius=0.65, height=0.18,
                 rotation=[90, 0, 0]),
            part("torus", [0, 2.3, 0], c["candy_b"], radius=0.4, minorRadius=0.1,
                 rotation=[90, 0, 0])]),
        "cupcake": lambda: prop("Cupcake", [
            part("cone", [0, 1.0, 0], c["cake"], radius=1.3, height=2.0, rotation=[180, 0, 0]),
            part("sphere", [0, 2.2, 0], c["icing"], radius=1.4, scale=[1, 0.7, 1]),
            part("sphere", [0, 3.2, 0], c["cherry"], radius=0.35)], radius=1.4),
        "coin_stack": lambda: prop("CoinStack", [
            *[part("cylinder", [0.05 * (k % 2), 0.1 + 0.2 * k, 0], c["gold"] if k % 2 else
                   c["gold_dark"], radius=0.5, height=0.18) for k in range(6)],
            part("box", [0.9, 0.3, 0.1], c["purple"], size=[0.6, 0.6, 0.6])], [
            part("sphere", [0.9, 0.75, 0.1], c["gem"], radius=0.18)]),
        "gold_pillar": lambda: prop("GoldPillar", [
            part("box", [0, 0.3, 0], c["purple"], size=[1.6, 0.6, 1.6]),
            part("cylinder", [0, 2.6, 0], c["gold"], radius=0.55, height=4.0),
            part("box", [0, 4.8, 0], c["gold_dark"], size=[1.4, 0.4, 1.4])], [
            part("sphere", [0, 5.4, 0], c["gem"], radius=0.45)], radius=1.0),
    }


def prop_path(name):
    return "ambiance/props/" + name


# ---- the theme records --------------------------------------------------------------------

def ground_texture(kind, colors):
    """A light pattern over the ground, multiplied with its colour: sand ripples, snow
    drifts, a neon grid, candy checks."""
    white = [1, 1, 1, 1]
    if kind == "sand":
        return {"name": "sand", "kind": "noise", "width": 64, "height": 64, "cells": 6,
                "seed": 11, "firstColor": [0.88, 0.85, 0.8, 1], "secondColor": white}
    if kind == "snow":
        return {"name": "snow", "kind": "noise", "width": 64, "height": 64, "cells": 4,
                "seed": 5, "firstColor": [0.9, 0.93, 1.0, 1], "secondColor": white}
    if kind == "grid":
        return {"name": "grid", "kind": "checker", "width": 32, "height": 32, "cells": 4,
                "firstColor": [0.75, 0.7, 0.95, 1], "secondColor": white,
                "filter": "nearest"}
    return {"name": "checks", "kind": "checker", "width": 32, "height": 32, "cells": 2,
            "firstColor": [0.88, 0.88, 0.9, 1], "secondColor": white, "filter": "nearest"}


def sky_panorama(name, colors, theme):
    return {"name": name + "_sky", "kind": "sky", "width": 256, "height": 128,
            "topColor": colors["zenith"], "horizonColor": colors["horizon"],
            "bottomColor": colors["below"], "sunDirection": theme["sun"],
            "cloudAmount": theme["clouds"], "seed": 3 + len(name)}


def special_colors(name, colors, theme):
    out = []
    for special in TRACK_SPECIALS + list(OWN_SPECIALS):
        entry = {"id": special, "color": theme["verge"] if special == "verge"
                 else colors[special]}
        # At night (and in the treasure vault) the walls and trims glow.
        glow = colors.get(special + "_glow")
        if glow:
            entry["colorEmission"] = glow
        if special in ("ground", "ground_alt") and theme.get("ground_texture"):
            entry["texture"] = ground_texture(theme["ground_texture"], colors)
        out.append(entry)
    return out


def ambiance(name):
    colors = AMBIANCE_COLORS[name]
    theme = THEMES[name]
    return {
        "type": "AmbianceDef",
        "nameKey": "ambiance_" + name,
        "thumb": "@ambiance/thumbs/" + name,
        "fogDistance": "@ambiance/fog/" + name,
        "skyPano": sky_panorama(name, colors, theme),
        "fogColor": colors["fog"],
        "ambientColor": colors["ambient"],
        "specialColors": special_colors(name, colors, theme),
        "specialPrefabs": [
            {"id": "side_prop", "prefab": "@" + prop_path(theme["side"]),
             "offsetMin": [0, 0, -1.0], "offsetMax": [0, 0, 1.0]},
            {"id": "far_prop", "prefab": "@" + prop_path(theme["far"]),
             "offsetMin": [-0.6, 0, -1.5], "offsetMax": [0.6, 0, 1.5]}],
        "showElementsIds": theme["show"],
        "hiddenElementsIds": theme["hide"],
    }


def ambiances():
    specials = [{"id": s, "materialRef": special_material(s)}
                for s in TRACK_SPECIALS + list(OWN_SPECIALS)]
    return {"type": "AmbiancesDef", "defaultFogDistance": "@ambiance/fog/default",
            "ambianceBonusLevelDef": "@ambiance/" + BONUS,
            "ambiances": ["@ambiance/" + n for n in CYCLE], "specialsMatRef": specials}


# ---- the thumbnails: each theme's diorama ---------------------------------------------------

def thumb(name):
    """A short stretch of the theme's track seen from behind: its sky, its ground, walls,
    trim arch and verges, and its two props on either side. The progression bar's model
    views draw it."""
    c = AMBIANCE_COLORS[name]
    theme = THEMES[name]
    sky = mesh_object("Sky", [
        part("box", [0, 1.2, 6.0], c["below"], size=[14, 2.4, 0.2]),
        part("box", [0, 3.6, 6.0], c["horizon"], size=[14, 2.4, 0.2]),
        part("box", [0, 6.4, 6.0], c["zenith"], size=[14, 3.2, 0.2])],
        "@ambiance/materials/thumb_sky")
    track = mesh_object("Track", [
        part("box", [-4.2, -0.45, 1.5], theme["verge"], size=[5, 0.5, 9]),
        part("box", [4.2, -0.45, 1.5], theme["verge"], size=[5, 0.5, 9]),
        part("box", [0, -0.25, 1.5], c["ground"], size=[3.6, 0.5, 9]),
        part("box", [-1.9, 0.3, 1.5], c["wall"], size=[0.3, 0.6, 9]),
        part("box", [1.9, 0.3, 1.5], c["wall"], size=[0.3, 0.6, 9]),
        part("box", [-1.9, 1.4, 3.0], c["trim"], size=[0.3, 2.8, 0.3]),
        part("box", [1.9, 1.4, 3.0], c["trim"], size=[0.3, 2.8, 0.3]),
        part("box", [0, 2.9, 3.0], c["trim"], size=[4.1, 0.3, 0.3]),
        part("box", [0, 0.3, 0.5], c["block"], size=[1.0, 0.6, 0.6])],
        PROP_MATERIAL)
    left = obj("SideProp", template="@" + prop_path(theme["side"]), position=[-2.8, 0, 0.5],
               scale=[0.7, 0.7, 0.7])
    right = obj("FarProp", template="@" + prop_path(theme["far"]), position=[3.6, 0, 3.5],
                scale=[0.45, 0.45, 0.45])
    return template(obj("Thumb" + "".join(w.title() for w in name.split("_")),
                        children=[sky, track, left, right]))


# ---- what the sections carry --------------------------------------------------------------

def themed(special_id):
    """The component that points a track renderer at the special material `special_id`."""
    return {"type": "AmbianceSpecialColor", "id": special_id}


def hidden_as(element_id):
    """The component that lets a theme hide a decoration renderer (palms, lamps)."""
    return {"type": "AmbianceHide", "id": element_id}


def theme_decoration(length, seed):
    """What every section adds to its decoration for the themes: the ground beside the
    track, the theme's props on both sides (between the palms and lamps, and further out)
    and a pair of billboards some themes show (one of the two, at random)."""
    children = []
    if length > 4:
        children.append(mesh_object("Verges", [
            part("box", [x, -0.75, length / 2], size=[6.5, 0.5, length])
            for x in (-8.0, 8.0)], special_material("verge"), components=[themed("verge")]))
    z, k = 5.0 + (seed % 2) * 3, seed
    while z < length - 1:
        side = 1 if k % 2 == 0 else -1
        children.append(obj("SideProp_%d" % k, [{"type": "AmbiancePrefabSpawner",
                                                 "prefabId": "side_prop"}],
                            position=vec([side * SIDE_X, 0, z]), rotation=[0, side * 90, 0]))
        if k % 2 == 0:
            children.append(obj("FarProp_%d" % k, [{"type": "AmbiancePrefabSpawner",
                                                    "prefabId": "far_prop"}],
                                position=vec([-side * FAR_X, 0, z + 2]),
                                rotation=[0, -side * 90, 0]))
        z += 9.0
        k += 1
    if length >= 12:
        children.append(obj("Billboards", [{"type": "AmbianceShow", "id": "billboards",
                                            "randomShow": True}],
                            [billboard("Left", -1, length), billboard("Right", 1, length)]))
    return children


def billboard(name, side, length):
    x = side * (SIDE_X + 1.2)
    return obj(name, children=[
        mesh_object("Posts", [part("cylinder", [x, 1.6, length * 0.5 + dz], radius=0.1,
                                   height=3.2) for dz in (-1.2, 1.2)],
                    special_material("lamp"), components=[themed("lamp")]),
        mesh_object("Board", {"shape": "box", "size": [0.2, 1.6, 3.2]},
                    special_material("sign"), components=[themed("sign")],
                    position=vec([x, 3.6, length * 0.5]))])


def generate(out):
    for name, color in OWN_SPECIALS.items():
        out.write("ambiance/materials/%s.json" % name, material("Toon", color=color))
    out.write("ambiance/materials/prop.json", material("Toon", color=[1, 1, 1, 1]))
    out.write("ambiance/materials/prop_glow.json", material("Unlit", color=[1, 1, 1, 1]))
    out.write("ambiance/materials/thumb_sky.json", material("Unlit", color=[1, 1, 1, 1]))
    out.write("ambiance/fog/default.json", {"type": "FogDistance", "start": 35, "end": 110})
    written = set()
    for name in CYCLE + [BONUS]:
        start, end = THEMES[name]["fog"]
        out.write("ambiance/fog/%s.json" % name, {"type": "FogDistance", "start": start,
                                                  "end": end})
        out.write("ambiance/%s.json" % name, ambiance(name))
        out.write("ambiance/thumbs/%s.json" % name, thumb(name))
        makers = props_of(name)
        for key in ("side", "far"):
            prop_name = THEMES[name][key]
            if prop_name not in written:
                out.write(prop_path(prop_name) + ".json", makers[prop_name]())
                written.add(prop_name)
    out.write("ambiance/ambiances.json", ambiances())
