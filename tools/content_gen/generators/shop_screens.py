"""The shop: its screen with the characters and item-sets tabs, the slot templates, and the
animations of slots, tabs and buttons: ui/shop/.

The shop leaves the top of the screen clear, where the camera frames the level's own
character in its shop pose (so what is bought is seen on the runner itself); the tabs and
a white card with the grid and its buttons fill the lower part. Each slot shows a live
picture of its skin's own template (a ModelView), its name and, while locked, its price.
Layout units are the 1080 x 1920 design of the screen canvases.
"""
from ..builders import (animation_clip as clip, button, call, condition, controller, full, icon,
                        keys, label, layer, obj, parameter, rect, shape, sound, state, template,
                        text, transition)
from ..palette import BUTTON_STYLES, CARD_TINT, INK, SHAPE_SHADOW, TITLE_GOLD, TITLE_OUTLINE, WHITE
from .screens import FADE, POP, counter, game_button, menu_root

ANIM = "@ui/shop/animation/"
SLOT_BG = [0.925, 0.91, 1.0, 1.0]
SLOT_BG_FOOT = [0.84, 0.81, 0.98, 1.0]
LOCK_SHADE = [0.16, 0.1, 0.36, 0.22]
SELECT_GOLD = [1.0, 0.78, 0.2, 1.0]
GACHA_GLOW = [1.0, 0.8, 0.15, 0.9]
NEW_RED = BUTTON_STYLES["red"][0]
OWNED_GREEN = BUTTON_STYLES["green"][1]

BANNER = 170  # design units kept clear at the foot for the ad banner
CHARAC_CELL = (178, 290)
ITEMS_CELL = (296, 290)


# ---- Slots -----------------------------------------------------------------------------

def picture(r, camera, look_at, fov, rotation, spin=0):
    """A live picture of the slot's skin template (the slot sets the model)."""
    return obj("Picture", [r, {"type": "ModelView", "cameraPosition": camera, "lookAt": look_at,
                               "fieldOfView": fov, "modelRotation": rotation,
                               "spinSpeed": spin}])


def lock_overlay(cell, extra=()):
    """Over a locked skin: a light shade (the picture stays readable), a padlock in the
    corner and the price above the name."""
    return obj("Lock", [full(), shape(LOCK_SHADE, radius=34)], [
        obj("Padlock", [rect((0, 1), (10, -10), (58, 58), pivot=(0, 1)),
                        shape([0.16, 0.1, 0.36, 0.8], radius=29, kind="circle")],
            [icon("lock", rect(size=(40, 40)))]),
        obj("Cost", [rect((0.5, 0), (0, 66), (min(cell[0] - 16, 220), 50), pivot=(0.5, 0)),
                     shape([0.16, 0.1, 0.36, 0.85], radius=25)], [
            icon("coin", rect((0, 0.5), (4, 0), (44, 44), pivot=(0, 0.5))),
            counter("Value", "Lock/Cost/Value", rect(stretch=((0, 0), (1, 1)), pos=(22, 0),
                                                     size=(-56, 0)), 36, inc=0)]),
        *extra,
    ], active=False)


def slot_marks():
    """Selection frame, equipped check, new badge and the draw's glow."""
    return [
        obj("Frame", [full((8, 8)), shape([0, 0, 0, 0], radius=38, border=8)], [
            obj("Border", [full(), shape(SELECT_GOLD, radius=38, border=8)])], active=False),
        obj("Current", [rect((1, 1), (-10, -10), (64, 64), pivot=(1, 1)),
                        shape(OWNED_GREEN, radius=32, kind="circle", shadow=SHAPE_SHADOW)],
            [icon("check", rect(size=(44, 44)))], active=False),
        obj("New", [rect((0, 1), (8, -12), (110, 48), pivot=(0, 1)),
                    shape(NEW_RED, radius=24, shadow=SHAPE_SHADOW)],
            [label("Label", "shop_new", full((-12, 0)), 30, outline=2)], active=False),
        # The draw's highlight: the slot turns gold behind its picture, ringed in white.
        obj("Glow", [full((18, 18)), shape(GACHA_GLOW, radius=44,
                                           shadow=([1.0, 0.75, 0.1, 0.8], [0, 0], 14))],
            [obj("Ring", [full(), shape(WHITE, radius=44, border=6)])], active=False),
    ]


