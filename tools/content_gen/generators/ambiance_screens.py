"""The main menu's bar toward the next world (ambiance_bar(), an object of the main menu's
template: references into a template copy inside another template would come out empty)
and the mark of a level on it (ui/screens/ambiance_level_mark).

The bar spans the block of levels sharing the current theme: the current theme's thumbnail
at the left, the next one's at the right with its name, the gauge between them with the
block's first level and the next block's at its ends and a mark on every level between.
"""
from ..builders import full, icon, label, obj, rect, shape, template, text
from ..palette import (AMBIANCE_BAR_FILL, AMBIANCE_BAR_FILL_FOOT, AMBIANCE_BONUS_BADGE, INK,
                       PILL, SHAPE_SHADOW, WHITE)

THUMB = 170       # the thumbnails' size, design units
BAR_WIDTH = 500   # the gauge between them


def thumbnail(name, x, anchor):
    """A rounded frame with a model view of a theme's diorama; the view's picture keeps
    the diorama's own sky as its background."""
    return obj(name + "Frame", [rect((anchor, 0.5), (x, 0), (THUMB, THUMB),
                                     pivot=(anchor, 0.5)),
                                shape(WHITE, radius=44, shadow=SHAPE_SHADOW)], [
        obj(name, [rect(size=(THUMB - 16, THUMB - 16)),
                   {"type": "ModelView", "cameraPosition": [0, 3.2, -6.5],
                    "lookAt": [0, 1.4, 2.5], "fieldOfView": 42, "spinSpeed": 0}])])


def end_number(name, x):
    """The level number at one end of the gauge, in a white disc."""
    return obj(name + "Disc", [rect((x, 0.5), (0, 0), (84, 84)),
                               shape(WHITE, radius=42, kind="circle", shadow=SHAPE_SHADOW)], [
        obj(name, [full(), text(40, color=INK, outline=0, shadow=None),
                   {"type": "TextWrapper"}])])


def ambiance_bar(path):
    """The bar, for the object path `path` in its screen's template."""
    at = "#" + path + "/"
    gauge = obj("Bar", [rect(size=(BAR_WIDTH, 36)),
                        {"type": "UIIncrementableGauge", "incSpeed": 1, "decSpeed": 1,
                         "gaugeRect": at + "Bar/Fill", "x": True}], [
        obj("Track", [full(), shape(PILL, radius=18)]),
        obj("Fill", [rect(stretch=((0, 0), (0, 1))),
                     shape(AMBIANCE_BAR_FILL, radius=18, gradient=AMBIANCE_BAR_FILL_FOOT)]),
        obj("Marks", [full()]),
        end_number("Start", 0), end_number("End", 1),
    ])
    unlock = obj("Unlock", [rect((1, 1), (-10, -10), (90, 90)),
                            {"type": "PulseScale", "amplitude": 0.12, "period": 0.8}],
                 [icon("star", full(), color=AMBIANCE_BAR_FILL)], active=False)
    # Both texts end at the frame's right edge, so a long name stays on screen.
    next_name = obj("NextName", [rect((1, 0), (-4, -8), (420, 52), pivot=(1, 1)),
                                 text(38, align="right"), {"type": "TextWrapper"},
                                 {"type": "LocalizedText", "key": ""}])
    caption = label("NextCaption", "ambiance_next", rect((1, 1), (-4, 8), (420, 46),
                                                         pivot=(1, 0)), 32, align="right")
    root = obj(path.rpartition("/")[2], [
        rect((0.5, 1), (0, -745), (980, THUMB)),
        {"type": "UIAmbiancesProgression", "progression": at + "Bar",
         "thumbCurrent": at + "CurrentFrame/Current", "thumbAfter": at + "NextFrame/Next",
         "levelStart": at + "Bar/StartDisc/Start", "levelEnd": at + "Bar/EndDisc/End",
         "levelPrefab": "@ui/screens/ambiance_level_mark", "levelCont": at + "Bar/Marks",
         "unlockObject": at + "NextFrame/Unlock", "nameAfter": at + "NextName"}], [
        thumbnail("Next", 0, 1), thumbnail("Current", 0, 0), gauge, next_name, caption])
    # The unlock star sits on the next theme's frame.
    root["children"][0]["children"].append(unlock)
    return root


def level_mark():
    return template(obj("LevelMark", [
        rect(size=(60, 60)), shape(WHITE, radius=30, kind="circle"),
        {"type": "UIAmbiancesProgressionLevel", "levelTxt": "#Number", "rectTransform": "#",
         "chestIcon": "#Chest", "bonusIcon": "#Bonus"}], [
        obj("Number", [full(), text(30, color=INK, outline=0, shadow=None),
                       {"type": "TextWrapper"}]),
        obj("Bonus", [rect((0.5, 1), (0, 6), (64, 64), pivot=(0.5, 0)),
                      shape(AMBIANCE_BONUS_BADGE, radius=32, kind="circle")],
            [icon("star", rect(size=(46, 46)), color=AMBIANCE_BAR_FILL)], active=False),
        obj("Chest", [rect((0.5, 0), (0, -6), (56, 56), pivot=(0.5, 1))],
            [icon("chest", full())], active=False),
    ]))


def generate(out):
    out.write("ui/screens/ambiance_level_mark.json", level_mark())
