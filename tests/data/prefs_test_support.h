#pragma once
// A fixture for the saved-record tests: one engine, the shipped tuning (start
// gold 500, start diamonds 20), two bounties and two special offers in the
// tables, the save controller's template, and every static the record and its
// controller touch back at its start value before and after each test.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gun.h"
#include "game/ui/tutorial_manager.h"

namespace prefs_testing {

inline void ResetSavedStateStatics() {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
}

class SavedStateTest : public ::testing::Test {
protected:
    SavedStateTest() {
        ResetSavedStateStatics();
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        engine::Resources::RegisterTemplate("PlayerPrefsController", [](engine::GameObject& root) {
            root.AddComponent<PlayerPrefsController>();
        });
        GameDataHolder::bounties.Add("Bounty1", BountyItem{});
        GameDataHolder::bounties.Add("Bounty2", BountyItem{});
        GameDataHolder::specialOffers.Add(0, SpecialOffer{});
        GameDataHolder::specialOffers.Add(1, SpecialOffer{});
    }
    ~SavedStateTest() override {
        engine::Resources::ClearRegistrations();
        engine::Resources::SetContentRoot(previousRoot);
        ResetSavedStateStatics();
    }

    [[nodiscard]] static PlayerPrefsController& controller() { return *PlayerPrefsController::Instance(); }
    // The state of a player in the menu, past the first tutorial kill, record loaded.
    static void PlayerInMenu() {
        GameStatusHolder::gameStatus = GameStatus::Menu;
        TutorialManager::step = TutorialStep::BuyFirstGun;
    }
    static PrefsContainer& LoadFresh() {
        controller().Init();
        controller().LoadPrefsLocal(true);
        return PlayerData::prefs();
    }
    // A gun table of the test's own: each group's levels 1 to gunUpgradeCount
    // under the shipped table's ids (group × gunUpgradeCount + level) and gun
    // numbers (group + 1); `fill(gun, group, level)` sets the rest.
    template <class Fill>
    static void AddGunTable(Fill&& fill) {
        for (int group = 0; group < Constants::gunCount; ++group) {
            for (int level = 1; level <= Constants::gunUpgradeCount; ++level) {
                Gun gun;
                gun.id = group * Constants::gunUpgradeCount + level;
                gun.gunID = group + 1;
                gun.upgradeLevel = level - 1;
                fill(gun, group, level);
                GameDataHolder::guns.Add(gun.id, gun);
            }
        }
    }

    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Engine engine;
};

}  // namespace prefs_testing
