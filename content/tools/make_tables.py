#!/usr/bin/env python3
"""Writes the content tables of the default pack (content/Raw/<name>.txt) from design rules.

A designer tunes the rules in the DESIGN section (price curves, damage curves, rosters, rewards)
and runs the script; the generated tables are committed beside it. Nothing here is random: the
same rules always give the same bytes.

    python3 content/tools/make_tables.py           writes every table
    python3 content/tools/make_tables.py --check   writes nothing; exits 1 when a committed table
                                                   differs from what the rules give

Tables: guns, enemies, enemiesonmap, playerranks, sensitivities, normalmissions, bossmissions,
freelancepreymissions, freelancehuntermissions, dailyhuntingmissions, tutorialmissions, shopitems,
iaps, bounties, dailyrewards, dailymissions, dailyquestsmodificators, specialoffers; and beside them
store-catalogue.json, what the store offers for the game's products (see store_catalogue).

Format of every table (the game's content-table reader):
- line 0 describes the columns; the game reads it only for the table's width (its cell count),
- line 1 names the columns, data from line 2,
- cells are tab-separated, lines end in "\\n", and there is no line break after the last line,
- decimals use a point; an empty cell means "not given" where a column is read only when filled.

Shared numbering (the game's): reward ids 1 diamonds, 3 gold, 4 power recharger, 5 stun grenade,
6 crystal bullet, 7 energy; a shop cost currency is "1", "3", "$", "Watch Movie" or "Offerwall";
gun id = group x 15 + step (steps 1..15); tiers (maps) 1..5 and the underwater level 100.
The script checks the cross-references the game relies on before it writes anything.
"""

import json
import math
import pathlib
import sys

RAW = pathlib.Path(__file__).resolve().parent.parent / "Raw"

# ==== DESIGN ======================================================================================

TIERS = 5
UNDERWATER = 100
DIAMONDS, GOLD, RECHARGER, STUN, CRYSTAL, ENERGY = 1, 3, 4, 5, 6, 7
# The inline icon tag of a reward in "shopDescriptionText_3_<tag>" and "dailyMissionRewards_<tag>".
ICON_TAG = {DIAMONDS: 1, GOLD: 2, ENERGY: 3, RECHARGER: 4, STUN: 5, CRYSTAL: 6}

# ---- guns: 14 groups x 15 upgrade steps
GUN_GROUPS = 14
GUN_STEPS = 15
# Per group: (first tier it can be bought in, last tier it suits, step-1 damage, step-1 gold price
# (None: diamonds only), step-1 diamond price, water resistant). Group 0 is the lent tutorial gun
# and, like 5, 8 and 11, a premium gun of the limited-time offers; group 1 is the starting gun.
GUNS = [
    (1, 5, 150, None, 650, True),
    (1, 1, 30, 0, 0, False),
    (1, 2, 38, 2500, 70, False),
    (1, 2, 46, 6000, 160, True),
    (2, 3, 58, 12000, 300, False),
    (2, 3, 82, None, 450, False),
    (2, 3, 70, 20000, 500, True),
    (3, 4, 88, 32000, 800, False),
    (3, 4, 125, None, 900, False),
    (3, 4, 108, 48000, 1200, True),
    (4, 5, 135, 70000, 1750, False),
    (4, 5, 190, None, 1500, False),
    (5, 5, 170, 100000, 2500, False),
    (5, 5, 215, 140000, 3500, True),
]
DAMAGE_PER_STEP = 0.06          # each step adds this share of the step-1 damage
UPGRADE_PRICE_SHARE = 0.12      # step s costs this share of the purchase price x s^1.25
PREMIUM_UPGRADE_DIAMONDS = 25   # diamonds per premium upgrade step, x s
IMPORT_STEPS = (5, 10, 15)      # steps that fit a new scope and take a timed import
IMPORT_SECONDS_PER_TIER = 1800  # x tier x (step / 5)
SKIP_SECONDS_PER_DIAMOND = 300  # diamonds that skip an import: its seconds / this, rounded up
UNDERWATER_DAMAGE = (0.9, 0.3)  # share of damage under water: resistant, not resistant

# ---- enemies: (id, name, type, hp, walk speed, run speed, acceleration, reaction s, height m,
# length m); height or length None leaves the cell empty (the information text then names the
# other only). Models are numbered like the enemies. Kind 1 is the game's zombie: the game gives
# that id the zombie pool, its modifiers, combat from its spawn and the zombies' kill count.
ENEMIES = [
    (1, "Humanosaur", "Hunter", 260, 1.9, 6.0, 4.0, 0.6, 2.4, None),
    (2, "Gallimimus", "Prey", 50, 3.0, 9.0, 5.0, 0.5, 1.9, 6.0),
    (3, "Velociraptor", "Hunter", 60, 2.5, 8.5, 6.0, 0.4, 0.9, 2.0),
    (4, "Triceratops", "Prey", 160, 1.8, 5.0, 2.0, 1.0, 3.0, 9.0),
    (5, "Dilophosaurus", "Hunter", 120, 2.4, 7.5, 5.0, 0.5, 1.8, 7.0),
    (6, "Stegosaurus", "Prey", 180, 1.6, 4.5, 1.8, 1.1, 4.0, 9.0),
    (7, "Pachycephalosaurus", "Prey", 230, 2.6, 7.0, 4.0, 0.7, 1.8, 4.5),
    (8, "Carnotaurus", "Hunter", 300, 2.8, 8.0, 5.0, 0.5, 3.0, 8.0),
    (9, "Ankylosaurus", "Prey", 380, 1.5, 4.0, 1.5, 1.2, 1.7, 8.0),
    (10, "Brachiosaurus", "Prey", 520, 1.4, 3.5, 1.0, 1.4, 13.0, 26.0),
    (11, "Allosaurus", "Hunter", 480, 2.8, 8.5, 5.5, 0.5, 3.5, 9.7),
    (12, "Utahraptor", "Hunter", 400, 3.2, 10.0, 7.0, 0.3, 1.5, 6.0),
    (13, "Spinosaurus", "Hunter", 720, 2.6, 8.0, 4.5, 0.5, 5.0, 15.0),
    (14, "Tyrannosaurus", "Hunter", 800, 2.7, 8.5, 4.5, 0.5, 4.0, 12.3),
    (15, "Therizinosaurus", "Prey", 650, 1.8, 5.5, 2.5, 0.9, 5.0, 10.0),
    (16, "Parasaurolophus", "Prey", 70, 2.2, 6.5, 3.0, 0.8, 4.8, 9.5),
    (17, "Mosasaurus", "Hunter", 600, 3.0, 9.0, 4.0, 0.5, None, 15.0),
    (18, "Plesiosaurus", "Prey", 320, 2.2, 6.0, 2.5, 0.9, None, 12.0),
    (19, "Ichthyosaurus", "Prey", 240, 3.2, 8.0, 4.0, 0.6, None, 10.0),
    (20, "Liopleurodon", "Hunter", 520, 2.8, 8.5, 4.0, 0.5, None, 7.0),
    (21, "Giganotosaurus", "Hunter", 950, 2.6, 8.5, 4.5, 0.5, 4.9, 13.0),
    # The bosses, one a map: hunted only in boss missions, each with a boss model of its own.
    (22, "Monolophosaurus", "Hunter", 420, 2.6, 8.0, 5.0, 0.5, 1.8, 5.5),
    (23, "Aucasaurus", "Hunter", 560, 2.8, 8.5, 5.0, 0.5, 2.3, 6.0),
    (24, "Suchomimus", "Hunter", 700, 2.5, 7.5, 4.5, 0.5, 3.6, 10.5),
    (25, "Spinosaurus Alpha", "Hunter", 900, 2.6, 8.0, 4.5, 0.5, 5.2, 15.5),
    (26, "Tyrannosaurus Alpha", "Hunter", 1100, 2.7, 8.5, 4.5, 0.5, 4.2, 12.5),
]
ZOMBIE = 1
# The enemies each map shows; the zombie joins maps 3 to 5 as a fake enemy.
MAP_ENEMIES = {
    1: [16, 2, 3],
    2: [4, 5, 6, 16],
    3: [7, 8, 9, ZOMBIE],
    4: [10, 11, 12, ZOMBIE],
    5: [13, 14, 15, 21, ZOMBIE],
    UNDERWATER: [17, 18, 19, 20],
}
# Each map's boss kind (on that map only through its boss hunts).
MAP_BOSS = {tier: 21 + tier for tier in range(1, 6)}
# The target of each of a map's six boss hunts: the map's boss kind, the only enemies the boss
# presentation has a close-up camera for; the hunts differ in hit zone, health and reward.
BOSSES = {tier: [MAP_BOSS[tier]] * 6 for tier in MAP_BOSS}

