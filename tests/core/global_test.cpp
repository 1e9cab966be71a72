/*
 * Checks the static state in Global: the animation counter with its timed fall to zero, the active
 * page and its events, start-up and quit, stored values, the camera's field of view and the energy
 * limit. Because this state is static, tests that run several cases set it back themselves. Timed
 * behaviour is driven by running engine frames, not by real waiting. The quit tests need Init
 * first, then a frame, then Quit, so that the teardown meets live objects.
 */
#include "game/core/global.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/data/modificators_manager.h"
#include "game/player/weapon.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using Pages = Global::MenuPages;

// Waits are turned into whole frames of half a second, so 3.5 seconds are 7 frames; a time that is
// not a multiple of 0.5 would be cut short.
class GlobalTest : public CoreTest {
protected:
    // Frames of 0.5 s of game time.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.5f), 0.5f); }
};

// Every positive write through the setter starts the four seconds again. In the first case the
// write at 2 s moves the fall from 4 s to 6 s, so the counter is still 1 at 5.5 s.
TEST_F(GlobalTest, TheAnimationCounterFallsBackToZeroFourSecondsAfterItsLastWrite) {
    struct Step {
        float afterSeconds;  // game time run before the action
        std::function<void()> act;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> counters;  // the counter after each step
    };
    const auto set = [](int value) { return [value] { Global::SetAnimationCounter(value); }; };
    const auto nothing = [] {};
    // Only the setter, the decrease and EnableCounterReseting start a wait. Assigning
    // _animationCounter or canResetCounter directly starts none, so such a value stays even after
    // 10 seconds.
    const std::vector<Case> cases = {
        {"a second write restarts the wait",
         {{0, set(2)}, {2, set(1)}, {3.5f, nothing}, {0.5f, nothing}},
         {2, 1, 1, 0}},
        {"zero stops the wait and starts none",
         {{0, set(2)}, {1, set(0)}, {0, [] { Global::_animationCounter = 5; }}, {10, nothing}},
         {2, 0, 5, 5}},
        {"disabled, a positive counter stays",
         {{0, set(3)},
          {0, Global::DisableCounterReseting},
          {10, nothing},
          {0, Global::EnableCounterReseting},
          {3.5f, nothing},
          {0.5f, nothing}},
         {3, 3, 3, 3, 3, 0}},
        {"writing the flag directly starts nothing",
         {{0, [] { Global::canResetCounter = false; }},
          {0, set(1)},
          {0, [] { Global::canResetCounter = true; }},
          {10, nothing}},
         {0, 1, 1, 1}},
        {"decreasing 0 stays at 0", {{0, [] { Global::DecreaseAnimationCounter(); }}}, {0}},
        {"decreasing restarts the wait",
         {{0, set(2)},
          {3, [] { Global::DecreaseAnimationCounter("slide"); }},
          {3.5f, nothing},
          {0.5f, nothing}},
         {2, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing 0 also stops a wait left over from the case before, which could otherwise fall
        // due in the middle of this one.
        Global::SetAnimationCounter(0);
        Global::canResetCounter = true;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(engine::Format("step {0}", i));
            // The time passes before the action, so a step that does nothing simply looks at the
            // counter after the wait.
            RunSeconds(c.steps[i].afterSeconds);
            c.steps[i].act();
            EXPECT_EQ(Global::animationCounter(), c.counters[i]);
        }
    }
}

TEST_F(GlobalTest, APageChangeRaisesItsEventsEvenForTheSamePage) {
    struct Case {
        const char* name;
        Pages page;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"in game: only the page event", Pages::Ingame, {"page"}},
        {"post game: only the page event", Pages::PostGame, {"page"}},
        {"shop: page, then menu page", Pages::Shop, {"page", "menu page"}},
        {"the page already shown, again", Pages::Main, {"page", "menu page"}},
    };
    std::vector<std::string> heard;
    const int key = 0;
    Global::OnPageChanged.Add(key, [&heard] { heard.emplace_back("page"); });
    Global::onMenuPageChanged.Add(key, [&heard] { heard.emplace_back("menu page"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the events of earlier cases out of the comparison, which also checks their order:
        // the page event comes first.
        heard.clear();
        Global::SetActivePage(c.page);
        EXPECT_EQ(Global::ActivePage(), c.page);
        EXPECT_EQ(heard, c.heard);
        // The two pages that do not count as menu are the same two that raise no menu-page event.
        EXPECT_EQ(Global::IsInMenu(), c.page != Pages::Ingame && c.page != Pages::PostGame);
    }
}

// Only groups 1 to 5 have a scene; a number on either side gives an empty name, which callers must
// not try to load.
TEST_F(GlobalTest, MapGroupsNameTheirScenes) {
    const std::pair<int, const char*> cases[] = {{0, ""},           {1, "Map1Harbor"}, {2, "Map2City"},
                                                 {3, "Map3Desert"}, {4, "Map4Temple"}, {5, "Map5Base"},
                                                 {6, ""},           {-1, ""}};
    for (const auto& [group, scene] : cases) {
        SCOPED_TRACE(group);
        EXPECT_EQ(Global::GetMapName(group), scene);
    }
}

TEST_F(GlobalTest, InitMakesTheFormatTheDispatcherAndTheComponent) {
    Global::Init();
    // The format groups thousands with a space, whatever the machine's own settings are.
    EXPECT_EQ(engine::Format(Global::numberFormat, "{0:N0}", 1234567), "1 234 567");
    EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::LoadingPriority::Low);
    ASSERT_TRUE(Global::Instance);
    EXPECT_EQ(Global::Instance->gameObject().name(), "Global");
    // The host hangs under the persistent anchor, whose teardown matters when a count changes
    // during the quit.
    EXPECT_EQ(Global::Instance->transform().parent(), &PersistentAnchor::Get());
    EXPECT_TRUE(AppStateEventDispatcher::instance);

    engine.RunFrame();
    engine.Quit();
    EXPECT_TRUE(Global::isShuttingDown);
}

// A menu slide cut short settles its count when the quit tears it down.
class SlideCutShortByTheQuit final : public engine::Component {
public:
    // Runs inside Quit, when the world is already being taken down.
    void OnDeactivated() override { Global::DecreaseAnimationCounter("slide"); }
};

TEST_F(GlobalTest, ACountSettledWhileTheQuitTearsTheWorldDownMakesNoNewHost) {
    Global::Init();
    engine::GameObject::Create("Slide").AddComponent<SlideCutShortByTheQuit>();
    engine.RunFrame();
    Global::canResetCounter = true;
    // The decrease during the quit leaves 1. A positive count would normally start a new wait, and
    // that needs a host object, which must not be created any more.
    Global::SetAnimationCounter(2);
    const engine::LogCapture log;
    engine.Quit();
    // The count itself is still updated; only the wait is left out.
    EXPECT_EQ(Global::animationCounter(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "no host made on a torn-down anchor";
}

TEST_F(GlobalTest, StoredValuesReadTheirDefaultsAndWritesAreFlushed) {
    EXPECT_EQ(Global::ContentMileStoneVersion(), 1);
    EXPECT_EQ(Global::UDeviceId(), "");
    const int saves = engine::Prefs::SaveCount();
    Global::SetContentMileStoneVersion(4);
    Global::SetUDeviceId("device");
    // Counted from the number of saves before, since each setter writes its value to disk at once
    // and not at some later save.
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 2);
    EXPECT_EQ(engine::Prefs::GetInt("ContentMileStoneVersion"), 4);
    EXPECT_EQ(engine::Prefs::GetString("UDeviceId"), "device");
}

TEST_F(GlobalTest, TheFieldOfViewReachesALoadedWeapon) {
    Global::SetFpsCameraFOV(40);  // no weapon: only the game's value
    EXPECT_FLOAT_EQ(Global::fpsCameraFOV(), 40);
    Weapon& weapon = engine::GameObject::Create("weapon").AddComponent<Weapon>();
    Weapon::instance = weapon;
    Global::SetFpsCameraFOV(52);
    EXPECT_FLOAT_EQ(weapon.baseFOV, 52);
    // Weapon::instance is not cleared here, so the next call has to notice that the weapon it
    // refers to is gone.
    engine::DestroyImmediate(weapon.gameObject());
    Global::SetFpsCameraFOV(30);  // the destroyed weapon counts as absent
    EXPECT_FLOAT_EQ(Global::fpsCameraFOV(), 30);
}

TEST_F(GlobalTest, TheMaximumEnergyIsTheShippedTuningValue) {
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    // Drops values loaded earlier, so that the 25 is read from the content folder set just above.
    // The second reset keeps the shipped values out of later tests.
    Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting();
    // A failed EXPECT does not end the test, so the old content root is still put back below.
    EXPECT_EQ(Global::maximumEnergy(), 25);
    Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting();
    engine::Resources::SetContentRoot(previous);
}

}  // namespace
}  // namespace coretest
