// The saved player record at the size of a long-played install: 100 bounties,
// all 14 gun groups, every freelance mission in the played lists, both daily
// missions and pad settings. Measures writing it as its JSON text and reading
// it back as a load does, and a burst of facade changes inside one second,
// which the save controller must merge into exactly one write of
// "FullSnapShot" (the benchmark fails otherwise). "json_KiB" is the size of
// the text; "writes" the writes of one burst; "changes" the setters per burst.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/saved_record.h"
#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/global.h"
#include "game/core/persistent_anchor.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container_json.h"
#include "game/economy/bounty_item.h"
#include "game/economy/special_offer.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial_manager.h"

namespace {

constexpr int kBounties = 100;
constexpr int kPreyMissions = 89;  // as many as the shipped freelance tables hold
constexpr int kHunterMissions = 104;
constexpr int kBurstFrames = 10;  // 0.09 s apart: the burst spans 0.9 s
constexpr int kChangesPerFrame = 6;

using Controller = PlayerPrefsController;

// One engine with a loaded, filled record for the whole program; the player is
// in the menu past the first tutorial kill, where every request may save.
class SavedState {
public:
    SavedState() {
        for (int i = 1; i <= kBounties; ++i)
            GameDataHolder::bounties.Add("Bounty" + std::to_string(i), BountyItem{});
        for (int i = 0; i < 4; ++i) GameDataHolder::specialOffers.Add(i, SpecialOffer{});
        bench::LoadRecordInMenu();
        Fill(PlayerData::prefs());
        Settle();
    }

    // Runs frames of 0.1 s and counts the writes of the full record, taking
    // each away so that the next one is seen.
    int RunCountingWrites(float seconds) { return bench::RunCountingWrites(engine, seconds); }
    // Lets any request still waiting be written, so a burst starts from quiet.
    void Settle() { (void)RunCountingWrites(3); }

    engine::Engine engine;

private:
    static void Fill(PrefsContainer& record) {
        int n = 0;
        for (auto& [key, bounty] : *record.bountiesData) bounty = {++n * 37, n % 3 == 0 ? -634337 : -1};
        for (int group = 0; group < PrefsContainer::kGunGroups; ++group) {
            record.ownedGuns[group] = 1 + group % 15;
            record.gunStatus[group] = group % 4 == 0 ? GunStatus::Importing : GunStatus::Owned;
        }
        record.importedGunList = {2, 5, 9};
        for (int map = 0; map < PrefsContainer::kMaps; ++map) {
            auto& prey = record.freelancePreyPlayedMissions[map].emplace();
            for (int id = 1 + map; id <= kPreyMissions; id += PrefsContainer::kMaps) prey.push_back(id);
            auto& hunter = record.freelanceHunterPlayedMissions[map].emplace();
            for (int id = 1 + map; id <= kHunterMissions; id += PrefsContainer::kMaps) hunter.push_back(id);
        }
        for (auto& daily : record.dailyMissionData) {
            daily.emplace();
            daily->id = 7;
            daily->targetQuantity = 25;
            daily->progress = 11;
        }
        for (int i = 0; i < 12; ++i)
            record.SavePadConfiguration("pad_action_" + std::to_string(i),
                                        "joystick button " + std::to_string(i));
        record.tutorialEvents = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20";
        record.tutorialState = "150;4;3;5;3;2;4";
        record.latestMissionsUnlocked = {30, 30, 30, 21, 4};
        record.latestTier = 5;
        record.xp = 987654;
        record.gold = 1234567;
        record.diamonds = 4321;
    }
};

SavedState& State() {
    static SavedState state;
    return state;
}

// As a load reads it: lenient, then the members a stored text may lack.
std::optional<PrefsContainer> Parse(const std::string& text) {
    const std::optional<engine::Json> json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    PrefsContainer record;
    engine::FromJsonValue(*json, record, engine::JsonReading::Lenient);
    record.FillMissingMembers();
    return record;
}

void BM_SerialiseRecord(benchmark::State& state) {
    (void)State();
    const PrefsContainer& record = PlayerData::prefs();
    std::string text;
    for (auto _ : state) {
        text = engine::ToJson(record);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
    state.counters["json_KiB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_SerialiseRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseRecord(benchmark::State& state) {
    (void)State();
    const std::string text = engine::ToJson(PlayerData::prefs());
    // The round trip is the oracle: what is read back writes the same text.
    const std::optional<PrefsContainer> once = Parse(text);
    if (!once || engine::ToJson(*once) != text) {
        state.SkipWithError("the record does not read back to the text it was written as");
        return;
    }
    for (auto _ : state) {
        std::optional<PrefsContainer> read = Parse(text);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
    state.counters["json_KiB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseRecord)->Unit(benchmark::kMicrosecond);

// Each iteration is one burst inside 0.9 s of frames and the 3 s of frames
// after it in which its write falls due.
void BM_BurstOfChangesWritesOnce(benchmark::State& state) {
    SavedState& saved = State();
    saved.Settle();
    int writes = 0;
    int change = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kBurstFrames; ++frame) {
            for (int i = 0; i < kChangesPerFrame; ++i, ++change) {
                switch (i) {
                    case 0:
                        PlayerData::SetXp(change);
                        break;
                    case 1:
                        PlayerData::SetTotalShots(change);
                        break;
                    case 2:
                        PlayerData::SetItem(change % 3, change);
                        break;
                    case 3:
                        PlayerData::SetBountyProgress("Bounty" + std::to_string(1 + change % kBounties),
                                                      change);
                        break;
                    case 4:
                        PlayerData::SetDailyHuntForceState(change % 7);
                        break;
                    default:
                        PlayerData::SetGold(1000 + change, false);
                        break;
                }
            }
            saved.engine.RunFrame(0.09F);
        }
        writes = saved.RunCountingWrites(3);
        if (writes != 1) {
            state.SkipWithError(
                ("a burst of changes came to " + std::to_string(writes) + " writes, not 1").c_str());
            break;
        }
    }
    state.counters["writes"] = writes;
    state.counters["changes"] = kBurstFrames * kChangesPerFrame;
}
BENCHMARK(BM_BurstOfChangesWritesOnce)->Unit(benchmark::kMillisecond);

}  // namespace
