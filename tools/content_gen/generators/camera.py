#!/usr/bin/env python3
"""Writes the camera rig: its template, the framing clips and the animator controller.

The rig (CamController) follows the runner; its child "Framing" carries the animator whose
clips place the camera relative to the rig for each phase: the start view behind the runner
and to its side, the run view behind it (and the closer "CamNew" one), the win views (normal and
best), game over, the shop framings, the house and a room.

    python3 content/camera/generate_camera.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import content_json  # noqa: E402  (the house style of content JSON)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# name -> list of (time, position, Euler rotation); one key holds still, several move.
FRAMINGS = {
    # Behind the runner and to its side, the level ahead in view, drifting slowly.
    "start": [(0, (1.3, 3.4, -4.8), (22, -10, 0)), (4, (1.0, 3.6, -5.2), (23, -7, 0)),
              (8, (1.3, 3.4, -4.8), (22, -10, 0))],
    "run": [(0, (0, 7.5, -9), (26, 0, 0))],
    "run_new": [(0, (0, 5.3, -6.4), (22, 0, 0))],
    "win": [(0, (0, 3.4, -6.6), (14, 0, 0)), (2.5, (0, 2.5, -4.8), (9, 0, 0))],
    "best_win": [(0, (-2.6, 2.3, -4.2), (8, 32, 0)), (3, (2.6, 2.3, -4.2), (8, -32, 0)),
                 (6, (-2.6, 2.3, -4.2), (8, 32, 0))],
    "game_over": [(0, (0, 8.5, -4.5), (55, 0, 0)), (3, (0, 10.5, -4.0), (64, 0, 0))],
    "shop_skin": [(0, (0, 1.75, 4.0), (7, 180, 0))],
    "shop_pickups": [(0, (0, 3.2, -3.5), (24, 0, 0))],
    "house": [(0, (0, 13, -22), (28, 0, 0))],
    "room": [(0, (0, 5, -8), (26, 0, 0))],
}
LOOPING = {"start", "best_win"}


def curve(values, times, loop):
    keys = []
    n = len(values)
    for i, (t, v) in enumerate(zip(times, values)):
        if 0 < i < n - 1:
            slope = (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1])
        else:
            slope = 0.0
        keys.append({"time": t, "value": round(v, 3), "inTangent": round(slope, 4),
                     "outTangent": round(slope, 4)})
    return {"keys": keys}


def clip(name):
    keys = FRAMINGS[name]
    times = [k[0] for k in keys]
    loop = name in LOOPING
    tracks = []
    for prop, index in (("localPosition", 1), ("localRotation", 2)):
        track = {"property": prop}
        for c, axis in enumerate("xyz"):
            track[axis] = curve([k[index][c] for k in keys], times, loop)
        tracks.append(track)
    return {"type": "AnimationClip", "length": max(times[-1], 0.1), "loop": loop,
            "tracks": tracks}


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def go(to, *conditions, duration=0.8):
    return {"to": to, "duration": duration, "conditions": list(conditions)}


def state(name, clip_name, transitions=()):
    return {"name": name, "clip": "@camera/clips/" + clip_name, "transitions": list(transitions)}


def controller():
    new_cam = cond("CamNew", "greater", 0.5)
    old_cam = cond("CamNew", "less", 0.5)
    parameters = [{"name": n, "type": "trigger"} for n in
                  ["Reset", "Go", "Win", "GameOver", "Revive", "ExitShop", "ShopSkin",
                   "ShopPickups"]]
    parameters += [{"name": n, "type": "bool", "default": False} for n in
                   ["HouseMode", "RoomMode", "BestWin"]]
    parameters.append({"name": "CamNew", "type": "float", "default": 0})
    run_views = [go("Run", cond("Go", "trigger"), old_cam, duration=0.9),
                 go("RunNew", cond("Go", "trigger"), new_cam, duration=0.9)]
    layer = {
        "name": "Base", "defaultState": "Start",
        "states": [
            state("Start", "start", run_views + [
                go("ShopSkin", cond("ShopSkin", "trigger"), duration=0.5),
                go("ShopPickups", cond("ShopPickups", "trigger"), duration=0.5),
                go("House", cond("HouseMode", "true"), duration=0.7)]),
            state("Run", "run", [go("RunNew", new_cam, duration=0.5)]),
            state("RunNew", "run_new", [go("Run", old_cam, duration=0.5)]),
            state("Win", "win"),
            state("BestWin", "best_win"),
            state("GameOver", "game_over"),
            state("ShopSkin", "shop_skin", [
                go("Start", cond("ExitShop", "trigger"), duration=0.5),
                go("ShopPickups", cond("ShopPickups", "trigger"), duration=0.5)]),
            state("ShopPickups", "shop_pickups", [
                go("Start", cond("ExitShop", "trigger"), duration=0.5),
                go("ShopSkin", cond("ShopSkin", "trigger"), duration=0.5)]),
            state("House", "house", [go("Room", cond("RoomMode", "true"), duration=0.6),
                                     go("Start", cond("HouseMode", "false"), duration=0.7)]),
            state("Room", "room", [go("House", cond("RoomMode", "false"), duration=0.6),
                                   go("Start", cond("HouseMode", "false"), duration=0.7)]),
        ],
        "anyStateTransitions": [
            dict(go("Start", cond("Reset", "trigger"), duration=0), canTransitionToSelf=True),
            dict(go("BestWin", cond("Win", "trigger"), cond("BestWin", "true"), duration=1.2),
                 canTransitionToSelf=False),
            dict(go("Win", cond("Win", "trigger"), cond("BestWin", "false"), duration=1.0),
                 canTransitionToSelf=False),
            dict(go("GameOver", cond("GameOver", "trigger"), duration=1.0),
                 canTransitionToSelf=False),
            dict(go("Run", cond("Revive", "trigger"), old_cam, duration=0.8),
                 canTransitionToSelf=False),
            dict(go("RunNew", cond("Revive", "trigger"), new_cam, duration=0.8),
                 canTransitionToSelf=False),
        ]}
    return {"type": "AnimatorController", "parameters": parameters, "layers": [layer]}


def template():
    return {"type": "Template", "root": {
        "name": "CameraRig",
        "components": [{"type": "CamController", "cam": "#Framing/Camera", "anim": "#Framing",
                        "smoothTime": 0.2, "houseSmoothTime": 0.35, "followTargetOnX": True,
                        "smoothFogDuration": 0.5, "houseFogStartDist": 40,
                        "houseFogEndDist": 140}],
        "children": [{
            "name": "Framing", "position": [0, 7.5, -9], "rotation": [26, 0, 0],
            "components": [{"type": "Animator", "controller": "@camera/camera"}],
            "children": [{
                "name": "Camera",
                "components": [
                    {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 220,
                     "clearColor": [0.53, 0.78, 1, 1]},
                    {"type": "AudioListener"},
                    # Shakes of the effects, on top of the framing (they move the camera
                    # within the framed place).
                    {"type": "Animator", "controller": "@fx/camera/cam_fx"},
                    {"type": "FXCamAnimator", "animator": "#Framing/Camera"}]}]}]}}


def write(path, asset):
    content_json.write_asset(os.path.join(CONTENT, path), asset)


def main():
    for name in FRAMINGS:
        write("camera/clips/%s.json" % name, clip(name))
    write("camera/camera.json", controller())
    write("camera/camera_rig.json", template())


if __name__ == "__main__":
    main()
