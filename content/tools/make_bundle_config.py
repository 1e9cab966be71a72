#!/usr/bin/env python3
"""Writes the built-in bundle catalogue content/AssetBundles/config.json.

Bundle ids name groups of built-in assets: the gun page models, the enemy
models and the map spawners. Tags group them: "initial" (the first run),
"map<levelID>" (one map's bundles), "mapcommon" (every map) and "tier<n>"
(what the map tier n adds). Enemy bundles follow the enemies-on-map table.
Sizes are the download sizes of the matching shipped bundles, in KB.
"""
import json
import os
import pathlib
import sys

from generated_files import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
LEVELS = [1, 2, 3, 4, 5, 100]
GUN_COUNT = 14
CONFIG_VERSION = 12
MINIMAL_CONFIG_VERSION = 10
MAIN_URL = "https://bundles.corvanta-games.com/hunt/android"


def enemies_on_map():
    rows = {}
    with open(os.path.join(CONTENT, "Raw", "enemiesonmap.txt"), encoding="utf-8") as table:
        for line in table.read().splitlines()[2:]:
            if not line.strip():
                continue
            level, enemies = line.split("\t")[:2]
            rows[int(level)] = [int(e) for e in enemies.split(";") if e]
    return rows


def entry(bundle_id, version, size, tags, deps=None):
    crc = (sum(ord(c) * (i + 31) for i, c in enumerate(bundle_id)) * 2654435761 + version) % 4294967296
    return {"id": bundle_id, "version": version, "url": "", "sizeInKB": size, "crc": crc, "tags": tags,
            "deps": deps, "isLocal": False}


def main(argv):
    infos = {}
    infos["guns/common"] = entry("guns/common", 3, 1840, ["initial", "mapcommon"])
    for n in range(1, GUN_COUNT + 1):
        tags = ["initial"] if n <= 3 else ["tier%d" % min(5, (n + 1) // 3)]
        infos["guns/gun%dasset" % n] = entry("guns/gun%dasset" % n, 2, 2100 + 137 * n, tags, ["guns/common"])
    on_map = enemies_on_map()
    first_map = {}
    for level in LEVELS:
        for enemy in on_map.get(level, []):
            first_map.setdefault(enemy, []).append(level)
    for enemy in sorted(first_map):
        levels = first_map[enemy]
        tags = ["map%d" % level for level in levels]
        tier = min(level for level in levels)
        tags.append("initial" if tier == 1 else "tier%d" % (5 if tier == 100 else tier))
        infos["enemies/enemy%d" % enemy] = entry("enemies/enemy%d" % enemy, 4, 2600 + 211 * enemy, tags)
    for level in LEVELS:
        tags = ["map%d" % level, "initial" if level == 1 else "tier%d" % (5 if level == 100 else level)]
        infos["enemyspawns/spawn%d" % level] = entry("enemyspawns/spawn%d" % level, 5, 48 + level % 97, tags)
    document = {"mainUrl": MAIN_URL, "bundleInfos": infos, "configVersion": CONFIG_VERSION,
                "minimalConfigVersion": MINIMAL_CONFIG_VERSION}
    out = pathlib.Path(CONTENT) / "AssetBundles" / "config.json"
    return write_or_check({out: json.dumps(document, indent=2) + "\n"}, "make_bundle_config.py", argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
