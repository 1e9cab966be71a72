/*
 * Draws one column of counter buttons and one of show buttons, both acting on the example manager.
 * The first frame makes sure the manager is initialised and a debug panel exists, then takes the
 * trigger names from the settings asset. Nothing is drawn until the manager reports its
 * initialisation finished.
 */
#include "game/tools/ads/debug_counter_incrementer.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/debug_printer.h"
#include "game/tools/ads/example_settings.h"
#include "game/tools/ads/gui_grid.h"

namespace Vexmo::Ads::Example {

void DebugCounterIncrementer::OnFirstFrame() {
    if (AdManagerExample* manager = AdManagerExample::Instance()) manager->Init();
    if (!DebugPrinter::Exists()) (void)gameObject().AddComponent<DebugPrinter>();
    // Without the asset, the lists keep the defaults from their declarations.
    if (auto settings = engine::Resources::LoadAsset<ExampleSettings>(ExampleSettings::kResourceName)) {
        counterTriggers = settings->counterTriggers;
        showTriggers = settings->showTriggers;
    }
}

void DebugCounterIncrementer::DrawImmediateGui() {
    AdManagerExample* manager = AdManagerExample::Instance();
    if (!manager || !manager->IsInitFinished()) return;
    for (size_t i = 0; i < counterTriggers.size(); ++i) {
        // Rows start at 4, so the third trigger sits in row 6.
        const int row = 4 + static_cast<int>(i);
        if (GUIGrid::Button(0, row, 2, 1, "Trigger\n" + counterTriggers[i]))
            manager->IncrementCountersForTrigger(counterTriggers[i], 1);
    }
    for (size_t i = 0; i < showTriggers.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        // Asked again on each draw, so the box turns into a button as soon as the trigger may
        // show.
        if (!manager->CanShowInGameInterstitial(showTriggers[i])) {
            GUIGrid::Box(2, row, 2, 1, "Cant show\n" + showTriggers[i]);
            continue;
        }
        if (GUIGrid::Button(2, row, 2, 1, "Show\n" + showTriggers[i]))
            (void)manager->ShowInGameInterstitial(showTriggers[i]);
    }
}

}  // namespace Vexmo::Ads::Example
