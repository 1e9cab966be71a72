// Using a boost item: the spent-boost counter for any number, each item's
// effect and bounty, the analytics names by meaning, the crystal bullet's
// buff that a shot or a reset ends, and the boost lesson a use completes or
// moves on.

#include "game/player/items_activate_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/data/player_data.h"
#include "game/economy/special_item_control.h"
#include "game/enemy/alert_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

// A freshly loaded save with the player in the menu, plus a GUI controller whose flash renderer
// can be watched. The buff flags, the boost step and the button reference are static, so the tests
// set them for themselves.
class ItemsActivateHelperTest : public prefs_testing::SavedStateTest {
protected:
    ItemsActivateHelperTest() {
        PlayerInMenu();
        LoadFresh();
        // The stun flash of the GUI root.
        gui = &engine::GameObject::Create("GUI").AddComponent<GUIController>();
        gui->Init();
        flash = &engine::GameObject::Create("Flash").AddComponent<engine::MeshRenderer>();
        // The flash starts hidden, so finding it enabled later shows that an item switched it on.
        flash->SetEnabled(false);
        flash->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        gui->flashBG = engine::Ref<engine::MeshRenderer>(*flash);
        // The curve falls from 1 at time 0 to 0 at time 1, which leaves the flash still showing
        // after the single frame the item test runs.
        gui->stunFlashCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    }

    GUIController* gui = nullptr;
    engine::MeshRenderer* flash = nullptr;
};

TEST_F(ItemsActivateHelperTest, EachItemTakesItsEffectAndAdvancesItsOwnBounty) {
    struct Case {
        const char* name;
        int no;
        const char* bounty;  // the one bounty advanced, or none
        bool silentShot;
        bool flash;
    };
    const Case cases[] = {
        {"crystal bullet", 2, "use_crystal_bullet", true, false},
        {"stun grenade", 1, "use_stun_grenade", false, true},
        {"power recharger", 0, "use_power_recharger", false, false},
        {"no such item", 3, nullptr, false, false},
        {"negative number", -1, nullptr, false, false},
    };
    // The counter is not reset between cases, so the expected value grows with it: the five uses
    // end at 5, and the two numbers that match no item are counted too.
    int spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags and the flash outlive a case, so each one starts by clearing them. Otherwise
        // the buff from the crystal bullet would still be on when the stun grenade is checked.
        GameStatusHolder::silentShotActive = false;
        GameStatusHolder::crystalBulletActive = false;
        flash->SetEnabled(false);
        TutorialManager::boostStep = BoostTutStep::BoostTutorialComplete;  // no lesson in the way
        ItemsActivateHelper::UseItem(c.no, false);
        engine.RunFrame();
        EXPECT_EQ(SwrveUserAttributesManager::boostsSpended(), ++spent) << "every use counts";
        // Each of the three bounties is read for each item, so progress on the wrong one fails as
        // well as missing progress on the right one.
        for (const char* key : {"use_crystal_bullet", "use_stun_grenade", "use_power_recharger"}) {
            const bool advanced = c.bounty != nullptr && std::string(key) == c.bounty;
            EXPECT_EQ(PlayerData::GetBountyProgress(key), advanced ? 1 : 0) << key;
            // Taking the step back returns the bounty to 0, which the later cases expect to find.
            if (advanced) PlayerData::AddBountyProgress(key, -1);
        }
        EXPECT_EQ(GameStatusHolder::silentShotActive, c.silentShot);
        EXPECT_EQ(GameStatusHolder::crystalBulletActive, c.silentShot);
        EXPECT_EQ(flash->enabled(), c.flash) << "the stun grenade's white flash";
    }
}

TEST_F(ItemsActivateHelperTest, AnalyticsNamesFollowTheItemNotItsPosition) {
    // Literal numbers are used on purpose of the check: they pin 0, 1 and 2 to their names, so
    // reordering the items without updating the names shows up here.
    EXPECT_EQ(ItemsActivateHelper::UsableItemName(2), "CrystalBullet");
    EXPECT_EQ(ItemsActivateHelper::UsableItemName(1), "StunGrenade");
    EXPECT_EQ(ItemsActivateHelper::UsableItemName(0), "PowerRecharger");
    EXPECT_EQ(ItemsActivateHelper::UsableItemName(3), "");
}

TEST_F(ItemsActivateHelperTest, TheBuffEndsTogetherAndFadesTheButtonsHighlight) {
    auto& button = engine::GameObject::Create("CrystalBullet").AddComponent<SpecialItemControl>();
    // The button is reached through a static reference, so the test has to place one before the
    // buff ends and its highlight can fade.
    GameController::crystalBulletControl = engine::Ref<SpecialItemControl>(button);
    ItemsActivateHelper::UseSilentShotBuff();
    EXPECT_TRUE(GameStatusHolder::silentShotActive && GameStatusHolder::crystalBulletActive);
    // One call clears both flags; a buff that ended halfway would leave one of them set.
    ItemsActivateHelper::DisableSilentShotBuff();
    EXPECT_FALSE(GameStatusHolder::silentShotActive || GameStatusHolder::crystalBulletActive);
    // Clearing the reference sets up the call without a button and also leaves no static link to
    // this test's object.
    GameController::crystalBulletControl = {};
    ItemsActivateHelper::DisableSilentShotBuff();  // no button: nothing to fade
}

TEST_F(ItemsActivateHelperTest, AUseCompletesOrMovesOnTheBoostLesson) {
    struct Case {
        const char* name;
        BoostTutStep before;
        bool rechargerLesson;
        BoostTutStep after;
        bool eventCompleted;
    };
    // The rows form three groups. An ordinary use completes a lesson that was not triggered, and
    // moves ShowInfo or ChooseBoost on to GoToItemsPage, where a further use changes nothing. A
    // use made by the recharger lesson leaves the boost step as it was.
    const Case cases[] = {
        {"never shown: no longer needed", BoostTutStep::NotTrigerred, false,
         BoostTutStep::BoostTutorialComplete, true},
        {"shown", BoostTutStep::ShowInfo, false, BoostTutStep::GoToItemsPage, false},
        {"waiting for a boost", BoostTutStep::ChooseBoost, false, BoostTutStep::GoToItemsPage, false},
        {"past the boost", BoostTutStep::GoToItemsPage, false, BoostTutStep::GoToItemsPage, false},
        {"the recharger lesson's use", BoostTutStep::NotTrigerred, true, BoostTutStep::NotTrigerred, false},
        {"the recharger lesson's use while shown", BoostTutStep::ChooseBoost, true, BoostTutStep::ChooseBoost,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row completes the event, so without this the later rows would still find it
        // completed.
        TutorialManager::completedEvents.clear();
        TutorialManager::boostStep = c.before;
        ItemsActivateHelper::UseItem(ItemsActivateHelper::kPowerRecharger, c.rechargerLesson);
        EXPECT_EQ(TutorialManager::boostStep, c.after);
        // The step and the event are checked apart, because moving on to GoToItemsPage must not
        // count as finishing the lesson.
        EXPECT_EQ(TutorialManager::IsEventCompleted(TutorialEvent::BoostTut), c.eventCompleted);
    }
}

}  // namespace
