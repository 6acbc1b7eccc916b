"""The settings popup, the developer's debug overlay and the pause overlay:
ui/screens/settings, ui/screens/debug, the debug lists' entry button
(ui/screens/debug_result_button) and ui/screens/pause.

The settings popup is one of the game's white cards over a shade: two switches (sound,
vibration), the privacy button (shown when consent rules apply), the version and a close
button. The debug overlay is drawn over every screen but the ad and consent overlays: an
invisible entry in the top-left corner, the password card, the panel of developer
buttons and the list popup those buttons fill. Its texts are the settings table's.
"""
from ..builders import (CLICK_SOUND, button, call, full, label, obj, rect, shape, template,
                        text)
from ..palette import BUTTON_STYLES, INK, PILL, SHAPE_SHADOW, WHITE
from .screens import POP, card, dim, game_button, menu_root, screen_canvas

# The switch of a setting: a pale track with the knob at the right (on, green) or at the
# left (off, grey), each showing the setting's icon.
TRACK = [0.851, 0.831, 0.949, 1.0]
KNOB_ON = ([0.133, 0.773, 0.369, 1.0], [0.086, 0.639, 0.29, 1.0])
KNOB_OFF = [0.604, 0.58, 0.722, 1.0]
SOFT_INK = [0.42, 0.38, 0.62, 1]  # secondary text on a white card

# The debug overlay draws above the game's screens and popups, below the ads (800 and up).
DEBUG_SORT = 700
SETTINGS_SORT = 20
PAUSE_SORT = 650  # over the run's screens, under the debug overlay


def dynamic(target, component, method):
    """A content call that passes the event's own value (a toggle's state)."""
    return dict(call(target, component, method), dynamic=True)


def knob(name, anchor, x, sprite, color, gradient=None):
    return obj(name, [rect((anchor, 0.5), (x, 0), (84, 84), pivot=(anchor, 0.5)),
                      shape(color, radius=42, kind="circle", gradient=gradient)],
               [obj("Icon", [rect(size=(56, 56)),
                             {"type": "Image", "sprite": sprite, "color": WHITE,
                              "raycastTarget": False, "preserveAspect": True}])])


def switch_row(path, name, key, y, sprite_on, sprite_off, on_change, width=760):
    """A labelled on/off switch at height `y` of its card; `path` is the row's path in the
    template (the toggle names its graphics by path)."""
    toggle = {"type": "Toggle", "isOn": True, "graphicOn": "#%s/Switch/Knob/On" % path,
              "graphicOff": "#%s/Switch/Knob/Off" % path, "targetGraphic": "#%s/Switch" % path,
              "onValueChanged": [on_change]}
    return obj(name, [rect((0.5, 1), (0, y), (width, 110), pivot=(0.5, 1)),
                      {"type": "TouchArea"}, toggle, CLICK_SOUND], [
        label("Label", key, rect((0, 0.5), (0, 0), (width - 220, 90), pivot=(0, 0.5)), 50,
              color=INK, align="left", outline=0, shadow=None),
        obj("Switch", [rect((1, 0.5), (0, 0), (180, 96), pivot=(1, 0.5)),
                       shape(TRACK, radius=48)],
            [obj("Knob", [rect(size=(180, 96))],
                 [knob("On", 1, -6, sprite_on, KNOB_ON[0], KNOB_ON[1]),
                  knob("Off", 0, 6, sprite_off, KNOB_OFF)])]),
    ])


# ---- Settings --------------------------------------------------------------------------

def settings():
    panel = card("Panel", rect(pos=(0, 20), size=(880, 1080)), [
        label("Title", "settings_title", rect((0.5, 1), (0, -80), (780, 110)), 76, color=INK,
              outline=0, shadow=None),
        switch_row("Panel/Sound", "Sound", "settings_sound", -200, "sound-on", "sound-off",
                   dynamic("#.", "UISettings", "ToggleAudio")),
        switch_row("Panel/Vibration", "Vibration", "settings_vibration", -340, "vibration-on",
                   "vibration-off", dynamic("#.", "UISettings", "ToggleVibrate")),
        game_button("Privacy", rect((0.5, 1), (0, -590), (640, 130)), "blue", "lock",
                    "settings_privacy", on_click=[call("#.", "UISettings", "ShowGdpr")],
                    active=False, font=50),
        game_button("Close", rect((0.5, 0), (0, 150), (460, 150)), "red", "close",
                    "button_close", on_click=[call("#.", "UISettings", "Hide")]),
        obj("Version", [rect((0.5, 0), (0, 60), (700, 60)),
                        text(34, color=SOFT_INK, outline=0, shadow=None, fit=False),
                        {"type": "TextWrapper"}]),
    ])
    return template(menu_root("Settings", "UISettings", SETTINGS_SORT, POP, [dim(), panel], {
        "soundsToggle": "#Panel/Sound", "vibrationToggle": "#Panel/Vibration",
        "version": "#Panel/Version", "versionData": "@tuning/version",
        "gdprButton": "#Panel/Privacy", "hideOnBack": True}))


