"""The chest room and the level rewards: the room's tuning and coin prizes (tuning/,
rewards/), and their screens (ui/screens/): the level-reward popup, the chest room with its
chests, the won-skin popup, and the chest's animator.

A visit lays out nine chests; the prizes are weighted so that most chests give about
half to one level's takings and a few give several levels' worth.
"""
from ..builders import (animation_clip as clip, button, call, condition, controller, full, icon,
                        image, keys, label, layer, obj, parameter, rect, shape, sound, state,
                        template, text, transition)
from ..palette import (BUTTON_STYLES, DIM, INK, NUMBER_GOLD, PILL, SHAPE_SHADOW, TITLE_GOLD,
                       TITLE_OUTLINE, WHITE)
from .screens import POP, card, dim, game_button, menu_root


# Coin prizes: (asset name, coins, weight, sprite).
PRIZES = [
    ("coins_small", 300, 40, "coin"),
    ("coins_medium", 600, 30, "coin"),
    ("coins_large", 1200, 18, "coin"),
    ("coins_huge", 2500, 9, "coin"),
    ("coins_jackpot", 5000, 3, "chest"),
]


def chest_room_def():
    return {
        "type": "ChestRoomDef",
        "startLevel": 3,
        "everyXLevels": 2,
        "nbrKeyForHaveChestRoom": 3,
        "numberOfChests": 9,
        "gainedAttemptsOnRewardedAd": 3,
        "rewardUnlocksAfterRV": {
            "winBestRewardRatio": 0.05,
            "currencyRewardUnlocks": [{"element": "@rewards/" + name, "weight": weight}
                                      for name, _, weight, _ in PRIZES],
        },
    }




# ---- Screens ---------------------------------------------------------------------------
# Layout units are the 1080 x 1920 design of the screen canvases, as in screens.py, whose
# buttons, cards and menu roots these screens share.

ANIM = "@ui/screens/animation/"
TOP = (0.5, 1)

WOOD = [0.62, 0.36, 0.18, 1]
WOOD_DARK = [0.42, 0.22, 0.1, 1]
GOLD_TRIM = BUTTON_STYLES["gold"][0]
GOLD_TRIM_DARK = BUTTON_STYLES["gold"][1]
ROOM_TOP = [0.2, 0.09, 0.4, 1]
ROOM_FOOT = [0.05, 0.02, 0.14, 1]
CHEST_CELL = 250
# A won skin's character, turning in its frame.
CHARACTER_VIEW = {"type": "ModelPicture", "cameraPosition": [0, 1.1, -4.4], "lookAt": [0, 0.95, 0],
                  "fieldOfView": 30, "spinSpeed": 60}


def on(parameter_name, mode="trigger"):
    return condition(parameter_name, mode)


def alpha_at(path, *pairs):
    t = {"component": "CanvasGroup", "property": "alpha", "interpolation": "linear",
         "curve": keys(*pairs)}
    if path:
        t["path"] = path
    return t


def scale_at(path, *pairs):
    t = {"property": "localScale", "x": keys(*pairs), "y": keys(*pairs)}
    if path:
        t["path"] = path
    return t


def move_y(path, *pairs):
    return {"path": path, "component": "RectTransform", "property": "anchoredPosition",
            "y": keys(*pairs)}


# ---- One chest -----------------------------------------------------------------------

