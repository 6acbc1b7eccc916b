"""The camera rig: its template, the framing clips and the animator controller.

The rig (CamController) follows the runner; its child "Framing" carries the animator whose
clips place the camera relative to the rig for each phase: the start view behind the runner
and to its side, the run view behind it (and the closer "CamNew" one), the win views (normal and
best), game over, the shop framings, the house and a room.
"""
from ..builders import (animation_clip, condition as cond, controller as animator, layer, obj,
                        parameter, smooth_curve, state, template as template_of, transition as go)
from ..palette import SKY

# name -> list of (time, position, Euler rotation); one key holds still, several move.
FRAMINGS = {
    # Behind the runner and to its side, the level ahead in view, drifting slowly.
    "start": [(0, (1.3, 3.4, -4.8), (22, -10, 0)), (4, (1.0, 3.6, -5.2), (23, -7, 0)),
              (8, (1.3, 3.4, -4.8), (22, -10, 0))],
    "run": [(0, (0, 7.5, -9), (26, 0, 0))],
    "run_new": [(0, (0, 5.3, -6.4), (22, 0, 0))],
    # The win views stand back far enough for the whole runner to fit the victory's clear
    # middle band (between its score card and its gauge, screens.py): the runner, 2.2 m
    # with the top hat, spans about 38-57 % of the screen's height from the top.
    "win": [(0, (0, 4.3, -11.5), (18, 0, 0)), (2.5, (0, 3.9, -10.2), (17.6, 0, 0))],
    "best_win": [(0, (-2.0, 3.9, -10.0), (17.6, 11, 0)), (3, (2.0, 3.9, -10.0), (17.6, -11, 0)),
                 (6, (-2.0, 3.9, -10.0), (17.6, 11, 0))],
    # Looking down on the fallen runner, kept below the threshold gantries' beams (8.7 up);
    # the runner stands between the revive countdown's ring and the buttons (screens.py).
    "game_over": [(0, (0, 6.8, -3.8), (53, 0, 0)), (3, (0, 7.5, -3.1), (62, 0, 0))],
    # The shops keep the foot of the screen for their card: the runner, seen from the
    # front, and the track ahead stand in its top third.
    "shop_skin": [(0, (0, 2.0, 9.0), (26, 180, 0))],
    "shop_pickups": [(0, (0, 7.0, -5.0), (34, 0, 0))],
    "house": [(0, (0, 13, -22), (28, 0, 0))],
    "room": [(0, (0, 5, -8), (26, 0, 0))],
}
LOOPING = {"start", "best_win"}


def clip(name):
    keys = FRAMINGS[name]
    times = [k[0] for k in keys]
    loop = name in LOOPING
    tracks = []
    for prop, index in (("localPosition", 1), ("localRotation", 2)):
        track = {"property": prop}
        for c, axis in enumerate("xyz"):
            track[axis] = smooth_curve([(t, k[index][c]) for t, k in zip(times, keys)], loop,
                                       times[-1])
        tracks.append(track)
    return animation_clip(max(times[-1], 0.1), tracks, loop)


def framing(name, clip_name, transitions=()):
    return state(name, "@camera/clips/" + clip_name, transitions)


def controller():
    new_cam = cond("CamNew", "greater", 0.5)
    old_cam = cond("CamNew", "less", 0.5)
    parameters = [parameter(n, "trigger") for n in
                  ["Reset", "Go", "Win", "GameOver", "Revive", "ExitShop", "ShopSkin",
                   "ShopPickups"]]
    parameters += [parameter(n, "bool", False) for n in ["HouseMode", "RoomMode", "BestWin"]]
    parameters.append(parameter("CamNew", "float", 0))
    run_views = [go("Run", cond("Go", "trigger"), old_cam, duration=0.9),
                 go("RunNew", cond("Go", "trigger"), new_cam, duration=0.9)]
    base = layer(
        "Base", default="Start",
        states=[
            framing("Start", "start", run_views + [
                go("ShopSkin", cond("ShopSkin", "trigger"), duration=0.5),
                go("ShopPickups", cond("ShopPickups", "trigger"), duration=0.5),
                go("House", cond("HouseMode", "true"), duration=0.7)]),
            framing("Run", "run", [go("RunNew", new_cam, duration=0.5)]),
            framing("RunNew", "run_new", [go("Run", old_cam, duration=0.5)]),
            framing("Win", "win"),
            framing("BestWin", "best_win"),
            framing("GameOver", "game_over"),
            framing("ShopSkin", "shop_skin", [
                go("Start", cond("ExitShop", "trigger"), duration=0.5),
                go("ShopPickups", cond("ShopPickups", "trigger"), duration=0.5)]),
            framing("ShopPickups", "shop_pickups", [
                go("Start", cond("ExitShop", "trigger"), duration=0.5),
                go("ShopSkin", cond("ShopSkin", "trigger"), duration=0.5)]),
            framing("House", "house", [go("Room", cond("RoomMode", "true"), duration=0.6),
                                       go("Start", cond("HouseMode", "false"), duration=0.7)]),
            framing("Room", "room", [go("House", cond("RoomMode", "false"), duration=0.6),
                                     go("Start", cond("HouseMode", "false"), duration=0.7)]),
        ],
        any_state=[
            go("Start", cond("Reset", "trigger"), duration=0, self_ok=True),
            go("BestWin", cond("Win", "trigger"), cond("BestWin", "true"), duration=1.2,
               self_ok=False),
            go("Win", cond("Win", "trigger"), cond("BestWin", "false"), duration=1.0,
               self_ok=False),
            go("GameOver", cond("GameOver", "trigger"), duration=1.0, self_ok=False),
            go("Run", cond("Revive", "trigger"), old_cam, duration=0.8, self_ok=False),
            go("RunNew", cond("Revive", "trigger"), new_cam, duration=0.8, self_ok=False),
        ])
    return animator([base], parameters)


def template():
    camera = obj("Camera", [
        {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 220, "clearColor": SKY},
        {"type": "AudioListener"},
        # Shakes of the effects, on top of the framing (they move the camera within the
        # framed place).
        {"type": "Animator", "controller": "@fx/camera/cam_fx"},
        {"type": "FXCamAnimator", "animator": "#Framing/Camera"}])
    rig_framing = obj("Framing", [{"type": "Animator", "controller": "@camera/camera"}],
                      [camera], position=[0, 7.5, -9], rotation=[26, 0, 0])
    return template_of(obj("CameraRig", [
        {"type": "CamController", "cam": "#Framing/Camera", "anim": "#Framing",
         "smoothTime": 0.2, "houseSmoothTime": 0.35, "followTargetOnX": True,
         "pushDistance": 1.4, "pushDuration": 0.45,
         "smoothFogDuration": 0.5, "houseFogStartDist": 40, "houseFogEndDist": 140}],
        [rig_framing]))


def generate(out):
    for name in FRAMINGS:
        out.write("camera/clips/%s.json" % name, clip(name))
    out.write("camera/camera.json", controller())
    out.write("camera/camera_rig.json", template())
