/*
 * Fills the gun dictionary from the "guns" table and answers gun look-ups from it. LoadGuns hands
 * each row to ReadGun through LoadContentTable, keyed by id; the selected, equipped and per-group
 * look-ups all end in GetGun, which throws for an id the table lacks. The table therefore has to
 * be loaded before any look-up.
 */
#include "game/data/game_data_holder.h"

// The gun table and its look-ups.

#include <stdexcept>

#include "engine/base/parse.h"
#include "game/data/player_data.h"

namespace {

// "min;max": a cell without the second part is an error.
void ReadMapLock(const ContentRow& row, Gun& gun) {
    if (!row.Filled("map_lock")) return;
    const std::string_view cell = row.Text("map_lock");
    // Range would take a lone number as both ends, so "4" would pass as 4 to 4; the separator is
    // checked first to refuse such a cell.
    if (cell.find(';') == std::string_view::npos)
        row.Fail("map_lock", "\"" + std::string(cell) + "\" has no second map after a \";\"");
    const auto [minimum, maximum] = row.Range("map_lock");
    gun.mapLockMin = minimum;
    gun.mapLockMax = maximum;
}

// Never fails: a cell that is no whole number gives scope 1.
void ReadScope(const ContentRow& row, Gun& gun) {
    if (!row.Filled("scope_id")) return;
    gun.scopeID = engine::TryParseInt(row.Text("scope_id")).value_or(1);
}

[[nodiscard]] Gun ReadGun(const ContentRow& row) {
    Gun gun;
    row.ReadPresent("id", gun.id);
    row.ReadPresent("gun", gun.gunID);
    row.ReadPresent("water_ressistance", gun.waterRessistance);
    row.ReadPresent("upgrade", gun.upgradeLevel);
    ReadMapLock(row, gun);
    row.ReadPresent("cost_id1", gun.cost1Id);
    // A "-" is stored as -1 before Int can see it; the second cost has no such form.
    if (row.Present("cost_quant1"))
        gun.cost1Quant = row.Text("cost_quant1") == "-" ? -1 : row.Int("cost_quant1");
    row.ReadPresent("cost_id2", gun.cost2Id);
    row.ReadPresent("cost_quant2", gun.cost2Quant);
    row.ReadPresent("upgr_time", gun.upgradeTime);
    row.ReadPresent("skip_upgr_item", gun.upgradeSkipID);
    row.ReadPresent("skip_upgr_quant", gun.upgradeSkipQuant);
    row.ReadPresent("max_zoom", gun.maxZoom);
    // The scope's range runs from zoom 2 up; an empty range would divide by zero in the view.
    if (row.Present("max_zoom") && gun.maxZoom <= 2) row.Fail("max_zoom", "the highest zoom must be above 2");
    row.ReadPresent("infravision", gun.infraVisionTime);
    row.ReadPresent("dmg", gun.damage);
    row.ReadPresent("dmg_water", gun.damageUnderwater);
    row.ReadPresent("stability", gun.stability);
    row.ReadPresent("cs", gun.clipSize);
    row.ReadPresent("reload_bullet", gun.boltTime);
    row.ReadPresent("reload_clip", gun.reloadTime);
    ReadScope(row, gun);
    row.ReadPresent("QTEAngleMod", gun.qteReloadSection);
    row.ReadPresent("reload_zoom_spd", gun.reloadZoomedSpeed);
    row.ReadPresent("reload_unzoom_spd", gun.reloadUnzoomedSpeed);
    row.ReadPresent("bolt_spd", gun.boltSpeed);
    row.ReadPresent("shoot_spd", gun.shootSpeed);
    return gun;
}

}  // namespace

void GameDataHolder::LoadGuns() {
    LoadGuns(ReadTable("guns"));
}

void GameDataHolder::LoadGuns(const TSVData& rows, std::string_view table) {
    LoadContentTable(rows, table, guns, "id", &ReadGun, &Gun::id);
}

Gun GameDataHolder::GetGun(int id) {
    if (const Gun* gun = guns.Find(id)) return *gun;
    throw std::out_of_range(std::string(kLogTag) + "no gun " + std::to_string(id) + " in the gun table");
}

Gun GameDataHolder::GetSelectedGun() {
    return GetGun(PlayerData::prefs().selectedGunID);
}

Gun GameDataHolder::GetEquippedGun() {
    return GetGun(PlayerData::prefs().equippedGunID);
}

// Steps count from 1, and step s of group g has the id g * kStepsPerGun + s. A step below 1 gives
// nullopt, but an id missing from the table still throws. A step above kStepsPerGun would land on
// a gun of the next group.
std::optional<Gun> GameDataHolder::GetGunWithGroup(int group, int ownedStep) {
    if (ownedStep < 1) return std::nullopt;
    return GetGun(group * kStepsPerGun + ownedStep);
}

// The damage comes from the group's last step, so that row must exist even if the player owns a
// lower one.
int GameDataHolder::GetGunMaxDmg(int gunGroup) {
    return GetGun(gunGroup * kStepsPerGun + kStepsPerGun).damage;
}
