// The bounties page: building it (one card per table row from the shipped
// card template, each with its name, description, reward and progress texts)
// in ms per build, and one GetUnlockedBounties pass over the built cards (the
// pass every opening and every claim makes) in µs per pass. The page must
// open, and each claim roll on, well inside a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include "content/code/content_pack.h"
#include "content/code/menus/bounties_page.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/bounty_items_controller.h"
#include "game/ui/widgets/roller.h"

namespace {

// The shipped tables and an empty record, with every third bounty done.
void LoadGame() {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
    content::RegisterContent();
    PlayerPrefsController* prefs = PlayerPrefsController::Instance();
    prefs->Init();
    prefs->LoadPrefsLocal(true);
    GameDataHolder::Init();
    int index = 0;
    for (const auto& [key, row] : GameDataHolder::bounties) {
        if (index++ % 3 == 0) PlayerData::SetBountyProgress(key, row.UnlockQuantity());
    }
}

engine::GameObject& MakePage() {
    engine::GameObject& page = engine::GameObject::Create("BountiesPage");
    engine::GameObject& stripObject = engine::GameObject::Create("BountiesRoller");
    stripObject.transform().SetParent(&page.transform());
    auto& strip = stripObject.AddComponent<Roller>();
    strip.init = false;
    strip.collider = engine::Ref<engine::Collider2D>(stripObject.AddComponent<engine::BoxCollider2D>());
    auto& controller = page.AddComponent<BountyItemsController>();
    controller.roller = strip;
    controller.BountyItemTemplate = engine::Resources::LoadTemplate(content::kBountyCardTemplate);
    controller.spawnAllBounties = true;
    return page;
}

void BM_BuildBountiesPage(benchmark::State& state) {
    engine::Engine engine;
    LoadGame();
    for (auto _ : state) {
        engine::GameObject& page = MakePage();
        page.GetComponent<BountyItemsController>()->Init();
        state.PauseTiming();
        engine::DestroyImmediate(page);
        engine.RunFrame();  // the destroyed cards' tweens leave with the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = GameDataHolder::bounties.Count();
}
BENCHMARK(BM_BuildBountiesPage)->Unit(benchmark::kMillisecond);

void BM_GetUnlockedBounties(benchmark::State& state) {
    engine::Engine engine;
    LoadGame();
    engine::GameObject& page = MakePage();
    auto& controller = *page.GetComponent<BountyItemsController>();
    controller.Init();
    std::size_t claimable = 0;
    for (auto _ : state) {
        claimable = controller.GetUnlockedBounties().size();
        benchmark::DoNotOptimize(claimable);
        // A frame between passes, as in the menu: the claim buttons' grey
        // tweens a pass starts end or are replaced, instead of piling up.
        state.PauseTiming();
        engine.RunFrame();
        state.ResumeTiming();
    }
    state.counters["claimable"] = static_cast<double>(claimable);
}
BENCHMARK(BM_GetUnlockedBounties)->Unit(benchmark::kMicrosecond);

}  // namespace
