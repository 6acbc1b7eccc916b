"""The services' templates: the publishing object (the local publishing service, its ads
controller and fake ads provider, the two full-screen fake video overlays, the banner strip
and the consent popup) and the quality levels object.

The two video overlays share one layout and differ in their texts, so they are built here
rather than kept as two hand-edited copies. The overlays stand in for the ad network's and
the platform's own screens, so they keep their own look (palette.OVERLAY_*), not the game's.
"""
from ..builders import button, call, full, icon, image, label, obj, rect, shape, text, template
from ..palette import (OVERLAY_GOLD, OVERLAY_GREEN, OVERLAY_GREEN_LIGHT, OVERLAY_GREEN_OUTLINE,
                       OVERLAY_INK, WHITE)

# Overlays draw above every screen: the fake videos over everything, the consent popup
# over the screens and the banner, the banner over the screens.
VIDEO_SORT_ORDER = 1000
CONSENT_SORT_ORDER = 900
BANNER_SORT_ORDER = 800


def caption(name, key, placement, size, color=WHITE, outline=0, fit=False, **text_fields):
    """A localized text in the overlays' plain look: no shadow, no outline or shrinking to
    fit unless asked for."""
    return label(name, key, placement, size, color=color, outline=outline, fit=fit,
                 shadow=None, **text_fields)


def square(size, pos=(0, 0), anchor=(0.5, 0.5)):
    """The rect of an icon: `size` wide, centred on `pos` from `anchor`."""
    return rect(anchor, pos, (size, size), pivot=(0.5, 0.5))


def full_screen_blocker(color, gradient=None):
    # Takes every touch on the screen, so neither the screens below nor the steering see it.
    return obj("Background", [full(), shape(color, gradient=gradient, raycast=True),
                              {"type": "InputBlocker"}])


def overlay(name, sort_order, components, children):
    return obj(name, [{"type": "Canvas", "renderMode": "screen", "sortOrder": sort_order},
                      {"type": "RectTransform"}, *components], children, active=False)


def fake_video(name, hint_key, finish_key, finish_icon):
    path = "#" + name
    gauge = obj("Gauge", [rect(pos=(0, -380), size=(230, 230))], [
        obj("Track", [full(), shape([1, 1, 1, 0.15], 115, "circle")]),
        obj("Fill", [full(), image("circle", OVERLAY_GOLD, imageType="filled",
                                   fillMethod="radial", fillOrigin="top", fillAmount=0)]),
        obj("Hole", [rect(size=(180, 180)), shape([0.12, 0.08, 0.25, 1], 90, "circle")]),
        obj("Count", [full(), text(80, outline=0, fit=False, shadow=None)])])
    finish = button(
        "Finish", rect((0.5, 0), (0, 170), (660, 170)),
        shape(OVERLAY_GREEN, 85, gradient=OVERLAY_GREEN_LIGHT,
              shadow=([0, 0, 0, 0.35], [0, -10], 12), raycast=True),
        [call(path, "UIFakeVideoAd", "Finish")],
        [icon(finish_icon, square(90, (-230, 0))),
         caption("Label", finish_key, rect(pos=(40, 0), size=(460, 140)), 58, outline=3,
                 outline_color=OVERLAY_GREEN_OUTLINE)])
    skip = button("Skip", rect((1, 1), (-40, -50), (280, 110)),
                  shape([1, 1, 1, 0.18], 55, raycast=True), [call(path, "UIFakeVideoAd", "Skip")],
                  [icon("close", square(56, (-88, 0))),
                   caption("Label", "ad_skip", rect(pos=(28, 0), size=(180, 100)), 44)])
    return overlay(name, VIDEO_SORT_ORDER, [
        {"type": "UIFakeVideoAd", "duration": 5, "canSkip": True,
         "gaugeImage": path + "/Gauge/Fill", "finishButton": path + "/Finish",
         "skipButton": path + "/Skip", "countdownText": path + "/Gauge/Count"}], [
        full_screen_blocker([0.05, 0.04, 0.12, 1], gradient=[0.2, 0.1, 0.36, 1]),
        caption("Title", "ad_title", rect((0.5, 1), (0, -220), (960, 120)), 84, outline=5,
                outline_color=[0.1, 0.04, 0.3, 0.9]),
        obj("Screen", [rect(pos=(0, 260), size=(900, 560)),
                       shape([0.16, 0.13, 0.34, 1], 48, gradient=[0.3, 0.2, 0.55, 1],
                             shadow=([0, 0, 0, 0.4], [0, -14], 20))],
            [icon("video", square(300), color=[1, 1, 1, 0.85])]),
        caption("Hint", hint_key, rect(pos=(0, -100), size=(900, 140)), 46,
                color=[0.9, 0.88, 1, 1]),
        gauge, finish, skip])


