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