# ---- Debug overlay ---------------------------------------------------------------------

def small_button(name, key, style, on_click):
    """A grid cell of the debug panel: a plain coloured button with its label."""
    top, bottom, dark = BUTTON_STYLES[style]
    return button(name, rect(size=(290, 104)),
                  shape(top, radius=30, gradient=bottom, shadow=SHAPE_SHADOW, raycast=True),
                  on_click, [label("Label", key, full((-24, -16)), 40, outline=3,
                                   outline_color=dark)])


def debug_entry():
    """The invisible corner button: four quick taps (or a long press) open the overlay. It
    makes no sound, so the corner gives nothing away; once unlocked it shows as a pill."""
    return button("Entry", rect((0, 1), (0, 0), (200, 64), pivot=(0, 1)),
                  {"type": "TouchArea"}, children=[
                      obj("Look", [full((-16, -12)), shape(PILL, radius=26)],
                          [label("Label", "debug_entry", full((-16, 0)), 30, outline=2)])],
                  extra=[{"type": "CanvasGroup"}, {"type": "UIHoldButton", "holdDuration": 2.0}],
                  click=None)


def password_card():
    field = obj("Input", [rect((0.5, 1), (0, -230), (720, 120)),
                          shape(TRACK, radius=30, raycast=True),
                          {"type": "TextInput", "textComponent": "#Open/Password/Input/Text",
                           "placeholder": "#Open/Password/Input/Placeholder", "password": True,
                           "maxLength": 64}], [
        obj("Text", [full((-60, 0)), text(52, color=INK, align="left", outline=0, shadow=None,
                                          fit=False)]),
        label("Placeholder", "debug_password_hint", full((-60, 0)), 44, color=SOFT_INK,
              align="left", outline=0, shadow=None),
    ])
    return card("Password", rect(pos=(0, 200), size=(880, 620)), [
        label("Title", "debug_password_title", rect((0.5, 1), (0, -70), (780, 110)), 68,
              color=INK, outline=0, shadow=None),
        field,
        game_button("Ok", rect((0.5, 0), (-205, 70), (400, 140)), "green", "check",
                    "debug_unlock", font=50),
        game_button("Cancel", rect((0.5, 0), (205, 70), (400, 140)), "red", "close",
                    "button_close", font=50,
                    on_click=[dict(call("#.", "UIDebugToggle", "SetEnabled"), arg=False)]),
    ])


DEBUG_BUTTONS = [
    # (name, key, style, UIDebug operation, argument)
    ("Quality", "debug_quality", "blue", "SwitchQuality", None),
    ("Restart", "debug_restart", "blue", "RestartLevel", None),
    ("QuitLevel", "debug_quit_level", "blue", "QuitLevel", None),
    ("Finish", "debug_finish", "green", "Finish", None),
    ("Rich", "debug_rich", "gold", "Rich", None),
    ("Poor", "debug_poor", "gold", "Poor", None),
    ("LevelUp", "debug_level_up", "green", "LevelUp", None),
    ("Key", "debug_key", "gold", "Gain1ChestRoomKey", None),
    ("Levels", "debug_levels", "blue", "OpenLevels", None),
    ("Cohorts", "debug_cohorts", "blue", "OpenAbCohorts", None),
    ("Ambiances", "debug_ambiances", "blue", "OpenAmbiances", None),
    ("ResetKeep", "debug_reset_keep_cohort", "red", "ResetData", True),
    ("Reset", "debug_reset", "red", "ResetData", False),
    ("ClearQuit", "debug_clear_quit", "red", "ClearDataAndQuit", None),
]


def debug_panel():
    cells = []
    for name, key, style, op, arg in DEBUG_BUTTONS:
        c = call("#Open/Panel", "UIDebug", op)
        if arg is not None:
            c["arg"] = arg
        cells.append(small_button(name, key, style, [c]))
    cells.append(small_button("Fps", "debug_fps", "green",
                              [call("#Fps", "FpsCounter", "ToggleVisibility")]))
    grid = obj("Buttons", [rect((0.5, 1), (0, -380), (940, 720), pivot=(0.5, 1)),
                           {"type": "GridLayoutGroup", "cellSize": [290, 104],
                            "spacing": [24, 20], "columns": 3,
                            "childAlignment": "upperCenter"}], cells)
    toggles = [
        switch_row("Open/Panel/ShowUI", "ShowUI", "debug_show_ui", -1130, "check", "close",
                   dynamic("#Open/Panel", "UIDebug", "ToggleUI"), width=860),
        switch_row("Open/Panel/SafeItems", "SafeItems", "debug_items_no_safe", -1250, "check",
                   "close", dynamic("#Open/Panel", "UIDebug", "ToggleItemsNoSafe"), width=860),
    ]
    info_text = dict(text(34, color=INK, align="left", outline=0, shadow=None, fit=False),
                     wrap=True)
    panel = card("Panel", rect(pos=(0, 0), size=(1000, 1560)), [
        label("Title", "debug_title", rect((0.5, 1), (0, -60), (900, 90)), 64, color=INK,
              outline=0, shadow=None),
        obj("Infos", [rect((0.5, 1), (0, -130), (900, 130), pivot=(0.5, 1)), info_text,
                      {"type": "TextWrapper"}]),
        obj("Quality", [rect((0.5, 1), (0, -270), (900, 90), pivot=(0.5, 1)),
                        dict(info_text, color=SOFT_INK), {"type": "TextWrapper"}]),
        grid,
        *toggles,
        game_button("Close", rect((0.5, 0), (0, 50), (420, 130)), "red", "close",
                    "button_close",
                    on_click=[dict(call("#.", "UIDebugToggle", "SetEnabled"), arg=False)]),
    ])
    panel["components"].append({
        "type": "UIDebug", "infos": "#Open/Panel/Infos", "qualityText": "#Open/Panel/Quality",
        "searchResultList": "#Open/Results/Card/View/List", "searchResultMenu": "#Open/Results",
        "searchResultButtonPrefab": "@ui/screens/debug_result_button",
        "versionData": "@tuning/version"})
    return panel


