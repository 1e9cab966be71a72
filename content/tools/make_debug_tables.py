#!/usr/bin/env python3
"""Writes the debug spawn tables in Data/ from the mission tables in Raw/.

Each debug table holds one row per spawn list the attack-area view reads and
one cell per mission, in the mission table's order. Integer rows carry 0 where
a mission leaves the cell empty, so the view can parse every cell.

    make_debug_tables.py           write the tables
    make_debug_tables.py --check   exit 1 when a committed table differs
"""
import pathlib
import sys

CONTENT = pathlib.Path(__file__).resolve().parent.parent

# table file, source table, [(column, is_integer)] in row order
TABLES = [
    ("Missions", "normalmissions", [("player_spawn_id", True), ("enemy_spawn_point", True),
                                    ("enemy_id", True), ("aim_spawns", False), ("enemy_fake_1", True),
                                    ("enemy_fake_2", True), ("enemy_sp_1", False), ("enemy_sp_2", False)]),
    ("Bosses", "bossmissions", [("player_spawn_id", True), ("enemy_spawn_point", True), ("enemy_id", True),
                                ("aim_spawns", False)]),
    ("Freelance1", "freelancepreymissions", [("player_spawn_id", True), ("freelance_route", False),
                                             ("level_id", True)]),
    ("Freelance2", "freelancehuntermissions", [("player_spawn_id", True), ("freelance_route", False),
                                               ("level_id", True)]),
]


def read_table(name):
    lines = (CONTENT / "Raw" / f"{name}.txt").read_text(encoding="utf-8").split("\n")
    keys = lines[1].split("\t")
    rows = []
    for line in lines[2:]:
        cells = line.split("\t")
        if not cells[0] or cells[0].startswith("#"):
            break
        rows.append(dict(zip(keys, cells)))
    return rows


def make(source, columns):
    rows = read_table(source)
    out = []
    for column, is_integer in columns:
        cells = [row.get(column, "").strip() for row in rows]
        if is_integer:
            cells = [cell if cell else "0" for cell in cells]
        out.append("\t".join(cells))
    return "\n".join(out)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, source, columns in TABLES:
        path = CONTENT / "Data" / f"{name}.txt"
        text = make(source, columns)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.parent.mkdir(exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("stale debug tables: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
