"""The templates of the core-loop screens (main menu, in-run screen, victory, game over,
the quit confirmation, the top bar and their small parts): ui/screens/.

The screens share one look: coloured rounded buttons with an icon and a shine, white
cards, dark pills for counters, and numbers with an outline that stay readable over the
3D scene. Layout units are the 1080 x 1920 design of the screen canvases.
"""
from ..builders import (animation_clip as clip, button, call, condition, controller, full, icon,
                        image, keys, label, layer, obj, parameter, rect, shape, sound, state,
                        template, text, transition)
from .ambiance_screens import ambiance_bar
from .services import BANNER_HEIGHT
from ..palette import (BUTTON_STYLES, CARD_TINT, DIM, INK, NUMBER_GOLD, PILL, SHAPE_SHADOW,
                       TITLE_GOLD, TITLE_OUTLINE, WHITE)

FADE = "@ui/screens/animation/menu_fade"
RED_BADGE = [0.95, 0.25, 0.3, 1]
POP = "@ui/screens/animation/menu_pop"


def counter(name, path, r, size, fmt="{0}", localized=False, inc=0.4, delay=0, **kw):
    """A number that counts toward its target; `path` is its own path in the template."""
    c = {"type": "UIIncrementableCounter", "delay": delay, "incDuration": inc,
         "text": "#" + path, "localized": localized, "strFormat": fmt}
    return obj(name, [r, text(size, **kw), {"type": "TextWrapper"}, c])


def game_button(name, r, style, sprite, key=None, on_click=None, pulse=False, caption=None,
                active=None, font=60):
    """A button in one of the BUTTON_STYLES: rounded, with a shine, an optional icon and a
    label (a localized key, or a prepared caption object)."""
    top, bottom, dark = BUTTON_STYLES[style]
    height = r["sizeDelta"][1]
    look = shape(top, radius=height * 0.3, gradient=bottom, shadow=SHAPE_SHADOW, raycast=True)
    pulsing = [{"type": "PulseScale", "amplitude": 0.045, "period": 1.1}] if pulse else []
    children = [obj("Shine", [rect(stretch=((0, 0.5), (1, 1)), pos=(0, -6), size=(-24, -12)),
                              shape([1, 1, 1, 0.16], radius=height * 0.22)])]
    icon_size = height * 0.62
    text_left = 40
    if sprite:
        children.append(icon(sprite, rect((0, 0.5), (height * 0.2, 3), (icon_size, icon_size),
                                          pivot=(0, 0.5))))
        text_left = height * 0.2 + icon_size
    text_rect = rect(stretch=((0, 0), (1, 1)), pos=(text_left / 2, 4), size=(-text_left - 40, -20))
    if caption is not None:
        caption["components"][0] = text_rect
        children.append(caption)
    elif key:
        children.append(label("Label", key, text_rect, font, outline_color=dark))
    return button(name, r, look, on_click or [], children, pulsing, active)


def screen_canvas(sort):
    """A screen canvas whose children are laid out in the safe area above the ad banner."""
    return {"type": "Canvas", "renderMode": "screen", "sortOrder": sort, "safeArea": True,
            "reservedBottom": BANNER_HEIGHT}


def menu_root(name, menu, sort, controller, children, extra=None):
    comps = [screen_canvas(sort),
             {"type": "RectTransform"}, {"type": "CanvasGroup"},
             {"type": "Animator", "controller": controller, "updateMode": "unscaled"}]
    comps.append(dict({"type": menu, "animator": "#."}, **(extra or {})))
    return obj(name, comps, children, active=False)


def below_banner():
    """A rect covering the safe area and the banner's strip below it: the whole screen."""
    return rect(stretch=((0, 0), (1, 1)), pos=(0, -BANNER_HEIGHT / 2), size=(0, BANNER_HEIGHT))


def dim(color=DIM):
    """A full-screen shade that also takes the touches meant for what lies below."""
    return obj("Dim", [below_banner(), shape(color, raycast=True)])


def card(name, r, children):
    return obj(name, [r, shape(WHITE, radius=56, gradient=CARD_TINT, shadow=SHAPE_SHADOW)],
               children)


# ---- Main menu -----------------------------------------------------------------------

def shop_button(name, y, sprite, key, operation, active=None):
    """A square shop button on the menu's left edge, its name below it."""
    b = game_button(name, rect((0, 0), (50, y), (190, 190)), "gold", sprite,
                    on_click=[call("#.", "UIMainMenu", operation)], active=active)
    b["children"].append(label("Name", key, rect((0.5, 0), (0, -8), (260, 56), pivot=(0.5, 1)),
                               40, outline=4))
    return b


