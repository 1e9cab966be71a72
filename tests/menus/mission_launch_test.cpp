// The launch from the map page on the shipped menu scene: the chain of
// checks with the popup each one stops at and the popup action that resumes
// it, the launch proper (energy, scene, loader, save and lock), the map
// page's energy popup that keeps itself up to date, and a whole launch that
// brings the map up.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "game/menus/gun_selection_controller.h"
#include "game/menus/mission_mode_handler.h"
#include "game/menus/mission_page_popups.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/boss_loader.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader.h"
#include "game/mission/underwater_mission_loader.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using Page = Global::MenuPages;
using Launch = MissionSelectionController;

// The menu after the start-up with the map page open on tier 1's main contract.
class LaunchScene : public menutest::MenuScene {
public:
    // The order matters. The base constructor has already filled the page table with recorders, so
    // the real mission selection is put in here, before the scene loads; the other entries go on
    // recording. The record is loaded by StartedUp, so energy and guns are set after it and before
    // Enter, where the page first reads them. Full energy keeps the energy check out of the way of
    // tests that do not set a cost or a balance themselves.
    LaunchScene() {
        MainMenuController::pages.initMissionSelection = &MissionSelectionController::Init;
        StartedUp();
        Global::firstTime = false;
        PlayerData::SetEnergy(Global::maximumEnergy());
        Own(1, 1);  // the default gun, 16, equipped
        PlayerData::prefs().equippedGunID = 16;
        Enter();
        menu->OpenMapPage();
        // The page's object is up from the scene's start; its opening set-up is asked for here.
        MissionSelectionController::OnPageActivated();
        Settle();
    }
    // The base class leaves TestBody pure virtual. This empty body makes the fixture an ordinary
    // object that a plain TEST can build on its stack, a fresh one for each row of a table.
    void TestBody() override {}
    using MenuScene::calls;
    using MenuScene::engine;
    using MenuScene::menu;
    using MenuScene::Settle;

    // The live record that the launch reads, not a copy, so editing a field here changes what the
    // checks see. Choosing another mode can put another record in its place, so call this again
    // after a mode button is pressed rather than keep the reference.
    [[nodiscard]] static GameMissionData& mission() { return *Launch::selectedMission; }
    // Thresholds are taken from the gun table instead of being written as numbers, so the tests
    // keep their meaning when the guns are rebalanced.
    [[nodiscard]] static int DamageOf(int gunID) { return GameDataHolder::guns[gunID].damage; }
    // Writes ownership straight into the record and leaves the equipped gun as it is. In the ids
    // used by these tests a group spans 15 levels: group 1 level 1 is gun 16, group 1 level 15 is
    // gun 30, group 2 level 1 is gun 31 and group 2 level 15 is gun 45.
    static void Own(int group, int level) {
        PlayerData::prefs().ownedGuns[group] = level;
        PlayerData::prefs().gunStatus[group] = GunStatus::Owned;
    }

