"""The named colours of the generated content, one value per name ([r, g, b, a], 0..1).

Three families that are drawn differently and so are kept apart even where two values are
close: the world (vertex colours of meshes under the toon light, world text), the game's
own screens, and the overlays that stand in for the ad network's and the platform's
dialogs (they look like someone else's UI on purpose, not like the game's).

A colour used by one asset only stays inline where it is used.
"""

# Full white: UI graphics and world text at full strength, and the vertex colour that
# leaves a material's own colour as it is.
WHITE = [1, 1, 1, 1]

# ---- the world -------------------------------------------------------------------------

# Painted and cloth surfaces: a shade under full white and black, so that the toon light's
# highlight and shade still read on them.
PAINT_WHITE = [0.97, 0.97, 0.97, 1]
BLACK = [0.12, 0.12, 0.14, 1]
GREY = [0.35, 0.35, 0.4, 1]
RED = [0.9, 0.22, 0.22, 1]
CYAN = [0.4, 0.85, 1.0, 1]
PAPER = [0.95, 0.92, 0.85, 1]
BROWN = [0.45, 0.32, 0.2, 1]
HAZARD = [0.98, 0.55, 0.2, 1]  # whatever blocks or sweeps the track

# Gold things: coins, bars, keys, the millionaire's suit, the finish gates' trims.
GOLD = [1.0, 0.8, 0.2, 1]
GOLD_DARK = [0.85, 0.6, 0.1, 1]
CASH_GREEN = [0.35, 0.78, 0.4, 1]
CASH_GREEN_DARK = [0.2, 0.55, 0.28, 1]

SKIN = [1.0, 0.8, 0.66, 1]
HAIR = [0.28, 0.18, 0.1, 1]

# The rival runners: the pickpocket's hood, mask and loot bag, the photographer's vest,
# shirt and camera.
HOOD = [0.16, 0.15, 0.2, 1]
HOOD_DARK = [0.09, 0.08, 0.12, 1]
TROUSERS_DARK = [0.2, 0.2, 0.26, 1]
LOOT = [0.55, 0.45, 0.3, 1]
VEST = [0.78, 0.68, 0.45, 1]
SHIRT = [0.55, 0.75, 0.95, 1]
KHAKI = [0.45, 0.42, 0.3, 1]
CAMERA = [0.14, 0.14, 0.16, 1]
LENS = [0.35, 0.55, 0.75, 1]

# The colour of each wealth tier: the finish gates that ask for it, the gauge's tier label.
TIER_COLORS = {
    "BROKE": [0.62, 0.62, 0.62, 1],
    "POOR": [0.85, 0.45, 0.30, 1],
    "MIDDLE CLASS": [0.35, 0.70, 0.95, 1],
    "RICH": [0.40, 0.85, 0.45, 1],
    "MILLIONAIRE": [1.0, 0.80, 0.15, 1],
}

# The outline of world text (gate values, threshold and gauge labels).
LABEL_OUTLINE = [0.05, 0.05, 0.1, 1]

# What a camera clears to: the sky behind the level.
SKY = [0.53, 0.78, 1, 1]

# ---- the game's screens ----------------------------------------------------------------

INK = [0.231, 0.18, 0.494, 1.0]  # dark purple text on white cards
TEXT_OUTLINE = [0.12, 0.05, 0.32, 0.85]  # white text over the 3D scene
PILL = [0.106, 0.078, 0.275, 0.55]  # the dark pills behind counters
DIM = [0.06, 0.03, 0.18, 0.6]  # the shade behind a popup
CARD_TINT = [0.953, 0.941, 1.0, 1.0]  # the foot of a white card's gradient
TITLE_GOLD = [1.0, 0.86, 0.3, 1]
TITLE_OUTLINE = [0.3, 0.1, 0.5, 0.95]
NUMBER_GOLD = [1.0, 0.9, 0.35, 1]  # the run's score and the coins a victory pays

