// The launch from the map page on the shipped menu scene: the chain of
// checks with the popup each one stops at and the popup action that resumes
// it, the launch proper (energy, scene, loader, save and lock), the map
// page's energy popup that keeps itself up to date, and a whole launch that
// brings the map up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/text_mesh.h"
#include "game/core/routine_manager.h"
#include "game/data/string_manager.h"
#include "game/economy/energy_manager.h"
#include "game/economy/shop_controller.h"
#include "game/loading/startup/base_loader.h"
#include "game/menus/mission_mode_handler.h"
#include "game/menus/mission_page_popups.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/boss_loader.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_loader.h"
#include "game/mission/underwater_mission_loader.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using Page = Global::MenuPages;
using Launch = MissionSelectionController;

// The menu after the start-up with the map page open on tier 1's main contract.
class LaunchScene : public menutest::MenuScene {
public:
    LaunchScene() {
        MainMenuController::pages.initMissionSelection = &MissionSelectionController::Init;
        StartedUp();
        Global::firstTime = false;
        PlayerData::SetEnergy(Global::maximumEnergy());
        Enter();
        menu->OpenMapPage();
        // The page's object is up from the scene's start; its opening set-up is asked for here.
        MissionSelectionController::OnPageActivated();
        Settle();
    }
    void TestBody() override {}
    using MenuScene::Settle;

    [[nodiscard]] static GameMissionData& mission() { return *Launch::selectedMission; }
    [[nodiscard]] static int DamageOf(int gunID) { return GameDataHolder::guns[gunID].damage; }
    static void Own(int group, int level) {
        PlayerData::prefs().ownedGuns[group] = level;
        PlayerData::prefs().gunStatus[group] = GunStatus::Owned;
    }

    void Play() {
        ASSERT_TRUE(Launch::PlayLevel());
        Settle();
    }
    [[nodiscard]] static PopupGenericController* View() {
        return dynamic_cast<PopupGenericController*>(PopupHelper::Instance()->activePopupController());
    }
    [[nodiscard]] static std::string TextOf(const engine::Component* label) {
        const auto* mesh = label != nullptr ? label->GetComponent<engine::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "";
    }
    // The title of the popup up now; empty without one.
    [[nodiscard]] static std::string Title() {
        const PopupGenericController* view = View();
        return view != nullptr && !view->labels.empty() ? TextOf(view->labels[0].Get()) : "";
    }
    void PressButton(int j) {
        PopupGenericController* view = View();
        ASSERT_NE(view, nullptr);
        if (j == 0) view->DoAction1();
        if (j == 1) view->DoAction2();
        Settle();
    }
    [[nodiscard]] static int ActiveButtons() {
        int active = 0;
        for (const auto& button : View()->buttons) active += button && button->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    [[nodiscard]] static bool Launched() { return Global::ActivePage() == Page::Ingame; }
};

[[nodiscard]] std::string T(std::string_view id) {
    return StringManager::Get(id);
}

// Each row on a scene of its own: how the player stands, what they do with the
// popup the chain stops at, and where the launch ends.
TEST(MissionLaunchChain, EachCheckPassesStopsWithItsPopupOrGoesOnFromThePopupsAction) {
    struct Case {
        const char* name;
        std::function<void(LaunchScene&)> arrange;
        std::string stopTitleId;                        // the popup the chain stops at; empty: none
        std::function<void(LaunchScene&)> act;          // what the player does with it
        bool launched;
        std::function<void(LaunchScene&)> check;
    };
    auto none = [](LaunchScene&) {};
    const Case cases[] = {
        {"every check passes", none, "", none, true,
         [](LaunchScene&) { EXPECT_FALSE(Launch::isChallenge); }},
        {"another owned gun suffices: equipping it goes straight on",
         [](LaunchScene& s) {
             LaunchScene::Own(2, 15);
             s.mission().recommendedDamage = LaunchScene::DamageOf(45);
         },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(1); }, true,
         [](LaunchScene&) { EXPECT_EQ(PlayerData::prefs().equippedGunID, 45); }},
        {"an upgrade would suffice: play anyway marks the challenge",
         [](LaunchScene& s) { s.mission().recommendedDamage = LaunchScene::DamageOf(30); },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(0); }, true,
         [](LaunchScene&) {
             EXPECT_TRUE(Launch::isChallenge);
             EXPECT_EQ(PlayerData::prefs().equippedGunID, 16) << "the weak gun stays";
         }},
        {"a gun to buy: the button opens the gun page on it",
         [](LaunchScene& s) { s.mission().recommendedDamage = LaunchScene::DamageOf(45); },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(1); }, false,
         [](LaunchScene&) {
             EXPECT_EQ(Global::ActivePage(), Page::Gun);
             EXPECT_EQ(Launch::gunRecommended.status, RecommendDamageStatus::Buy);
         }},
        {"no gun reaches the damage: the launch ends silently",
         [](LaunchScene& s) { s.mission().recommendedDamage = 1000000; }, "", none, false,
         [](LaunchScene&) {
             EXPECT_EQ(Global::animationCounter(), 0);
             EXPECT_EQ(Global::ActivePage(), Page::Map);
         }},
        {"a boss with a weak gun offers no play-anyway",
         [](LaunchScene& s) {
             MissionSelectionController::Button(MissionModes::Boss).Pressed();
             s.Settle();
             s.mission().recommendedDamage = LaunchScene::DamageOf(30);
         },
         "popup_more_power_req", none, false,
         [](LaunchScene&) {
             ASSERT_NE(LaunchScene::View(), nullptr);
             EXPECT_EQ(LaunchScene::ActiveButtons(), 1);
         }},
        {"not enough energy: the refill popup, nothing spent",
         [](LaunchScene& s) {
             s.mission().energyCost = 5;
             PlayerData::SetEnergy(3);
         },
         "popup_insufficient_energy", none, false, [](LaunchScene&) { EXPECT_EQ(PlayerData::energy(), 3); }},
        {"a cost of 0 at 0 energy never asks for energy",
         [](LaunchScene& s) {
             s.mission().energyCost = 0;
             PlayerData::SetEnergy(0);
         },
         "", none, true, [](LaunchScene&) { EXPECT_EQ(PlayerData::energy(), 0); }},
        {"energy equal to the cost launches and leaves 0",
         [](LaunchScene& s) {
             s.mission().energyCost = 4;
             PlayerData::SetEnergy(4);
         },
         "", none, true, [](LaunchScene&) { EXPECT_EQ(PlayerData::energy(), 0); }},
        {"the item help after its count ran out: closing it starts the mission",
         [](LaunchScene&) { PopupHelper::SetItemHelperPopupCnt(0); }, "other_game_easier_boots",
         [](LaunchScene& s) {
             LaunchScene::View()->ClosePopup();
             s.Settle();
         },
         true, [](LaunchScene&) { EXPECT_EQ(PopupHelper::itemHelperPopupCnt(), 3) << "the count starts over"; }},
        {"the item help's button opens the items page instead",
         [](LaunchScene&) { PopupHelper::SetItemHelperPopupCnt(0); }, "other_game_easier_boots",
         [](LaunchScene& s) { s.PressButton(0); }, false,
         [](LaunchScene&) { EXPECT_EQ(Global::ActivePage(), Page::Items); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchScene scene;
        c.arrange(scene);
        scene.Play();
        EXPECT_EQ(LaunchScene::Title(), c.stopTitleId.empty() ? "" : T(c.stopTitleId));
        c.act(scene);
        EXPECT_EQ(LaunchScene::Launched(), c.launched);
        c.check(scene);
    }
}

}  // namespace