def slot(name, kind, cell, picture_obj, extra_children=(), extra_fields=None, lock_extra=()):
    comps = [rect(size=cell),
             shape(SLOT_BG, radius=34, gradient=SLOT_BG_FOOT, shadow=SHAPE_SHADOW, raycast=True),
             {"type": "Button"},
             {"type": "Animator", "controller": ANIM + "slot", "updateMode": "unscaled"},
             dict({"type": kind, "thumbnails": ["#Picture"], "animator": "#.", "notif": "#New",
                   "nameText": "#Name", "cost": "#Lock/Cost/Value"}, **(extra_fields or {})),
             {"type": "PooledObject"}]
    name_label = obj("Name", [rect(stretch=((0, 0), (1, 0)), pos=(0, 34), size=(-16, 52)),
                              text(32, color=INK, outline=0, shadow=None),
                              {"type": "TextWrapper"}])
    marks = slot_marks()
    children = [marks[3], picture_obj, name_label, lock_overlay(cell, lock_extra),
                marks[0], marks[1], marks[2], *extra_children]
    return template(obj(name, comps, children))


def charac_slot():
    # The runner faces +z: the picture's camera stands in front of it, a little to its
    # right, so each character shows its face, outfit and head-wear.
    view = picture(rect((0.5, 1), (0, -8), (170, 214), pivot=(0.5, 1)), [0.9, 1.25, 3.2],
                   [0, 0.95, 0], 30, [0, 0, 0])
    result = obj("Result", [rect(size=(300, 300)),
                            {"type": "PulseScale", "amplitude": 0.12, "period": 0.6}],
                 [icon("star", rect(size=(300, 300)), color=[1.0, 0.92, 0.4, 0.55])],
                 active=False)
    return slot("CharacSlot", "UICharacSlot", CHARAC_CELL, view, [result],
                {"gachaResultFx": "#Result"})


def pickups_slot():
    view = picture(rect((0.5, 1), (0, -10), (270, 200), pivot=(0.5, 1)), [0, 0.9, 2.4],
                   [0, 0.35, 0], 30, [0, 20, 0], spin=40)
    level = obj("Level", [rect((0.5, 1), (30, -14), (ITEMS_CELL[0] - 90, 44), pivot=(0.5, 1)),
                          text(28, outline=3),
                          {"type": "TextWrapper"},
                          {"type": "UIIncrementableCounter", "incDuration": 0,
                           "text": "#Lock/Level", "localized": True,
                           "strFormat": "shop_unlock_level"}])
    return slot("PickupsSlot", "UIVehicleSlot", ITEMS_CELL, view,
                extra_fields={"unlockLevel": "#Lock/Level"}, lock_extra=[level])


# ---- Buttons ---------------------------------------------------------------------------

def priced_button(name, r, style, sprite, path, fmt, anim=None, on_click=None, active=None):
    """A button whose label is a localized format of a number (a price, a reward)."""
    caption = counter("Label", path + "/Label", full(), 56, fmt=fmt, localized=True, inc=0,
                      outline_color=BUTTON_STYLES[style][2])
    b = game_button(name, r, style, sprite, on_click=on_click, caption=caption, active=active)
    if anim:
        b["components"] += [{"type": "CanvasGroup"},
                            {"type": "Animator", "controller": ANIM + anim,
                             "updateMode": "unscaled"}]
    return b


def draw_button(base):
    """The random draw: what it does above, its price below."""
    dark = BUTTON_STYLES["blue"][2]
    caption = obj("Label", [full()], [
        label("What", "shop_unlock_random", rect(stretch=((0, 0.5), (1, 1)), pos=(0, -4),
                                                 size=(0, -8)), 38, outline_color=dark),
        counter("Cost", base + "/Draw/Label/Cost", rect(stretch=((0, 0), (1, 0.5)), pos=(0, 6),
                                                        size=(0, -6)), 52, inc=0,
                outline_color=dark)])
    b = game_button("Draw", rect((0.5, 0), (240, 0), (460, 150), pivot=(0.5, 0)), "blue", "star",
                    on_click=[call("#Shop/Card/Characters", "UICharacPanel", "DrawGacha")],
                    caption=caption)
    b["components"] += [{"type": "Animator", "controller": ANIM + "draw_button",
                         "updateMode": "unscaled"}]
    return b


