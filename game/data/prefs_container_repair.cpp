// A stored record is read without its shapes: a list may come back shorter or
// longer than the game indexes it, and a number may lie outside what the game
// can ever write. Both are mended once, when the record loads.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/format.h"
#include "game/data/prefs_container.h"
#include "game/player/gun.h"

namespace {

// As an upper bound this lets every positive int through, so such a range mends negative values
// only.
constexpr int kIntMax = std::numeric_limits<int>::max();
// Stored levels sit one above the gun's own upgrade levels, because 0 is taken for a gun that is
// not owned.
constexpr int kMaximumGunLevel = Gun::kMaximumUpgradeLevel + 1;  // 0: not owned

// Mends values in place and collects one text per change. A value already in order adds no text,
// so an empty list means these helpers altered nothing.
class Mend {
public:
    template <class T>
    void Length(std::string_view name, std::vector<T>& list, std::size_t length) {
        // A longer list loses its last entries; a shorter one gains zero or absent ones. Twelve
        // gun levels become fourteen, the last two 0, meaning not owned.
        if (list.size() == length) return;
        // The text is made before the resize, while the list still has its old length.
        changes.push_back(engine::Format("{0} had {1} entries, now {2}", name, list.size(), length));
        list.resize(length);
    }
    void Range(std::string_view name, int& value, int low, int high) {
        // A value of 40 in the range 0 to 31 becomes 31, and −2 becomes 0.
        const int mended = std::clamp(value, low, high);
        if (mended == value) return;
        changes.push_back(engine::Format("{0} was {1}, now {2}", name, value, mended));
        value = mended;
    }
    void Ranges(std::string_view name, std::vector<int>& values, int low, int high) {
        for (std::size_t i = 0; i < values.size(); ++i)
            Range(engine::Format("{0}[{1}]", name, i), values[i], low, high);
    }
    void Status(std::size_t group, GunStatus& status) {
        // Checked as a number, since a stored one may match no status. This relies on NotOwned
        // being the lowest value of the enum and Ready the highest.
        int number = static_cast<int>(status);
        Range(engine::Format("gunStatus[{0}]", group), number, static_cast<int>(GunStatus::NotOwned),
              static_cast<int>(GunStatus::Ready));
        status = static_cast<GunStatus>(number);
    }

    std::vector<std::string> changes;
};

}  // namespace

std::vector<std::string> PrefsContainer::RestoreShapes() {
    Mend mend;
    // Constructed but not passed through Init, so it needs no game tables and leaves the live
    // record alone; only its list lengths are used.
    const PrefsContainer fresh;
    mend.Length("usableItems", usableItems, fresh.usableItems.size());
    mend.Length("ownedGuns", ownedGuns, fresh.ownedGuns.size());
    mend.Length("gunStatus", gunStatus, fresh.gunStatus.size());
    mend.Length("latestMissionsUnlocked", latestMissionsUnlocked, fresh.latestMissionsUnlocked.size());
    mend.Length("freelancePreyPlayedMissions", freelancePreyPlayedMissions,
                fresh.freelancePreyPlayedMissions.size());
    mend.Length("freelanceHunterPlayedMissions", freelanceHunterPlayedMissions,
                fresh.freelanceHunterPlayedMissions.size());
    mend.Length("dailyMissionData", dailyMissionData, fresh.dailyMissionData.size());
    // Offers added to the table since the history was made must read as not
    // yet shown; the tables may not be loaded yet, and LoadGameData fits it again.
    if (specialOfferContainer) {
        if (const int added = specialOfferContainer->FitToTable(); added > 0)
            mend.changes.push_back(engine::Format("specialOfferContainer.offers gained {0} entries", added));
    }

    // Balances and counters only ever grow from 0, saturating at the top.
    const std::pair<std::string_view, int*> counters[] = {
        {"xp", &xp},
        {"energy", &energy},
        {"gold", &gold},
        {"diamonds", &diamonds},
        {"totalGoldGained", &totalGoldGained},
        {"sessionCnt", &sessionCnt},
        {"sessionCntRater", &sessionCntRater},
        {"timeBonusesGained", &timeBonusesGained},
        {"noscopeBonusesGained", &noscopeBonusesGained},
        {"accuracyBonusesGained", &accuracyBonusesGained},
        {"headShotsCount", &headShotsCount},
        {"heartShotsCount", &heartShotsCount},
        {"brainShotsCount", &brainShotsCount},
        {"lungShotsCount", &lungShotsCount},
        {"totalShots", &totalShots},
        {"shotsInTarget", &shotsInTarget},
        {"totalZombieKilled", &totalZombieKilled},
        {"totalDinoKilled", &totalDinoKilled},
        {"totalPreyKilled", &totalPreyKilled},
        {"totalHunterKilled", &totalHunterKilled},
        {"totalPurchaseCnt", &totalPurchaseCnt},
        {"qteWinCnt", &qteWinCnt},
        {"qteFailCnt", &qteFailCnt},
        {"totalQteWon", &totalQteWon},
    };
    // The pointers lead to this record's own members, so each is mended in place: a gold of −50
    // becomes 0.
    for (const auto& [name, value] : counters) mend.Range(name, *value, 0, kIntMax);
    mend.Ranges("usableItems", usableItems, 0, kIntMax);
    mend.Ranges("ownedGuns", ownedGuns, 0, kMaximumGunLevel);
    for (std::size_t group = 0; group < gunStatus.size(); ++group) mend.Status(group, gunStatus[group]);
    // The low end is 0, as in a record Init has not filled, although Init and AddBossProgress give
    // at least 1.
    mend.Range("latestBossUnlockedID", latestBossUnlockedID, 0, kLastBoss);
    mend.Ranges("latestMissionsUnlocked", latestMissionsUnlocked, 0, kLastBoss);
    mend.Range("latestTier", latestTier, 0, kMaps);
    if (bountiesData) {
        // Only the progress is limited; unlockState is left alone because its valid marks are
        // negative.
        for (auto& [id, bounty] : *bountiesData) mend.Range("bounty " + id, bounty.progress, 0, kIntMax);
    }
    // Every comparison with NaN is false, so the negated test catches it where a plain `< 0` would
    // let it through.
    if (!(timeSpentInGame >= 0)) {  // NaN too
        mend.changes.push_back(engine::Format("timeSpentInGame was {0}, now 0", timeSpentInGame));
        timeSpentInGame = 0;
    }
    return mend.changes;
}