# Button looks: (top of the gradient, foot of the gradient, the label's outline).
BUTTON_STYLES = {
    "green": ([0.29, 0.871, 0.502, 1.0], [0.086, 0.639, 0.29, 1.0], [0.05, 0.3, 0.1, 0.6]),
    "blue": ([0.376, 0.647, 0.98, 1.0], [0.145, 0.388, 0.922, 1.0], [0.05, 0.15, 0.4, 0.6]),
    "gold": ([1.0, 0.824, 0.247, 1.0], [0.961, 0.62, 0.043, 1.0], [0.5, 0.25, 0.0, 0.7]),
    "red": ([1.0, 0.451, 0.451, 1.0], [0.878, 0.2, 0.255, 1.0], [0.45, 0.05, 0.1, 0.6]),
}

# Shadows: (colour, offset[, softness]).
SHAPE_SHADOW = ([0.05, 0.02, 0.2, 0.4], [0, -12], 8)
TEXT_SHADOW = ([0.05, 0.02, 0.25, 0.35], [0, -6])

# ---- the ad and consent overlays -------------------------------------------------------

OVERLAY_INK = [0.13, 0.1, 0.28, 1]
OVERLAY_GOLD = [1.0, 0.69, 0.125, 1]  # the video's countdown ring
OVERLAY_GREEN = [0.22, 0.78, 0.35, 1]
OVERLAY_GREEN_LIGHT = [0.45, 0.9, 0.5, 1]
OVERLAY_GREEN_OUTLINE = [0.05, 0.3, 0.1, 0.8]

# ---- the ambiances (visual themes of the levels) --------------------------------------