def confirm_popup():
    """The question before a purchase (its text is set with the price)."""
    panel = obj("Panel", [rect(pos=(0, 40), size=(880, 560)),
                          shape(WHITE, radius=56, gradient=CARD_TINT, shadow=SHAPE_SHADOW)], [
        label("Title", "shop_title", rect((0.5, 1), (0, -70), (780, 110)), 72, color=INK,
              outline=0, shadow=None),
        obj("Body", [rect((0.5, 1), (0, -220), (760, 150)),
                     text(50, color=[0.42, 0.38, 0.62, 1], outline=0, shadow=None, wrap=True,
                          minSize=28),
                     {"type": "TextWrapper"}]),
        game_button("Yes", rect((0.5, 0), (-200, 60), (340, 150)), "green", "check",
                    "button_yes"),
        game_button("No", rect((0.5, 0), (200, 60), (340, 150)), "red", "close", "button_no"),
    ])
    dim = obj("Dim", [full(), shape([0.06, 0.03, 0.18, 0.6], raycast=True)])
    root = menu_root("BuyConfirm", "UIConfirmPopup", 10, POP, [dim, panel], {
        "confirmButton": "#BuyConfirm/Panel/Yes", "cancelButton": "#BuyConfirm/Panel/No",
        "confirmButtonText": "#BuyConfirm/Panel/Yes/Label", "hideOnBack": True})
    root["components"][-1]["animator"] = "#BuyConfirm"
    return root


def selection_buttons(panel, x, width):
    """Buy (shown while the selected skin is locked) and equip (owned, not worn) over a
    pill that says the selected skin is the one worn."""
    base = "Shop/Card/%s/Buttons" % panel
    r = rect((0.5, 0), (x, 0), (width, 150), pivot=(0.5, 0))
    worn = obj("Equipped", [rect((0.5, 0), (x, 0), (width, 150), pivot=(0.5, 0)),
                            shape([0.231, 0.18, 0.494, 0.12], radius=45)],
               [label("Label", "shop_equipped", full((-40, -20)), 52, color=INK, outline=0,
                      shadow=None)])
    buy = priced_button("Buy", r, "gold", "lock", base + "/Buy", "shop_buy_price",
                        anim="affordable")
    equip = game_button("Equip", r, "green", "check", "shop_equip", active=False)
    return [worn, buy, equip]


def panel_fields(slot_template, panel, tab_key, cam_trigger):
    base = "#Shop/Card/%s" % panel
    return {"slotPrefab": "@ui/shop/" + slot_template, "cont": base + "/Grid",
            "applyButton": base + "/Buttons/Equip", "purchaseButton": base + "/Buttons/Buy",
            "purchaseButtonAnim": base + "/Buttons/Buy",
            "purchaseCost": base + "/Buttons/Buy/Label", "lockedIcon": base + "/Buttons/Buy/Icon",
            "buttonAnim": "#Shop/Tabs/%sTab" % panel, "tabTitleLocKey": tab_key,
            "canSelectLocked": True, "shopCamTrigger": cam_trigger,
            "purchaseConfirm": "#BuyConfirm", "purchaseConfirmText": "#BuyConfirm/Panel/Body",
            "purchaseSfx": sound("shop_buy"), "applySfx": sound("shop_equip")}


def characters_panel():
    base = "Shop/Card/Characters/Buttons"
    grid = obj("Grid", [rect((0.5, 1), (0, -36), (960, 640), pivot=(0.5, 1)),
                        {"type": "GridLayoutGroup", "cellSize": list(CHARAC_CELL),
                         "spacing": [18, 24], "columns": 5, "childAlignment": "upperCenter"}])
    draw = draw_button(base)
    free = priced_button("FreeCoins", rect((0.5, 0), (240, 170), (460, 110), pivot=(0.5, 0)),
                         "green", "video", base + "/FreeCoins", "shop_free_coins")
    free["components"].append({"type": "FreeCoinsRVButton", "button": "#" + base + "/FreeCoins",
                               "cointsCounter": "#" + base + "/FreeCoins/Label"})
    buttons = obj("Buttons", [rect(stretch=((0, 0), (1, 0)), pos=(0, 36), size=(-60, 290),
                                   pivot=(0.5, 0))],
                  selection_buttons("Characters", -240, 460) + [draw, free])
    fields = panel_fields("charac_slot", "Characters", "shop_tab_outfits", "ShopSkin")
    fields.update({"rarity": 0, "gachaButton": "#Shop/Card/Characters/Buttons/Draw",
                   "gachaButtonAnim": "#Shop/Card/Characters/Buttons/Draw",
                   "gachaCost": "#Shop/Card/Characters/Buttons/Draw/Label/Cost",
                   "freeCoinsRVButton": "#Shop/Card/Characters/Buttons/FreeCoins",
                   "gachaSfx": sound("gacha_start"), "gachaStepSfx": sound("gacha_step"),
                   "gachaResultSfx": sound("gacha_result")})
    return obj("Characters", [full(), dict({"type": "UICharacPanel"}, **fields)],
               [grid, buttons])


