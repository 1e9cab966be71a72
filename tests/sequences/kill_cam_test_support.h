#pragma once
// A mission scene for the kill camera: the shot resolver's scene (mission,
// progress, spawn registry, weapon, enemies on the shot's line along +z from
// the player at the origin) with the content pack's kill-cam rig and a
// first-person camera, so a real mission-ending shot can be resolved and
// then shown.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "engine/graphics/camera.h"
#include "game/core/time_manager.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/two_cuts_kill_cam_long.h"
#include "tests/shot/resolver_test_support.h"

namespace sequencetest {

using engine::GameObject;
using engine::Vector3;
using Timelines = TimeManager::Timelines;

class KillCamScene : public shottest::ResolverScene {
protected:
    void SetUp() override {
        ResolverScene::SetUp();
        content::RegisterContent(content::DefaultContentFolder());
        GameObject& cameraObject = GameObject::Create("FPSCamera");
        CameraHolder::fpsCloseDistanceCamera = &cameraObject.AddComponent<engine::Camera>();
        auto& player = GameObject::Create("Player").AddComponent<PlayerMoveController>();
        player.tr = &player.transform();  // the player stands at the origin
        PlayerMoveController::instance = &player;
        mission->thisMission.targetsToKill = 1;
    }

    // A target that one body shot kills, `z` units ahead of the player.
    shottest::ShotEnemy Target(float z) {
        return Enemy(z, shottest::kTargetID, 50, {{HitBoxType::BodyShot, 0}});
    }

    // The level's manager with the shipped rig, initialised as at level set-up.
    KillCamManager& LevelManager() {
        GameObject& object = GameObject::Create("KillCamManager");
        KillCamManager& manager = object.AddComponent<KillCamManager>();
        manager.killCameraTemplate = engine::Resources::LoadTemplate("KillCamRig");
        manager.Init();
        engine.RunFrames(3);
        return manager;
    }

    [[nodiscard]] static float Scale(Timelines timeline) {
        return TimeManager::Instance()->GetTimeScale(timeline);
    }
};

}  // namespace sequencetest
