// The debug menu's state: one menu per process across scene loads, the
// stored QTE switch, the screen size it records and the mission number it
// reports for the debug screen's mission type.

#include "game/tools/debug_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

namespace {

// The menu keeps its state in statics and its switch in the preferences, so both are reset around
// each test. The scene "Menu" is registered with an empty body just so that LoadScene has
// something to load.
class DebugMenuTest : public ::testing::Test {
protected:
    DebugMenuTest() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::RegisterScene("Menu", [] {});
    }
    ~DebugMenuTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::Screen::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
    }

    // Returns a Ref, which turns false once the menu is destroyed. The tests rely on that to see
    // which of two menus is left.
    static engine::Ref<DebugMenu> MakeMenu() {
        return engine::GameObject::Create("DebugMenu").AddComponent<DebugMenu>();
    }

    engine::Engine engine;
};

TEST_F(DebugMenuTest, TheFirstMenuSurvivesSceneLoadsAndALaterOneRemovesItself) {
    engine::Screen::SetResolution(2400, 1080);
    const engine::Ref<DebugMenu> first = MakeMenu();
    EXPECT_TRUE(DebugMenu::initialized);
    EXPECT_EQ(DebugMenu::width, 2400);
    EXPECT_EQ(DebugMenu::height, 1080);

    engine::SceneManager::LoadScene("Menu");
    ASSERT_TRUE(first) << "the first menu is kept across the scene load";

    // The copy that a reloaded scene brings must not take over the statics.
    engine::Screen::SetResolution(1280, 720);
    // Size and stored switch are both changed before the second menu is made. If it ran the full
    // set-up, the width would become 1280 and the QTE switch would turn off.
    engine::Prefs::SetInt(DebugMenu::kQteEnabledKey, 0);
    const engine::Ref<DebugMenu> second = MakeMenu();
    // The later menu's removal takes effect in this frame, so its Ref is checked only afterwards.
    engine.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(DebugMenu::width, 2400);
    EXPECT_EQ(DebugMenu::height, 1080);
    EXPECT_TRUE(DebugMenu::qteEnabled);
}

TEST_F(DebugMenuTest, OnlyAStoredOneSwitchesTheQteOn) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool qteEnabled;
    };
    // The stored 2 shows that the value is compared with 1 and not just with zero. With nothing
    // stored the switch is on.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the mark of the previous menu, so that the one made below counts as the first and
        // reads the preference.
        DebugMenu::ResetForTesting();
        engine::Prefs::ResetForTesting();
        // Starts from the opposite of the expected value, so a menu that leaves the switch
        // untouched fails the case.
        DebugMenu::qteEnabled = !c.qteEnabled;
        if (c.stored) engine::Prefs::SetInt(DebugMenu::kQteEnabledKey, *c.stored);
        const engine::Ref<DebugMenu> menu = MakeMenu();
        EXPECT_EQ(DebugMenu::qteEnabled, c.qteEnabled);
        // Destroyed at once, because no frame runs in this loop and the old menu must not be
        // around when the next case makes its own.
        engine::DestroyImmediate(menu->gameObject());
    }
}

// Works on statics alone, with no menu object. Each mode has a different number, so a mix-up
// between modes shows: type 2 must give 11 and type 3 must give 12. Types outside 0 to 4 give the
// text "ERROR" and do not throw.
TEST_F(DebugMenuTest, MissionNumberFollowsTheMissionType) {
    DebugMenu::missionNr = 3;
    DebugMenu::bossNr = 7;
    DebugMenu::freelancePreyNr = 11;
    DebugMenu::freelanceHunterNr = 12;
    DebugMenu::dailyHuntingNr = 25;
    struct Case {
        int missionType;
        const char* expected;
    };
    const Case cases[] = {{0, "3"}, {1, "7"}, {2, "11"}, {3, "12"}, {4, "25"}, {5, "ERROR"}, {-1, "ERROR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missionType);
        DebugMenu::missionType = c.missionType;
        EXPECT_EQ(DebugMenu::GetMissionNr(), c.expected);
    }
}

TEST_F(DebugMenuTest, DownloadingWhileEitherTableKindIsFetched) {
    struct Case {
        bool content;
        bool translations;
        bool downloading;
    };
    // All four combinations of the two flags are covered: the result is false only when both are
    // false. In the trace they print as digits, such as "1/0".
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.content) + "/" + std::to_string(c.translations));
        DebugMenu::isDownloadingContent = c.content;
        DebugMenu::isDownloadingTranslations = c.translations;
        EXPECT_EQ(DebugMenu::isDownloading(), c.downloading);
    }
}

}  // namespace