def items_panel():
    grid = obj("Grid", [rect((0.5, 1), (0, -36), (960, 640), pivot=(0.5, 1)),
                        {"type": "GridLayoutGroup", "cellSize": list(ITEMS_CELL),
                         "spacing": [24, 24], "columns": 3, "childAlignment": "upperCenter"}])
    buttons = obj("Buttons", [rect(stretch=((0, 0), (1, 0)), pos=(0, 36), size=(-60, 290),
                                   pivot=(0.5, 0))],
                  selection_buttons("Items", 0, 560))
    fields = panel_fields("pickups_slot", "Items", "shop_tab_items", "ShopPickups")
    return obj("Items", [full(), dict({"type": "UIPickupsPanel"}, **fields)], [grid, buttons],
               active=False)


# ---- The screen ------------------------------------------------------------------------

def tab(name, x, key, panel):
    top, bottom, dark = BUTTON_STYLES["gold"]
    look = shape([1, 1, 1, 0.85], radius=40, gradient=CARD_TINT, shadow=SHAPE_SHADOW,
                 raycast=True)
    on = obj("On", [full(), shape(top, radius=40, gradient=bottom)], active=False)
    caption_off = label("Label", key, full((-40, -16)), 54, color=INK, outline=0, shadow=None)
    caption_on = label("LabelOn", key, full((-40, -16)), 54, outline=4, outline_color=dark)
    caption_on["active"] = False
    return button(name, rect((0.5, 0), (x, BANNER + 1080), (470, 120), pivot=(0.5, 0)), look,
                  [dict(call("#Shop", "UIShop", "OpenPanel"), arg="#Shop/Card/" + panel)],
                  [on, caption_off, caption_on],
                  [{"type": "Animator", "controller": ANIM + "tab", "updateMode": "unscaled"}])


def shop():
    # Above the advertising banner the menus show at the foot of the screen.
    card = obj("Card", [rect((0.5, 0), (0, BANNER), (1020, 1060), pivot=(0.5, 0)),
                        shape(WHITE, radius=56, gradient=CARD_TINT, shadow=SHAPE_SHADOW,
                              raycast=True)],
               [characters_panel(), items_panel()])
    tabs = obj("Tabs", [full()], [tab("CharactersTab", -245, "shop_tab_outfits", "Characters"),
                                  tab("ItemsTab", 245, "shop_tab_items", "Items")])
    shade = obj("BottomShade", [rect(stretch=((0, 0), (1, 0)), size=(0, 1400), pivot=(0.5, 0)),
                                shape([0.1, 0.05, 0.3, 0.0], gradient=[0.1, 0.05, 0.3, 0.7])])
    close = button("Close", rect((1, 1), (-50, -52), (120, 120)),
                   shape([1, 1, 1, 0.25], radius=60, kind="circle", raycast=True),
                   [call("#Shop", "UIShop", "Close")],
                   [icon("close", rect(size=(80, 80)))])
    title = label("Title", "shop_title", rect((0.5, 1), (0, -52), (420, 110)), 84,
                  color=TITLE_GOLD, outline=8, outline_color=TITLE_OUTLINE)
    screen = menu_root("Shop", "UIShop", 3, FADE, [shade, title, tabs, card, close], {
        "characPanels": ["#Shop/Card/Characters"], "vehiclePanel": "#Shop/Card/Items",
        "shopCamTrigger": "ShopSkin", "playerShopMode": True,
        "hideOnBack": True})
    screen["components"][-1]["animator"] = "#Shop"
    # The question pops over the shop on a canvas of its own, beside it.
    return template(obj("ShopScreens", [], [screen, confirm_popup()]))