# ---- map spawners: a mission's enemy_spawn_point indexes its map's spawner list. Each index is one
# spawner kind, so a mode always meets a spawner that spawns its way.
# The daily hunts below index 3 count as missions for the alerts, so the hunts that place everything
# at once sit there.
DAILY_AT_ONCE_SPAWNS = (1, 2)    # daily hunts that place every enemy at once, each on a route of its own
NORMAL_SPAWNS = range(3, 9)      # normal spawners: normal missions, boss hunts and the first tutorial
BOSS_SPAWN = 3
FREELANCE_SPAWNS = (9, 10)       # wave spawners: freelance missions and the wave tutorials
DAILY_WAVES_SPAWN = 11           # daily hunts in waves, one route a kind

# ---- missions
MISSIONS_PER_TIER = 30
BOSSES_PER_TIER = 6
FREELANCE_PREY_PER_TIER = 18     # the last UNDERWATER_HUNTS of them under water
FREELANCE_HUNTER_PER_TIER = 21
DAILY_HUNTS_PER_TIER = 7
UNDERWATER_HUNTS = 3
# Each tier's second daily hunt lies under water, so the daily hunts' first order (1, then 2) shows a
# new player the underwater map on the second day.
UNDERWATER_DAILY_HUNT = 2
ROUTES_PER_SPAWNER = 16          # routes of each map spawner, numbered from 1
RECOMMENDED_DAMAGE = {1: 30, 2: 58, 3: 88, 4: 135, 5: 170}  # the tier's entry gun, step 1
KILL_ZONES = ["Any", "Any", "HeadShot", "Any", "HeartShot", "BodyShot", "Any", "LungShot", "BrainShot",
              "HeadShot"]
SEASONS = ["day", "day", "night", "Random"]

# ---- ranks: rank 1 is where a player starts
RANKS = 60
RANK_XP_FIRST = 120      # rank 2
RANK_XP_GROWTH = 1.12    # each rank needs this much more than the one before

# ---- shop packs: (price in dollars, amount)
GOLD_PACKS = [(0.99, 1000), (1.99, 2200), (4.99, 6000), (9.99, 13000), (19.99, 28000), (49.99, 75000),
              (99.99, 160000)]
DIAMOND_PACKS = [(0.99, 20), (1.99, 45), (4.99, 120), (9.99, 260), (19.99, 560), (49.99, 1500),
                 (99.99, 3200)]
DISCOUNT_SHARE = 0.30    # the discounted diamond packs give this much more (tuning "DiamondsPromo")
GOLD_PACK_IDS = ["gold", "modestGold", "superGold", "extraGold", "megaGold", "ultraGold", "totalGold"]
DIAMOND_PACK_IDS = ["diamond", "modestDiamond", "superDiamond", "extraDiamond", "megaDiamond",
                    "ultraDiamond", "totalDiamond"]
SKU_PREFIX = "com.example.hunt."

# ==== TABLE WRITING ===============================================================================


