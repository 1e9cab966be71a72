#pragma once
// The shipped menu scene "MenuNEW" in a headless engine, entered as after
// the start-up (record loaded, tutorial done, tables read) or on its own,
// with the pages of other subsystems replaced by a recording of their calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/menu_touch_input.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"

namespace menutest {

class MenuScene : public ::testing::Test {
protected:
    MenuScene() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        content::RegisterContent();
        RecordPages();
    }
    ~MenuScene() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
    }

    // As the start-up leaves it: the record and the tables loaded, the tutorial done.
    void StartedUp() {
        PlayerPrefsController* prefs = PlayerPrefsController::Instance();
        prefs->Init();
        prefs->LoadPrefsLocal(true);
        Global::prefsLoaded = true;
        GameDataHolder::Init();
        TutorialManager::step = TutorialStep::TutorialFinished;
        Global::dataLoaded = true;
        GameStatusHolder::gameStatus = GameStatus::Menu;
    }

    void Enter(Global::MenuPages page = Global::MenuPages::Main) {
        Global::activePage = page;
        engine::SceneManager::LoadScene("MenuNEW");
        engine.RunFrame();
        engine.RunFrame();
        menu = MainMenuController::instance.Get();
        ASSERT_NE(menu, nullptr);
        Settle();
    }

    // Frames until every slide has ended (at most 3 s each, under the
    // counter's 4 s reset). What waits for the counter sees it the frame
    // after and may take it again (the items bar's count-up after its
    // slide-in), so the counters must stay down over those frames.
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 180 && !Global::CheckAnimCnt(); ++i) engine.RunFrame();
            for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
            engine.RunFrames(2);
            if (Global::CheckAnimCnt() && PopupHelper::CheckAnimCnt()) return;
        }
    }

    void RecordPages() {
        auto note = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        MainMenuController::Pages& pages = MainMenuController::pages;
        pages.initMissionSelection = note("mission selection");
        pages.initBounties = note("bounties");
        pages.checkUpdateBonuses = note("update bonuses");
        pages.initGunSelection = note("gun selection");
        pages.initGunLockTimer = note("gun lock timer");
        pages.initDailyMissions = note("daily missions");
        pages.showDailyItem = [this](Global::MenuPages page) {
            calls.push_back("daily item " + std::to_string(static_cast<int>(page)));
        };
        pages.setOfferCanShow = [this](bool on) { offerBanner = on; };
    }

    // The first live button of that name in the scene.
    static BasicButton* Button(const std::string& name) {
        engine::World& world = engine::CurrentWorld();
        for (size_t i = 0; i < world.ObjectCount(); ++i) {
            engine::GameObject* object = world.ObjectAt(i);
            if (object->IsAlive() && object->name() == name)
                if (auto* button = object->GetComponent<BasicButton>()) return button;
        }
        return nullptr;
    }
    // Where the button is on the screen now; it must be on the screen.
    static engine::Vector2 ScreenOf(const std::string& name) {
        BasicButton* button = Button(name);
        EXPECT_NE(button, nullptr) << name;
        if (button == nullptr) return {};
        const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
        const engine::Vector3 screen = camera.WorldToScreenPoint(button->transform().position());
        EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 &&
                    screen.x <= static_cast<float>(engine::Screen::width()) &&
                    screen.y <= static_cast<float>(engine::Screen::height()))
            << name << " is off the screen at " << screen.x << ", " << screen.y;
        return {screen.x, screen.y};
    }
    void TapAt(engine::Vector2 screen) {
        engine::InputInjector::TouchDown(0, screen);
        engine.RunFrame();
        engine::InputInjector::TouchUp(0, screen);
        engine.RunFrame();
    }
    void Tap(const std::string& name) { TapAt(ScreenOf(name)); }

    [[nodiscard]] AnimationManager& panels() const { return *AnimationManager::instance; }
    [[nodiscard]] TopBarController& topBar() const { return *TopBarController::instance; }

    engine::Engine engine;
    MainMenuController* menu = nullptr;
    std::vector<std::string> calls;
    bool offerBanner = false;
};

}  // namespace menutest