def chest_look():
    """A wooden chest with gold bands and a lock, drawn with shapes; the lid is its own
    object so that it can fly open."""
    band = lambda x: obj("Band", [rect((0.5, 0), (x, 60), (26, 118), pivot=(0.5, 0)),
                                  shape(GOLD_TRIM, radius=6, gradient=GOLD_TRIM_DARK)])
    body = obj("Body", [rect((0.5, 0), (0, 24), (230, 130), pivot=(0.5, 0)),
                        shape(WOOD, radius=22, gradient=WOOD_DARK, shadow=SHAPE_SHADOW)])
    lid = obj("Lid", [rect((0.5, 0), (0, 150), (250, 86), pivot=(0.5, 0)),
                      {"type": "CanvasGroup"}], [
        obj("Top", [full(), shape(WOOD, radius=40, gradient=WOOD_DARK)]),
        obj("Trim", [rect((0.5, 0), (0, 0), (250, 20), pivot=(0.5, 0)),
                     shape(GOLD_TRIM, radius=8, gradient=GOLD_TRIM_DARK)]),
        obj("BandL", [rect((0.5, 0), (-70, 0), (26, 84), pivot=(0.5, 0)),
                      shape(GOLD_TRIM, radius=6, gradient=GOLD_TRIM_DARK)]),
        obj("BandR", [rect((0.5, 0), (70, 0), (26, 84), pivot=(0.5, 0)),
                      shape(GOLD_TRIM, radius=6, gradient=GOLD_TRIM_DARK)]),
    ])
    lock = obj("Lock", [rect((0.5, 0), (0, 106), (62, 70)),
                        shape(GOLD_TRIM, radius=14, gradient=GOLD_TRIM_DARK,
                              shadow=SHAPE_SHADOW)],
               [obj("Hole", [rect(pos=(0, -4), size=(14, 26)),
                             shape(WOOD_DARK, radius=7)])])
    shadow = obj("Shadow", [rect((0.5, 0), (0, 8), (250, 40)),
                            shape([0.02, 0.0, 0.08, 0.45], radius=20)])
    closed = obj("Closed", [full(), {"type": "CanvasGroup"}],
                 [shadow, body, band(-70), band(70), lid, lock])
    return closed


def chest():
    prize = obj("Prize", [full(), {"type": "CanvasGroup"}], [
        obj("Burst", [rect(pos=(0, 30), size=(300, 300)),
                      shape([1.0, 0.88, 0.4, 0.35], radius=150, kind="circle")]),
        obj("Picture", [rect(pos=(0, 50), size=(170, 170)), image("coin")]),
        obj("Amount", [rect((0.5, 0), (0, 40), (280, 80)),
                       text(64, color=NUMBER_GOLD, outline=6), {"type": "TextWrapper"}]),
    ])
    glow = obj("Glow", [rect(pos=(0, 10), size=(280, 280)), {"type": "CanvasGroup"},
                        shape([1.0, 0.85, 0.35, 0.3], radius=140, kind="circle")])
    touch = button("Button", full(), {"type": "TouchArea"}, [call("#.", "UIChest", "OnTouch")],
                   [glow, chest_look(), prize])
    root = obj("Chest", [rect(size=(CHEST_CELL, CHEST_CELL)),
                         {"type": "Animator", "controller": ANIM + "chest",
                          "updateMode": "unscaled"},
                         {"type": "UIChest", "defaultThumbnail": "coin", "anim": "#.",
                          "button": "#Button", "amountText": "#Button/Prize/Amount",
                          "thumbnail": "#Button/Prize/Picture",
                          "openSFX": sound("chest_open")}], [touch])
    return template(root)


def chest_animations():
    closed, lid, prize, glow = "Button/Closed", "Button/Closed/Lid", "Button/Prize", "Button/Glow"
    out = {}
    out["chest_idle"] = clip(0.1, [alpha_at(closed, (0, 1)), alpha_at(lid, (0, 1)),
                                   alpha_at(prize, (0, 0)), alpha_at(glow, (0, 0)),
                                   scale_at(closed, (0, 1)), move_y(lid, (0, 150))])
    # A closed chest that may open wobbles and glows, inviting the touch.
    out["chest_ready"] = clip(1.2, [alpha_at(closed, (0, 1)), alpha_at(lid, (0, 1)),
                                    alpha_at(prize, (0, 0)),
                                    alpha_at(glow, (0, 0.2), (0.6, 0.9), (1.2, 0.2)),
                                    scale_at(closed, (0, 1), (0.3, 1.05), (0.6, 1), (1.2, 1)),
                                    move_y(lid, (0, 150), (0.3, 158), (0.6, 150))], loop=True)
    # The lid flies up and fades, the chest dims behind the prize, which pops in.
    out["chest_open"] = clip(0.6, [alpha_at(closed, (0, 1), (0.35, 0.45)),
                                   alpha_at(lid, (0, 1), (0.3, 0)),
                                   move_y(lid, (0, 150), (0.3, 230)),
                                   alpha_at(glow, (0, 1), (0.6, 0.6)),
                                   alpha_at(prize, (0, 0), (0.2, 1)),
                                   scale_at(prize, (0, 0.3), (0.35, 1.15), (0.6, 1)),
                                   scale_at(closed, (0, 1.1), (0.3, 0.9))])
    out["chest"] = controller([layer("Base", default="Idle", states=[
        state("Idle", ANIM + "chest_idle", [transition("Ready", on("CanOpen", "true"))]),
        state("Ready", ANIM + "chest_ready", [transition("Idle", on("CanOpen", "false"))]),
        state("Opened", ANIM + "chest_open")],
        any_state=[transition("Opened", on("Show"))])],
        [parameter("CanOpen", "bool"), parameter("Show", "trigger")])
    return out