def main_menu():
    top = (0.5, 1)
    bottom = (0.5, 0)
    later = [
        # The shops (shown): characters, and item sets (feature "Pickups_Skins").
        shop_button("Shop", 580, "star", "main_shop", "OpenShop"),
        shop_button("ItemsShop", 840, "coin", "shop_tab_items", "OpenPickupsShop", active=False),
        house_button(),
    ]
    settings = button("Settings", rect((1, 1), (-50, -52), (112, 112)),
                      shape([1, 1, 1, 0.22], radius=56, kind="circle", raycast=True),
                      [call("#.", "UIMainMenu", "OpenSettings")],
                      children=[icon("gear", rect(size=(84, 84)))])
    children = [
        obj("TopShade", [rect(stretch=((0, 1), (1, 1)), size=(0, 640), pivot=(0.5, 1)),
                         shape([0.1, 0.05, 0.3, 0.6], gradient=[0.1, 0.05, 0.3, 0.0])]),
        obj("BottomShade", [rect(stretch=((0, 0), (1, 0)), size=(0, 760), pivot=(0.5, 0)),
                            shape([0.1, 0.05, 0.3, 0.0], gradient=[0.1, 0.05, 0.3, 0.65])]),
        # A tap anywhere that is not a button starts the run too.
        button("TapArea", full(), {"type": "TouchArea"}, [call("#.", "UIMainMenu", "StartGame")]),
        label("Title", "game_title", rect(top, (0, -250), (1000, 180)), 130,
              color=TITLE_GOLD, outline=8, outline_color=TITLE_OUTLINE),
        obj("LevelPill", [rect(top, (0, -470), (440, 116)), shape(PILL, radius=58)],
            [counter("Level", "LevelPill/Level", full((-40, 0)), 68, fmt="level_label",
                     localized=True, inc=0.3)]),
        obj("BestRow", [rect(top, (0, -600), (480, 88)), shape(PILL, radius=44)],
            [icon("star", rect((0, 0.5), (16, 2), (70, 70), pivot=(0, 0.5)),
                  color=[1.0, 0.85, 0.25, 1]),
             counter("Best", "BestRow/Best", rect(stretch=((0, 0), (1, 1)), pos=(36, 0),
                                                  size=(-120, 0)), 50, fmt="main_best",
                     localized=True, inc=0.3)]),
        game_button("StartRich", rect(bottom, (0, 560), (600, 150)), "blue", "video",
                    "main_start_rich", on_click=[call("#.", "UIMainMenu", "RVStartRich")]),
        game_button("Play", rect(bottom, (0, 290), (640, 190)), "green", "play", "main_play",
                    on_click=[call("#.", "UIMainMenu", "StartGame")], pulse=True, font=78),
        label("Hint", "main_tap_to_play", rect(bottom, (0, 180), (800, 70)), 42,
              color=[1, 1, 1, 0.85], outline=3),
        obj("Version", [rect((0, 0), (30, 80), (500, 50), pivot=(0, 0)),
                        text(30, color=[1, 1, 1, 0.6], align="left", outline=2, fit=False,
                             shadow=None),
                        {"type": "TextWrapper"}]),
        ambiance_bar("AmbianceBar"),  # the bar toward the next world
    ] + later + [settings]
    return template(menu_root("MainMenu", "UIMainMenu", 0, FADE, children, {
        "version": "#Version", "versionData": "@tuning/version", "level": "#LevelPill/Level",
        "bonusLevelFormat": "level_bonus_label",
        "bestScore": "#BestRow/Best", "StartRichButton": "#StartRich",
        "laterScreenButtons": [], "shopPickupsButton": "#ItemsShop",
        "houseButton": "#House", "houseNotif": "#House/Notif",
        "ambianceProgression": "#AmbianceBar"}))


def house_button():
    """The house button, with the badge shown while a room can be upgraded."""
    # Above the play button's right end, clear of it and of the start-rich offer.
    house = game_button("House", rect((1, 0), (-40, 600), (170, 170)), "blue", "house",
                        on_click=[call("#.", "UIMainMenu", "OpenHouse")], active=False)
    house["children"].append(obj("Notif", [rect((1, 1), (-10, -10), (64, 64)),
                                           shape(RED_BADGE, radius=32, kind="circle")],
                                 [obj("Mark", [full(), text(46, value="!")])], active=False))
    return house


