// A mission entered from the menu, with the real loading screens in front of
// the map's controller: the mission's loader opens when play begins and gives
// control, and the end of the mission and the way back to the menu come down
// behind the stone loader.

#include <gtest/gtest.h>

#include <memory>

#include "content/code/data/language_templates.h"
#include "content/code/loading/loader_templates.h"
#include "content/code/mission/mission_loader_templates.h"
#include "engine/animation/animation.h"
#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/data/string_data.h"
#include "game/loading/startup/stone_loader.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_loader.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

// The close clip, then the 0.2 s before the closed chain runs, with a margin.
constexpr double kClosedSeconds = content::kStoneClipSeconds + 0.2 + 0.2;

class MenuMissionTest : public MissionScene {
protected:
    MenuMissionTest() {
        MissionLoaderScreen::hooks = {};  // the loaders, not the recorder, stand in front of the map
        content::RegisterLanguageTemplates();
        content::RegisterLoaderTemplates();
        content::RegisterMissionLoaderTemplates();
        engine::SceneManager::RegisterScene("MenuNEW", [] {});
    }
    ~MenuMissionTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
    }

    [[nodiscard]] static bool Closing() {
        const BaseLoader* loader = BaseLoader::instance.Get();
        const engine::Animation* clips = loader ? loader->loaderAnimation.Get() : nullptr;
        return clips && clips->IsPlaying(loader->closeAnimName);
    }

    // From the map page's load to the running game, as the menu path plays it.
    void EnterFromTheMenu() {
        Arm(3, 1, HitBoxType::Any);
        GameStatusHolder::gameStatus = GameStatus::Pregame;
        MissionLoader::Load(false, std::make_shared<StringData>("Kill a raptor"), false);
        Run(0.2 + kClosedSeconds);
        LoaderHandOver::RaiseOnEnd(nullptr, kPreyID);  // the set-up has ended; no showcase
        Run(content::kStoneClipSeconds + 0.3);
    }
};

TEST_F(MenuMissionTest, TheMissionsLoaderOpensWhenPlayBeginsAndGivesControl) {
    EnterFromTheMenu();
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_FALSE(BaseLoader::instance) << "the loader opened and went";
    EXPECT_TRUE(GameController::inGameControlActive);
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_TRUE(controller->backActionEnabled);
}

TEST_F(MenuMissionTest, TheEndAndTheWayBackToTheMenuComeDownBehindTheStones) {
    EnterFromTheMenu();
    ASSERT_TRUE(GameController::TryGoToPostGame(true, 0));
    Run(0.1);
    EXPECT_NE(dynamic_cast<StoneLoader*>(BaseLoader::instance.Get()), nullptr);
    EXPECT_TRUE(Closing()) << "the stones close over the mission";
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Loader);
    Run(kClosedSeconds + content::kStoneClipSeconds);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
    EXPECT_FALSE(BaseLoader::instance) << "the stones opened on the results and went";

    Global::SetAnimationCounter(0);
    controller->GoToMenu();
    Run(0.1);
    EXPECT_TRUE(Closing()) << "the stones close over the results";
    Run(kClosedSeconds + 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuNEW");
}

}  // namespace
}  // namespace missiontest