# ---- Animations ------------------------------------------------------------------------

def flag(path, on):
    return {"path": path, "property": "active", "interpolation": "step",
            "curve": keys((0, 1 if on else 0))}


def flag_clip(*flags, tracks=(), length=0.1, loop=True):
    return clip(length, [flag(p, on) for p, on in flags] + list(tracks), loop)


def switch_layer(name, parameter_name, off_clip, on_clip):
    """Two states that follow a bool at once."""
    return layer(name, default="Off", states=[
        state("Off", ANIM + off_clip,
              [transition("On", condition(parameter_name, "true"), duration=0)]),
        state("On", ANIM + on_clip,
              [transition("Off", condition(parameter_name, "false"), duration=0)])])


def pulse(path, amount, period):
    k = [(0, 1), (period / 2, 1 + amount), (period, 1)]
    t = {"property": "localScale", "x": keys(*k), "y": keys(*k)}
    if path:
        t["path"] = path
    return t


def animations():
    out = {}
    out["slot_selected_off"] = flag_clip(("Frame", False))
    out["slot_selected_on"] = flag_clip(("Frame", True))
    out["slot_locked"] = flag_clip(("Lock", True))
    out["slot_unlocked"] = flag_clip(("Lock", False))
    out["slot_current_off"] = flag_clip(("Current", False))
    out["slot_current_on"] = flag_clip(("Current", True))
    out["slot_gacha_off"] = flag_clip(("Glow", False), tracks=[pulse("", 0, 0.1)])
    out["slot_gacha_on"] = flag_clip(("Glow", True), tracks=[pulse("", 0.08, 0.3)], length=0.3)
    out["slot"] = controller([
        switch_layer("Unlocked", "Unlocked", "slot_locked", "slot_unlocked"),
        switch_layer("Selected", "Selected", "slot_selected_off", "slot_selected_on"),
        switch_layer("Current", "Current", "slot_current_off", "slot_current_on"),
        switch_layer("Gacha", "GachaOn", "slot_gacha_off", "slot_gacha_on"),
    ], [parameter(n, "bool", False) for n in ["Current", "Selected", "Unlocked", "GachaOn"]])
    out["tab_off"] = flag_clip(("On", False), ("LabelOn", False), ("Label", True))
    out["tab_on"] = flag_clip(("On", True), ("LabelOn", True), ("Label", False))
    out["tab"] = controller([switch_layer("Base", "On", "tab_off", "tab_on")],
                            [parameter("On", "bool", False)])
    # The buy button fades while its price is out of reach.
    fade = {"component": "CanvasGroup", "property": "alpha", "interpolation": "linear"}
    out["affordable_off"] = clip(0.1, [dict(fade, curve=keys((0, 0.55)))], True)
    out["affordable_on"] = clip(0.1, [dict(fade, curve=keys((0, 1)))], True)
    out["affordable"] = controller([switch_layer("Base", "on", "affordable_off",
                                                 "affordable_on")],
                                   [parameter("on", "bool", False)])
    # A refused draw shakes the button sideways.
    out["draw_idle"] = clip(0.1, [dict(fade, curve=keys((0, 1)))], True)
    out["draw_shake"] = clip(0.45, [
        dict(fade, curve=keys((0, 1))),
        {"property": "localRotation", "x": keys((0, 0)), "y": keys((0, 0)),
         "z": keys((0, 0), (0.08, 6), (0.18, -6), (0.28, 4), (0.38, -2), (0.45, 0))}])
    out["draw_button"] = controller([layer("Base", default="Idle", states=[
        state("Idle", ANIM + "draw_idle", [transition("Shake", condition("TooExpensive",
                                                                         "trigger"))]),
        state("Shake", ANIM + "draw_shake", [transition("Idle", exit_time=1.0, duration=0)])])],
        [parameter("TooExpensive", "trigger")])
    return out


def generate(out):
    def write(name, asset):
        out.write("ui/shop/%s.json" % name, asset)
    write("shop", shop())
    write("charac_slot", charac_slot())
    write("pickups_slot", pickups_slot())
    for name, data in animations().items():
        write("animation/" + name, data)