# ---- Top bar -------------------------------------------------------------------------

def pill_counter(name, sprite, x, target, extra):
    """A dark pill with an icon and a number; the counter sits on the pill itself, so
    hiding the counter hides the whole pill."""
    comp = {"type": extra.pop("type"), "counter": "#" + name, "TargetPos": target,
            "poppingCont": "#Fly"}
    comp.update(extra)
    number = {"type": "UIIncrementableCounter", "delay": 0.55, "incDuration": 0.6,
              "text": "#%s/Value" % name}
    return obj(name, [rect((0, 1), (x, -60), (300, 96), pivot=(0, 1)),
                      shape(PILL, radius=48), number, comp],
               [icon(sprite, rect((0, 0.5), (-14, 0), (120, 120), pivot=(0, 0.5))),
                obj("Value", [rect(stretch=((0, 0), (1, 1)), pos=(40, 2), size=(-110, 0)),
                              text(56), {"type": "TextWrapper"}])])


def hud():
    coin_sfx = sound("coin")
    key_sfx = sound("key")
    fly = obj("Fly", [full()], [
        obj("CoinTarget", [rect((0, 1), (106, -108), (10, 10))]),
        obj("KeyTarget", [rect((0, 1), (446, -108), (10, 10))]),
    ])
    coins = pill_counter("Coins", "coin", 60, "#Fly/CoinTarget", {
        "type": "UICoins", "poppingPrefab": "@ui/screens/flying_coin", "minPoppinDT": 0.06,
        "maxPoppingGroupDuration": 0.6, "maxPoppingGroupDelta": [70, 70, 0], "maxCount": 12,
        "collectSFX": coin_sfx, "collectDoneSFX": coin_sfx})
    keys = pill_counter("Keys", "key", 400, "#Fly/KeyTarget", {
        "type": "UIChestRoomKeys", "poppingPrefab": "@ui/screens/flying_key", "minPoppinDT": 0.1,
        "maxPoppingGroupDuration": 0.5, "maxPoppingGroupDelta": [0, 0, 0], "maxCount": 3,
        "collectSFX": key_sfx})
    root = obj("Hud", [screen_canvas(5),
                       {"type": "RectTransform"},
                       {"type": "UIHud", "uiCoins": "#Coins", "uiChestRoomKeys": "#Keys"}],
               [coins, keys, fly])
    return template(root)


def flying(name, sprite):
    curve_x = {"keys": [{"time": 0, "value": 0, "outTangent": 0},
                        {"time": 1, "value": 1, "inTangent": 2}]}
    curve_y = {"keys": [{"time": 0, "value": 0, "outTangent": -1.2},
                        {"time": 1, "value": 1, "inTangent": 2.6}]}
    return template(obj(name, [rect(size=(96, 96)), image(sprite),
                               {"type": "UIMoveToTarget", "animDuration": 0.6, "xCurve": curve_x,
                                "yCurve": curve_y, "destroyOnEnd": True},
                               {"type": "PooledObject"}]))


# ---- In-run screen and its parts -----------------------------------------------------

def popping(name, fmt, color):
    return template(obj(name, [rect(size=(360, 120)), {"type": "CanvasGroup"},
                               {"type": "Animator",
                                "controller": "@ui/screens/animation/popping_number"},
                               {"type": "UIIncrementableCounter", "incDuration": 0.15,
                                "text": "#Label", "strFormat": fmt,
                                "animator": "#."}],
                        [obj("Label", [full(), text(84, color=color, outline=6),
                                       {"type": "TextWrapper"}])]))


def tier_label():
    return template(obj("TierLabel", [rect(size=(900, 120)),
                                      {"type": "CanvasGroup"},
                                      {"type": "Animator",
                                       "controller": "@ui/screens/animation/tier_label"},
                                      {"type": "SizePrefabUI", "locText": "#Label"}],
                        [obj("Label", [full(), text(92, outline=7,
                                                    outline_color=[0.08, 0.04, 0.2, 0.9]),
                                       {"type": "TextWrapper"},
                                       {"type": "LocalizedText", "key": ""}])]))


def level_circle(name_path):
    return obj("Level", [rect((1, 0.5), (6, 0), (88, 88), pivot=(0, 0.5)),
                         shape(WHITE, radius=44, kind="circle", gradient=[0.9, 0.88, 1.0, 1],
                               shadow=SHAPE_SHADOW)],
               [obj("Number", [full(), text(46, color=INK, outline=0, shadow=None),
                               {"type": "TextWrapper"}])], active=False)


