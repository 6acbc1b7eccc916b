#!/usr/bin/env python3
"""Prints deb-src entries (deb822) mirroring the machine's deb entries for one release.

Usage: deb_src_entries.py CODENAME FILE...
Reads deb822 `.sources` files and one-line `sources.list` files; keeps the entries whose
suites belong to CODENAME (bookworm, bookworm-updates, bookworm-security ...), so other
vendors' repositories, which publish no sources, stay out.
"""
import sys
from pathlib import Path


def belongs(suite: str, codename: str) -> bool:
    return suite == codename or suite.startswith(codename + "-")


def deb822_entries(text: str):
    for stanza in text.split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if ":" in line and not line.startswith((" ", "#")):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
        if "deb" in fields.get("types", "").split() and fields.get("enabled", "yes") != "no":
            yield fields


def one_line_entries(text: str):
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) < 3 or words[0] != "deb":
            continue
        options = {}
        if words[1].startswith("["):
            while words and not words[1].endswith("]"):
                words[1] += " " + words.pop(2)
            for option in words.pop(1).strip("[]").split():
                key, _, value = option.partition("=")
                options[key.lower()] = value
        fields = {"uris": words[1], "suites": words[2], "components": " ".join(words[3:])}
        if "signed-by" in options:
            fields["signed-by"] = options["signed-by"]
        yield fields


def main() -> int:
    codename = sys.argv[1]
    out = []
    for name in sys.argv[2:]:
        path = Path(name)
        if not path.is_file():
            continue
        text = path.read_text()
        reader = deb822_entries if path.suffix == ".sources" else one_line_entries
        for fields in reader(text):
            suites = [s for s in fields.get("suites", "").split() if belongs(s, codename)]
            if not suites or not fields.get("uris"):
                continue
            entry = ["Types: deb-src", f"URIs: {fields['uris']}", f"Suites: {' '.join(suites)}",
                     f"Components: {fields.get('components', 'main')}"]
            if "signed-by" in fields:
                entry.append(f"Signed-By: {fields['signed-by']}")
            out.append("\n".join(entry))
    print("\n\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
