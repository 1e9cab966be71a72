// The advert rules on a large configuration: 50 country groups of 20
// sub-configurations with 20 counters each, the device served by the last
// group and its last candidate. Measures a selection, what one mission start
// costs (the trigger count on every counter, the flush of the stored settings
// and the selection after it; the flush makes the store's text here and the
// settings' writer thread puts it on disk), and the per-frame session clock on a
// frame where nothing is due, which must not allocate (the benchmark fails
// otherwise). "allocations" is the count over all iterations of the idle step.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/allocation_counter.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"

namespace {

constexpr int kGroups = 50;
constexpr int kSubConfigs = 20;
constexpr int kCounters = 20;

std::string LargeConfig() {
    AdConfig config;
    for (int g = 0; g < kGroups; ++g) {
        AdConfig::CountryGroup group;
        // Only the last group serves the device, so every pass scans them all.
        group.countries = {g + 1 == kGroups ? "en-US" : "x" + std::to_string(g) + "-Q" + std::to_string(g)};
        for (int s = 0; s < kSubConfigs; ++s) {
            AdConfig::SubConfig sub;
            // Candidates before the last ask for more sessions than there are.
            sub.requiredCounters.push_back({"session", s + 1 == kSubConfigs ? 0 : 1000 + s, ">="});
            sub.showTriggers = {"trigger_ingame"};
            for (int c = 0; c < kCounters; ++c) {
                AdConfig::Counter counter;
                counter.name = "counter" + std::to_string(c);
                counter.triggers = {"counter_menu", "counter_gameplay"};
                counter.firstCounter = c;
                counter.counter = c + 1;
                counter.resetOnShow = true;
                sub.counters.push_back(counter);
            }
            group.subconfigs.push_back(sub);
        }
        config.countryGroups.push_back(group);
    }
    return config.ToJson(false);
}

class LargeSetup {
public:
    LargeSetup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ad_config_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
        (void)engine::Application::SetPersistentDataPath(folder.string());
        engine::Prefs::Load();
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, LargeConfig());
        handler = &AdConfigHandler::Create();
        // The flush writes the whole store; the stored copy of this configuration
        // would be most of it (see BM_MissionStartCountWithStoredCopy).
        engine::Prefs::DeleteKey(AdConfigDownloader::ConfigKey);
        handler->currentLocale = "en-US";
        handler->RefreshSubConfig();
        handler->LoadAdPrefs();
        handler->IncrementSessionCounter();
    }
    ~LargeSetup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::Engine engine;
    std::filesystem::path folder;
    AdConfigHandler* handler = nullptr;
};

LargeSetup& Setup() {
    static LargeSetup setup;
    return setup;
}

void BM_RefreshSubConfig(benchmark::State& state) {
    AdConfigHandler& handler = *Setup().handler;
    for (auto _ : state) handler.RefreshSubConfig();
    if (!handler.IsConfigReady()) state.SkipWithError("nothing selected");
}
BENCHMARK(BM_RefreshSubConfig);

void BM_MissionStartCount(benchmark::State& state) {
    AdConfigHandler& handler = *Setup().handler;
    const int savesBefore = engine::Prefs::SaveCount();
    for (auto _ : state) handler.IncrementCountersForTrigger("counter_gameplay", 1);
    (void)engine::Prefs::WaitForWrites();
    if (engine::Prefs::SaveCount() - savesBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("a mission start did not flush the stored settings");
    state.counters["counters"] = kCounters;
}
BENCHMARK(BM_MissionStartCount)->Unit(benchmark::kMicrosecond);

// The same with the configuration's stored copy in the store, as after a
// download: the flush then makes the text of a store of "store_KiB".
void BM_MissionStartCountWithStoredCopy(benchmark::State& state) {
    AdConfigHandler& handler = *Setup().handler;
    const std::string copy = handler.Config()->ToJson(false);
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, copy);
    for (auto _ : state) handler.IncrementCountersForTrigger("counter_gameplay", 1);
    (void)engine::Prefs::WaitForWrites();
    engine::Prefs::DeleteKey(AdConfigDownloader::ConfigKey);
    state.counters["store_KiB"] = static_cast<double>(copy.size()) / 1024.0;
}
BENCHMARK(BM_MissionStartCountWithStoredCopy)->Unit(benchmark::kMillisecond);

void BM_IdleSessionClockFrame(benchmark::State& state) {
    LargeSetup& setup = Setup();
    AdConfigHandler& handler = *setup.handler;
    handler.firstSceneLoaded = true;
    // Periods far beyond the run: after the frame that fires all three, none is due.
    handler.SetSessionDurationTimings(1.0e9F, 1.0e9F, 1.0e9F);
    setup.engine.RunFrame();
    (void)engine::Prefs::WaitForWrites();  // the writer thread's own allocations are not the step's
    const long before = bench::allocationCount();
    for (auto _ : state) handler.FrameUpdate();
    const long allocations = bench::allocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the idle clock step allocates");
}
BENCHMARK(BM_IdleSessionClockFrame)->Unit(benchmark::kNanosecond);

}  // namespace
