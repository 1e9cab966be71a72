// The saved player record as the economy fills it for a player some weeks in:
// the 59 bounty states, the 7 special-offer histories with their dates, 10
// freelance played lists, 14 gun groups, 2 daily missions. Measures one save's
// serialise-and-store (the JSON text into the stored settings; the disk flush
// is the settings writer's) and N save requests inside one second, which the
// late save must merge into one write of "FullSnapShot" (the benchmark fails
// otherwise). "json_KiB" is the text's size, "requests" the requests of one
// burst, "writes" the writes they came to.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/saved_record.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container_json.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/special_offer.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial_manager.h"

namespace {

constexpr int kOffers = 7;
constexpr int kFreelanceListLength = 12;
constexpr int kBurstFrames = 10;  // 0.09 s apart: the burst spans 0.9 s

using Controller = PlayerPrefsController;

// One engine with the loaded record for the whole program.
class EconomyRecord {
public:
    EconomyRecord() {
        engine::SetLogToStandardError(false);  // a line per write would bury the figures
        // The bounty keys are the achievement table's 59.
        for (const auto& [key, achievement] : BountyHelper::achievements)
            GameDataHolder::bounties.Add(key, {});
        for (int i = 0; i < kOffers; ++i) GameDataHolder::specialOffers.Add(i, SpecialOffer{});
        bench::LoadRecordInMenu();
        Fill(PlayerData::prefs());
        (void)RunCountingWrites(3);
    }

    int RunCountingWrites(float seconds) { return bench::RunCountingWrites(engine, seconds); }

    engine::Engine engine;

private:
    static void Fill(PrefsContainer& record) {
        int n = 0;
        for (auto& [key, bounty] : *record.bountiesData)
            bounty = {++n * 7, n % 5 == 0 ? PrefsContainer::BountyState::kRewardClaimed : -1};
        const engine::DateTime start(2026, 2, 1, 18, 30, 0, engine::DateTimeKind::Local);
        for (OfferHistory& offer : record.specialOfferContainer->offers) {
            offer.status = offer.id % 4 == 0 ? OfferStatus::Expired : OfferStatus::NotActive;
            offer.startTime = start.AddSeconds(86400.0 * offer.id);
            offer.endTime = offer.startTime.AddSeconds(3 * 86400.0);
        }
        record.specialOfferContainer->starterPackEndTime = start.AddSeconds(7 * 86400.0);
        for (int map = 0; map < PrefsContainer::kMaps; ++map) {
            auto& prey = record.freelancePreyPlayedMissions[map].emplace();
            auto& hunter = record.freelanceHunterPlayedMissions[map].emplace();
            for (int i = 0; i < kFreelanceListLength; ++i) {
                prey.push_back(18 * map + 1 + i);
                hunter.push_back(21 * map + 1 + i);
            }
        }
        for (int group = 0; group < PrefsContainer::kGunGroups; ++group) {
            record.ownedGuns[group] = group < 9 ? 1 + group : 0;
            record.gunStatus[group] = group < 9 ? GunStatus::Owned : GunStatus::NotOwned;
        }
        for (auto& daily : record.dailyMissionData) {
            daily.emplace();
            daily->id = 4;
            daily->targetQuantity = 30;
            daily->progress = 12;
        }
        record.lastMissionDate = "02/14/2026 09:12:44";
        record.lastDailyRewardClaimDate = "02/14/2026 09:10:02";
        record.gold = 48210;
        record.diamonds = 312;
        record.totalGoldGained = 190455;
    }
};

EconomyRecord& Record() {
    static EconomyRecord record;
    return record;
}

void BM_SerialiseAndStoreTheRecord(benchmark::State& state) {
    (void)Record();
    const PrefsContainer& record = PlayerData::prefs();
    std::string text;
    for (auto _ : state) {
        text = engine::ToJson(record);
        engine::Prefs::SetString(Controller::fullPrefsName, text);
    }
    engine::Prefs::DeleteKey(Controller::fullPrefsName);
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
    state.counters["json_KiB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_SerialiseAndStoreTheRecord)->Unit(benchmark::kMicrosecond);

// Each iteration is one burst of balance changes, each requesting a save,
// inside 0.9 s of frames, and the 3 s of frames after it in which its one
// write falls due.
void BM_SaveRequestsWithinASecondWriteOnce(benchmark::State& state) {
    EconomyRecord& saved = Record();
    const int perFrame = static_cast<int>(state.range(0));
    int writes = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kBurstFrames; ++frame) {
            for (int i = 0; i < perFrame; ++i) PlayerData::AddGold(1, false, true);
            saved.engine.RunFrame(0.09F);
        }
        writes = saved.RunCountingWrites(3);
        if (writes != 1) {
            state.SkipWithError(("the burst came to " + std::to_string(writes) + " writes, not 1").c_str());
            break;
        }
    }
    state.counters["requests"] = kBurstFrames * perFrame;
    state.counters["writes"] = writes;
}
BENCHMARK(BM_SaveRequestsWithinASecondWriteOnce)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
