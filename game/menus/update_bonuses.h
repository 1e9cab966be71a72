#pragma once
// The save-version gift: before version 1.03 two gun groups were laid out
// differently, so a record older than that receives the matching gun of the
// new layout, once, and then equips its strongest owned gun. Every menu start
// runs the check; it always stores 1.03 as the record's version, so only the
// first run on an old record gives anything.

#include <functional>
#include <map>

class UpdateBonuses final {
public:
    static constexpr float kVersion103 = 1.03f;

    static void CheckUpdateBonuses();
    // True when the record was older than 1.03, also when nothing was given.
    static bool Bonus103();
    [[nodiscard]] static bool GunOwned(int gun);      // gun: group index
    static void TryRecompenseGun(int oldGun);         // oldGun: group index
    static void GiftGun(int newGun, int upgradeLvl);  // newGun: group + 1

    // Old gun id to the gun id given instead.
    static const std::map<int, int> update103Map;

    // An import running on the gifted group ends at once; the import timer
    // plugs in its own reset (keys, completed list, timers) here.
    static inline std::function<void(int group)> resetImportStatus;

public:
    UpdateBonuses() = delete;
};