def section_marker():
    return template(obj("Marker", [rect(size=(52, 26)),
                                   {"type": "UISection", "anim": "#Bar",
                                    "levelTxt": "#Level/Number", "levelCont": "#Level"}],
                        [obj("Bar", [full(), shape([1, 1, 1, 0.45], radius=13),
                                     {"type": "Animator",
                                      "controller": "@ui/screens/animation/section_marker"}]),
                         level_circle("Level")]))


def core_game():
    top = (0.5, 1)
    pause = button("Pause", rect((1, 1), (-50, -52), (120, 120)),
                   shape([1, 1, 1, 0.25], radius=60, kind="circle", raycast=True),
                   [call("#CoreGame", "UICoreGame", "TryQuit")],
                   [obj("BarL", [rect(pos=(-15, 0), size=(18, 54)), shape(WHITE, radius=6)]),
                    obj("BarR", [rect(pos=(15, 0), size=(18, 54)), shape(WHITE, radius=6)])])
    gold_top, gold_bottom, gold_dark = BUTTON_STYLES["gold"]
    start = obj("Start", [rect(size=(88, 88)),
                          {"type": "UISection", "levelTxt": "#CoreGame/Sections/Start/Level/Number",
                           "levelCont": "#CoreGame/Sections/Start/Level"}],
                [obj("Level", [full(), shape(gold_top, radius=44, kind="circle",
                                             gradient=gold_bottom, shadow=SHAPE_SHADOW)],
                     [obj("Number", [full(), text(46, outline=3, outline_color=gold_dark),
                                     {"type": "TextWrapper"}])], active=False)])
    # The top bar, below the coin pill's row: the level and its section row, then the big
    # score. Everything stops at a fifth of the screen's height, above the road ahead.
    level = counter("Level", "CoreGame/Sections/Level", rect(size=(220, 70)), 44,
                    fmt="level_label", localized=True, inc=0.3)
    # The last marker's circle (the next level) hangs past the row's end: the row sits that
    # much left of the centre so that the whole bar is centred.
    sections = obj("Sections", [rect(top, (-47, -175), (1000, 100)),
                                {"type": "HorizontalLayoutGroup", "spacing": 10,
                                 "childAlignment": "middleCenter"},
                                {"type": "UILevelSectionsProgression",
                                 "startSection": "#CoreGame/Sections/Start",
                                 "sectionPrefab": "@ui/screens/section_marker",
                                 "sectionsCont": "#CoreGame/Sections/Markers",
                                 "maxRowWidth": 480}],
                   [level, start,
                    obj("Markers", [rect(size=(10, 90)),
                                    {"type": "HorizontalLayoutGroup", "spacing": 6,
                                     "childAlignment": "middleLeft", "fitWidth": True}])])
    score = obj("ScoreRow", [rect(top, (0, -285), (700, 110))],
                [icon("coin", rect((0.5, 0.5), (-110, 0), (96, 96), pivot=(1, 0.5))),
                 counter("Score", "CoreGame/ScoreRow/Score",
                         rect((0.5, 0.5), (-90, 0), (480, 110), pivot=(0, 0.5)), 96,
                         align="left", inc=0.25, color=NUMBER_GOLD, outline=7)])
    hint = obj("Hint", [rect((0.5, 0), (0, 150), (900, 100)), {"type": "CanvasGroup"},
                        {"type": "Animator", "controller": "@ui/screens/animation/hint"}],
               [label("Label", "hud_drag_to_move", full(), 64, outline=5)])
    # Popping numbers are placed at the runner by the screen itself; tier labels show
    # below the runner, over the road already run.
    popping = obj("Popping", [full()])
    status = obj("Status", [rect((0.5, 0.2), (0, 0), (10, 10))])
    screen = menu_root("CoreGame", "UICoreGame", 1, FADE, [sections, score, hint, status, popping,
                                                           pause], {
        "level": "#CoreGame/Sections/Level", "score": "#CoreGame/ScoreRow/Score",
        "sectionsProgression": "#CoreGame/Sections",
        "poppingStatusPrefab": "@ui/screens/tier_label",
        "poppingGainPrefab": "@ui/screens/popping_gain",
        "poppingLosePrefab": "@ui/screens/popping_lose", "reuseSizeUpDelay": 0.6,
        "spawnCont": "#CoreGame/Popping", "statusCont": "#CoreGame/Status",
        "quitConfirmPopup": "#QuitConfirm", "bonusLevelFormat": "level_bonus_label",
        "popOffset": [1.5, 1.4, 0], "flyDuration": 0.4})
    screen["components"][-1]["animator"] = "#CoreGame"
    return template(obj("InRun", [], [screen, confirm_popup()]))


