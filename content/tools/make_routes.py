#!/usr/bin/env python3
"""Writes the maps' enemy routes (content/routes/*.json), deterministically.

Each map holds routes of walking points that wind across the map with a few
branches, idle and stoppable points, and attack points near the player's
stand. The files are meant to be edited by hand afterwards; run this only to
make them afresh.
"""
import json
import math
import random
import sys
from pathlib import Path

from generated_files import write_or_check

ROUTES = Path(__file__).resolve().parent.parent / "routes"


def route(rng, route_id, points_per_route):
    cx, cz = rng.uniform(-300, 300), rng.uniform(-300, 300)
    heading = rng.uniform(0, 2 * math.pi)
    points, x, z = [], cx, cz
    for i in range(points_per_route):
        heading += rng.uniform(-0.7, 0.7)
        x += math.cos(heading) * rng.uniform(12, 30)
        z += math.sin(heading) * rng.uniform(12, 30)
        points.append({"name": f"p{i}", "position": [round(x, 2), round(rng.uniform(0, 6), 2), round(z, 2)],
                       "idle": i % 9 != 4, "stoppable": i % 5 == 2, "next": [], "attack": []})
    for i in range(points_per_route - 1):
        points[i]["next"].append(f"p{i + 1}")
        if i % 7 == 3 and i + 3 < points_per_route:
            points[i]["next"].append(f"p{i + 3}")  # a short cut
    attacks = []
    for k in range(3):
        at = points_per_route // 4 * (k + 1)
        px, _, pz = points[at]["position"]
        attacks.append({"name": f"a{k}", "position": [round(px + 15, 2), 0.0, round(pz + 15, 2)], "next": []})
        points[at]["attack"].append(f"a{k}")
    return {"id": route_id, "minP0": 4, "maxP0": 15, "minP1": 1, "maxP1": 5,
            "minSpeedMultiplier": 0.5, "maxSpeedMultiplier": 1, "forceStartIndex": False, "startIndex": 0,
            "points": points, "attackPoints": attacks}


def main(argv):
    files = {}
    for name, count, length, seed in [("forest", 16, 40, 11), ("canyon", 8, 25, 23)]:
        rng = random.Random(seed)
        data = {"map": name, "routes": [route(rng, i + 1, length) for i in range(count)]}
        files[ROUTES / f"{name}.json"] = json.dumps(data, indent=1) + "\n"
    return write_or_check(files, "make_routes.py", argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
