// One call puts the game's process-wide state back to its start: every class
// registers its reset from its own file, so a class whose registration is
// missing or not linked keeps the value a test left behind.

#include "game/core/static_reset.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/economy/energy_manager.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/player/sensitivity_manager.h"
#include "game/tools/debug_menu.h"
#include "game/ui/tutorial_manager.h"

namespace {

// An empty handler, only there so that muteSound has an entry for the reset to remove.
void Ignore() {}

// Every row changes its static before the single reset, so one call has to undo all the changes
// together. Running change, reset and check row by row would call the reset eight times and prove
// less.
TEST(StaticResetTest, OneCallResetsTheStaticsOfEverySubsystem) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool()> isAtStart;
    };
    // The start value is not zero in every row: forceTextSize goes back to 1, and inputEnabled to
    // true. Each change must therefore pick a value that differs from the start, or its row would
    // pass without any reset.
    const Case cases[] = {
        {"core: Global", [] { Global::inputEnabled = false; }, [] { return Global::inputEnabled; }},
        {"data: GameDataHolder", [] { GameDataHolder::guns.Add(1, Gun{}); },
         [] { return GameDataHolder::guns.Count() == 0; }},
        {"economy: EnergyManager", [] { EnergyManager::timeLeft = 12; },
         [] { return EnergyManager::timeLeft == 0; }},
        {"fx: SoundManager (no reset of its own)", [] { SoundManager::muteSound.Add(&Ignore); },
         [] { return SoundManager::muteSound.Count() == 0; }},
        {"mission: GameStatusHolder (header only)", [] { GameStatusHolder::gameStatus = GameStatus::Ingame; },
         [] { return GameStatusHolder::gameStatus == GameStatus::MainLoader; }},
        {"player: SensitivityManager", [] { SensitivityManager::maxSensitivity = 9; },
         [] { return SensitivityManager::maxSensitivity == 0; }},
        {"tools: DebugMenu", [] { DebugMenu::forceTextSize = 2; },
         [] { return DebugMenu::forceTextSize == 1; }},
        {"ui: TutorialManager (header only)", [] { TutorialManager::step = TutorialStep::BuyFirstGun; },
         [] { return TutorialManager::step == TutorialStep{}; }},
    };
    for (const Case& c : cases) c.change();
    ResetGameStatics();
    // EXPECT lets the loop go on after a failure, so one run names each subsystem that kept its
    // changed value.
    for (const Case& c : cases) EXPECT_TRUE(c.isAtStart()) << c.name;
}

}  // namespace
