"""The house style of content JSON, shared by tools/format_content.py and the content
generators: two-space indents, short arrays and small objects kept on one line, so that a
change to an asset shows as a change to the lines it touches."""
import json
import os

WIDTH = 100


def dump(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= WIDTH or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def file_text(asset):
    """The whole text of an asset's file."""
    return dump(asset) + "\n"


def write_asset(path, asset):
    """Writes `asset` to `path` in the house style, creating its folder."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(file_text(asset))