# ---- The chest room ------------------------------------------------------------------

def new_skin_popup():
    panel = card("Panel", rect(pos=(0, 40), size=(880, 1060)), [
        label("Title", "chest_room_new_skin", rect(TOP, (0, -80), (780, 120)), 80,
              color=INK, outline=0, shadow=None),
        obj("Glow", [rect(TOP, (0, -220), (440, 440)),
                     shape([1.0, 0.85, 0.3, 0.35], radius=230, kind="circle")]),
        obj("Picture", [rect(TOP, (0, -240), (400, 400)), image("star")]),
        obj("Model", [rect(TOP, (0, -230), (400, 440)), CHARACTER_VIEW]),
        # Its text is written when the popup opens: "use now" or "to the shop".
        game_button("Yes", rect((0.5, 0), (0, 200), (640, 160)), "green", "check",
                    caption=obj("Label", [full(), text(56, outline_color=BUTTON_STYLES["green"][2]),
                                          {"type": "TextWrapper"}]), font=60),
        game_button("No", rect((0.5, 0), (0, 50), (440, 120)), "blue", None,
                    "chest_room_later", font=50),
    ])
    root = menu_root("NewSkin", "UIConfirmPopup", 12, POP, [dim(), panel], {
        "confirmButton": "#NewSkin/Panel/Yes", "cancelButton": "#NewSkin/Panel/No",
        "confirmButtonText": "#NewSkin/Panel/Yes/Label"})
    root["components"][-1]["animator"] = "#NewSkin"
    return root


def backdrop():
    rays = [obj("Ray%d" % i, [rect(TOP, (0, -700), (140, 1900)),
                              shape([1, 0.9, 0.6, 0.05], radius=70)],
                rotation=[0, 0, angle]) for i, angle in enumerate((-50, -25, 0, 25, 50))]
    return [obj("Backdrop", [full(), shape(ROOM_TOP, gradient=ROOM_FOOT, raycast=True)]),
            obj("Rays", [full()], rays),
            obj("Floor", [rect(stretch=((0, 0), (1, 0)), size=(0, 620), pivot=(0.5, 0)),
                          shape([0.35, 0.18, 0.1, 0.0], gradient=[0.35, 0.18, 0.1, 0.55])])]


