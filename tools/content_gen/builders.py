"""The pieces the generated assets are made of, one builder per kind of piece: scene objects
and templates, meshes and materials, world text, sounds, the UI's rect transforms and
graphics, and animation clips and controllers.

Optional fields are written only when given, so an asset carries what differs from the
engine's defaults and little else. Keys come out in one order per kind of piece.
"""
from .palette import LABEL_OUTLINE, TEXT_OUTLINE, TEXT_SHADOW, WHITE


def vec(values):
    """A vector with its numbers rounded to 4 places, for positions, sizes and angles that are
    computed (and would otherwise carry float noise into the content)."""
    return [round(float(x), 4) for x in values]

# ---- objects ---------------------------------------------------------------------------


def obj(name, components=None, children=None, *, template=None, layer=None, position=None,
        rotation=None, scale=None, active=None):
    """A scene object; `template` makes it a copy of a Template asset. What is left None is
    not written."""
    o = {"name": name}
    for key, value in (("template", template), ("layer", layer), ("position", position),
                       ("rotation", rotation), ("scale", scale), ("active", active)):
        if value is not None:
            o[key] = value
    if components is not None:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


def template(root):
    return {"type": "Template", "root": root}


def sound(name, group="SFX"):
    """A sound played through a mixer group: content/audio/sounds/<name>."""
    return {"clip": "@audio/sounds/" + name, "group": group}


# ---- meshes ----------------------------------------------------------------------------


def material(shader, **fields):
    return dict({"type": "Material", "shader": shader}, **fields)


def part(shape, position, color=None, **fields):
    """One shape of a mesh built from shapes ("box", "sphere", "capsule", ...), placed in
    the object; `fields` are its size and the rest, in the order given."""
    p = {"shape": shape, "position": position}
    if color is not None:
        p["color"] = color
    p.update(fields)
    return p


def mesh_renderer(mesh, material_ref, shadow=False):
    """`mesh` is one shape ({"shape": ...}) or a list of parts."""
    if isinstance(mesh, list):
        mesh = {"parts": mesh}
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material_ref],
            "blobShadow": shadow}


def mesh_object(name, mesh, material_ref, shadow=False, components=(), children=None,
                **placement):
    """An object drawing `mesh`, after any other `components` it carries."""
    return obj(name, [*components, mesh_renderer(mesh, material_ref, shadow)], children,
               **placement)


def text_mesh(text, size, outline_width, color=None, outline_color=LABEL_OUTLINE):
    """World text that faces the camera. Without a colour it takes the one its component
    sets at run time."""
    t = {"type": "TextMesh", "text": text, "fontSize": size}
    if color is not None:
        t["color"] = color
    t["outlineColor"] = outline_color
    t["outlineWidth"] = outline_width
    return t


# ---- UI --------------------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, stretch=None):
    """A RectTransform pinned at `anchor`, or stretched between stretch=(min, max); the
    pivot defaults to the anchor (the centre when stretched)."""
    r = {"type": "RectTransform"}
    if stretch:
        r["anchorMin"], r["anchorMax"] = list(stretch[0]), list(stretch[1])
    else:
        r["anchorMin"] = r["anchorMax"] = list(anchor)
    r["pivot"] = list(pivot if pivot else (anchor if not stretch else (0.5, 0.5)))
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def full(size=(0, 0)):
    """A RectTransform covering its parent, `size` larger (or smaller, negative)."""
    return rect(stretch=((0, 0), (1, 1)), size=size)


def shape(color, radius=0, kind="roundedRect", gradient=None, shadow=None, border=0,
          raycast=False):
    """A drawn shape. `gradient` is the colour at its foot; `shadow` (colour, offset,
    softness) a drop shadow; `raycast` lets it take touches."""
    s = {"type": "Shape", "shape": kind, "color": color, "cornerRadius": radius}
    if gradient:
        s["gradient"] = True
        s["gradientColor"] = gradient
    if border:
        s["borderWidth"] = border
    if shadow:
        s["shadowColor"], s["shadowOffset"], s["shadowSoftness"] = shadow
    if not raycast:
        s["raycastTarget"] = False
    return s


def text(size, color=WHITE, align="center", outline=4, outline_color=TEXT_OUTLINE, fit=True,
         shadow=TEXT_SHADOW, value="", **fields):
    """A text in the screens' look: white, outlined and shadowed so that it stays readable
    over the 3D scene, shrinking (down to half its size) to fit its rect. `fields` add or
    replace text fields."""
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "verticalAlignment": "middle", "raycastTarget": False}
    if fit:
        t.update({"bestFit": True, "minSize": max(20, int(size * 0.5)), "maxSize": size,
                  "wrap": False})
    if outline:
        t["outlineWidth"] = outline
        t["outlineColor"] = outline_color
    if shadow:
        t["shadowColor"], t["shadowOffset"] = shadow
    t.update(fields)
    return t