# The banner strip's height in design units: the game's screens keep their safe area above it.
BANNER_HEIGHT = 150


def banner():
    strip = obj("Strip", [rect(pivot=(0.5, 0), size=(0, BANNER_HEIGHT),
                               stretch=((0, 0), (1, 0))),
                          shape([0.08, 0.07, 0.12, 0.94], raycast=True),
                          {"type": "InputBlocker"}],
                [icon("video", square(80, (-260, 0)), color=[1, 1, 1, 0.6]),
                 caption("Label", "ad_title", rect(pos=(40, 0), size=(520, 120)), 44,
                         color=[1, 1, 1, 0.7])])
    return overlay("Banner", BANNER_SORT_ORDER, [], [strip])


def consent_popup():
    path = "#ConsentPopup"
    bottom = (0.5, 0)
    panel = obj("Panel", [rect(size=(920, 800)),
                          shape(WHITE, 56, gradient=[0.95, 0.94, 1, 1],
                                shadow=([0, 0, 0, 0.4], [0, -18], 24), raycast=True)], [
        icon("lock", square(150, (0, -110), anchor=(0.5, 1))),
        caption("Title", "consent_title", rect((0.5, 1), (0, -210), (840, 100)), 64,
                color=OVERLAY_INK),
        caption("Message", "consent_message", rect((0.5, 1), (0, -320), (800, 260)), 42,
                color=[0.25, 0.22, 0.4, 1], fit=True, wrap=True, minSize=28),
        button("Decline", rect(bottom, (-205, 60), (380, 140)),
               shape([0.82, 0.8, 0.9, 1], 70, raycast=True),
               [call(path, "ConsentPopup", "Decline")],
               [caption("Label", "consent_decline", full(), 50, color=OVERLAY_INK)]),
        button("Accept", rect(bottom, (205, 60), (380, 140)),
               shape(OVERLAY_GREEN, 70, gradient=OVERLAY_GREEN_LIGHT, raycast=True),
               [call(path, "ConsentPopup", "Accept")],
               [caption("Label", "consent_accept", full(), 50, outline=3,
                        outline_color=OVERLAY_GREEN_OUTLINE)])])
    return overlay("ConsentPopup", CONSENT_SORT_ORDER, [{"type": "ConsentPopup"}],
                   [full_screen_blocker([0.02, 0.01, 0.08, 0.6]), panel])


def publishing():
    ads = obj("Ads", [{"type": "AdsController", "provider": "#Ads"},
                      {"type": "FakeAdsProvider", "fakeVideoAdObj": "#FakeInterstitial",
                       "fakeRewardedVideoAdObj": "#FakeRewarded", "bannerObj": "#Banner"}])
    return template(obj("Publishing", [
        {"type": "LocalPublishingService", "ads": "#Ads", "consentPopup": "#ConsentPopup",
         "consentRequired": True, "muteParameter": "MasterVolume",
         "interstitialMinInterval": 40}], [
        ads,
        fake_video("FakeInterstitial", "ad_interstitial_hint", "ad_finish", "play"),
        fake_video("FakeRewarded", "ad_reward_hint", "ad_finish_reward", "check"),
        banner(),
        consent_popup()]))


def performance():
    # Engine presets Low, Medium, High. Every level keeps the runner's 60 Hz physics except
    # the lowest, whose 30 Hz steps match the frame rate it is chosen for and halve the
    # physics work.
    levels = [{"engineQualityLevel": 0, "fixedTimeStep": 1 / 30},
              {"engineQualityLevel": 1, "fixedTimeStep": 1 / 60},
              {"engineQualityLevel": 2, "fixedTimeStep": 1 / 60}]
    return template(obj("Performance", [
        {"type": "PerformanceManager", "qualityLevels": levels, "refreshRate": 1,
         "criticalFpsThreashold": 28, "lowerQualityCriticalCount": 5}]))


def generate(out):
    out.write("services/publishing.json", publishing())
    out.write("services/performance.json", performance())