def results_popup():
    view = obj("View", [rect((0.5, 1), (0, -150), (900, 1060), pivot=(0.5, 1)),
                        {"type": "RectMask"}, {"type": "TouchArea"},
                        {"type": "ScrollView", "content": "#Open/Results/Card/View/List",
                         "vertical": True, "horizontal": False}], [
        obj("List", [rect((0.5, 1), (0, 0), (900, 10), pivot=(0.5, 1)),
                     {"type": "VerticalLayoutGroup", "spacing": 12,
                      "childAlignment": "upperCenter", "fitHeight": True}]),
    ])
    panel = card("Card", rect(pos=(0, 0), size=(980, 1400)), [
        label("Title", "debug_results_title", rect((0.5, 1), (0, -60), (880, 90)), 60,
              color=INK, outline=0, shadow=None),
        view,
        game_button("Close", rect((0.5, 0), (0, 40), (420, 130)), "red", "close",
                    "button_close", on_click=[call("#Open/Results", "UIMenuBase", "Hide")]),
    ])
    return obj("Results", [full(), {"type": "UIMenuBase", "hideOnBack": True}],
               [dim(), panel], active=False)


def result_button():
    top, bottom, dark = BUTTON_STYLES["blue"]
    return template(button("Entry", rect(size=(860, 100)),
                           shape(top, radius=30, gradient=bottom, raycast=True),
                           children=[obj("Label", [full((-40, -10)),
                                                   text(40, outline=3, outline_color=dark),
                                                   {"type": "TextWrapper"}])]))


def debug():
    fps = obj("Fps", [rect((1, 1), (-24, -180), (240, 64), pivot=(1, 1)),
                      shape(PILL, radius=24),
                      {"type": "FpsCounter", "refreshRate": 0.5, "targetText": "#Fps/Value",
                       "startVisible": False}],
              [obj("Value", [full((-20, 0)), text(38, outline=2), {"type": "TextWrapper"}])])
    opened = obj("Open", [full()], [dim(), password_card(), debug_panel(), results_popup()],
                 active=False)
    root = obj("Debug", [
        screen_canvas(DEBUG_SORT),
        {"type": "RectTransform"},
        {"type": "UIDebugToggle", "debugToggle": "#Entry", "nonLockedPanel": "#Open",
         "lockedPanel": "#Open/Panel", "passwordPanel": "#Open/Password",
         "passInput": "#Open/Password/Input", "passSumbitButton": "#Open/Password/Ok",
         "holdUnlockButton": "#Entry"},
    ], [fps, debug_entry(), opened])
    return template(root)


# ---- Pause overlay ---------------------------------------------------------------------

def pause():
    """Shown while the system has paused a run: a shade, "PAUSED" and the seconds left
    before the run goes on."""
    panel = obj("Panel", [full()], [
        dim(),
        label("Title", "pause_title", rect(pos=(0, 120), size=(900, 160)), 120, outline=8),
        obj("Countdown", [rect(pos=(0, -60), size=(900, 100)), text(64, outline=5),
                          {"type": "TextWrapper"},
                          {"type": "UIIncrementableCounter", "text": "#Panel/Countdown",
                           "localized": True, "strFormat": "pause_resuming"}]),
    ])
    return template(obj("Pause", [
        screen_canvas(PAUSE_SORT),
        {"type": "RectTransform"},
        {"type": "UIPauseOverlay", "panel": "#Panel", "countdown": "#Panel/Countdown"},
    ], [panel]))


def generate(out):
    out.write("ui/screens/settings.json", settings())
    out.write("ui/screens/debug.json", debug())
    out.write("ui/screens/debug_result_button.json", result_button())
    out.write("ui/screens/pause.json", pause())