def confirm_popup():
    panel = card("Panel", rect(pos=(0, 40), size=(880, 660)), [
        label("Title", "popup_confirm_title", rect((0.5, 1), (0, -70), (780, 110)), 72,
              color=INK, outline=0, shadow=None),
        obj("Body", [rect((0.5, 1), (0, -250), (760, 200)),
                     text(48, color=[0.42, 0.38, 0.62, 1], outline=0, shadow=None, wrap=True,
                          minSize=28),
                     {"type": "TextWrapper"},
                     {"type": "LocalizedText", "key": "hud_quit_question"}]),
        game_button("Yes", rect((0.5, 0), (-200, 70), (340, 150)), "red", "close", "button_yes"),
        game_button("No", rect((0.5, 0), (200, 70), (340, 150)), "green", "play", "button_no"),
    ])
    root = menu_root("QuitConfirm", "UIConfirmPopup", 10, POP, [dim(), panel], {
        "confirmButton": "#QuitConfirm/Panel/Yes", "cancelButton": "#QuitConfirm/Panel/No",
        "confirmButtonText": "#QuitConfirm/Panel/Yes/Label"})
    root["components"][-1]["animator"] = "#QuitConfirm"
    return root


# ---- Victory ---------------------------------------------------------------------------

SEGMENTS = [(2, "blue"), (3, "green"), (4, "gold"), (5, "red"), (5, "red"), (4, "gold"),
            (3, "green"), (2, "blue")]
GAUGE_WIDTH = 880


def gauge():
    width = GAUGE_WIDTH / len(SEGMENTS)
    segs = []
    for i, (value, style) in enumerate(SEGMENTS):
        top, bottom, dark = BUTTON_STYLES[style]
        segs.append(obj("X%d_%d" % (value, i),
                        [rect((0, 0.5), (i * width + 3, 0), (width - 6, 100), pivot=(0, 0.5)),
                         shape(top, radius=22, gradient=bottom)],
                        [obj("Text", [full(), text(46, outline=4, outline_color=dark,
                                                   value="x%d" % value)])]))
    # The multiplier rises 2 → 6 over the first half of the sweep and falls back: the
    # truncated value matches the segment under the cursor.
    slope = 8.0
    curve = {"keys": [{"time": 0, "value": 2, "outTangent": slope},
                      {"time": 0.5, "value": 5.999, "inTangent": slope, "outTangent": -slope},
                      {"time": 1, "value": 2, "inTangent": -slope}]}
    move = {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                     {"time": 1, "value": 1, "inTangent": 1}]}
    # Pivot on the needle: the multiplier read is the one under it at either end of the sweep.
    cursor = obj("Cursor", [rect((0, 0.5), (0, 0), (60, 170), pivot=(0.5, 0.5))],
                 [obj("Needle", [rect(size=(12, 150)),
                                 shape(WHITE, radius=6, shadow=SHAPE_SHADOW)]),
                  obj("Tip", [rect((0.5, 1), (0, 30), (70, 70)), image("arrow")],
                      rotation=[0, 0, -90])])
    return obj("Gauge", [rect((0.5, 0), (0, VICTORY_GAUGE_BOTTOM), (GAUGE_WIDTH, 130)),
                         shape([0.106, 0.078, 0.275, 0.35], radius=30),
                         {"type": "UIGaugeMultiply", "cursor": "#Multiply/Gauge/Cursor",
                          "valueMultiplyWithTime": curve, "moveDelta": [GAUGE_WIDTH, 0, 0],
                          "moveCurve": move, "moveDuration": 1.0}],
               [obj("Segments", [full()], segs), cursor])


# The victory keeps a clear band across the middle of the screen for the runner, whom the
# win framings (camera.py) show there: the title, the level and the score card hang from
# the top of the safe area, the gauge, the amount and the buttons stand on its foot. The
# band is narrowest on 9:16 phones and 3:4 tablets (1,770 design units of safe height);
# taller phones get more.
VICTORY_CARD_TOP = 410
VICTORY_CARD_HEIGHT = 290
VICTORY_GAUGE_BOTTOM = 445