def label(name, key, placement, size, **text_fields):
    """An object showing the current language's text of `key`."""
    return obj(name, [placement, text(size, **text_fields), {"type": "TextWrapper"},
                      {"type": "LocalizedText", "key": key}])


def image(sprite, color=WHITE, **fields):
    return dict({"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False,
                 "preserveAspect": True}, **fields)


def icon(sprite, placement, color=WHITE):
    return obj("Icon", [placement, image(sprite, color)])


def call(target, component, method):
    """One entry of a button's onClick: `method` of `component` on object `target`."""
    return {"target": target, "component": component, "call": method}


# The click of the screens' controls (the ButtonSoundsController's sound).
CLICK_SOUND = {"type": "ButtonClickSound"}


def button(name, placement, look, on_click=None, children=None, extra=(), active=None,
           click=CLICK_SOUND):
    """A button object: `look` is the graphic that takes the touch, `extra` components
    follow the Button. `click` is its ButtonClickSound (None: a silent control)."""
    b = {"type": "Button"}
    if on_click is not None:
        b["onClick"] = list(on_click)
    sounds = [click] if click else []
    return obj(name, [placement, look, b, *sounds, *extra], children, active=active)


# ---- animation -------------------------------------------------------------------------


def keys(*pairs):
    """A curve through (time, value) keys, without tangents (linear or stepped by the
    track's interpolation)."""
    return {"keys": [{"time": t, "value": v} for t, v in pairs]}


def smooth_curve(points, loop=False, length=None):
    """A curve through (time, value) points with Catmull-Rom slopes, so that a motion runs
    through its keys instead of pausing on each. The ends are flat, unless `loop`: then the
    first and last points are the same pose and one slope crosses the seam at `length`."""
    out = []
    n = len(points)
    for i, (t, v) in enumerate(points):
        if 0 < i < n - 1:
            slope = (points[i + 1][1] - points[i - 1][1]) / (points[i + 1][0] - points[i - 1][0])
        elif loop and n > 2:
            prev_t, prev_v = points[n - 2][0] - length, points[n - 2][1]
            next_t, next_v = points[1]
            slope = (next_v - prev_v) / (next_t - prev_t)
        else:
            slope = 0.0
        out.append({"time": round(t, 4), "value": round(v, 3), "inTangent": round(slope, 3),
                    "outTangent": round(slope, 3)})
    return {"keys": out}


def animation_clip(length, tracks, loop=None, events=None):
    c = {"type": "AnimationClip", "length": length}
    if loop is not None:
        c["loop"] = loop
    c["tracks"] = tracks
    if events:
        c["events"] = events
    return c


def parameter(name, kind, default=None):
    """An animator parameter: kind "float", "bool" or "trigger"."""
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def condition(parameter_name, mode, threshold=None):
    c = {"parameter": parameter_name, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def transition(to, *conditions, duration=None, exit_time=None, self_ok=None):
    """A transition to state `to` when every condition holds (and, with `exit_time`, once
    that share of the state's clip has played)."""
    t = {"to": to}
    if duration is not None:
        t["duration"] = duration
    if conditions:
        t["conditions"] = list(conditions)
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if self_ok is not None:
        t["canTransitionToSelf"] = self_ok
    return t


def state(name, clip=None, transitions=None, speed=None, behaviours=None):
    """An animator state playing the clip asset `clip` (none: an empty state)."""
    s = {"name": name}
    if clip:
        s["clip"] = clip
    if transitions is not None:
        s["transitions"] = list(transitions)
    if speed:
        s["speed"] = speed
    if behaviours:
        s["behaviours"] = behaviours
    return s


def layer(name, states, default=None, any_state=(), weight=None, mask=None):
    l = {"name": name}
    if weight is not None:
        l["weight"] = weight
    if mask is not None:
        l["mask"] = mask
    if default is not None:
        l["defaultState"] = default
    l["states"] = states
    if any_state:
        l["anyStateTransitions"] = list(any_state)
    return l


def controller(layers, parameters=None):
    c = {"type": "AnimatorController"}
    if parameters:
        c["parameters"] = parameters
    c["layers"] = layers
    return c
