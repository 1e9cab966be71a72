#!/usr/bin/env python3
"""Writes the map layouts content/spawners/map<levelID>.json from the mission tables, deterministically.

Each map gets the player's spawn points the missions name, a pool of enemy routes winding across
the map around the player's stand, and the spawner list the missions index by enemy_spawn_point:
every index a table uses on that map gets a spawner of the kind its mode needs (the index ranges
are make_tables.py's), each mapping its route numbers 1..ROUTES_PER_SPAWNER onto routes of the pool.

    python3 content/tools/make_map_spawners.py           writes every layout
    python3 content/tools/make_map_spawners.py --check   exits 1 when a committed layout is stale
"""
import json
import math
import pathlib
import random
import sys

CONTENT = pathlib.Path(__file__).resolve().parent.parent
RAW = CONTENT / "Raw"
OUT = CONTENT / "spawners"
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_tables as tables  # noqa: E402  (the spawner index ranges and the route count)

SCENES = {1: "Map1Harbor", 2: "Map2City", 3: "Map3Desert", 4: "Map4Temple", 5: "Map5Base", 100: "MapUnderwater"}
POOL_ROUTES = 40          # routes of each map, shared by its spawners
POINTS_PER_ROUTE = 24
TERRAIN_SIZE = 900.0      # metres across
UNDERWATER_FLOOR = -40.0
HILLS = {1: 0.0}          # the harbour lies flat at the sea; every other map rolls fully (1)
SHOWCASE_DISTANCE = 100.0  # metres from the tutorial's stand to where its target waits, in full view
SHOWCASE_STRAIGHT = 8      # points the showcase target walks straight away from the stand, along the line of fire
SHOWCASE_STEP = 20.0       # metres between those points


def read_table(name):
    lines = (RAW / f"{name}.txt").read_text(encoding="utf-8").split("\n")
    columns = lines[1].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[2:] if line.strip()]


def kind_of(index):
    if index in tables.NORMAL_SPAWNS:
        return "normal"
    if index in tables.FREELANCE_SPAWNS:
        return "freelance"
    if index in tables.DAILY_AT_ONCE_SPAWNS:
        return "daily1"
    if index == tables.DAILY_WAVES_SPAWN:
        return "daily2"
    raise ValueError(f"no spawner kind for index {index}")


def used_spawners():
    """(level -> {spawner index}, level -> highest player spawn id) over every mission table."""
    spawners, players = {}, {}
    for name in ("normalmissions", "bossmissions", "freelancepreymissions", "freelancehuntermissions",
                 "dailyhuntingmissions", "tutorialmissions"):
        for row in read_table(name):
            level = int(row.get("level_id") or row["map_group_id"])
            spawners.setdefault(level, set()).add(int(row["enemy_spawn_point"]))
            players[level] = max(players.get(level, 0), int(row["player_spawn_id"]))
    return spawners, players


def route(rng, route_id, underwater, start=None, away=None):
    # From the map's edge, winding inwards and around the stand at the centre;
    # a route with a given start begins there, walks its first points straight
    # on in the direction `away` and then winds around the stand.
    if start is None:
        angle = rng.uniform(0, 2 * math.pi)
        radius = rng.uniform(260, 380)
        x, z = math.cos(angle) * radius, math.sin(angle) * radius
        heading = angle + math.pi + rng.uniform(-0.9, 0.9)
    else:
        x, z = start
        heading = math.atan2(z, x) + math.pi / 2
    points = []
    for i in range(POINTS_PER_ROUTE):
        if start is not None and i == 0:
            points.append({"name": "p0", "position": [round(x, 2), 0.0, round(z, 2)], "idle": True,
                           "stoppable": False, "next": [], "attack": []})
            continue
        if away is not None and i < SHOWCASE_STRAIGHT:
            x += away[0] * SHOWCASE_STEP
            z += away[1] * SHOWCASE_STEP
            heading = math.atan2(away[1], away[0])
            points.append({"name": f"p{i}", "position": [round(x, 2), 0.0, round(z, 2)], "idle": True,
                           "stoppable": False, "next": [], "attack": []})
            continue
        heading += rng.uniform(-0.45, 0.45)
        if math.hypot(x, z) < 70:  # keep off the player's stand
            heading = math.atan2(z, x) + rng.uniform(-0.5, 0.5)
        if start is not None and math.hypot(x, z) > 300:  # and inside the map
            heading = math.atan2(-z, -x) + rng.uniform(-0.5, 0.5)
        x += math.cos(heading) * rng.uniform(14, 26)
        z += math.sin(heading) * rng.uniform(14, 26)
        y = round(rng.uniform(-28, -8), 2) if underwater else 0.0
        points.append({"name": f"p{i}", "position": [round(x, 2), y, round(z, 2)], "idle": i % 9 != 4,
                       "stoppable": i % 6 == 3, "next": [], "attack": []})
    for i in range(POINTS_PER_ROUTE - 1):
        points[i]["next"].append(f"p{i + 1}")
        if i % 8 == 5 and i + 3 < POINTS_PER_ROUTE and (away is None or i >= SHOWCASE_STRAIGHT):
            points[i]["next"].append(f"p{i + 3}")  # a short cut
    attacks = []
    for k in range(3):
        at = POINTS_PER_ROUTE // 4 * (k + 1)
        px, py, pz = points[at]["position"]
        # Towards the stand, so a hunter's approach ends in reach of the player.
        attacks.append({"name": f"a{k}", "position": [round(px * 0.55, 2), py, round(pz * 0.55, 2)], "next": []})
        points[at]["attack"].append(f"a{k}")
    # A route with a given start always begins there: its target is seeded, not drawn.
    return {"id": route_id, "minP0": 4, "maxP0": 15, "minP1": 1, "maxP1": 5, "minSpeedMultiplier": 0.5,
            "maxSpeedMultiplier": 1, "forceStartIndex": start is not None, "startIndex": 0, "points": points,
            "attackPoints": attacks}


