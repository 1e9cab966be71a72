#pragma once
// Shared set-up of the QTE tests: the shipped content with its "QTE" rig, a
// mission with its progress and zone table, a weapon whose damage decides
// whether the organ hit kills, and attackers built as the enemy tests build
// them. Times in the rig's configuration are shortened where a test says so.

#include <gtest/gtest.h>

#include <vector>

#include "content/code/content_pack.h"
#include "content/code/sequences/qte_rig_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"
#include "game/shot/resolver/hit_boxes.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/core/core_test_support.h"
#include "tests/enemy/enemy_test_support.h"

namespace qtetest {

using Timelines = TimeManager::Timelines;

inline constexpr int kTargetID = 7;
inline constexpr int kGunDamage = 100;

class QTETest : public ::testing::Test {
protected:
    QTETest() {
        coretest::ResetCoreStatics();
        ResetGameStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterContent(content::DefaultContentFolder());
        PlayerPrefsController::prefsContainer.emplace();
        mission = &engine::GameObject::Create("mission").AddComponent<MissionInitializer>();
        progress = &engine::GameObject::Create("progress").AddComponent<MissionProgressController>();
        spawn = &engine::GameObject::Create("spawn").AddComponent<SpawnController>();
        weapon = &engine::GameObject::Create("weapon").AddComponent<Weapon>();
        Weapon::instance = weapon;
        weapon->gun.damage = kGunDamage;
        Mission(HitBoxType::Any, 3);
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        TutorialManager::step = TutorialStep::TutorialFinished;  // the QTE lesson only where a test asks
    }
    ~QTETest() override {
        PlayerPrefsController::prefsContainer.reset();
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        coretest::ResetCoreStatics();
    }

    void Mission(HitBoxType killType, int targetsToKill) {
        mission->thisMission.killType = killType;
        mission->thisMission.targetEnemy.enemyID = kTargetID;
        mission->thisMission.targetsToKill = targetsToKill;
        mission->thisMission.qtePart1SuccessAngleMod = 1;
        mission->thisMission.qtePart2DropSpeedMod = 1;
        HitBoxes::Init();
    }

    // The shipped rig, initialised as the mission does.
    QTEManager& Rig() {
        const engine::Template* rig = engine::Resources::LoadTemplate(content::kQTETemplate);
        EXPECT_NE(rig, nullptr);
        manager = engine::Instantiate(*rig).GetComponent<QTEManager>();
        manager->Init(nullptr);
        return *manager;
    }

    // A hunter with the given hp (the gun's organ hit decides the QTE).
    GroundNavPointEnemyController& Attacker(float hp, int id = kTargetID) {
        enemytest::TestEnemy enemy = enemytest::EnemyTest::MakeEnemy();
        GroundNavPointEnemyController& controller = *enemy.controller;
        controller.stats.id = id;
        controller.stats.type = TypesOfEnemies::Hunter;
        controller.stats.hp = controller.stats.maxHP = hp;
        controller.stats.qtePart1SuccsessAngleMod = 1;
        controller.stats.qtePart2DropSpeedMod = 1;
        return controller;
    }

    // Frames of the engine until done or the seconds have passed.
    template <class F>
    bool RunUntil(F&& done, float seconds, float frame = 1.0f / 60) {
        for (float t = 0; t < seconds; t += frame) {
            if (done()) return true;
            engine.RunFrame(frame);
        }
        return done();
    }

    // Taps every frame of part 1 until the sequence leaves the pre-part and part 1.
    bool TapThroughPart1(float seconds = 6) {
        using State = QTEManager::QTEState;
        return RunUntil(
            [&] {
                if (manager->GetState() == State::FirstPart) manager->QTEButtonTap();
                return manager->GetState() != State::PrePart && manager->GetState() != State::FirstPart;
            },
            seconds);
    }

    static float Scale(Timelines timeline) { return TimeManager::Instance()->GetTimeScale(timeline); }

    engine::Engine engine;
    MissionInitializer* mission = nullptr;
    MissionProgressController* progress = nullptr;
    SpawnController* spawn = nullptr;
    Weapon* weapon = nullptr;
    QTEManager* manager = nullptr;
};

}  // namespace qtetest