def chest_room():
    p = "ChestRoom/Panel/"
    teaser = obj("Teaser", [rect(TOP, (0, -380), (560, 210)), shape(PILL, radius=40)], [
        obj("Glow", [rect((0, 0.5), (110, 0), (180, 180)),
                     shape([1.0, 0.85, 0.3, 0.35], radius=90, kind="circle")]),
        obj("Picture", [rect((0, 0.5), (110, 0), (160, 160)), image("star")]),
        obj("Model", [rect((0, 0.5), (110, 0), (150, 170)), CHARACTER_VIEW]),
        label("Label", "chest_room_best_prize", rect((0, 0.5), (400, 0), (300, 160)), 48,
              color=TITLE_GOLD, wrap=True),
    ], active=False)
    chests = obj("Chests", [rect(TOP, (0, -625), (3 * CHEST_CELL + 60, 3 * CHEST_CELL + 60)),
                            {"type": "GridLayoutGroup", "cellSize": [CHEST_CELL, CHEST_CELL],
                             "spacing": [30, 30], "columns": 3}])
    hint = obj("Hint", [rect((0.5, 0), (0, 330), (700, 110)), shape(PILL, radius=55)], [
        icon("key", rect((0, 0.5), (20, 0), (110, 110), pivot=(0, 0.5))),
        obj("Text", [rect(stretch=((0, 0), (1, 1)), pos=(50, 2), size=(-150, 0)),
                     text(58), {"type": "TextWrapper"}]),
    ])
    more_label = obj("Label", [full(), text(56, outline_color=BUTTON_STYLES["blue"][2]),
                               {"type": "TextWrapper"}])
    final = obj("Final", [full()], [
        game_button("MoreAttempts", rect((0.5, 0), (0, 330), (700, 150)), "blue", "video",
                    on_click=[call("#ChestRoom", "UIChestRoomPopup",
                                   "MoreAttemptsButtonClicked")],
                    pulse=True, caption=more_label),
        game_button("Leave", rect((0.5, 0), (0, 180), (520, 130)), "green", "play",
                    "chest_room_leave", on_click=[call("#ChestRoom", "UIChestRoomPopup",
                                                       "HideWithIsOrCallback")]),
    ], active=False)
    panel = obj("Panel", [full()], [
        label("Title", "chest_room_title", rect(TOP, (0, -210), (1000, 150)), 104,
              color=TITLE_GOLD, outline=8, outline_color=TITLE_OUTLINE),
        teaser, chests, hint, final])
    root = menu_root("ChestRoom", "UIChestRoomPopup", 3, POP, backdrop() + [panel], {
        "chestPrefab": "@ui/screens/chest", "chestContainer": "#ChestRoom/Panel/Chests",
        "finalButtons": "#" + p + "Final", "moreUnlocksButton": "#" + p + "Final/MoreAttempts",
        "moreUnlocksText": "#" + p + "Final/MoreAttempts/Label",
        "hintAttemptsText": "#" + p + "Hint/Text", "hintAttemptsContainer": "#" + p + "Hint",
        "bestRewardTeaserContainer": "#" + p + "Teaser",
        "bestRewardThumbnail": "#" + p + "Teaser/Picture",
        "newSkinPopup": "#NewSkin", "newSkinThumbnail": "#NewSkin/Panel/Picture",
        "bestRewardModel": "#" + p + "Teaser/Model", "newSkinModel": "#NewSkin/Panel/Model",
        "delayPopupDuration": 0.6, "coinPrizeSFX": sound("coin_prize"),
        "skinWonSFX": sound("skin_won")})
    root["components"][-1]["animator"] = "#ChestRoom"
    return template(obj("ChestRoomScreens", [], [root, new_skin_popup()]))


# ---- The level-reward popup ----------------------------------------------------------