def victory():
    top = (0.5, 1)
    bottom = (0.5, 0)
    gold_top, gold_bottom, gold_dark = BUTTON_STYLES["gold"]
    red_top, red_bottom, red_dark = BUTTON_STYLES["red"]
    panel = card("Panel", rect(top, (0, -VICTORY_CARD_TOP), (900, VICTORY_CARD_HEIGHT)), [
        counter("Score", "Panel/Score", rect(top, (0, -102), (800, 96)), 76, fmt="victory_score",
                localized=True, inc=0.8, color=INK, outline=0, shadow=None),
        obj("Mult", [rect(top, (0, -200), (220, 86)),
                     shape(gold_top, radius=43, gradient=gold_bottom),
                     {"type": "UIIncrementableCounter", "incDuration": 0.5, "delay": 0.6,
                      "text": "#Panel/Mult/Text", "strFormat": "x{0}"}],
            [obj("Text", [full(), text(56, outline=4, outline_color=gold_dark),
                          {"type": "TextWrapper"}])]),
        # Inside the card, under its top edge: clear of the level number above the card.
        obj("Best", [rect(top, (0, -14), (380, 84)),
                     shape(red_top, radius=42, gradient=red_bottom, shadow=SHAPE_SHADOW)],
            [label("Label", "victory_new_best", full((-30, 0)), 46, outline_color=red_dark)],
            active=False),
    ])
    multiply_label = counter("Label", "Multiply/Button/Label", full(), 64,
                             fmt="victory_claim_multiplied", localized=True, inc=0,
                             outline_color=BUTTON_STYLES["green"][2])
    multiply = obj("Multiply", [full(),
                                {"type": "UIValueForGaugeMultiply",
                                 "gaugeMultiply": "#Multiply/Gauge",
                                 "multiplier": "#Multiply/Button/Label",
                                 "counter": "#Multiply/Amount/Value",
                                 "button": "#Multiply/Button", "delayStayMultiply": 0.4}], [
        gauge(),
        obj("Amount", [rect(bottom, (0, 320), (700, 110))],
            [icon("coin", rect((0.5, 0.5), (-20, 0), (110, 110), pivot=(1, 0.5))),
             counter("Value", "Multiply/Amount/Value",
                     rect((0.5, 0.5), (0, 0), (420, 110), pivot=(0, 0.5)), 96, align="left",
                     inc=0.08, color=NUMBER_GOLD, outline=7)]),
        game_button("Button", rect(bottom, (0, 140), (720, 170)), "green", "video",
                    on_click=[call("#Multiply", "UIValueForGaugeMultiply", "ButtonTapped")],
                    pulse=True, caption=multiply_label),
    ])
    collect = [call("#.", "UIVictory", "CollectAndContinue")]
    no_thanks = button("NoThanks", rect(bottom, (0, 15), (560, 110)), {"type": "TouchArea"},
                       collect, [label("Label", "victory_no_thanks", full(), 52,
                                       color=[1, 1, 1, 0.9], outline=3)], active=False)
    cont = game_button("Continue", rect(bottom, (0, 60), (560, 160)), "gold", "play",
                       "button_continue", on_click=collect, active=False)
    # A halo behind the runner in the middle band.
    glow = obj("Glow", [rect((0.5, 0.5), (0, -20), (1000, 1000), pivot=(0.5, 0.5)),
                        shape([1.0, 0.85, 0.3, 0.16], radius=500, kind="circle")])
    title = label("Title", "victory_title", rect(top, (0, -170), (1000, 150)), 104,
                  color=TITLE_GOLD, outline=8, outline_color=TITLE_OUTLINE)
    level = counter("Level", "Level", rect(top, (0, -325), (600, 74)), 54, fmt="level_label",
                    localized=True, inc=0.2)
    return template(menu_root("Victory", "UIVictory", 2, POP,
                              [dim(), glow, title, level, panel, multiply, no_thanks, cont], {
        "multCurrency": "#Panel/Mult", "scoreCounter": "#Panel/Score", "levelCounter": "#Level",
        "best": "#Panel/Best", "continueCoins": "#NoThanks", "continueNoCoins": "#Continue",
        "currencyMultiplierGaugeButton": "#Multiply", "collectDuration": 0.7,
        "sfx": sound("win_jingle")}))


# ---- Game over -------------------------------------------------------------------------