def showcase_line(stand):
    """Where the tutorial's target waits, straight ahead of the tutorial's stand, whose
    look starts along the stand's yaw (a yaw of 0 looks along +z, 90 along +x), and the
    direction of that look on the ground."""
    yaw = math.radians(stand["yaw"])
    x, _, z = stand["position"]
    ahead = (math.sin(yaw), math.cos(yaw))
    return (x + ahead[0] * SHOWCASE_DISTANCE, z + ahead[1] * SHOWCASE_DISTANCE), ahead


def tutorial_target(level):
    """(player spawn id, spawner index) of the first tutorial mission on this map, or None."""
    for row in read_table("tutorialmissions"):
        if row["id"] == "basic" and int(row["map_group_id"]) == level:
            assert float(row["player_spawn_rot"] or 0) == 0, "the showcase is placed for a look along the stand"
            return int(row["player_spawn_id"]), int(row["enemy_spawn_point"])
    return None


def layout(level, indices, player_spawns):
    rng = random.Random(7919 * level + 17)
    underwater = level == tables.UNDERWATER
    stands = []
    for n in range(player_spawns + 1):
        angle = 2 * math.pi * n / (player_spawns + 1)
        y = round(UNDERWATER_FLOOR + 22, 2) if underwater else 0.0
        stands.append({"position": [round(18 * math.cos(angle), 2), y, round(18 * math.sin(angle), 2)],
                       "yaw": round(math.degrees(angle) + 180, 1) % 360})
    routes = [route(rng, i + 1, underwater) for i in range(POOL_ROUTES)]
    spawners = []
    for index in sorted(indices):
        pool = rng.sample(range(1, POOL_ROUTES + 1), tables.ROUTES_PER_SPAWNER)
        spawners.append({"index": index, "kind": kind_of(index), "routes": pool})
    tutorial = tutorial_target(level)
    if tutorial:
        # The first target a new player meets waits in the open in front of them:
        # route 1 of the tutorial's spawner starts there, and the first missions on
        # that spawner meet it there too. It walks off straight along the line of
        # fire, so that a hunter who cannot yet tilt the aim keeps it under the
        # crosshair for the several shots a weaker gun than the tutorial's needs.
        spawn_id, spawner_index = tutorial
        start, ahead = showcase_line(stands[spawn_id])
        showcase = route(random.Random(104729 * level + 3), POOL_ROUTES + 1, underwater, start, ahead)
        routes.append(showcase)
        next(s for s in spawners if s["index"] == spawner_index)["routes"][0] = showcase["id"]
    return {"scene": SCENES[level], "level": level, "terrainSize": TERRAIN_SIZE,
            "terrainHeight": UNDERWATER_FLOOR if underwater else 0.0, "hills": HILLS.get(level, 1.0),
            "underwater": underwater,
            "playerSpawns": stands, "routes": routes, "spawners": spawners}


def main(argv):
    spawners, players = used_spawners()
    stale = []
    OUT.mkdir(exist_ok=True)
    for level in SCENES:
        text = json.dumps(layout(level, spawners.get(level, set()), players.get(level, 0)),
                          separators=(",", ":")) + "\n"
        path = OUT / f"map{level}.json"
        if "--check" in argv:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run content/tools/make_map_spawners.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
