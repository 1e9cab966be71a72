"""Writes a generator's files, or with --check tells which committed ones differ.

Every generator under content/tools hands its output here as {path: text}:
`python3 <generator>` writes them, `python3 <generator> --check` writes
nothing and exits 1 naming each file that is not what the generator gives
(make lint runs the checks).
"""

import pathlib
import sys


def write_or_check(files, generator, argv):
    """files: {pathlib.Path: str}; generator: the script's name for the message."""
    if "--check" not in argv:
        for path, text in files.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return 0
    stale = [path.name for path, text in files.items()
             if not path.exists() or path.read_text(encoding="utf-8") != text]
    if stale:
        print("out of date: " + ", ".join(stale) + " (run content/tools/" + generator + ")", file=sys.stderr)
        return 1
    return 0