def game_over():
    top = (0.5, 1)
    # The buttons stand at the foot of the safe area, below the runner on every shape.
    bottom = (0.5, 0)
    # The countdown ring sits above the runner (who stays in view between it and the
    # buttons) and shows the seconds left.
    timer = obj("Timer", [rect(top, (0, -632), (230, 230)),
                          {"type": "UIIncrementableGauge", "incSpeed": 4, "decSpeed": 4,
                           "gaugeImage": "#Panel/Revive/Timer/Fill"}], [
        obj("Track", [full(), shape([1, 1, 1, 0.25], radius=115, kind="circle")]),
        obj("Fill", [full(), image("circle", [1.0, 0.78, 0.2, 1.0], imageType="filled",
                                   fillMethod="radial", fillOrigin="top", fillAmount=1)]),
        obj("Hole", [rect(size=(176, 176)),
                     shape(WHITE, radius=88, kind="circle", gradient=[0.93, 0.91, 1.0, 1],
                           shadow=SHAPE_SHADOW)]),
        counter("Seconds", "Panel/Revive/Timer/Seconds", rect(size=(160, 130)), 96, inc=0,
                color=INK, outline=0, shadow=None),
    ])
    revive = obj("Revive", [full()], [
        timer,
        game_button("Button", rect(bottom, (0, 270), (680, 180)), "blue", "video",
                    "gameover_revive", on_click=[call("#.", "UIGameOver", "Revive")], pulse=True,
                    font=70),
        button("NoThanks", rect(bottom, (0, 95), (560, 110)), {"type": "TouchArea"},
               [call("#.", "UIGameOver", "NoThanks")],
               [label("Label", "victory_no_thanks", full(), 52, color=[1, 1, 1, 0.9],
                      outline=3)]),
    ], active=False)
    retry = obj("Retry", [full()], [
        game_button("Button", rect(bottom, (0, 270), (680, 180)), "green", "play",
                    "gameover_retry", on_click=[call("#.", "UIGameOver", "Quit")], pulse=True,
                    font=70),
    ], active=False)
    panel = obj("Panel", [full()], [
        label("Title", "gameover_title", rect(top, (0, -250), (1000, 160)), 100,
              color=[1.0, 0.45, 0.45, 1], outline=8, outline_color=[0.25, 0.02, 0.08, 0.95]),
        counter("Level", "Panel/Level", rect(top, (0, -420), (600, 80)), 54, fmt="level_label",
                localized=True, inc=0.2),
        # Why the run was lost; UIGameOver picks the key.
        label("Cause", "gameover_cause_broke", rect(top, (0, -525), (1000, 90)), 46,
              color=[1, 1, 1, 0.95], outline=4, outline_color=[0.25, 0.02, 0.08, 0.95]),
        revive, retry,
    ])
    return template(menu_root("GameOver", "UIGameOver", 2, POP,
                              [dim([0.2, 0.02, 0.08, 0.6]), panel], {
        "levelCounter": "#Panel/Level", "causeTxt": "#Panel/Cause", "retryCont": "#Panel/Retry",
        "respawnCont": "#Panel/Revive", "respawnGauge": "#Panel/Revive/Timer",
        "respawnSeconds": "#Panel/Revive/Timer/Seconds",
        "sfx": sound("lose_sting")}))


# ---- Animations --------------------------------------------------------------------------

def alpha(*pairs):
    return {"component": "CanvasGroup", "property": "alpha", "interpolation": "linear",
            "curve": keys(*pairs)}


def scale(path, *pairs):
    t = {"property": "localScale", "x": keys(*pairs), "y": keys(*pairs)}
    if path:
        t["path"] = path
    return t


def on(parameter_name, mode="trigger"):
    return condition(parameter_name, mode)


def show_hide_controller(show_clip, hide_clip):
    return controller([layer("Base", default="Hidden", states=[
        state("Hidden", "@ui/screens/animation/menu_hidden", [transition("Shown", on("Show"))]),
        state("Shown", show_clip, [transition("Hiding", on("Hide"))]),
        state("Hiding", hide_clip, [transition("Shown", on("Show"))])])],
        [parameter("Show", "trigger"), parameter("Hide", "trigger")])


def one_clip_controller(state_name, clip_ref):
    return controller([layer("Base", default=state_name, states=[state(state_name, clip_ref)])])


def color_track(path, *pairs):
    channels = {}
    for i, ch in enumerate("xyzw"):
        channels[ch] = keys(*[(t, c[i]) for t, c in pairs])
    return dict({"path": path, "component": "Shape", "property": "color",
                 "interpolation": "linear"}, **channels)


