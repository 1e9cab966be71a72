/*
 * Compares the stored claim date with the clock and turns the result into the tier on offer. Init
 * must run before GetRewardTier, which works on the tier and date that Init copied from the
 * record. Asking has side effects: the streak bounties and the first day of the streak are written
 * at that moment, before any claim.
 */
#include "game/economy/daily_items_helper.h"

#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/stored_date.h"
#include "game/economy/bounty_helper.h"

namespace {
const StaticReset kReset{"DailyItemsHelper", &DailyItemsHelper::ResetForTesting};

// A new record has no claim date; the record then reads "now", which must
// not count as a clock standing at the last claim.
bool HasClaimDate() {
    const std::optional<std::string>& date = PlayerData::prefs().lastDailyDate;
    return date && !date->empty();
}
}  // namespace

void DailyItemsHelper::Init() {
    const PrefsContainer& prefs = PlayerData::prefs();
    lastTier = prefs.lastDailyRewardTier;
    lastDate = prefs.GetLastDailyRewardDate();
}

// Both bounties are set to 1, not raised, so the progress of a broken streak is dropped and today
// counts as its first day. lastTier is left to the caller.
int DailyItemsHelper::StartStreak() {
    BountyHelper::SetBountyProgress(kStreakBounty7, 1);
    BountyHelper::SetBountyProgress(kStreakBounty21, 1);
    PlayerData::prefs().firstDailyRewardDayDate = StoredDate::NowText();
    PlayerData::Save();
    return 1;
}

int DailyItemsHelper::GetRewardTier() {
    const engine::DateTime now = engine::DateTime::Now();
    const std::optional<engine::DateTime> last = StoredDate::Parse(lastDate);
    if (!last) {
        lastTier = 1;
        return StartStreak();
    }
    // Equal times mean a standing clock only after a real claim; a new record or a tier of 0 goes
    // on to the day tests.
    const bool claimedBefore = HasClaimDate() && lastTier != 0;
    if (now < *last || (now == *last && claimedBefore)) return kClockBehind;

    // Dates are compared, not 24-hour spans: after a claim at 23:50 on the 4th, opening at 00:05
    // on the 5th raises tier 3 to 4.
    const engine::DateTime nextDay = last->AddDays(1).Date();
    const engine::DateTime today = now.Date();
    if (nextDay == today) {
        ++lastTier;
        BountyHelper::AddBountyProgress(kStreakBounty7, 1);
        BountyHelper::AddBountyProgress(kStreakBounty21, 1);
        return lastTier;
    }
    if (nextDay < today) {
        lastTier = 1;
        return StartStreak();
    }
    // Reached only when the stored date is today. ClearDaily leaves tier 0 with that date, which
    // must start a streak and not read as taken.
    if (lastTier != 0) return kTakenToday;
    return StartStreak();
}

engine::DateTime DailyItemsHelper::GetFirstDayDate() {
    const std::optional<std::string>& text = PlayerData::prefs().firstDailyRewardDayDate;
    if (text && !text->empty()) {
        if (const std::optional<engine::DateTime> date = StoredDate::Parse(*text)) return *date;
    }
    return engine::DateTime::Now();
}

void DailyItemsHelper::ClearDaily() {
    PrefsContainer& prefs = PlayerData::prefs();
    prefs.lastDailyRewardTier = 0;
    prefs.lastDailyDate = StoredDate::NowText();
    PlayerData::Save();
}

void DailyItemsHelper::ResetForTesting() noexcept {
    lastTier = 1;
    lastDate.clear();
}