def cell(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        text = f"{value:.3f}".rstrip("0").rstrip(".")
        return text if text not in ("-0", "") else "0"
    if isinstance(value, (list, tuple)):
        return ";".join(cell(v) for v in value)
    return str(value)


def table_text(columns, rows):
    """columns: [(name, description)]; rows: dicts from column name to value."""
    names = [name for name, _ in columns]
    lines = ["\t".join(description for _, description in columns), "\t".join(names)]
    for row in rows:
        unknown = set(row) - set(names)
        assert not unknown, f"cells without a column: {unknown}"
        cells = [cell(row.get(name)) for name in names]
        assert all("\t" not in c and "\n" not in c for c in cells)
        lines.append("\t".join(cells))
    return "\n".join(lines)


def gun_id(group, step):
    return group * GUN_STEPS + step


# ==== GUNS ========================================================================================

GUN_COLUMNS = [
    ("id", "group x 15 + step"), ("gun", "gun number (group + 1)"),
    ("water_ressistance", "1: full damage under water"), ("upgrade", "step - 1"),
    ("map_lock", "tiers min;max"), ("cost_id1", "currency 1"), ("cost_quant1", "gold (- : not for gold)"),
    ("cost_id2", "currency 2"), ("cost_quant2", "diamonds"), ("upgr_time", "import s"),
    ("skip_upgr_item", "skip currency"), ("skip_upgr_quant", "skip price"), ("max_zoom", "zoom"),
    ("infravision", "battery s"), ("dmg", "damage"), ("dmg_water", "damage under water"),
    ("stability", "20..100"), ("cs", "clip size"), ("reload_bullet", "bolt s"),
    ("reload_clip", "reload s"), ("scope_id", "scope model"), ("QTEAngleMod", "unused"),
    ("reload_zoom_spd", "anim speed"), ("reload_unzoom_spd", "anim speed"), ("bolt_spd", "anim speed"),
    ("shoot_spd", "anim speed"),
]


def gun_damage(group, step):
    return round(GUNS[group][2] * (1 + DAMAGE_PER_STEP * (step - 1)))


def gun_rows():
    rows = []
    for group, (tier, last_tier, _, gold, diamonds, resistant) in enumerate(GUNS):
        for step in range(1, GUN_STEPS + 1):
            damage = gun_damage(group, step)
            if step == 1:
                gold_price, diamond_price = gold, diamonds
            elif gold is None:
                gold_price, diamond_price = None, PREMIUM_UPGRADE_DIAMONDS * step * tier
            else:
                base = max(gold, 1500)
                gold_price = int(round(base * UPGRADE_PRICE_SHARE * step ** 1.25, -1))
                diamond_price = math.ceil(gold_price / 40)
            imports = step in IMPORT_STEPS and step > 1
            import_seconds = IMPORT_SECONDS_PER_TIER * tier * step // 5 if imports else 0
            scope_level = (step - 1) // 5
            rows.append({
                "id": gun_id(group, step), "gun": group + 1, "water_ressistance": resistant,
                "upgrade": step - 1, "map_lock": [tier, last_tier],
                "cost_id1": GOLD, "cost_quant1": "-" if gold_price is None else gold_price,
                "cost_id2": DIAMONDS, "cost_quant2": diamond_price,
                "upgr_time": import_seconds, "skip_upgr_item": DIAMONDS,
                "skip_upgr_quant": math.ceil(import_seconds / SKIP_SECONDS_PER_DIAMOND),
                "max_zoom": min(14, 4 + tier + 2 * scope_level),
                "infravision": 8 + 2 * tier + (step - 1) // 3,
                "dmg": damage, "dmg_water": round(damage * UNDERWATER_DAMAGE[0 if resistant else 1]),
                "stability": min(100, 20 + 5 * tier + 3 * (step - 1)),
                "cs": 3 + (tier + 1) // 2 + (step - 1) // 7, "reload_bullet": 1,
                "reload_clip": round(2.8 - 0.05 * (step - 1) - 0.1 * (tier - 1), 2),
                "scope_id": min(6, tier + scope_level), "QTEAngleMod": round(1 + 0.02 * (step - 1), 2),
                "reload_zoom_spd": round(1 + 0.03 * (step - 1), 2),
                "reload_unzoom_spd": round(1.2 + 0.03 * (step - 1), 2),
                "bolt_spd": round(1 + 0.02 * (step - 1), 2), "shoot_spd": 1.0,
            })
    return rows


# ==== ENEMIES =====================================================================================

ENEMY_COLUMNS = [
    ("id", "enemy id"), ("template_id", "model"), ("type", "Prey or Hunter"), ("hp", "health"),
    ("speed_1", "walk u/s"), ("speed_2", "run u/s"), ("acceleration", "u/s2"), ("reaction_time", "s"),
    ("QTEAngleMod", "QTE part 1"), ("QTERadiusMod", "QTE part 2"), ("QTEDropSpeedMod", "QTE part 2"),
    ("height", "m"), ("length", "m"), ("presentation_position", "showcase x;y;z"),
    ("presentation_rotation", "showcase degrees"), ("presentation_scale", "showcase scale"),
]
ENEMY_BY_ID = {e[0]: e for e in ENEMIES}


def enemy_rows():
    rows = []
    for (enemy, _, kind, hp, walk, run, acceleration, reaction, height, length) in ENEMIES:
        size = max(height or 0, (length or 0) / 2)
        boss = enemy in MAP_BOSS.values()
        hunter = kind == "Hunter"
        rows.append({
            "id": enemy, "template_id": enemy, "type": kind, "hp": hp, "speed_1": walk, "speed_2": run,
            "acceleration": acceleration, "reaction_time": reaction,
            "QTEAngleMod": round(1 - 0.0004 * hp, 3) if hunter else 1.0,
            "QTERadiusMod": round(1 - 0.0003 * hp, 3) if hunter else 1.0,
            "QTEDropSpeedMod": round(1 + 0.0005 * hp, 3) if hunter else 1.0,
            "height": height, "length": length,
            "presentation_position": [0.0, 0.0, round(4 + size * 1.5, 1)],
            "presentation_rotation": [0, 145 if enemy % 2 else 215, 0],
            "presentation_scale": [1.2, 1.2, 1.2] if boss else [1, 1, 1],
        })
    return rows


def enemies_on_map_rows():
    return [{"mapID": map_id, "enemies": ids + ([MAP_BOSS[map_id]] if map_id in MAP_BOSS else [])}
            for map_id, ids in MAP_ENEMIES.items()]


# ==== RANKS AND SENSITIVITIES =====================================================================

def rank_rows():
    rows = []
    for rank in range(1, RANKS + 1):
        xp = 0 if rank == 1 else round(RANK_XP_FIRST * RANK_XP_GROWTH ** (rank - 2), -1)
        # The claim pays reward 1 as diamonds and reward 2 as the usable item id - 4; every fifth rank gives more.
        item_rank = rank % 5 == 0
        rows.append({
            "id": rank, "xp": int(xp), "reward_id1": DIAMONDS, "reward_quantity1": 0 if rank == 1 else 2 + rank // 5,
            "reward_id2": (RECHARGER, STUN, CRYSTAL)[rank % 3],
            "reward_quantity2": 0 if rank == 1 else 2 + rank // 20 if item_rank else 1,
        })
    return rows


# Smaller screens need a faster look: a finger crosses them in fewer inches.
SENSITIVITIES = [(3.5, 14, 40), (4.0, 12, 36), (4.5, 11, 33), (5.0, 10, 30), (5.5, 9, 28), (6.0, 8, 26),
                 (7.0, 7, 23), (8.0, 6, 20), (9.0, 5, 18), (10.0, 5, 16), (12.0, 4, 14)]


def sensitivity_rows():
    return [{"diagonal": d, "MinSensitivity": lo, "MaxSensitivity": hi} for d, lo, hi in SENSITIVITIES]


# ==== MISSIONS ====================================================================================

TARGET_COLUMNS = [
    ("enemy_id", "target enemy"), ("aim_count", "targets on the map"), ("aim_spawns", "spawn points"),
    ("mod_normal_spd", "walk bonus"), ("mod_alert_spd", "run bonus"), ("mod_spd_boost", "boost bonus"),
    ("mod_cooldown", "reaction bonus s"), ("target_spawn_amount", "per wave min;max"),
]
FAKE_COLUMNS = [
    (f"{name}{n}", f"{description} {n}")
    for n in (1, 2, 3)
    for name, description in [("enemy_quant_", "fake count"), ("enemy_fake_", "fake enemy"),
                              ("enemy_sp_", "fake spawns"), ("mod_normal_spd_fake_", "fake walk bonus"),
                              ("mod_alert_spd_fake_", "fake run bonus"), ("mod_cooldown_fake_", "fake reaction"),
                              ("fake_spawn_amount_", "fake per wave")]
]
COMMON_COLUMNS = [
    ("map_group_id", "tier"), ("player_spawn_id", "player spawn"), ("season", "day/night/Random"),
    ("fog_chance", "%"), ("fog_effect", "fog kind"), ("energy_cost", "energy"), ("descr_no", "text suffix"),
    ("kill_by", "hit zone"), ("mod_hp", "health bonus"), ("mod_hp_rec_dmg", "health bonus per rec. damage"),
    ("xp_success", "xp won"), ("xp_fail", "xp lost"), ("gold_success", "gold won"), ("gold_fail", "gold lost"),
    ("rec_dmg", "recommended damage"), ("targert_arrow_time", "arrow s"),
    ("targert_arrow_blink_time", "arrow blink s"),
]
QTE_COLUMNS = [("QTEAngleMod", "QTE part 1"), ("QTERadiusMod", "QTE part 2"), ("QTEDropSpeedMod", "QTE part 2")]


def kill_zone_text(zone):
    return {"Any": "any", "BodyShot": "body", "HeadShot": "head", "BrainShot": "brain", "HeartShot": "heart",
            "LungShot": "lung"}[zone]


def common(tier, number, enemy, zone, xp, gold, energy, arrow):
    return {
        "map_group_id": tier, "player_spawn_id": 1 + (number - 1) % 4, "season": SEASONS[number % len(SEASONS)],
        "fog_chance": 0 if number < 5 else 10 + (number % 5) * 5, "fog_effect": 0 if number < 5 else 1 + number % 2,
        "energy_cost": energy, "descr_no": f"{ENEMY_BY_ID[enemy][2].lower()}_{kill_zone_text(zone)}",
        "kill_by": zone, "mod_hp": round(ENEMY_BY_ID[enemy][3] * 0.015 * (number - 1)),
        "mod_hp_rec_dmg": number // 10, "xp_success": xp, "xp_fail": xp // 4, "gold_success": gold,
        "gold_fail": gold // 5, "rec_dmg": round(RECOMMENDED_DAMAGE[tier] * (1 + 0.02 * (number - 1))),
        "targert_arrow_time": 8.0 if arrow else None, "targert_arrow_blink_time": 2.5 if arrow else None,
    }


def target(enemy, available, spawns, per_wave=None, bonus=0.0):
    return {"enemy_id": enemy, "aim_count": available, "aim_spawns": spawns, "mod_normal_spd": bonus,
            "mod_alert_spd": bonus, "mod_spd_boost": round(bonus / 2, 3), "mod_cooldown": round(-bonus / 4, 3),
            "target_spawn_amount": per_wave}


def qte(tier, enemy):
    hunter = ENEMY_BY_ID[enemy][2] == "Hunter"
    return {"QTEAngleMod": round(1 - 0.03 * (tier - 1), 2) if hunter else 1.0,
            "QTERadiusMod": round(1 - 0.02 * (tier - 1), 2) if hunter else 1.0,
            "QTEDropSpeedMod": round(1 + 0.04 * (tier - 1), 2) if hunter else 1.0}


def fakes(tier, number, target_enemy, home=None):
    """Up to three other kinds on the map (the tier's own unless home names another); a group that
    does not show leaves its cells empty."""
    home = tier if home is None else home
    others = [e for e in MAP_ENEMIES[home] if e not in (target_enemy, ZOMBIE)]
    groups = {}
    if number >= 4 and others:
        groups[1] = (others[number % len(others)], 1 + number // 10)
    if number >= 12 and len(others) > 1:
        groups[2] = (others[(number + 1) % len(others)], 1 + number // 15)
    if ZOMBIE in MAP_ENEMIES[home] and number >= 18 and target_enemy != ZOMBIE:
        groups[3] = (ZOMBIE, 1 + (number - 18) // 6)
    row = {}
    for n, (enemy, count) in groups.items():
        row.update({f"enemy_quant_{n}": count, f"enemy_fake_{n}": enemy,
                    f"enemy_sp_{n}": [1 + (n + 2 + 3 * k) % ROUTES_PER_SPAWNER for k in range(max(2, count))],
                    f"mod_normal_spd_fake_{n}": 0.0, f"mod_alert_spd_fake_{n}": round(0.05 * tier, 2),
                    f"mod_cooldown_fake_{n}": 0.0, f"fake_spawn_amount_{n}": [1, count]})
    return row


def spread_routes(count, first=1):
    """One route number per enemy (at least three), cycling over the spawner's routes."""
    return [1 + (first - 1 + k) % ROUTES_PER_SPAWNER for k in range(max(3, count))]


def id_column(name="id"):
    return [(name, "mission id")]


NORMAL_COLUMNS = (id_column() + COMMON_COLUMNS + [
    ("player_spawn_rot", "degrees"), ("enemy_spawn_point", "enemy spawn"), ("mission", "number in tier"),
    ("lock_finish_id", "mission to win first"), ("lock_head_hunting_id", "boss to win first"),
    ("time", "s"), ("aim_mission", "kills"), ("hunter_order", "attack order"),
    ("mod_fake_humanosaur_hp", "fake zombie health"), ("mod_fake_humanosaur_hp_rec_dmg", "per rec. damage"),
] + QTE_COLUMNS + [("base_restart_cost", "respawn diamonds"), ("time_bonus_time", "s")]
    + TARGET_COLUMNS + FAKE_COLUMNS)


def roster(tier):
    return [e for e in MAP_ENEMIES[tier] if e != ZOMBIE]


def normal_rows():
    rows = []
    for tier in range(1, TIERS + 1):
        for number in range(1, MISSIONS_PER_TIER + 1):
            mission_id = MISSIONS_PER_TIER * (tier - 1) + number
            enemies = roster(tier)
            enemy = enemies[(number - 1) % len(enemies)]
            zone = KILL_ZONES[(number - 1) % len(KILL_ZONES)] if number > 3 else "Any"
            kills = 1 + (number - 1) // 6
            hunter = ENEMY_BY_ID[enemy][2] == "Hunter"
            fake = fakes(tier, number, enemy)
            xp = round(12 * tier * (1 + 0.05 * (number - 1)))
            gold = int(round(60 * tier * (1 + 0.06 * (number - 1)), -1))
            time = 60 + 15 * kills + 5 * tier
            row = {"id": mission_id, **common(tier, number, enemy, zone, xp, gold, 1 + tier, tier == 1 and number <= 5),
                   "player_spawn_rot": 90 * (number % 4) if number % 3 == 0 else None,
                   "enemy_spawn_point": NORMAL_SPAWNS[(number - 1) % len(NORMAL_SPAWNS)], "mission": number,
                   "lock_finish_id": mission_id - 1, "lock_head_hunting_id": BOSSES_PER_TIER * (tier - 1),
                   "time": time, "aim_mission": kills,
                   "hunter_order": list(range(1, kills + 2)) if hunter else None,
                   "mod_fake_humanosaur_hp": 20 * tier if "enemy_quant_3" in fake else 0,
                   "mod_fake_humanosaur_hp_rec_dmg": tier if "enemy_quant_3" in fake else 0,
                   **qte(tier, enemy), "base_restart_cost": 2 + tier, "time_bonus_time": time // 2,
                   **target(enemy, kills + 1 + number % 3, spread_routes(kills + 1 + number % 3),
                            [1, 2] if kills > 1 else None,
                            round(0.02 * (number // 5), 2)),
                   **fake}
            rows.append(row)
    return rows


BOSS_COLUMNS = (id_column() + COMMON_COLUMNS + [
    ("enemy_spawn_point", "enemy spawn"), ("mission", "boss number in tier"),
    ("lock_finish_id", "mission to win first"), ("lock_head_hunting_id", "boss to win first"), ("time", "s"),
    ("descr_loading_no", "loading text suffix"), ("descr_preview_no", "preview text suffix"),
    ("aim_mission", "kills")] + QTE_COLUMNS + [("base_restart_cost", "respawn diamonds"),
                                               ("time_bonus_time", "s")] + TARGET_COLUMNS)


def boss_rows():
    rows = []
    for tier in range(1, TIERS + 1):
        for number in range(1, BOSSES_PER_TIER + 1):
            boss_id = BOSSES_PER_TIER * (tier - 1) + number
            enemy = BOSSES[tier][number - 1]
            zone = ("HeadShot", "HeartShot", "BrainShot", "LungShot", "HeadShot", "HeartShot")[number - 1]
            xp = round(40 * tier * (1 + 0.15 * (number - 1)))
            gold = int(round(400 * tier * (1 + 0.2 * (number - 1)), -1))
            row = {"id": boss_id, **common(tier, number, enemy, zone, xp, gold, 3 + tier, False),
                   "enemy_spawn_point": BOSS_SPAWN, "mission": number,
                   "lock_finish_id": MISSIONS_PER_TIER * (tier - 1) + 5 * number,
                   "lock_head_hunting_id": boss_id - 1, "time": 150 + 10 * tier,
                   "descr_loading_no": f"boss_loading_{enemy}", "descr_preview_no": f"boss_preview_{enemy}",
                   "aim_mission": 1, **qte(tier, enemy),
                   "base_restart_cost": 5 + tier if number % 2 == 0 else None,
                   "time_bonus_time": 80 + 5 * tier, **target(enemy, 1, [1], None, 0.1)}
            # A boss page names the boss before the shots, so its texts are not the hunts' own.
            row["descr_no"] = f"boss_{kill_zone_text(zone)}"
            row["mod_hp"] = round(ENEMY_BY_ID[enemy][3] * (2 + 0.5 * number))
            rows.append(row)
    return rows


FREELANCE_COLUMNS = (id_column() + COMMON_COLUMNS + [
    ("level_id", "tier, or 100 under water"), ("player_spawn_rot", "degrees"), ("enemy_spawn_point", "enemy spawn"),
    ("mission", "number in tier"), ("lock_finish_id", "missions won from"), ("lock_finish_max_id", "missions won to"),
    ("time", "s"), ("aim_mission", "kills min;max"), ("delay_between_waves", "s"),
    ("time_between_spawning", "s"), ("floatingText", "bonus text"), ("freelance_route", "routes"),
    ("attack_route", "attack routes"), ("base_restart_cost", "respawn diamonds"),
    ("time_bonus_time", "s min;max")] + TARGET_COLUMNS)
FREELANCE_HUNTER_COLUMNS = FREELANCE_COLUMNS + [("aggro_on_start", "1: attack at once")] + QTE_COLUMNS


def freelance_rows(per_tier, hunters):
    rows = []
    for tier in range(1, TIERS + 1):
        for number in range(1, per_tier + 1):
            underwater = number > per_tier - UNDERWATER_HUNTS
            home = UNDERWATER if underwater else tier
            kind = "Hunter" if hunters else "Prey"
            enemies = [e for e in MAP_ENEMIES[home] if ENEMY_BY_ID[e][2] == kind and e != ZOMBIE]
            enemy = enemies[(number - 1) % len(enemies)]
            low = 2 + (number - 1) // 6
            first_mission = MISSIONS_PER_TIER * (tier - 1) + min(MISSIONS_PER_TIER, number + 2)
            xp = round(10 * tier * (1 + 0.04 * (number - 1)))
            gold = int(round(50 * tier * (1 + 0.05 * (number - 1)), -1))
            row = {"id": per_tier * (tier - 1) + number,
                   **common(tier, number, enemy, "Any" if number % 4 else "HeadShot", xp, gold, 1 + tier, False),
                   "level_id": home, "player_spawn_rot": 45 * (number % 8) if number % 2 else None,
                   "enemy_spawn_point": FREELANCE_SPAWNS[number % 2], "mission": number,
                   "lock_finish_id": first_mission,
                   "lock_finish_max_id": MISSIONS_PER_TIER * tier, "time": 120 + 10 * low,
                   "aim_mission": [low, low + 2], "delay_between_waves": 6.0 - 0.5 * (tier - 1),
                   "time_between_spawning": 1.5, "floatingText": 1 + number % 3,
                   "freelance_route": [1, 2, 3] if number % 3 else [2, 4],
                   "attack_route": [1, 2] if hunters else None, "base_restart_cost": 2 + tier,
                   "time_bonus_time": [40 + 5 * low, 60 + 5 * low],
                   **target(enemy, low + 3, [1, 2, 3, 4], [1, 2], round(0.01 * number, 2))}
            if hunters:
                row.update({"aggro_on_start": number % 3 == 0, **qte(tier, enemy)})
            rows.append(row)
    return rows


DAILY_COLUMNS = (id_column() + COMMON_COLUMNS + [
    ("player_spawn_rot", "degrees"), ("enemy_spawn_point", "enemy spawn"), ("is_freelance_mechanic", "1: waves"),
    ("aggro_on_start", "1: attack at once"), ("mission", "number in tier"), ("lock_finish_id", "mission to win first"),
    ("lock_head_hunting_id", "boss to win first"), ("time", "s"), ("aim_mission", "kills"),
    ("aim_min_count", "targets kept back"), ("delay_between_waves", "s"), ("time_between_spawning", "s"),
    ("hunter_order", "attack order"), ("reward_id", "reward"), ("reward_quant", "amount")] + QTE_COLUMNS + [
    ("freelance_route", "routes"), ("skip_cost", "diamonds to skip"), ("base_restart_cost", "respawn diamonds"),
    ("time_bonus_time", "s")] + TARGET_COLUMNS + FAKE_COLUMNS)
DAILY_REWARDS = [(DIAMONDS, 5), (CRYSTAL, 2), (GOLD, 1500), (STUN, 2), (DIAMONDS, 8), (RECHARGER, 2), (GOLD, 3000)]


def daily_hunt_rows():
    rows = []
    for tier in range(1, TIERS + 1):
        for number in range(1, DAILY_HUNTS_PER_TIER + 1):
            home = UNDERWATER if number == UNDERWATER_DAILY_HUNT else tier
            enemies = roster(home)
            enemy = enemies[number % len(enemies)]
            waves = number % 2 == 0
            hunter = ENEMY_BY_ID[enemy][2] == "Hunter"
            kills = 2 + number // 3
            reward, amount = DAILY_REWARDS[number - 1]
            xp = round(20 * tier * (1 + 0.1 * (number - 1)))
            gold = int(round(120 * tier * (1 + 0.1 * (number - 1)), -1))
            fake = fakes(tier, number * 4, enemy, home)
            kinds = 1 + sum(1 for n in (1, 2, 3) if fake.get(f"enemy_quant_{n}", 0) > 0)
            everyone = kills + 2 + sum(fake.get(f"enemy_quant_{n}", 0) for n in (1, 2, 3))
            row = {"id": DAILY_HUNTS_PER_TIER * (tier - 1) + number,
                   **common(tier, number, enemy, KILL_ZONES[number % len(KILL_ZONES)], xp, gold, 2 + tier, False),
                   "map_group_id": home, "player_spawn_rot": None,
                   "enemy_spawn_point": DAILY_WAVES_SPAWN if waves else DAILY_AT_ONCE_SPAWNS[number % 2],
                   "is_freelance_mechanic": waves, "aggro_on_start": hunter and number % 3 == 0,
                   "mission": number, "lock_finish_id": MISSIONS_PER_TIER * (tier - 1) + 4 * number,
                   "lock_head_hunting_id": BOSSES_PER_TIER * (tier - 1), "time": None if waves else 150,
                   "aim_mission": kills, "aim_min_count": 1 if waves else None,
                   "delay_between_waves": 5.0 if waves else None, "time_between_spawning": 1.5 if waves else None,
                   "hunter_order": list(range(1, kills + 1)) if hunter and not waves else None,
                   "reward_id": reward, "reward_quant": amount * (tier if reward in (GOLD, DIAMONDS) else 1),
                   **qte(tier, enemy), "freelance_route": spread_routes(kinds + 1) if waves else None,
                   "skip_cost": 10 + 2 * tier,
                   "base_restart_cost": 3 + tier, "time_bonus_time": 75,
                   # Placed at once, every enemy of the hunt needs a target route of its own.
                   **target(enemy, kills + 2, spread_routes(everyone, 2) if not waves else [2, 3, 4],
                            [1, 2] if waves else None, 0.05),
                   **fake}
            rows.append(row)
    return rows


TUTORIAL_COLUMNS = ([("id", "tutorial name")] + COMMON_COLUMNS + [
    ("player_spawn_rot", "degrees"), ("enemy_spawn_point", "enemy spawn"), ("time", "s"), ("aim_mission", "kills"),
    ("delay_between_waves", "s"), ("time_between_spawning", "s")] + QTE_COLUMNS + [
    ("freelance_route", "routes"), ("base_restart_cost", "respawn diamonds"), ("time_bonus_time", "s"),
    ("gun_id", "lent gun")] + TARGET_COLUMNS)


def tutorial_rows():
    rows = []
    for name, enemy, kills, waves in [("basic", 16, 1, False), ("prey", 2, 3, True), ("predator", 3, 2, True)]:
        row = {"id": name, **common(1, 1, enemy, "Any", 10, 100, 0, True), "player_spawn_rot": 0,
               "enemy_spawn_point": FREELANCE_SPAWNS[0] if waves else NORMAL_SPAWNS[0], "time": 300,
               "aim_mission": kills,
               "delay_between_waves": 4.0 if waves else None, "time_between_spawning": 2.0 if waves else None,
               **qte(1, enemy), "freelance_route": [1, 2] if waves else None, "base_restart_cost": 0,
               "time_bonus_time": 120, "gun_id": 1, **target(enemy, kills, [1], [1, 1] if waves else None)}
        row["descr_no"] = f"tutorial_{name}"
        rows.append(row)
    return rows


# ==== SHOP, STORE PRODUCTS AND OFFERS =============================================================

SHOP_COLUMNS = [
    ("id", "row id"), ("group", "shop group"), ("spriteID", "icon variant"), ("orderID", "place in group"),
    ("name_text_id", "shopText_<n>"), ("descr_text_id", "shopDescriptionText_<text>"),
    ("mark_text_id", "sign text"), ("mark_text_param", "sign argument"), ("iap_item_id", "rewards"),
    ("iap_item_quant", "amounts"), ("cost_currency", "1, 3, $, Watch Movie, Offerwall"),
    ("cost_quant", "price"), ("advert_out", "1: removes adverts"), ("iap_id", "store product"),
]
BEST_VALUE, MOST_POPULAR, PROMO = 1, 2, 3


def shop_item(row_id, group, order, sprite, rewards, amounts, currency, cost, iap="", mark=None, param=None):
    return {"id": row_id, "group": group, "spriteID": sprite, "orderID": order, "name_text_id": row_id,
            "descr_text_id": f"3_{ICON_TAG[rewards[0]]}", "mark_text_id": mark, "mark_text_param": param,
            "iap_item_id": rewards, "iap_item_quant": amounts, "cost_currency": currency, "cost_quant": cost,
            "advert_out": currency == "$", "iap_id": iap}


def shop_rows():
    rows = [
        # Free resources, keyed by order: 1 diamonds, 2 gold and 3 energy for a video (the game
        # reads their amounts from the tuning values by tier), 0 the offer wall.
        shop_item(1, "FreeResources", 1, 0, [DIAMONDS], [10], "Watch Movie", None),
        shop_item(2, "FreeResources", 0, 3, [DIAMONDS], [-1], "Offerwall", None),
        shop_item(3, "FreeResources", 3, 2, [ENERGY], [2], "Watch Movie", None),
        shop_item(4, "FreeResources", 2, 1, [GOLD], [500], "Watch Movie", None),
    ]
    # The items page's cards describe the item ("shopDescriptionText_item_<name>"); the stun
    # grenade's text takes the tuned stun time.
    for order, (item, name) in enumerate([(RECHARGER, "recharger"), (STUN, "stungrenade"),
                                          (CRYSTAL, "crystalbullet")]):
        single = shop_item(41 + order, "SpecialItems", order, order, [item], [1], "1", 8 + 2 * order)
        pack = shop_item(44 + order, "SpecialItems", 3 + order, order, [item], [5], "1", 30 + 10 * order,
                         mark=MOST_POPULAR)
        for row in (single, pack):
            row["descr_text_id"] = f"item_{name}"
        rows += [single, pack]
    for order, (price, amount) in enumerate(GOLD_PACKS):
        rows.append(shop_item(101 + order, "ShopGold", order, order, [GOLD], [amount], "$", price,
                              GOLD_PACK_IDS[order], BEST_VALUE if order == 5 else MOST_POPULAR if order == 2 else None))
    for order, (price, amount) in enumerate(DIAMOND_PACKS):
        rows.append(shop_item(111 + order, "ShopDiamonds", order, order, [DIAMONDS], [amount], "$", price,
                              DIAMOND_PACK_IDS[order],
                              BEST_VALUE if order == 5 else MOST_POPULAR if order == 2 else None))
    for order, (price, amount) in enumerate(DIAMOND_PACKS):
        rows.append(shop_item(121 + order, "ShopDiamondsDiscounted", order, order, [DIAMONDS],
                              [round(amount * (1 + DISCOUNT_SHARE))], "$", price, DIAMOND_PACK_IDS[order] + "Discount",
                              PROMO, str(round(DISCOUNT_SHARE * 100))))
    rows += [
        # The energy page shows place 1 (unlimited energy) and place 2 (the refill for diamonds);
        # its cards show their description without an amount.
        dict(shop_item(131, "ShopEnergy", 2, 0, [ENERGY], [25], "1", 10), descr_text_id="energy_refill"),
        dict(shop_item(132, "ShopEnergy", 1, 1, [ENERGY], [-1], "$", 4.99, "unlimitedEnergy", BEST_VALUE),
             descr_text_id="energy_unlimited"),
        dict(shop_item(133, "ShopEnergy", 0, 2, [ENERGY], [10], "3", 2000), descr_text_id="energy_pack"),
        shop_item(151, "SpecialOffer", 0, 0, [RECHARGER, STUN, CRYSTAL], [3, 3, 3], "$", 1.99, "specialBoost1"),
    ]
    # The results page's offer box sells these by id: the first gold and diamond packs after a
    # win, the boost pack for money or for diamonds after a loss. They sell the store's own products
    # and carry the names of the packs they stand for.
    boost = ([RECHARGER, STUN, CRYSTAL], [3, 3, 3])
    for row_id, name, (rewards, amounts), currency, cost, iap in [
            (6, 101, ([GOLD], [GOLD_PACKS[0][1]]), "$", GOLD_PACKS[0][0], GOLD_PACK_IDS[0]),
            (19, 111, ([DIAMONDS], [DIAMOND_PACKS[0][1]]), "$", DIAMOND_PACKS[0][0], DIAMOND_PACK_IDS[0]),
            (33, 151, boost, "$", 1.99, "specialBoost1"),
            (34, 151, boost, "1", 30, "")]:
        row = shop_item(row_id, "SpecialOffer", 0, 0, rewards, amounts, currency, cost, iap)
        row["name_text_id"] = name
        rows.append(row)
    return rows


OFFER_COLUMNS = [
    ("id", "offer id"), ("name_text_id", "shopText_<text>"), ("descr_text_id", "shopDescriptionText_<text>"),
    ("iap_item_gun", "positions of guns"), ("iap_items", "itemID;amount;spriteID;nameID;amountEnabled|===|..."),
    ("cost_currency", "currency"), ("cost_quant", "fallback price"), ("advert_out", "1: removes adverts"),
    ("is_free", "1: no purchase"), ("offer_discount", "% shown"), ("iap_id", "store product"),
    ("offer_template_id", "popup 0..4"),
]
# The game fixes what each offer id is: 1 starter pack, 2 to 5 the premium guns 6, 9, 12 and 1,
# 6 the diamond discount, 7 extra cash. Items: (reward or gun number, amount, icon, name text, shows amount).
OFFERS = [
    (1, "starter_pack", 1, [(3, 1, 0, "gunName_3"), (GOLD, 5000, 2, "item_gold"), (DIAMONDS, 50, 2, "item_diamonds")],
     4.99, 70, 1),
    (2, "gun_offer_6", 2, [(6, 1, 0, "gunName_6"), (CRYSTAL, 5, 2, "item_crystal")], 9.99, 50, 2),
    (3, "gun_offer_9", 3, [(9, 1, 0, "gunName_9"), (STUN, 5, 1, "item_stun"), (DIAMONDS, 100, 3, "item_diamonds")],
     14.99, 50, 1),
    (4, "gun_offer_12", 4, [(12, 1, 0, "gunName_12")], 19.99, 40, 0),
    (5, "gun_offer_1", 5, [(1, 1, 0, "gunName_1"), (DIAMONDS, 200, 4, "item_diamonds")], 24.99, 40, 2),
    (6, "diamond_discount", 6, [(DIAMONDS, 30, 0, "item_diamonds")], None, None, 3),
    (7, "extra_cash", 7, [(GOLD, 50, 3, "item_gold")], None, None, 4),
]


def offer_rows():
    rows = []
    for offer, text, _, items, price, discount, template in OFFERS:
        free = price is None
        entries = [f"{item};{amount};{icon};{name};{0 if index == 0 and not free else 1}"
                   for index, (item, amount, icon, name) in enumerate(items)]
        rows.append({"id": offer, "name_text_id": text, "descr_text_id": text,
                     "iap_item_gun": None if free else [1], "iap_items": "|===|".join(entries),
                     "cost_currency": "" if free else "$", "cost_quant": price, "advert_out": not free,
                     "is_free": free, "offer_discount": discount, "iap_id": "" if free else f"specialoffer{offer}",
                     "offer_template_id": template})
    return rows


IAP_COLUMNS = [("shop_item_id", "product id"), ("shop_item_id_var", "variant"), ("bundle", "store SKU"),
               ("consumable", "1: can be bought again")]


def iap_rows(shop, offers):
    products = [r["iap_id"] for r in shop if r["iap_id"]] + [r["iap_id"] for r in offers if r["iap_id"]]
    rows = []
    for product in dict.fromkeys(products):
        consumable = product not in ("unlimitedEnergy",) and not product.startswith("specialoffer")
        for variant in ("v1", "v2") if product in GOLD_PACK_IDS + DIAMOND_PACK_IDS else ("v1",):
            rows.append({"shop_item_id": product, "shop_item_id_var": variant,
                         "bundle": f"{SKU_PREFIX}{product.lower()}.{variant}", "consumable": consumable})
    return rows


# ==== BOUNTIES, DAILY REWARDS AND DAILY MISSIONS ==================================================

BOUNTY_COLUMNS = [
    ("active", "0: hidden"), ("id", "bounty key"), ("order", "place on the page"), ("name_id", "achiev_<n>"),
    ("description_no", "achievDesc_<text>"), ("description_params", "text arguments"),
    ("target_id", "enemies, Any or All"), ("quantity", "progress needed"), ("reward_id", "reward"),
    ("reward_quantity", "amount"), ("medal_sprite_id", "0 bronze 1 silver 2 gold"),
]


def bounty_rows():
    # (key, description, params, targets, quantity, reward, amount, medal, active)
    bounties = [("buy_items", "buy_items", None, "Any", 3, DIAMONDS, 10, 0, True)]
    for enemy, name, kind, *_ in ENEMIES:
        if enemy in MAP_BOSS.values():
            continue  # the beat_bosses bounties count them
        hunter = kind == "Hunter"
        bounties.append((f"kill_enemy_{enemy}", "kill_enemy", [enemy], [enemy], 15 if hunter else 25, GOLD,
                         500 + 25 * ENEMY_BY_ID[enemy][3] // 10, 1 if hunter else 0, True))
    for count, medal in ((5, 0), (50, 2)):
        for organ in ("brain", "heart", "lung", "head"):
            bounties.append((f"kill_{organ}_{count}", f"kill_{organ}", None, "Any", count, DIAMONDS, count // 2 + 3,
                             medal, True))
    for key, item in (("use_power_recharger", RECHARGER), ("use_stun_grenade", STUN), ("use_crystal_bullet", CRYSTAL)):
        bounties.append((key, key, None, "Any", 10, item, 3, 0, True))
    bounties.append(("keep_progress", "keep_progress", None, "Any", 5, DIAMONDS, 10, 1, True))
    for tier in range(1, TIERS + 1):
        bounties.append((f"complete_map_{tier}", "complete_map", [tier], "All", MISSIONS_PER_TIER + BOSSES_PER_TIER,
                         DIAMONDS, 20 * tier, 2, True))
    bounties += [("play_row_7", "play_row", [7], "Any", 7, DIAMONDS, 15, 1, True),
                 ("play_row_21", "play_row", [21], "Any", 21, DIAMONDS, 50, 2, True),
                 ("upgrade_weapon", "upgrade_weapon", [GUN_STEPS], "Any", GUN_STEPS, DIAMONDS, 25, 1, True),
                 ("upgrade_weapon_10", "upgrade_weapon_10", [10], "Any", 10, DIAMONDS, 100, 2, True)]
    for count, medal in ((15, 1), (50, 2)):
        for bonus, active in (("time", True), ("noscope", False), ("accuracy", True)):
            # Nothing counts shots without the scope yet: those two stay hidden.
            bounties.append((f"{bonus}_bonus_{count}", f"{bonus}_bonus", [count], "Any", count, GOLD, 100 * count,
                             medal, active))
    for bosses in range(3, 31, 3):
        bounties.append((f"beat_bosses_{bosses}", "beat_bosses", [bosses], "Any", bosses, DIAMONDS, 5 * bosses,
                         min(2, bosses // 10), True))
    rows = []
    for index, (key, description, params, targets, quantity, reward, amount, medal, active) in enumerate(bounties):
        rows.append({"active": active, "id": key, "order": index + 1, "name_id": index + 1,
                     "description_no": description, "description_params": params, "target_id": targets,
                     "quantity": quantity, "reward_id": reward, "reward_quantity": amount, "medal_sprite_id": medal})
    return rows


DAILY_REWARD_COLUMNS = [("id", "row id"), ("order", "day"), ("loop", "1: repeats after the last day"),
                        ("reward_id1", "reward"), ("reward_quantity1", "amount"), ("reward_id2", "second reward"),
                        ("reward_quantity2", "amount")]


def daily_reward_rows():
    rows = []
    for day in range(1, 15):
        week_end = day % 7 == 0
        # The claim pays reward 1 as diamonds and reward 2 as the usable item id - 4.
        rows.append({"id": day, "order": day, "loop": day > 7, "reward_id1": DIAMONDS,
                     "reward_quantity1": 2 + day // 2 + (5 if week_end else 0),
                     "reward_id2": CRYSTAL if week_end else (RECHARGER, STUN)[day % 2],
                     "reward_quantity2": 2 if week_end else 1})
    return rows


DAILY_MISSION_COLUMNS = [
    ("ID", "mission id (0..n-1, the game's)"), ("Name_Text_ID", "dailyMissionDescription_<n>"),
    ("Progress_Text_ID", "dailyMissionProgress_<n>"), ("ImageID", "picture"), ("QUANTITY", "goal or min;max"),
    ("Probability", "draw weight"), ("Random", "1: drawn"), ("Reward_ID", "reward"), ("RewardQuantity", "amount"),
    ("First_Time_Fake", "1: unused"), ("Apply_Modificator", "extra goal column"), ("InTutorial", "1: tutorial pair"),
]
# (goal, weight, drawn, reward, amount, extra goal column, tutorial pair); ids 5, 10 and 11 have no
# progress source yet, so they are never drawn.
DAILY_MISSIONS = [
    ([5, 10], 20, True, GOLD, 500, 1, False), ([2, 5], 15, True, DIAMONDS, 3, 1, False),
    ([10, 30], 10, True, GOLD, 800, 2, False), ([3, 6], 15, True, GOLD, 600, 1, False),
    ([2, 4], 10, True, CRYSTAL, 1, 1, False), ([1, 2], 0, False, DIAMONDS, 5, 0, False),
    ([2, 5], 10, True, STUN, 1, 1, False), ([2, 5], 10, True, RECHARGER, 1, 1, False),
    ([1], 5, True, DIAMONDS, 2, 0, True), ([1], 5, True, GOLD, 300, 0, True),
    ([1], 0, False, DIAMONDS, 2, 0, False), ([1], 0, False, GOLD, 300, 0, False),
]


def daily_mission_rows():
    rows = []
    for mission, (goal, weight, drawn, reward, amount, extra, tutorial) in enumerate(DAILY_MISSIONS):
        rows.append({"ID": mission, "Name_Text_ID": mission, "Progress_Text_ID": 2 if mission == 2 else 1,
                     "ImageID": mission, "QUANTITY": goal, "Probability": weight, "Random": drawn,
                     "Reward_ID": reward, "RewardQuantity": amount, "First_Time_Fake": False,
                     "Apply_Modificator": extra, "InTutorial": tutorial})
    return rows


QUEST_MOD_COLUMNS = [("id", "row id, by rising mission"), ("additional_quant1", "extra goal, column 1"),
                     ("additional_quant2", "extra goal, column 2"), ("mission_id", "missions unlocked from"),
                     ("additional_reward_quant", "extra reward")]


def quest_mod_rows():
    return [{"id": row, "additional_quant1": row, "additional_quant2": 5 * row, "mission_id": 30 * row,
             "additional_reward_quant": 100 * row} for row in range(TIERS + 1)]


# ==== CHECKS AND OUTPUT ===========================================================================

def check(tables, tuning):
    guns = {r["id"]: r for r in tables["guns"][1]}
    assert len(guns) == GUN_GROUPS * GUN_STEPS
    assert 16 in guns, "the starting gun"
    assert int(tuning["TutorialGunID"]) * GUN_STEPS + 1 - GUN_STEPS in guns, "the tutorial gun"
    for group in range(GUN_GROUPS):
        steps = [guns[gun_id(group, s)] for s in range(1, GUN_STEPS + 1)]
        assert all(a["dmg"] < b["dmg"] for a, b in zip(steps, steps[1:])), f"gun {group} damage must grow"
        prices = [s["cost_quant2"] for s in steps[1:]]
        assert prices == sorted(prices), f"gun {group} upgrades must cost more step by step"
    enemies = {r["id"] for r in tables["enemies"][1]}
    on_map = {r["mapID"]: set(r["enemies"]) for r in tables["enemiesonmap"][1]}
    assert set(on_map) == {1, 2, 3, 4, 5, UNDERWATER}
    for name in ("normalmissions", "bossmissions", "freelancepreymissions", "freelancehuntermissions",
                 "dailyhuntingmissions", "tutorialmissions"):
        rows = tables[name][1]
        assert len({r["id"] for r in rows}) == len(rows), f"{name}: repeated id"
        for r in rows:
            home = r.get("level_id", r["map_group_id"])
            named = [r["enemy_id"]] + [r[f"enemy_fake_{n}"] for n in (1, 2, 3) if f"enemy_fake_{n}" in r]
            assert set(named) <= enemies, f"{name} {r['id']}: unknown enemy"
            assert set(named) <= on_map[home], f"{name} {r['id']}: enemy not listed for map {home}"
    assert all(r["enemy_id"] == MAP_BOSS[r["map_group_id"]] for r in tables["bossmissions"][1]), \
        "a boss hunt targets its map's boss"
    spawners = {"normalmissions": set(NORMAL_SPAWNS), "bossmissions": {BOSS_SPAWN},
                "freelancepreymissions": set(FREELANCE_SPAWNS), "freelancehuntermissions": set(FREELANCE_SPAWNS),
                "dailyhuntingmissions": set(DAILY_AT_ONCE_SPAWNS) | {DAILY_WAVES_SPAWN},
                "tutorialmissions": {NORMAL_SPAWNS[0], FREELANCE_SPAWNS[0]}}
    for name, allowed in spawners.items():
        for r in tables[name][1]:
            assert r["enemy_spawn_point"] in allowed, f"{name} {r['id']}: spawner {r['enemy_spawn_point']}"
            routes = (r.get("freelance_route") or []) + r["aim_spawns"] + [
                n for k in (1, 2, 3) for n in r.get(f"enemy_sp_{k}") or []]
            assert all(1 <= n <= ROUTES_PER_SPAWNER for n in routes), f"{name} {r['id']}: route out of range"
            fake_counts = [r.get(f"enemy_quant_{k}") or 0 for k in (1, 2, 3)]
            if r["enemy_spawn_point"] in DAILY_AT_ONCE_SPAWNS:
                assert len(set(r["aim_spawns"])) >= r["aim_count"] + sum(fake_counts), f"{name} {r['id']}: routes"
            if r["enemy_spawn_point"] == DAILY_WAVES_SPAWN:
                kinds = 1 + sum(1 for c in fake_counts if c > 0)
                assert len(set(r["freelance_route"])) >= kinds, f"{name} {r['id']}: freelance routes"
    counts = {"normalmissions": 150, "bossmissions": 30, "freelancepreymissions": 90,
              "freelancehuntermissions": 105, "dailyhuntingmissions": 35, "tutorialmissions": 3}
    for name, count in counts.items():
        assert len(tables[name][1]) == count, name
    for tier in range(1, TIERS + 1):
        gold = [r["gold_success"] for r in tables["normalmissions"][1] if r["map_group_id"] == tier]
        assert gold == sorted(gold), "missions pay more mission by mission"
    ranks = [r["xp"] for r in tables["playerranks"][1]]
    assert all(a < b for a, b in zip(ranks[1:], ranks[2:])), "each rank needs more experience"
    shop = tables["shopitems"][1]
    for group in ("ShopDiamonds", "ShopDiamondsDiscounted", "ShopGold"):
        assert sorted(r["orderID"] for r in shop if r["group"] == group) == list(range(7)), group
    specials = sorted(r["orderID"] for r in shop if r["group"] == "SpecialItems")
    assert specials == list(range(len(specials)))
    assert {1, 3} <= {r["id"] for r in shop} and len({r["id"] for r in shop}) == len(shop)
    free = {r["orderID"] for r in shop if r["group"] == "FreeResources"}
    assert {1, 2, 3} <= free and 1 in {r["orderID"] for r in shop if r["group"] == "ShopEnergy"}
    refill = [r for r in shop if r["group"] == "ShopEnergy" and r["orderID"] == 2]
    assert len(refill) == 1 and refill[0]["cost_currency"] == "1", "the energy page's refill takes diamonds"
    products = {r["shop_item_id"] for r in tables["iaps"][1]}
    named = {r["iap_id"] for r in shop + tables["specialoffers"][1] if r["iap_id"]}
    assert named <= products, named - products
    bounties = {r["id"] for r in tables["bounties"][1]}
    assert {"use_crystal_bullet", "upgrade_weapon_10", "upgrade_weapon"} <= bounties and len(bounties) == 59
    missions = [r["ID"] for r in tables["dailymissions"][1]]
    assert missions == list(range(len(missions))) and {2, 8, 9, 10, 11} <= set(missions)
    assert [r["id"] for r in tables["specialoffers"][1]] == list(range(1, 8))


def tuning_values():
    values = {}
    for line in (RAW / "modificators-and.txt").read_text(encoding="utf-8").split("\n")[2:]:
        cells = line.split("\t")
        values.setdefault(cells[0], cells[1] if len(cells) > 1 else "")
    return values


def build():
    shop, offers = shop_rows(), offer_rows()
    return {
        "guns": (GUN_COLUMNS, gun_rows()),
        "enemies": (ENEMY_COLUMNS, enemy_rows()),
        "enemiesonmap": ([("mapID", "map, 100 under water"), ("enemies", "enemy ids")], enemies_on_map_rows()),
        "playerranks": ([("id", "rank"), ("xp", "xp from the rank before"), ("reward_id1", "reward"),
                         ("reward_quantity1", "amount"), ("reward_id2", "second reward"),
                         ("reward_quantity2", "amount")], rank_rows()),
        "sensitivities": ([("diagonal", "inches"), ("MinSensitivity", "slider at 0"),
                           ("MaxSensitivity", "slider at 1")], sensitivity_rows()),
        "normalmissions": (NORMAL_COLUMNS, normal_rows()),
        "bossmissions": (BOSS_COLUMNS, boss_rows()),
        "freelancepreymissions": (FREELANCE_COLUMNS, freelance_rows(FREELANCE_PREY_PER_TIER, False)),
        "freelancehuntermissions": (FREELANCE_HUNTER_COLUMNS, freelance_rows(FREELANCE_HUNTER_PER_TIER, True)),
        "dailyhuntingmissions": (DAILY_COLUMNS, daily_hunt_rows()),
        "tutorialmissions": (TUTORIAL_COLUMNS, tutorial_rows()),
        "shopitems": (SHOP_COLUMNS, shop),
        "iaps": (IAP_COLUMNS, iap_rows(shop, offers)),
        "bounties": (BOUNTY_COLUMNS, bounty_rows()),
        "dailyrewards": (DAILY_REWARD_COLUMNS, daily_reward_rows()),
        "dailymissions": (DAILY_MISSION_COLUMNS, daily_mission_rows()),
        "dailyquestsmodificators": (QUEST_MOD_COLUMNS, quest_mod_rows()),
        "specialoffers": (OFFER_COLUMNS, offers),
    }


def store_catalogue(tables):
    """The store's side of the in-app products: every store SKU of the iaps table with the price the
    shop or the offer that sells it asks in real money (the first such row; 0.99 when none names one).
    The program hands it to the store on a device with a network, so the shop's cards show prices."""
    prices = {}
    for row in tables["shopitems"][1] + tables["specialoffers"][1]:
        if row["iap_id"] and row["cost_currency"] == "$":
            prices.setdefault(row["iap_id"], float(row["cost_quant"]))
    products = []
    for row in tables["iaps"][1]:
        price = prices.get(row["shop_item_id"], 0.99)
        products.append({"storeSpecificId": row["bundle"], "price": price, "priceText": f"${price:.2f}",
                         "currencyCode": "USD", "title": row["shop_item_id"]})
    return json.dumps({"products": products}, indent=2) + "\n"


def main(argv):
    tables = build()
    check(tables, tuning_values())
    stale = []
    outputs = [(RAW / f"{name}.txt", table_text(columns, rows)) for name, (columns, rows) in tables.items()]
    outputs.append((RAW.parent / "store-catalogue.json", store_catalogue(tables)))
    for path, text in outputs:
        if "--check" in argv:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8", newline="")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run content/tools/make_tables.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
