#!/usr/bin/env python3
"""Rewrites content JSON files in the house style (see content_json.py).
Usage: tools/format_content.py FILE..."""
import json
import sys

import content_json

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    content_json.write_asset(path, data)
