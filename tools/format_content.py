#!/usr/bin/env python3
"""Rewrites content JSON files in the house style (see content_gen/content_json.py).
Usage: tools/format_content.py FILE..."""
import json
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__ folders

from content_gen import content_json  # noqa: E402

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    content_json.write_asset(path, data)