    void Play() {
        // A failed ASSERT leaves this helper, not the test that called it, so the caller's own
        // expectations still run afterwards.
        ASSERT_TRUE(Launch::PlayLevel());
        Settle();
    }
    // Null both when no popup is up and when the one that is up has another controller type, so
    // callers have to test the result before they use it.
    [[nodiscard]] static PopupGenericController* View() {
        return dynamic_cast<PopupGenericController*>(PopupHelper::Instance()->activePopupController());
    }
    // The label may be any component; the text is read from the TextMesh on the same object. A
    // null label or an object without a mesh gives an empty string.
    [[nodiscard]] static std::string TextOf(const engine::Component* label) {
        const auto* mesh = label != nullptr ? label->GetComponent<engine::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "";
    }
    // The title of the popup up now; empty without one.
    [[nodiscard]] static std::string Title() {
        const PopupGenericController* view = View();
        return view != nullptr && !view->labels.empty() ? TextOf(view->labels[0].Get()) : "";
    }
    // Runs the popup's action directly, without a touch, so it does not prove that the button is
    // visible. Index 0 is the first action and 1 the second; another index only settles the scene.
    void PressButton(int j) {
        PopupGenericController* view = View();
        ASSERT_NE(view, nullptr);
        if (j == 0) view->DoAction1();
        if (j == 1) view->DoAction2();
        Settle();
    }
    // Uses View() without a null check, so assert that a popup is up first. It counts each
    // button's own active flag, and empty references in the list count as 0.
    [[nodiscard]] static int ActiveButtons() {
        int active = 0;
        for (const auto& button : View()->buttons)
            active += button && button->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    // The launch moves to the Ingame page at once, while the menu scene is still loaded, so this
    // turns true without waiting for the map.
    [[nodiscard]] static bool Launched() { return Global::ActivePage() == Page::Ingame; }
};

[[nodiscard]] std::string T(std::string_view id) {
    return StringManager::Get(id);
}

// Each row on a scene of its own: how the player stands, what they do with the
// popup the chain stops at, and where the launch ends.
TEST(MissionLaunchChain, EachCheckPassesStopsWithItsPopupOrGoesOnFromThePopupsAction) {
    // The fields run in the order they are declared: arrange before the press, the title compared
    // once the chain has stopped, then act, and check after the launch state has been compared. A
    // row that launches with no popup leaves act empty.
    struct Case {
        const char* name;
        std::function<void(LaunchScene&)> arrange;
        std::string stopTitleId;                // the popup the chain stops at; empty: none
        std::function<void(LaunchScene&)> act;  // what the player does with it
        bool launched;
        std::function<void(LaunchScene&)> check;
    };
    auto none = [](LaunchScene&) {};
    const Case cases[] = {
        {"every check passes", none, "", none, true, [](LaunchScene&) { EXPECT_FALSE(Launch::isChallenge); }},
        {"another owned gun suffices: equipping it goes straight on",
         [](LaunchScene& s) {
             LaunchScene::Own(2, 15);
             // The required damage equals gun 45's own, so the equipped gun 16 falls short while
             // the owned gun 45 just reaches it.
             s.mission().recommendedDamage = LaunchScene::DamageOf(45);
         },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(1); }, true,
         [](LaunchScene&) { EXPECT_EQ(PlayerData::prefs().equippedGunID, 45); }},
        {"an upgrade would suffice: play anyway marks the challenge",
         [](LaunchScene& s) { s.mission().recommendedDamage = LaunchScene::DamageOf(30); },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(0); }, true,
         [](LaunchScene&) {
             // Gun 30 is the top level of group 1, which the player owns at level 1, so the advice
             // is to upgrade and not to buy.
             EXPECT_EQ(Launch::gunRecommended.status, RecommendDamageStatus::Upgrade);
             EXPECT_TRUE(Launch::isChallenge);
             EXPECT_EQ(PlayerData::prefs().equippedGunID, 16) << "the weak gun stays";
         }},
        {"a gun to buy: the button opens the gun page on it",
         [](LaunchScene& s) { s.mission().recommendedDamage = LaunchScene::DamageOf(45); },
         "popup_warning_challenge", [](LaunchScene& s) { s.PressButton(1); }, false,
         [](LaunchScene&) {
             EXPECT_EQ(Global::ActivePage(), Page::Gun);
             // The damage asked for is gun 45's, but nothing of group 2 is owned, so the
             // recommendation names the group's first level, gun 31, which is where buying starts.
             EXPECT_EQ(Launch::gunRecommended, GunRecommendData(RecommendDamageStatus::Buy, 31));
             ASSERT_NE(GunSelectionController::instance.Get(), nullptr);
             EXPECT_EQ(GunSelectionController::instance->selectedGunGroup, 2) << "gun 31's group";
             ASSERT_TRUE(static_cast<bool>(MainMenuController::backButtonAction));
         }},
        {"no gun reaches the damage: the launch ends silently",
         [](LaunchScene& s) { s.mission().recommendedDamage = 1000000; }, "", none, false,
         [](LaunchScene&) {
             // The press raised this counter. An exit without a popup has to bring it back to 0,
             // or the next press on the play button would be refused.
             EXPECT_EQ(Global::animationCounter(), 0);
             EXPECT_EQ(Global::ActivePage(), Page::Map);
         }},
        {"a boss with a weak gun offers no play-anyway",
         [](LaunchScene& s) {
             // The boss has to be chosen first, since mission() below must give the boss's record
             // and not the main contract's.
             MissionSelectionController::Button(MissionModes::Boss).Pressed();
             s.Settle();
             s.mission().recommendedDamage = LaunchScene::DamageOf(30);
         },
         "popup_more_power_req", none, false,
         [](LaunchScene&) {
             // Stops the check here when no popup came up, because ActiveButtons dereferences the
             // view.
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
             // 0 energy is not less than a cost of 0, so the chain goes on; a check that merely
             // looked for an empty balance would stop here.
             s.mission().energyCost = 0;
             PlayerData::SetEnergy(0);
         },
         "", none, true, [](LaunchScene&) { EXPECT_EQ(PlayerData::energy(), 0); }},
        {"energy equal to the cost launches and leaves 0",
         [](LaunchScene& s) {
             // The boundary of the energy check: 4 against 4 is enough, and 4 - 4 leaves 0.
             s.mission().energyCost = 4;
             PlayerData::SetEnergy(4);
         },
         "", none, true, [](LaunchScene&) { EXPECT_EQ(PlayerData::energy(), 0); }},
        {"the item help after its count ran out: closing it starts the mission",
         [](LaunchScene&) { PopupHelper::SetItemHelperPopupCnt(0); }, "other_game_easier_boots",
         [](LaunchScene& s) {
             // Closes the popup without its button. The two item help rows differ only in this
             // step: a plain close resumes the launch, while the button leads to the items page.
             LaunchScene::View()->ClosePopup();
             s.Settle();
         },
         true,
         [](LaunchScene&) { EXPECT_EQ(PopupHelper::itemHelperPopupCnt(), 3) << "the count starts over"; }},
        {"the item help's button opens the items page instead",
         [](LaunchScene&) { PopupHelper::SetItemHelperPopupCnt(0); }, "other_game_easier_boots",
         [](LaunchScene& s) { s.PressButton(0); }, false,
         [](LaunchScene&) { EXPECT_EQ(Global::ActivePage(), Page::Items); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so edits to the record, the guns and the counters do not reach
        // the next one; the base class resets the game's statics on construction and on
        // destruction.
        LaunchScene scene;
        c.arrange(scene);
        scene.Play();
        // The table is built before any scene exists and so before the texts are loaded, which is
        // why rows hold a text id that is resolved only here.
        EXPECT_EQ(LaunchScene::Title(), c.stopTitleId.empty() ? "" : T(c.stopTitleId));
        c.act(scene);
        EXPECT_EQ(LaunchScene::Launched(), c.launched);
        c.check(scene);
    }
}

// The counter raised by the press guards the chain until its checks begin;
// a window up over the page (the rating prompt) holds them until it goes.
TEST(MissionLaunchChain, TheChainRefusesASecondPressAndWaitsForAWindowOverThePage) {
    {
        // Kept in a block of its own so that it is gone before the second scene is built. Both
        // work on the same statics, and a late destructor would reset the state under the scene
        // still in use.
        LaunchScene offPage;
        Global::SetActivePage(Page::Gun);
        EXPECT_FALSE(Launch::PlayLevel()) << "only from the map page";
    }
    LaunchScene scene;
    ASSERT_TRUE(Launch::PlayLevel());
    EXPECT_FALSE(Launch::PlayLevel()) << "a double press";
    // Raised after the press was accepted but before a frame has run, so the chain is already
    // pending when the window appears and has to wait for it.
    PopupHelper::Instance()->blendActive = true;
    scene.engine.RunSeconds(1.0);
    // Still 1 after two presses and a second of waiting: the refused press added nothing, and the
    // chain keeps its guard up while it is held.
    EXPECT_EQ(Global::animationCounter(), 1);
    EXPECT_FALSE(LaunchScene::Launched());
    PopupHelper::Instance()->blendActive = false;
    scene.engine.RunFrames(2);
    EXPECT_TRUE(LaunchScene::Launched());
}

// The launch proper: the loader by the page's mode, else by the record, the
// scene by the map group or the underwater map, the energy and its statistics.
TEST(MissionLaunchLoad, TheLoaderAndTheSceneFollowTheModeAndTheRecordAndTheEnergyIsSpentOnce) {
    enum class Loader { Normal, Underwater, Boss };
    struct Case {
        const char* name;
        // Goes into PlayerData::activeMode, apart from the record's own fields, so a row can set
        // the two against each other. The boss row has levelID 100 like the underwater row and
        // still expects the boss loader, while its scene follows the record.
        MissionModes pageMode;
        // In these rows levelID 100 leads to the underwater map whatever the group, 2 or 3; with
        // the other levels the group picks the scene, 1 for Map1Harbor and 5 for Map5Base.
        int mapGroup, levelID;
        bool unlimited;
        Loader loader;
        const char* scene;
        int energyLeft;  // of 10, the cost being 4
    };
    const Case cases[] = {
        {"a main contract on map 1", MissionModes::Mission, 1, 1, false, Loader::Normal, "Map1Harbor", 6},
        {"a mission of map 5", MissionModes::FreelancePrey, 5, 5, false, Loader::Normal, "Map5Base", 6},
        {"the underwater record", MissionModes::FreelanceHunter, 2, 100, false, Loader::Underwater,
         "MapUnderwater", 6},
        {"the boss mode, whatever the record", MissionModes::Boss, 3, 100, false, Loader::Boss,
         "MapUnderwater", 6},
        {"unlimited energy keeps the balance", MissionModes::Mission, 1, 1, true, Loader::Normal,
         "Map1Harbor", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchScene scene;
        // Set directly and not through a mode button, so the selected record stays the main
        // contract's and the row's values are written over it.
        PlayerData::activeMode = c.pageMode;
        GameMissionData& mission = LaunchScene::mission();
        mission.mapGroupID = c.mapGroup;
        mission.levelID = c.levelID;
        mission.energyCost = 4;
        PlayerData::SetEnergy(10);
        PlayerData::prefs().unlimitedEnergy = c.unlimited;
        // The statistic is a running total, so the row compares the difference and not the value.
        const int spentBefore = SwrveUserAttributesManager::totalEnergySpent();
        // Calls the launch proper without the chain, so guns, popups and the press counter play no
        // part. No frame runs afterwards, so everything checked below has to be set before the
        // call returns.
        Launch::LoadLevel();
        EXPECT_EQ(Global::levelToLoad, c.scene);
        const BaseLoader* loader = BaseLoader::instance.Get();
        ASSERT_NE(loader, nullptr);
        // Exactly one of the three casts may succeed in each row. This also requires that the boss
        // and underwater loaders are not themselves a MissionLoader, or the last comparison would
        // fail for them.
        EXPECT_EQ(dynamic_cast<const BossLoader*>(loader) != nullptr, c.loader == Loader::Boss);
        EXPECT_EQ(dynamic_cast<const UnderwaterMissionLoader*>(loader) != nullptr,
                  c.loader == Loader::Underwater);
        EXPECT_EQ(dynamic_cast<const MissionLoader*>(loader) != nullptr, c.loader == Loader::Normal);
        EXPECT_EQ(PlayerData::energy(), c.energyLeft);
        // With unlimited energy the balance stays at 10 while the total still rises by the cost of
        // 4.
        EXPECT_EQ(SwrveUserAttributesManager::totalEnergySpent(), spentBefore + 4) << "counted either way";
        EXPECT_EQ(PlayerData::latestPlayedTier, Launch::selectedMap);
        EXPECT_TRUE(PlayerPrefsController::saveLock);
        EXPECT_EQ(Global::ActivePage(), Page::Ingame);
    }
}

TEST(MissionLaunchLoad, TheFirstDailyHuntMovesTheTutorialIntoTheRecordWithoutASave) {
    LaunchScene scene;
    LaunchScene::mission().type = MissionModes::DailyHunting;
    // Set after the scene is built, because the start-up puts the tutorial at its finished step.
    TutorialManager::step = TutorialStep::PlayDailyHuntMode;
    // Removed first, so the 1 read at the end can only have been written by this launch.
    engine::Prefs::DeleteKey(MissionPageStats::kUpKey);
    Launch::LoadLevel();
    EXPECT_EQ(TutorialManager::step, TutorialStep::CompletedDailyHunt);
    // The step has to reach the record in memory too, in the same text form that StateText gives;
    // an unset state reads as empty here and fails the comparison.
    EXPECT_EQ(PlayerData::prefs().tutorialState.value_or(""), TutorialManager::StateText());
    EXPECT_EQ(engine::Prefs::GetInt(MissionPageStats::kUpKey), 1) << "the hunt's day counted";
}

// The refill popup of the launch: the countdown follows the timer, the needed
// energy follows every change, and the popup goes once the mission is affordable.
TEST(MissionLaunchEnergy, TheRefillPopupFollowsTheCountdownAndTheEnergyAndClosesWhenAffordable) {
    LaunchScene scene;
    LaunchScene::mission().energyCost = 5;
    PlayerData::SetEnergy(1);
    scene.Play();
    ASSERT_EQ(LaunchScene::Title(), T("popup_insufficient_energy"));
    // Held across the energy changes below, which is fine while the popup stays up. Once it may
    // have closed, the test asks View() again.
    const PopupGenericController* view = LaunchScene::View();
    // The missing amount is the cost less the balance: 5 - 1 = 4 here, and 5 - 3 = 2 after the
    // change below.
    EXPECT_EQ(LaunchScene::TextOf(view->labels[2].Get()), StringManager::Get("popup_you_need", {"4"}));

    EnergyManager::onTimeChange.Fire(75.0f);
    // 75 s is 1 minute and 15 seconds. The brackets of the surrounding markup are part of the
    // search, so 01:15 or 11:15 would not match.
    EXPECT_NE(LaunchScene::TextOf(view->labels[1].Get()).find(">1:15<"), std::string::npos)
        << "minutes unpadded, as the countdowns write them" << LaunchScene::TextOf(view->labels[1].Get());

    PlayerData::SetEnergy(3);
    EXPECT_EQ(LaunchScene::TextOf(view->labels[2].Get()), StringManager::Get("popup_you_need", {"2"}));
    EXPECT_NE(LaunchScene::View(), nullptr) << "still short of the cost";
    // Equal to the cost, which already counts as affordable.
    PlayerData::SetEnergy(5);
    scene.Settle();
    EXPECT_EQ(LaunchScene::View(), nullptr) << "affordable now";
    EXPECT_FALSE(LaunchScene::Launched()) << "the player presses play again";
    EXPECT_FALSE(static_cast<bool>(EnergyManager::onTimeChange)) << "the popup's listeners went with it";
    PlayerData::SetEnergy(1);
    // Goes from below the cost to above it once more, the same crossing that closed the popup, to
    // show that no leftover listener reacts to it.
    PlayerData::SetEnergy(6);  // nothing listens any more
    EXPECT_EQ(LaunchScene::View(), nullptr);
}

TEST(MissionLaunchEnergy, TheVideoPaysEnergyAndAStorePackMakesItUnlimited) {
    std::function<void()> reward;
    struct Case {
        const char* name;
        std::function<void()> before;  // ahead of the launch
        std::function<void(LaunchScene&)> act;
        std::function<void()> check;
    };
    auto tapVideo = [](LaunchScene& s) {
        s.PressButton(0);
        // Runs past the 0.5 s that the popup waits between the tap and the request for a video.
        s.engine.RunSeconds(0.6);
    };
    const Case cases[] = {
        {"the video",
         [&] {
             // Keeps the grant callback instead of calling it, so the test decides when the video
             // counts as watched.
             MissionPagePopups::ShowAdVideo.Add(
                 "ads", [&](const std::function<void()>& granted) { reward = granted; });
         },
         [&](LaunchScene& s) {
             tapVideo(s);
             ASSERT_TRUE(static_cast<bool>(reward)) << "asked 0.5 s after the tap";
             reward();
             s.Settle();
         },
         [] {
             EXPECT_GT(PlayerData::energy(), 0);
             EXPECT_EQ(LaunchScene::View(), nullptr);
         }},
        {"no advert service", [] {}, tapVideo,
         [] { EXPECT_NE(LaunchScene::View(), nullptr) << "the button does nothing"; }},
        {"the store pack",
         [] {
             // Registered before the popup opens. The popup has to take the event over, so that a
             // purchase made from it does not run this handler as well.
             ShopController::PurchaseCompleted.Add("other flow",
                                                   [] { ADD_FAILURE() << "a handler of another flow"; });
         },
         [](LaunchScene& s) {
             ShopController::PurchaseCompleted.Fire();
             s.Settle();
         },
         [] {
             EXPECT_TRUE(PlayerData::prefs().unlimitedEnergy);
             EXPECT_EQ(LaunchScene::View(), nullptr);
         }},
        {"the energy shop", [] {}, [](LaunchScene& s) { s.PressButton(1); },
         [] {
             EXPECT_EQ(Global::ActivePage(), Page::ShopEnergy);
             // Leaving for the shop by the popup's button has to remove its purchase handler, or a
             // purchase made in the shop would still be answered by the closed popup.
             EXPECT_FALSE(static_cast<bool>(ShopController::PurchaseCompleted));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchScene scene;
        LaunchScene::mission().energyCost = 5;
        PlayerData::SetEnergy(0);
        // Cleared so that a callback granted in an earlier row, whose scene is gone, cannot pass
        // for a new one.
        reward = nullptr;
        c.before();
        scene.Play();
        c.act(scene);
        c.check();
    }
}

// Without a store pack to offer the popup has no side window to tap in vain:
// the plain popup with its way to the energy shop.
TEST(MissionLaunchEnergy, WithoutAStorePackThePopupOffersTheShopAlone) {
    for (const bool withPack : {true, false}) {
        SCOPED_TRACE(withPack ? "with the pack" : "without it");
        LaunchScene scene;
        // A pack without a product id cannot be sold, so the popup is expected to leave its side
        // window out. The id has to be cleared before the launch, since the popup is laid out when
        // it opens.
        if (!withPack) (*GameDataHolder::shopEnergyItems.Find(1))->iapID.clear();
        LaunchScene::mission().energyCost = 5;
        PlayerData::SetEnergy(0);
        scene.Play();
        const PopupGenericController* view = LaunchScene::View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->additionalWindowsController->gameObject().activeSelf(), withPack);
        ASSERT_GE(view->buttons.size(), 2U);
        EXPECT_TRUE(view->buttons[1]->gameObject().activeSelf()) << "the energy shop";
        scene.PressButton(1);
        EXPECT_EQ(Global::ActivePage(), Page::ShopEnergy);
    }
}

// A popup opened in place of another (play anyway on a gun warning, then too
// little energy) keeps its own listeners: the replaced one's close does not take them.
TEST(MissionLaunchEnergy, ARefillPopupInPlaceOfAGunWarningStillClosesItself) {
    LaunchScene scene;
    LaunchScene::mission().recommendedDamage = LaunchScene::DamageOf(30);
    LaunchScene::mission().energyCost = 5;
    // Both checks fail at once, gun 16 against gun 30's damage and 2 energy against a cost of 5.
    // The gun warning comes first, and playing anyway leads on to the energy check.
    PlayerData::SetEnergy(2);
    scene.Play();
    ASSERT_EQ(LaunchScene::Title(), T("popup_warning_challenge"));
    scene.PressButton(0);  // play anyway
    ASSERT_EQ(LaunchScene::Title(), T("popup_insufficient_energy"));
    // The second popup registers its listeners while the first is being replaced. If the first
    // one's close cleared the events afterwards, the refill popup would stay up without reacting
    // to energy or purchases.
    EXPECT_TRUE(static_cast<bool>(ShopController::PurchaseCompleted)) << "the store pack still answers";
    PlayerData::SetEnergy(5);
    scene.Settle();
    EXPECT_EQ(LaunchScene::View(), nullptr);
    EXPECT_FALSE(static_cast<bool>(MissionPagePopups::onEnergyChanged)) << "its own close ran";
    EXPECT_TRUE(Launch::isChallenge);
}

// Back from a boss mission at 0 energy the refill popup comes first; its
// close brings the daily reward the page would otherwise have opened at once.
TEST(MissionLaunchEnergy, AtZeroEnergyTheReturnFromABossShowsTheZeroEnergyPopupBeforeTheDailyReward) {
    LaunchScene scene;
    Global::lastCompletedLevel = MissionModes::Boss;
    PlayerData::SetEnergy(0);
    // Makes the call below an arrival from the results page; the scene was built with the map page
    // already open.
    Global::SetActivePage(Page::PostGame);
    scene.menu->OpenMapPage();
    scene.Settle();
    ASSERT_EQ(LaunchScene::Title(), T("popup_zero_energy"));
    EXPECT_EQ(
        LaunchScene::View()->labels.size() > 2 && LaunchScene::View()->labels[2]->gameObject().activeSelf()
            ? LaunchScene::TextOf(LaunchScene::View()->labels[2].Get())
            : "",
        T("other_or"))
        << "no needed-energy text";
    // The recorder writes the page as its enum number, so 8 is the value passed along with the
    // daily item. Adding a page ahead of it in the enum would change this text.
    EXPECT_TRUE(std::find(scene.calls.begin(), scene.calls.end(), "daily item 8") == scene.calls.end());
    LaunchScene::View()->ClosePopup();
    scene.Settle();
    EXPECT_TRUE(std::find(scene.calls.begin(), scene.calls.end(), "daily item 8") != scene.calls.end());
}

// An import that completes while a warning is up: the equip warning when an
// owned gun now suffices, the popup closed when the equipped one does.
TEST(MissionLaunchWarnings, ACompletedImportChecksTheGunsAgain) {
    LaunchScene scene;
    LaunchScene::mission().recommendedDamage = LaunchScene::DamageOf(30);
    scene.Play();
    ASSERT_EQ(Launch::gunRecommended.status, RecommendDamageStatus::Upgrade);
    const std::string upgradeAdvice = LaunchScene::TextOf(LaunchScene::View()->labels[3].Get());
    EXPECT_EQ(upgradeAdvice, T("popup_upgrade_gun"));

    // Only ownership changes and gun 16 stays equipped, so the second look finds an owned gun that
    // suffices and the advice turns from upgrading to equipping.
    LaunchScene::Own(1, 15);  // the import completed the group's top level
    MissionPagePopups::gunImportCompleted.Fire();
    scene.Settle();
    EXPECT_EQ(LaunchScene::TextOf(LaunchScene::View()->labels[3].Get()), T("popup_equip_another_gun"));
    EXPECT_EQ(LaunchScene::TextOf(LaunchScene::View()->labels[2].Get()),
              std::to_string(LaunchScene::DamageOf(30)));

    // Gun 30's damage equals the requirement, and equal is enough, so the next check has nothing
    // left to warn about.
    PlayerData::prefs().equippedGunID = 30;
    MissionPagePopups::gunImportCompleted.Fire();
    scene.Settle();
    EXPECT_EQ(LaunchScene::View(), nullptr);
    EXPECT_FALSE(static_cast<bool>(MissionPagePopups::gunImportCompleted)) << "the close took the re-check";
}

TEST(MissionLaunchItemHelp, TheSuggestedItemIsTheFirstMissingOneWithTheOrganShotFirst) {
    struct Case {
        const char* name;
        HitBoxType kill;
        bool challenge;
        std::array<int, 3> items;
        int expected;
    };
    // An organ shot asks for item 0 first unless the mission is played as a challenge; otherwise
    // the search starts at item 1. With items 1, 0, 3 and a lung shot, item 0 is owned, so the
    // answer is 1, the first one missing.
    const Case cases[] = {
        {"an organ shot without item 0", HitBoxType::HeartShot, false, {0, 0, 0}, 0},
        {"played anyway, item 0 is not asked for", HitBoxType::BrainShot, true, {0, 0, 0}, 1},
        {"no organ shot", HitBoxType::HeadShot, false, {0, 0, 0}, 1},
        {"item 1 owned", HitBoxType::Any, false, {0, 2, 0}, 2},
        {"an organ shot with item 0", HitBoxType::LungShot, false, {1, 0, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchScene scene;
        LaunchScene::mission().killType = c.kill;
        Launch::isChallenge = c.challenge;
        for (int i = 0; i < 3; ++i) PlayerData::SetItem(i, c.items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(MissionPagePopups::SelectBoost(), c.expected);
    }
    LaunchScene scene;
    for (int i = 0; i < 3; ++i) PlayerData::SetItem(i, 1);
    // With every item owned there is no missing one to name and the slot may differ from call to
    // call, so 20 draws are checked for the range 0 to 2 and not for a value.
    for (int draw = 0; draw < 20; ++draw) {
        const int slot = MissionPagePopups::SelectBoost();
        EXPECT_TRUE(slot >= 0 && slot <= 2) << slot;
    }
}

// The whole way on the shipped scenes: tier 1's main contract chosen and
// pressed again; the record on disk holds the spent energy by the time the
// save lock is set, and the loader brings the map up with the mission.
TEST(MissionLaunchScene, TheMainContractOfTierOneLaunchesIntoMap1HarborWithItsEnergySpent) {
    LaunchScene scene;
    MissionModeHandler& boss = Launch::Button(MissionModes::Boss);
    MissionModeHandler& contract = Launch::Button(MissionModes::Mission);
    // Moves the choice away from the main contract, so that the first press on the contract
    // selects it and only the second one launches.
    boss.Pressed();
    scene.Settle();
    contract.Pressed();  // chosen
    scene.Settle();
    ASSERT_TRUE(contract.selected);
    ASSERT_EQ(PlayerData::activeMode, MissionModes::Mission);
    // A shared copy of the pointer, so the record can still be compared by identity after the menu
    // scene has gone.
    const std::shared_ptr<GameMissionData> chosen = Launch::selectedMission;
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->mapGroupID, 1);
    // Read from the mission table and not from the chosen record, so a cost that was altered on
    // the way to the page would show up in the balance.
    const int cost = GameDataHolder::missions[chosen->id].energyCost;
    ASSERT_GT(cost, 0);
    const int before = PlayerData::energy();

    contract.Pressed();  // pressed again: the launch
    // Stops at the frame that sets the lock, which is the moment the stored record has to be
    // complete. The limit of 120 frames keeps a launch that never gets there from hanging the
    // test.
    for (int frame = 0; frame < 120 && !PlayerPrefsController::saveLock; ++frame) scene.engine.RunFrame();
    ASSERT_TRUE(PlayerPrefsController::saveLock);
    EXPECT_EQ(PlayerData::energy(), before - cost);
    // Writes finish in the background, so the stored text is read only after they are done.
    ASSERT_TRUE(engine::Prefs::WaitForWrites());
    const std::string stored = engine::Prefs::GetString(PlayerPrefsController::fullPrefsName);
    // The comma after the number closes the match: without it a balance of 9 would also be found
    // in 96.
    EXPECT_NE(stored.find("\"energy\":" + std::to_string(before - cost) + ","), std::string::npos)
        << stored.substr(0, 300);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuNEW") << "the loader only closes first";

    for (int frame = 0; frame < 1200 && engine::SceneManager::ActiveSceneName() != "Map1Harbor"; ++frame)
        scene.engine.RunFrame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map1Harbor");
    // Compares pointers, so the map has to receive the very record chosen in the menu and not an
    // equal one.
    EXPECT_EQ(PlayerData::selectedMissionGameData, chosen);
    // Checked again after the map has loaded, since the cost must not be taken a second time on
    // the way.
    EXPECT_EQ(PlayerData::energy(), before - cost);
    scene.engine.RunSeconds(1.0);
    const MissionInitializer* initializer = MissionInitializer::instance.Get();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->thisMission.id, chosen->id);
}

// The pack holds every layout these popups ask for, each with the slots the
// code fills, and every text they show.
TEST(MissionLaunchPack, TheShippedLayoutsAndTextsOfTheMapPagePopups) {
    // Not used by name, but it registers the content and loads the tables that the lookups below
    // depend on.
    LaunchScene scene;
    const auto layouts = engine::Resources::LoadAsset<PopupDataSO>(PopupDataSO::kResourceName);
    ASSERT_NE(layouts, nullptr);
    struct Case {
        const char* name;
        int layout;
        // Lower limits, set by the highest slot the code fills: the warnings write their advice to
        // label 3 and so need 4 texts, the refill popup writes the needed energy to label 2 and
        // needs 3. A layout with spare slots passes.
        std::size_t texts, buttons, icons;
        bool sideWindow;
    };
    const Case cases[] = {
        {"refill: title, countdown, needed energy, the store pack", MissionPagePopups::kEnergyLayout, 3, 2, 0,
         true},
        {"item help: one button and the item", MissionPagePopups::kItemHelpLayout, 2, 1, 1, false},
        {"underwater warning: the damage line and two buttons", MissionPagePopups::kUnderwaterWarningLayout,
         4, 2, 1, false},
        {"warning: the damage line and two buttons", MissionPagePopups::kWarningLayout, 4, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to stop the test, because the layout number is used as an index on the next line.
        ASSERT_LT(static_cast<std::size_t>(c.layout), layouts->popupData.size());
        const PopupData& layout = layouts->popupData[static_cast<std::size_t>(c.layout)];
        EXPECT_GE(layout.texts.size(), c.texts);
        EXPECT_GE(layout.buttons.size(), c.buttons);
        EXPECT_GE(layout.icons.size(), c.icons);
        // Only a row that needs the side window tests for it; for the others the condition holds
        // either way.
        EXPECT_TRUE(!c.sideWindow || layout.additionalWindow.isEnabled);
    }
    for (const char* id : {"popup_insufficient_energy",
                           "popup_wait_x_to_refill",
                           "popup_you_need",
                           "popup_zero_energy",
                           "other_or",
                           "button_watch_video",
                           "button_go_to_shop",
                           "button_buy_for_x_usd",
                           "other_game_easier_boots",
                           "popup_warning_challenge",
                           "map_rec_gun_power",
                           "map_req_gun_power",
                           "popup_more_power_req",
                           "popup_equip_another_gun",
                           "popup_upgrade_gun",
                           "popup_buy_new_gun",
                           "button_play_anyway",
                           "button_equip",
                           "button_upgrade",
                           "button_buy"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(StringManager::GetData(id), nullptr);
        EXPECT_EQ(StringManager::Get(id).find("ARGH%"), std::string::npos);
    }
    // The rows the popups read: the energy pack with its product, the free energy, the three items.
    const auto* pack = GameDataHolder::shopEnergyItems.Find(1);
    // Find gives a pointer to the stored item, null when the key is missing, so it is asserted
    // before the double dereference below.
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE((*pack)->iapID.empty());
    EXPECT_NE(GameDataHolder::shopFreeResourceItems.Find(3), nullptr);
    for (int key = 0; key < 3; ++key) EXPECT_NE(GameDataHolder::shopSpecialItems.Find(key), nullptr) << key;
}

}  // namespace