def animations():
    out = {}
    hide_event = [{"time": 0.18, "call": "DisableNow"}]
    out["menu_hidden"] = clip(0, [alpha((0, 0))])
    out["menu_fade_in"] = clip(0.2, [alpha((0, 0), (0.2, 1))])
    out["menu_fade_out"] = clip(0.18, [alpha((0, 1), (0.18, 0))], events=hide_event)
    out["menu_pop_in"] = clip(0.3, [alpha((0, 0), (0.15, 1)),
                                    scale("Panel", (0, 0.8), (0.2, 1.05), (0.3, 1))])
    out["menu_pop_out"] = clip(0.18, [alpha((0, 1), (0.18, 0)),
                                      scale("Panel", (0, 1), (0.18, 0.9))],
                                  events=hide_event)
    out["menu_fade"] = show_hide_controller("@ui/screens/animation/menu_fade_in",
                                            "@ui/screens/animation/menu_fade_out")
    out["menu_pop"] = show_hide_controller("@ui/screens/animation/menu_pop_in",
                                           "@ui/screens/animation/menu_pop_out")
    # A popping number pops in, holds while its burst goes on (each rise pops it again),
    # then drifts up and fades.
    out["popping_number_clip"] = clip(1.4, [
        alpha((0, 0), (0.08, 1), (1.0, 1), (1.4, 0)),
        scale("", (0, 0.5), (0.12, 1.25), (0.22, 1)),
        {"path": "Label", "component": "RectTransform", "property": "anchoredPosition",
         "y": keys((0, 0), (1.0, 10), (1.4, 90))}])
    out["popping_number"] = controller(
        [layer("Base", default="Pop",
               states=[state("Pop", "@ui/screens/animation/popping_number_clip")],
               any_state=[transition("Pop", on("Increment"), self_ok=True)])],
        [parameter("Increment", "trigger"), parameter("Decrement", "trigger")])
    out["tier_label_clip"] = clip(1.6, [
        alpha((0, 0), (0.1, 1), (1.1, 1), (1.6, 0)),
        scale("", (0, 0.4), (0.16, 1.2), (0.28, 1), (1.6, 1.08))])
    out["tier_label"] = one_clip_controller("Pop", "@ui/screens/animation/tier_label_clip")
    out["hint_clip"] = clip(3.4, [alpha((0, 0), (0.3, 1), (2.6, 1), (3.4, 0)),
                                  scale("", (0, 1), (0.6, 1.06), (1.2, 1), (1.8, 1.06),
                                        (2.4, 1))])
    out["hint"] = one_clip_controller("Hint", "@ui/screens/animation/hint_clip")
    idle = [1, 1, 1, 0.4]
    out["marker_idle"] = clip(0.2, [color_track("", (0, idle))])
    out["marker_current"] = clip(1.0, [color_track("", (0, [1, 1, 1, 0.95]),
                                                   (0.5, [1.0, 0.86, 0.3, 1]),
                                                   (1.0, [1, 1, 1, 0.95]))], loop=True)
    out["marker_complete"] = clip(0.2, [color_track("", (0, [0.35, 0.9, 0.5, 1]))])
    flag = "@ui/screens/animation/marker_"
    out["section_marker"] = controller([layer("Base", default="Idle", states=[
        state("Idle", flag + "idle", [transition("Complete", on("Complete", "true")),
                                      transition("Current", on("Current", "true"))]),
        state("Current", flag + "current", [transition("Complete", on("Complete", "true")),
                                            transition("Idle", on("Current", "false"))]),
        state("Complete", flag + "complete", [transition("Idle", on("Complete", "false"))])])],
        [parameter("Current", "bool"), parameter("Complete", "bool")])
    return out


def generate(out):
    def write(name, asset):
        out.write("ui/screens/%s.json" % name, asset)
    write("main_menu", main_menu())
    write("hud", hud())
    write("flying_coin", flying("FlyingCoin", "coin"))
    write("flying_key", flying("FlyingKey", "key"))
    write("in_run", core_game())
    write("popping_gain", popping("PoppingGain", "+{0}", [0.45, 1.0, 0.5, 1]))
    write("popping_lose", popping("PoppingLose", "-{0}", [1.0, 0.4, 0.4, 1]))
    write("tier_label", tier_label())
    write("section_marker", section_marker())
    write("victory", victory())
    write("game_over", game_over())
    for name, data in animations().items():
        write("animation/" + name, data)
