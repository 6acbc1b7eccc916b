"""Every content generator, and what runs them.

A generator is a module of this package with generate(out): it builds its assets and hands
each one to out.write(path, asset), the path relative to the content root (e.g.
"camera/camera.json"). The generated JSON is committed under content/, so the game reads
it without Python; tools/generate_content.py rewrites it and checks that it still matches.
"""
import importlib
import os

from .. import content_json

# The generators, by module name. No generator reads another's output, so their order only
# sets the order they run in.
GENERATORS = [
    "camera",         # camera/: the camera rig, its framing clips and animator
    "items",          # items/, fx/: pickups, gates, carpets, obstacles, effects
    "rivals",         # items/rivals/, rivals/: the rival runners, their rides, animators, effects
    "runner",         # runner/: the character, its animator and clips, the gauge, the gates' doors
    "screens",        # ui/screens/: the core-loop screens and their animations
    "sections",       # sections/, materials/track_*: the track sections but the final ones
    "final_section",  # sections/final*: the level's finish stretches
    "services",       # services/: the publishing stand-ins and the quality levels
    "progression",    # tuning/progression.json: the level lists
    "chest_room",     # tuning/chest_room.json, rewards/, ui/screens/: chest room, level rewards
    "pickup_skins",   # items/skins/, skins/pickups/: the pickup skins' item models
    "player_skins",   # runner/skins/, skins/: the player skins' characters
]


class Output:
    """Writes generated assets below `root`, keeping what each generator wrote. A file whose
    text is already right is left untouched."""

    def __init__(self, root):
        self.root = root
        self.written = {}  # path -> generator
        self.rewritten = []
        self.generator = None

    def write(self, path, asset):
        if path in self.written:
            raise ValueError("%s is written by both %s and %s"
                             % (path, self.written[path], self.generator))
        self.written[path] = self.generator
        full = os.path.join(self.root, path)
        text = content_json.file_text(asset)
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    return
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        self.rewritten.append(path)


def generate_all(root):
    """Runs every generator into the content root `root`; returns the Output."""
    out = Output(root)
    for name in GENERATORS:
        out.generator = name
        importlib.import_module(__name__ + "." + name).generate(out)
    out.generator = None
    return out
