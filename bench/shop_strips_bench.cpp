// Building the shop strips of one menu scene: the gold, diamond and
// free-resource pages each make their cards from the card template (7 + 7 +
// the free-resource rows) with their names, amounts, signs and prices, the
// first time the page is shown. The time is ms per build of the three strips;
// "cards" counts the cards built.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/saved_record.h"
#include "content/code/content_pack.h"
#include "content/code/menus/shop_pages.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_contents.h"

namespace {

constexpr const char* kPanels[] = {"shopGold", "shopDiamonds", "shopFreeResources", "shopEnergy",
                                   "itemsPage"};
constexpr const char* kStripPages[] = {"shopGold", "shopDiamonds", "shopFreeResources"};

void BM_ShopStripsBuild(benchmark::State& state) {
    ResetGameStatics();
    engine::Engine engine;
    content::RegisterContent();
    bench::LoadRecordInMenu();
    engine::Resources::SetContentRoot(
        content::DefaultContentFolder());  // the record's helper points elsewhere
    GameDataHolder::LoadShopItems();
    GameDataHolder::LoadIAPs();
    StringManager::Init();
    engine.RunFrame();
    int cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::map<std::string, engine::GameObject*> panels;
        engine::GameObject& root = engine::GameObject::Create("MenuNEW");
        for (const char* name : kPanels) {
            engine::GameObject& panel = engine::GameObject::Create(name);
            panel.transform().SetParent(&root.transform(), false);
            panel.SetActive(false);
            panels[name] = &panel;
        }
        state.ResumeTiming();

        content::BuildShopPages(panels);
        for (const char* page : kStripPages) panels.at(page)->SetActive(true);

        state.PauseTiming();
        cards = 0;
        for (const char* page : kStripPages)
            cards += static_cast<int>(panels.at(page)
                                          ->transform()
                                          .Find("Strip")
                                          ->gameObject()
                                          .GetComponent<Roller>()
                                          ->itemElements.size());
        engine::Destroy(root);
        engine.RunFrame();
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_ShopStripsBuild)->Unit(benchmark::kMillisecond);

}  // namespace
