#pragma once
// A fixture for the weapon tests: a fresh saved record, the shipped gun
// model of group 1 in a running mission past the main tutorial, a HUD that records its dimming,
// and frame runs at 60 frames a second.

#include <gtest/gtest.h>

#include <functional>

#include "content/code/content_pack.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/weapon.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/player/input/pad_test_support.h"

namespace weapon_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Gun TestGun() {
    Gun gun;
    gun.gunID = 1;
    gun.clipSize = 3;
    gun.boltTime = 1;
    gun.maxZoom = 8;
    gun.boltSpeed = 1;
    gun.shootSpeed = 1;
    gun.reloadZoomedSpeed = 2;
    gun.reloadUnzoomedSpeed = 0.5f;
    return gun;
}

class WeaponTest : public pad_testing::PadTest {
protected:
    WeaponTest() {
        LoadFresh();  // the sound switch lives in the saved record
        content::RegisterContent();
        GameController::inGameControlActive = true;
        TutorialManager::step = TutorialStep::ClaimReward;  // the main tutorial is behind
        GameGUI& hud = engine::GameObject::Create("HUD").AddComponent<GameGUI>();
        GameGUI::instance = &hud;
        const engine::Template* model = engine::Resources::LoadTemplate("Weapon1Prefab");
        if (model == nullptr) throw std::runtime_error("no gun model");
        engine::GameObject& gun = engine::Instantiate(*model);
        weapon = gun.GetComponent<Weapon>();
        animator = gun.GetComponent<engine::Animator>();
        weapon->LoadGunData(TestGun());
        weapon->Init();
        engine.RunFrames(3);
    }

    // Runs frames until the test holds, at most `limit` frames; the number of frames run.
    int RunUntil(const std::function<bool()>& test, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(kFrame);
            if (test()) return frame;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return limit;
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    [[nodiscard]] bool AnimatorIn(const char* fullPath) const {
        return !animator->IsInTransition(0) && animator->GetCurrentAnimatorStateInfo(0).IsName(fullPath);
    }
    void ZoomInFully() {
        weapon->Zoom();
        // The toggle is free again once the scope glass has faded in.
        RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Zoomed) && !weapon->action; });
        engine.RunFrame(kFrame);
    }

    Weapon* weapon = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace weapon_testing
