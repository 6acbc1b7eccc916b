#!/usr/bin/env python3
"""Writes the services' templates: the publishing object (the local publishing service, its
ads controller and fake ads provider, the two full-screen fake video overlays, the banner
strip and the consent popup) and the quality levels object.

The two video overlays share one layout and differ in their texts, so they are built here
rather than kept as two hand-edited copies.

    python3 content/services/generate_services.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import content_json  # noqa: E402  (the house style of content JSON)

HERE = os.path.dirname(os.path.abspath(__file__))

# Overlays draw above every screen: the fake videos over everything, the consent popup
# over the screens and the banner, the banner over the screens.
VIDEO_SORT_ORDER = 1000
CONSENT_SORT_ORDER = 900
BANNER_SORT_ORDER = 800

WHITE = [1, 1, 1, 1]
INK = [0.13, 0.1, 0.28, 1]
GOLD = [1.0, 0.69, 0.125, 1]
GREEN = [0.22, 0.78, 0.35, 1]
GREEN_LIGHT = [0.45, 0.9, 0.5, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1))


def shape(color, radius=0, kind="roundedRect", raycast=False, **extra):
    s = {"type": "Shape", "shape": kind, "color": color, "cornerRadius": radius,
         "raycastTarget": raycast}
    s.update(extra)
    return s


def label(name, key, font_size, color, placement, **extra):
    text = {"type": "Text", "text": "", "fontSize": font_size, "color": color,
            "alignment": "center", "verticalAlignment": "middle"}
    text.update(extra)
    return {"name": name, "components": [placement, text, {"type": "TextWrapper"},
                                         {"type": "LocalizedText", "key": key}]}


def icon(sprite, size, pos=(0, 0), color=WHITE, anchor=(0.5, 0.5)):
    return {"name": "Icon", "components": [
        rect(anchor, pos=pos, size=(size, size)),
        {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False,
         "preserveAspect": True}]}


def button(name, placement, look, target, component, call, children):
    return {"name": name,
            "components": [placement, look,
                           {"type": "Button",
                            "onClick": [{"target": target, "component": component,
                                         "call": call}]}],
            "children": children}


def full_screen_blocker(color, **extra):
    # Takes every touch on the screen, so neither the screens below nor the steering see it.
    return {"name": "Background",
            "components": [stretch(), shape(color, raycast=True, **extra),
                           {"type": "InputBlocker"}]}


def fake_video(name, hint_key, finish_key, finish_icon):
    path = "#" + name
    return {
        "name": name,
        "active": False,
        "components": [
            {"type": "Canvas", "renderMode": "screen", "sortOrder": VIDEO_SORT_ORDER},
            {"type": "RectTransform"},
            {"type": "UIFakeVideoAd", "duration": 5, "canSkip": True,
             "gaugeImage": path + "/Gauge/Fill", "finishButton": path + "/Finish",
             "skipButton": path + "/Skip", "countdownText": path + "/Gauge/Count"}],
        "children": [
            full_screen_blocker([0.05, 0.04, 0.12, 1], gradient=True,
                                gradientColor=[0.2, 0.1, 0.36, 1]),
            label("Title", "ad_title", 84, WHITE,
                  rect((0.5, 1), pivot=(0.5, 1), pos=(0, -220), size=(960, 120)),
                  outlineWidth=5, outlineColor=[0.1, 0.04, 0.3, 0.9]),
            {"name": "Screen",
             "components": [rect(pos=(0, 260), size=(900, 560)),
                            shape([0.16, 0.13, 0.34, 1], 48, gradient=True,
                                  gradientColor=[0.3, 0.2, 0.55, 1],
                                  shadowColor=[0, 0, 0, 0.4], shadowOffset=[0, -14],
                                  shadowSoftness=20)],
             "children": [icon("video", 300, color=[1, 1, 1, 0.85])]},
            label("Hint", hint_key, 46, [0.9, 0.88, 1, 1], rect(pos=(0, -100), size=(900, 140))),
            {"name": "Gauge",
             "components": [rect(pos=(0, -380), size=(230, 230))],
             "children": [
                 {"name": "Track", "components": [stretch(),
                                                  shape([1, 1, 1, 0.15], 115, "circle")]},
                 {"name": "Fill", "components": [
                     stretch(),
                     {"type": "Image", "sprite": "circle", "color": GOLD, "raycastTarget": False,
                      "preserveAspect": True, "imageType": "filled", "fillMethod": "radial",
                      "fillOrigin": "top", "fillAmount": 0}]},
                 {"name": "Hole", "components": [rect(size=(180, 180)),
                                                 shape([0.12, 0.08, 0.25, 1], 90, "circle")]},
                 {"name": "Count", "components": [
                     stretch(),
                     {"type": "Text", "text": "", "fontSize": 80, "color": WHITE,
                      "alignment": "center", "verticalAlignment": "middle"}]}]},
            button("Finish", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 170), size=(660, 170)),
                   shape(GREEN, 85, gradient=True, gradientColor=GREEN_LIGHT,
                         shadowColor=[0, 0, 0, 0.35], shadowOffset=[0, -10], shadowSoftness=12,
                         raycast=True),
                   path, "UIFakeVideoAd", "Finish",
                   [icon(finish_icon, 90, pos=(-230, 0)),
                    label("Label", finish_key, 58, WHITE, rect(pos=(40, 0), size=(460, 140)),
                          outlineWidth=3, outlineColor=[0.05, 0.3, 0.1, 0.8])]),
            button("Skip", rect((1, 1), pivot=(1, 1), pos=(-40, -50), size=(280, 110)),
                   shape([1, 1, 1, 0.18], 55, raycast=True),
                   path, "UIFakeVideoAd", "Skip",
                   [icon("close", 56, pos=(-88, 0)),
                    label("Label", "ad_skip", 44, WHITE, rect(pos=(28, 0), size=(180, 100)))]),
        ]}


def banner():
    return {
        "name": "Banner",
        "active": False,
        "components": [{"type": "Canvas", "renderMode": "screen", "sortOrder": BANNER_SORT_ORDER},
                       {"type": "RectTransform"}],
        "children": [
            {"name": "Strip",
             "components": [rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 150)),
                            shape([0.08, 0.07, 0.12, 0.94], raycast=True),
                            {"type": "InputBlocker"}],
             "children": [
                 icon("video", 80, pos=(-260, 0), color=[1, 1, 1, 0.6]),
                 label("Label", "ad_title", 44, [1, 1, 1, 0.7], rect(pos=(40, 0), size=(520, 120)))]}]}


def consent_popup():
    path = "#ConsentPopup"
    return {
        "name": "ConsentPopup",
        "active": False,
        "components": [{"type": "Canvas", "renderMode": "screen", "sortOrder": CONSENT_SORT_ORDER},
                       {"type": "RectTransform"}, {"type": "ConsentPopup"}],
        "children": [
            full_screen_blocker([0.02, 0.01, 0.08, 0.6]),
            {"name": "Panel",
             "components": [rect(size=(920, 800)),
                            shape(WHITE, 56, raycast=True, gradient=True,
                                  gradientColor=[0.95, 0.94, 1, 1], shadowColor=[0, 0, 0, 0.4],
                                  shadowOffset=[0, -18], shadowSoftness=24)],
             "children": [
                 icon("lock", 150, pos=(0, -110), anchor=(0.5, 1)),
                 label("Title", "consent_title", 64, INK,
                       rect((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(840, 100))),
                 label("Message", "consent_message", 42, [0.25, 0.22, 0.4, 1],
                       rect((0.5, 1), pivot=(0.5, 1), pos=(0, -320), size=(800, 260)),
                       wrap=True, bestFit=True, minSize=28, maxSize=42),
                 button("Decline", rect((0.5, 0), pivot=(0.5, 0), pos=(-205, 60), size=(380, 140)),
                        shape([0.82, 0.8, 0.9, 1], 70, raycast=True),
                        path, "ConsentPopup", "Decline",
                        [label("Label", "consent_decline", 50, INK, stretch())]),
                 button("Accept", rect((0.5, 0), pivot=(0.5, 0), pos=(205, 60), size=(380, 140)),
                        shape(GREEN, 70, raycast=True, gradient=True, gradientColor=GREEN_LIGHT),
                        path, "ConsentPopup", "Accept",
                        [label("Label", "consent_accept", 50, WHITE, stretch(),
                               outlineWidth=3, outlineColor=[0.05, 0.3, 0.1, 0.8])])]}]}


def publishing():
    return {"type": "Template", "root": {
        "name": "Publishing",
        "components": [{"type": "LocalPublishingService", "ads": "#Ads",
                        "consentPopup": "#ConsentPopup", "consentRequired": True,
                        "muteParameter": "MasterVolume", "interstitialMinInterval": 40}],
        "children": [
            {"name": "Ads",
             "components": [
                 {"type": "AdsController", "provider": "#Ads"},
                 {"type": "FakeAdsProvider", "fakeVideoAdObj": "#FakeInterstitial",
                  "fakeRewardedVideoAdObj": "#FakeRewarded", "bannerObj": "#Banner"}]},
            fake_video("FakeInterstitial", "ad_interstitial_hint", "ad_finish", "play"),
            fake_video("FakeRewarded", "ad_reward_hint", "ad_finish_reward", "check"),
            banner(),
            consent_popup()]}}


def performance():
    # Engine presets Low, Medium, High. Every level keeps the runner's 60 Hz physics except
    # the lowest, whose 30 Hz steps match the frame rate it is chosen for and halve the
    # physics work.
    levels = [{"engineQualityLevel": 0, "fixedTimeStep": 1 / 30},
              {"engineQualityLevel": 1, "fixedTimeStep": 1 / 60},
              {"engineQualityLevel": 2, "fixedTimeStep": 1 / 60}]
    return {"type": "Template", "root": {
        "name": "Performance",
        "components": [{"type": "PerformanceManager", "qualityLevels": levels, "refreshRate": 1,
                        "criticalFpsThreashold": 28, "lowerQualityCriticalCount": 5}]}}


def write(name, data):
    content_json.write_asset(os.path.join(HERE, name + ".json"), data)


if __name__ == "__main__":
    write("publishing", publishing())
    write("performance", performance())