# Per theme: the sky panorama (zenith, horizon, below the horizon), the fog (matching the
# horizon, so the far track melts into the sky), the ambient light, and the colours of the
# special materials the sections share: ground (and its alternate), walls, wall blocks,
# trims and arches, the palms' leaves and trunks, lamp poles and bulbs, water, safe zones
# and billboards. `props` are the vertex colours of the theme's decoration templates.
AMBIANCE_COLORS = {
    "sunny_boulevard": {
        "zenith": [0.16, 0.45, 0.95, 1], "horizon": [0.78, 0.9, 1.0, 1],
        "below": [0.62, 0.76, 0.92, 1], "sun": [1.0, 0.97, 0.85, 1],
        "fog": [0.78, 0.9, 1.0, 1], "ambient": [0.4, 0.44, 0.54, 1],
        "ground": [0.78, 0.74, 0.7, 1], "ground_alt": [0.7, 0.66, 0.63, 1],
        "wall": [0.97, 0.97, 0.99, 1], "block": [0.86, 0.27, 0.3, 1],
        "trim": [0.98, 0.78, 0.2, 1], "plant": [0.3, 0.72, 0.35, 1],
        "trunk": [0.55, 0.38, 0.24, 1], "lamp": [0.25, 0.27, 0.32, 1],
        "glow": [1.0, 0.95, 0.7, 1], "water": [0.35, 0.65, 0.9, 1],
        "safe": [0.4, 0.8, 0.55, 1], "sign": [0.25, 0.55, 0.95, 1],
        "props": {"pot": [0.8, 0.45, 0.3, 1], "leaf": [0.28, 0.68, 0.32, 1],
                  "flower": [1.0, 0.4, 0.55, 1], "house": [0.98, 0.9, 0.78, 1],
                  "roof": [0.85, 0.35, 0.28, 1], "window": [0.45, 0.7, 0.95, 1]},
    },
    "desert_dusk": {
        "zenith": [0.36, 0.2, 0.5, 1], "horizon": [1.0, 0.6, 0.38, 1],
        "below": [0.85, 0.5, 0.35, 1], "sun": [1.0, 0.8, 0.45, 1],
        "fog": [0.98, 0.62, 0.42, 1], "ambient": [0.52, 0.38, 0.36, 1],
        "ground": [0.93, 0.74, 0.48, 1], "ground_alt": [0.88, 0.67, 0.42, 1],
        "wall": [0.8, 0.45, 0.3, 1], "block": [0.6, 0.3, 0.22, 1],
        "trim": [0.98, 0.85, 0.55, 1], "plant": [0.45, 0.6, 0.3, 1],
        "trunk": [0.5, 0.33, 0.2, 1], "lamp": [0.4, 0.28, 0.22, 1],
        "glow": [1.0, 0.75, 0.4, 1], "water": [0.3, 0.65, 0.7, 1],
        "safe": [0.65, 0.75, 0.4, 1], "sign": [0.7, 0.35, 0.25, 1],
        "props": {"cactus": [0.3, 0.58, 0.32, 1], "flower": [1.0, 0.45, 0.6, 1],
                  "rock": [0.75, 0.42, 0.28, 1], "rock_top": [0.88, 0.55, 0.36, 1]},
    },
    "snowy_city": {
        "zenith": [0.55, 0.65, 0.8, 1], "horizon": [0.9, 0.93, 0.97, 1],
        "below": [0.85, 0.88, 0.93, 1], "sun": [1.0, 1.0, 1.0, 1],
        "fog": [0.9, 0.93, 0.97, 1], "ambient": [0.56, 0.6, 0.7, 1],
        "ground": [0.95, 0.97, 1.0, 1], "ground_alt": [0.86, 0.9, 0.96, 1],
        "wall": [0.62, 0.78, 0.92, 1], "block": [0.35, 0.5, 0.72, 1],
        "trim": [0.88, 0.2, 0.25, 1], "plant": [0.2, 0.45, 0.35, 1],
        "trunk": [0.4, 0.3, 0.25, 1], "lamp": [0.2, 0.22, 0.3, 1],
        "glow": [1.0, 0.9, 0.6, 1], "water": [0.7, 0.85, 0.95, 1],
        "safe": [0.55, 0.82, 0.75, 1], "sign": [0.88, 0.2, 0.25, 1],
        "props": {"snow": [0.97, 0.98, 1.0, 1], "coal": [0.12, 0.12, 0.14, 1],
                  "carrot": [1.0, 0.55, 0.15, 1], "scarf": [0.88, 0.2, 0.25, 1],
                  "pine": [0.15, 0.42, 0.32, 1], "bark": [0.4, 0.3, 0.25, 1]},
    },
    "neon_night": {
        "zenith": [0.03, 0.02, 0.1, 1], "horizon": [0.25, 0.08, 0.35, 1],
        "below": [0.1, 0.04, 0.16, 1], "sun": [0.9, 0.4, 1.0, 1],
        "fog": [0.2, 0.06, 0.3, 1], "ambient": [0.22, 0.16, 0.38, 1],
        "ground": [0.2, 0.17, 0.3, 1], "ground_alt": [0.16, 0.13, 0.25, 1],
        "wall": [0.12, 0.1, 0.2, 1], "block": [0.9, 0.15, 0.6, 1],
        "trim": [0.2, 0.95, 1.0, 1], "plant": [0.2, 0.9, 0.6, 1],
        "trunk": [0.2, 0.15, 0.3, 1], "lamp": [0.15, 0.12, 0.22, 1],
        "glow": [1.0, 0.3, 0.85, 1], "water": [0.2, 0.6, 1.0, 1],
        "safe": [0.2, 0.9, 0.55, 1], "sign": [1.0, 0.25, 0.75, 1],
        "wall_glow": [0.55, 0.1, 0.5, 1], "trim_glow": [0.1, 0.6, 0.7, 1],
        "props": {"tower": [0.14, 0.12, 0.22, 1], "lit": [1.0, 0.85, 0.3, 1],
                  "pink": [1.0, 0.25, 0.75, 1], "cyan": [0.2, 0.95, 1.0, 1]},
    },
    "tropical_beach": {
        "zenith": [0.1, 0.6, 0.95, 1], "horizon": [0.65, 0.95, 0.98, 1],
        "below": [0.3, 0.75, 0.85, 1], "sun": [1.0, 0.98, 0.85, 1],
        "fog": [0.65, 0.93, 0.97, 1], "ambient": [0.45, 0.52, 0.56, 1],
        "ground": [0.98, 0.9, 0.68, 1], "ground_alt": [0.95, 0.85, 0.6, 1],
        "wall": [0.2, 0.75, 0.8, 1], "block": [1.0, 0.5, 0.4, 1],
        "trim": [1.0, 0.55, 0.45, 1], "plant": [0.2, 0.75, 0.35, 1],
        "trunk": [0.65, 0.48, 0.3, 1], "lamp": [0.3, 0.5, 0.55, 1],
        "glow": [1.0, 0.95, 0.75, 1], "water": [0.1, 0.8, 0.85, 1],
        "safe": [0.35, 0.85, 0.6, 1], "sign": [1.0, 0.55, 0.45, 1],
        "props": {"pole": [0.95, 0.95, 0.95, 1], "stripe_a": [1.0, 0.35, 0.35, 1],
                  "stripe_b": [0.98, 0.98, 0.95, 1], "board": [1.0, 0.8, 0.2, 1],
                  "hut": [0.75, 0.58, 0.35, 1], "straw": [0.92, 0.78, 0.45, 1]},
    },
    "candy_land": {
        "zenith": [0.95, 0.55, 0.8, 1], "horizon": [1.0, 0.85, 0.93, 1],
        "below": [0.95, 0.75, 0.88, 1], "sun": [1.0, 1.0, 0.9, 1],
        "fog": [1.0, 0.85, 0.93, 1], "ambient": [0.56, 0.46, 0.56, 1],
        "ground": [1.0, 0.72, 0.85, 1], "ground_alt": [1.0, 0.8, 0.9, 1],
        "wall": [0.6, 0.92, 0.82, 1], "block": [0.6, 0.4, 0.9, 1],
        "trim": [1.0, 0.4, 0.65, 1], "plant": [1.0, 0.45, 0.7, 1],
        "trunk": [0.98, 0.98, 0.98, 1], "lamp": [0.55, 0.35, 0.85, 1],
        "glow": [1.0, 0.95, 0.55, 1], "water": [0.55, 0.3, 0.2, 1],
        "safe": [0.6, 0.92, 0.82, 1], "sign": [0.6, 0.4, 0.9, 1],
        "props": {"stick": [0.98, 0.98, 0.98, 1], "candy_a": [1.0, 0.3, 0.5, 1],
                  "candy_b": [0.45, 0.8, 1.0, 1], "cake": [0.85, 0.6, 0.4, 1],
                  "icing": [1.0, 0.95, 0.98, 1], "cherry": [0.9, 0.1, 0.2, 1]},
    },
    # The bonus levels' own world: gold and purple.
    "bonus_treasure": {
        "zenith": [0.22, 0.06, 0.4, 1], "horizon": [0.62, 0.3, 0.78, 1],
        "below": [0.35, 0.12, 0.45, 1], "sun": [1.0, 0.85, 0.3, 1],
        "fog": [0.55, 0.25, 0.7, 1], "ambient": [0.42, 0.3, 0.5, 1],
        "ground": [0.42, 0.2, 0.6, 1], "ground_alt": [0.36, 0.16, 0.52, 1],
        "wall": [1.0, 0.8, 0.22, 1], "block": [0.62, 0.25, 0.8, 1],
        "trim": [1.0, 0.85, 0.3, 1], "plant": [0.75, 0.45, 0.95, 1],
        "trunk": [0.85, 0.6, 0.15, 1], "lamp": [0.85, 0.6, 0.15, 1],
        "glow": [1.0, 0.9, 0.4, 1], "water": [1.0, 0.8, 0.25, 1],
        "safe": [0.75, 0.5, 0.95, 1], "sign": [1.0, 0.8, 0.22, 1],
        "wall_glow": [0.35, 0.22, 0.0, 1], "trim_glow": [0.4, 0.28, 0.0, 1],
        "props": {"gold": [1.0, 0.8, 0.2, 1], "gold_dark": [0.85, 0.6, 0.1, 1],
                  "purple": [0.55, 0.2, 0.75, 1], "gem": [0.3, 0.9, 0.95, 1]},
    },
}

# The main menu's bar toward the next world: its fill, and the badge of a bonus level.
AMBIANCE_BAR_FILL = [1.0, 0.8, 0.25, 1]
AMBIANCE_BAR_FILL_FOOT = [0.96, 0.6, 0.05, 1]
AMBIANCE_BONUS_BADGE = [0.55, 0.2, 0.75, 1]