def level_rewards():
    p = "Panel/"
    green_top, green_bottom, _ = BUTTON_STYLES["green"]
    teaser = obj("Teaser", [rect(TOP, (0, -290), (400, 400))], [
        obj("Glow", [rect(size=(480, 480)), {"type": "CanvasGroup"},
                     shape([1.0, 0.85, 0.3, 0.45], radius=240, kind="circle")]),
        # The item as a dark silhouette, filled from the bottom in colour as the gauge goes.
        obj("Shadow", [full(), image("star", [0.16, 0.12, 0.32, 0.85])]),
        obj("Fill", [full(), image("star", imageType="filled", fillMethod="vertical",
                                   fillOrigin="bottom", fillAmount=0),
                     {"type": "UIIncrementableGauge", "incSpeed": 0.8, "decSpeed": 4,
                      "gaugeImage": "#" + p + "Teaser/Fill"}]),
        obj("Model", [full(), {"type": "ModelPicture", "cameraPosition": [0, 0.7, -2.6],
                               "lookAt": [0, 0.35, 0], "fieldOfView": 30, "spinSpeed": 50}]),
    ])
    bar = obj("Bar", [rect(TOP, (0, -720), (700, 64)), shape([0.85, 0.83, 0.95, 1], radius=32),
                      {"type": "UIIncrementableGauge", "incSpeed": 0.8, "decSpeed": 4,
                       "gaugeRect": "#" + p + "Bar/Fill", "x": True}], [
        obj("Fill", [rect(stretch=((0, 0), (0.5, 1))),
                     shape(green_top, radius=32, gradient=green_bottom)]),
    ])
    percent = obj("Percent", [rect(TOP, (0, -795), (400, 80)),
                              text(64, color=INK, outline=0, shadow=None),
                              {"type": "TextWrapper"},
                              {"type": "UIIncrementableCounter", "incDuration": 1.0,
                               "delay": 0.2, "text": "#" + p + "Percent",
                               "strFormat": "{0}%"}])
    panel = card("Panel", rect(pos=(0, 60), size=(900, 1360)), [
        label("Title", "level_rewards_title", rect(TOP, (0, -90), (800, 120)), 78, color=INK,
              outline=0, shadow=None),
        label("Subtitle", "level_rewards_subtitle", rect(TOP, (0, -180), (800, 70)), 44,
              color=[0.42, 0.38, 0.62, 1], outline=0, shadow=None),
        teaser, bar, percent,
        obj("Unlocked", [rect(TOP, (0, -885), (600, 90))], [
            label("Label", "level_rewards_unlocked", full(), 64, color=TITLE_GOLD, outline=6,
                  outline_color=TITLE_OUTLINE)]),
        game_button("Equip", rect((0.5, 0), (0, 200), (640, 160)), "green", "check",
                    "level_rewards_equip",
                    on_click=[call("#.", "UILevelRewardsPopup", "EquipAndContinue")],
                    pulse=True, active=False),
        game_button("Continue", rect((0.5, 0), (0, 50), (460, 120)), "gold", "play",
                    "button_continue",
                    on_click=[call("#.", "UILevelRewardsPopup", "Continue")],
                    font=50),
    ])
    root = menu_root("LevelRewards", "UILevelRewardsPopup", 3, ANIM + "level_rewards",
                     [dim(), panel], {
        "unlockGauge": "#" + p + "Bar", "gaugeImage": "#" + p + "Teaser/Fill",
        "unlockCounter": "#" + p + "Percent", "equipButton": "#" + p + "Equip",
        "teaserImage": "#" + p + "Teaser/Fill",
        "backgroundTeaserImage": "#" + p + "Teaser/Shadow", "teaserModel": "#" + p + "Teaser/Model",
        "unlockedSFX": sound("skin_won")})
    return template(root)


def level_rewards_animations():
    """The popup pops in and out like the others; a second layer celebrates a reached
    item ("Win"): its glow pulses and the "unlocked" banner pops."""
    out = {}
    glow, banner = "Panel/Teaser/Glow", "Panel/Unlocked"
    out["level_rewards_waiting"] = clip(0.1, [alpha_at(glow, (0, 0.25)),
                                              scale_at(banner, (0, 0))])
    out["level_rewards_win"] = clip(1.6, [
        alpha_at(glow, (0, 0.4), (0.8, 1), (1.6, 0.4)),
        scale_at(glow, (0, 0.9), (0.8, 1.1), (1.6, 0.9)),
        scale_at(banner, (0, 0), (0.9, 0), (1.1, 1.2), (1.25, 1), (1.6, 1))], loop=True)
    out["level_rewards"] = controller([
        layer("Base", default="Hidden", states=[
            state("Hidden", ANIM + "menu_hidden", [transition("Shown", on("Show"))]),
            state("Shown", ANIM + "menu_pop_in", [transition("Hiding", on("Hide"))]),
            state("Hiding", ANIM + "menu_pop_out", [transition("Shown", on("Show"))])]),
        layer("Celebrate", weight=1, default="Waiting", states=[
            state("Waiting", ANIM + "level_rewards_waiting",
                  [transition("Win", on("Win", "true"))]),
            state("Win", ANIM + "level_rewards_win",
                  [transition("Waiting", on("Win", "false"))])])],
        [parameter("Show", "trigger"), parameter("Hide", "trigger"), parameter("Win", "bool")])
    return out


def generate_screens(out):
    def write(name, asset):
        out.write("ui/screens/%s.json" % name, asset)
    write("chest", chest())
    write("chest_room", chest_room())
    write("level_rewards", level_rewards())
    for name, data in list(chest_animations().items()) + list(level_rewards_animations().items()):
        write("animation/" + name, data)


def generate(out):
    out.write("tuning/chest_room.json", chest_room_def())
    for name, coins, _, sprite in PRIZES:
        out.write("rewards/%s.json" % name,
                  {"type": "CurrencyReward", "currencies": coins, "thumbnail": sprite})
    generate_screens(out)
