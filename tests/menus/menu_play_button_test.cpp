// The menu's play button: when a start is allowed (page, tutorial step and
// chosen mode), the method it calls on each page, the tutorial step a press
// on the gun page moves on after 0.4 s, and the taps it refuses.

#include "game/menus/menu_play_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "game/data/player_data.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/energy_test_support.h"

namespace {

using Page = Global::MenuPages;

// Records the page methods the button calls, in order.
class PlayTarget final : public engine::Component {
public:
    // Lets the button find both methods by the names put in methodsToCalls. The strings here and
    // in the fixture must match, or a press has nothing to resolve to.
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("PlayMain", &PlayTarget::PlayMain);
        table.Add("PlayGun", &PlayTarget::PlayGun);
    }
    void PlayMain() { calls.emplace_back("main"); }
    void PlayGun() { calls.emplace_back("gun"); }
    std::vector<std::string> calls;
};

TEST(MenuPlayButtonRule, AStartIsAllowedUnlessTheGunOrTheModeIsMissing) {
    struct Case {
        const char* name;
        Page page;
        TutorialStep step;
        MissionModes mode;
        bool allowed;
    };
    // The rows hold the three conditions apart. Mode None passes on the gun and main pages and
    // fails on the map page, and step BuyFirstGun fails on the gun page yet passes on the main
    // page.
    const Case cases[] = {
        {"gun page before the first gun", Page::Gun, TutorialStep::BuyFirstGun, MissionModes::Mission, false},
        {"gun page after the first gun", Page::Gun, TutorialStep::GoToMapMenu, MissionModes::None, true},
        {"map page without a mode", Page::Map, TutorialStep::TutorialFinished, MissionModes::None, false},
        {"map page with a mode", Page::Map, TutorialStep::TutorialFinished, MissionModes::Boss, true},
        {"main page early in the tutorial", Page::Main, TutorialStep::BuyFirstGun, MissionModes::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuPlayButton::IsAllowed(c.page, c.step, c.mode), c.allowed);
    }
}

class MenuPlayButtonTest : public energy_testing::EnergyTest {
protected:
    MenuPlayButtonTest() {
        target = &object.AddComponent<PlayTarget>();
        // Switched off before the button is added, so that each test can set the page and the
        // tutorial step first and then see what the button makes of them when it is activated.
        object.SetActive(false);
        button = &object.AddComponent<MenuPlayButton>();
        // The position in this list matters: entry 0 is called on the main page and entry 1 on the
        // gun page.
        button->methodsToCalls = {"PlayMain", "PlayGun"};
        button->control = engine::Ref<engine::Component>(*target);
    }
    // Asks CanClick first, so a refused tap leaves no entry in the target's calls.
    void Tap() {
        if (button->CanClick()) button->Pressed();
    }
    engine::GameObject& object = engine::GameObject::Create("PlayButton");
    PlayTarget* target = nullptr;
    MenuPlayButton* button = nullptr;
};

TEST_F(MenuPlayButtonTest, FollowsPageChangesAndTheGunPagePressMovesTheTutorialToTheMap) {
    Global::activePage = Page::Gun;
    TutorialManager::step = TutorialStep::BuyFirstGun;
    object.SetActive(true);
    EXPECT_FALSE(button->btnEnabled) << "no gun bought yet";

    TutorialManager::step = TutorialStep::GoToMapMenu;
    // Assigning the step does not tell the button anything by itself, so the test fires the change
    // event with the same value.
    TutorialManager::StepChangedEvent.Fire(TutorialStep::GoToMapMenu);
    EXPECT_TRUE(button->btnEnabled);

    engine.RunSeconds(1);
    Tap();
    Tap();  // the same frame and within 0.5 s: refused
    // 0.3 s after the taps the step must still be the old one; the 0.2 s run below makes 0.5 s,
    // past the 0.4 s delay.
    engine.RunSeconds(0.3);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"gun"})) << "two fast taps call once";
    EXPECT_EQ(TutorialManager::step, TutorialStep::GoToMapMenu) << "the step waits 0.4 s";
    engine.RunSeconds(0.2);
    EXPECT_EQ(TutorialManager::step, TutorialStep::ChooseMainContractMode);

    Global::activePage = Page::Map;
    PlayerData::activeMode = MissionModes::None;
    Global::onMenuPageChanged.Fire();
    EXPECT_FALSE(button->btnEnabled) << "no mode chosen";
}

TEST_F(MenuPlayButtonTest, TheMainPageCallsEntryZero) {
    Global::activePage = Page::Main;
    TutorialManager::step = TutorialStep::TutorialFinished;
    object.SetActive(true);
    engine.RunSeconds(1);
    Tap();
    engine.RunFrames(2);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"main"}));
}

}  // namespace
