// The enemy model's animation events: steps by the walking threshold, the
// death thud, the QTE attack heard from its attacker only, the step shake by
// distance, and the players' pitch ranges and roar set-up.

#include <gtest/gtest.h>

#include "engine/core/method_table.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_effects.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/enemy/enemy_sounds.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/fx/shake/shake.h"
#include "game/fx/shake/shake_helper.h"
#include "game/fx/sound/sound_multi_player.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/fps_controller.h"
#include "tests/fx/sound_test_support.h"

namespace fxtest {
namespace {

using Kind = SoundMultiPlayer::typeSource;

// Plain pointers to components that the engine's objects own, valid as long as the enemy exists.
// The controller is null for an enemy made with Make(false).
struct Dino {
    EnemySounds* sounds;
    EnemyEventReceiver* receiver;
    GroundNavPointEnemyController* controller;
};

// Each test builds one or more enemies with Make, fires animation events by name at the receiver
// and looks at the audio sources. A sound has to pass two gates: the rule of its own event, and
// the sound manager's limit on how many near enemies may be heard. The fixture opens the second
// gate by loading a map, raising its limits and listing the enemies, so that a silent enemy points
// to the event's own rule.
class EnemyAnimationEventsTest : public SoundTest {
protected:
    EnemyAnimationEventsTest() {
        // The limits depend on the loaded map scene, so a map has to be loaded although its
        // content doesn't matter here. The empty function stands for the scene's build, and the
        // frame after the load lets the change take place.
        engine::SceneManager::RegisterScene("Map1Harbor", [] {});
        engine::SceneManager::LoadScene("Map1Harbor");
        engine.RunFrame();
        SoundEnemyManager& manager = *SoundEnemyManager::Instance();
        // Five is more than the number of enemies in any test here, so the nearest-enemies limit
        // doesn't silence one of them.
        manager.MaxStepMap1 = manager.MaxGeneralMap1 = 5;
        spawn = &engine::GameObject::Create("Spawn").AddComponent<SpawnController>();
        SpawnController::instance = *spawn;
    }
    // These statics outlive a test's engine. Tests set the spawn controller, the player and
    // qteForcing, and a value left behind would change the next test.
    ~EnemyAnimationEventsTest() override {
        SpawnController::ResetForTesting();
        GameStatusHolder::ResetForTesting();
        FPSController::ResetForTesting();
    }

    // Makes a child object with an audio source and a player of the given kind. The source is
    // added first, and the kind is set while the enemy's root is still inactive. This function
    // hides the fixture's inherited Player, which is why the death test writes SoundTest::Player.
    static SoundMultiPlayer& Player(engine::GameObject& root, const char* name, Kind kind) {
        engine::GameObject& child = engine::GameObject::Create(name);
        child.transform().SetParent(&root.transform());
        Source(child, name, 0.5f);
        auto& player = child.AddComponent<SoundMultiPlayer>();
        player.typ = kind;
        return player;
    }

    // Builds an enemy on an inactive root and activates it when all its links are set. Without a
    // ground controller the enemy also stays out of the spawn controller's list, so the sound
    // manager doesn't know it.
    Dino Make(bool ground = true) {
        engine::GameObject& root = Inactive("Dino");
        GroundNavPointEnemyController* controller =
            ground ? &root.AddComponent<GroundNavPointEnemyController>() : nullptr;
        auto& sounds = root.AddComponent<EnemySounds>();
        sounds.stepSound = Player(root, "StepSound", Kind::Step);
        sounds.deathSound = Player(root, "DeathSound", Kind::Death);
        sounds.hitSound = Player(root, "HitSound", Kind::Hit);
        sounds.roarSound = Player(root, "RoarSound", Kind::General);
        sounds.qteattackSound = Player(root, "QteSound", Kind::QTEAttack);
        // The step and roar ranges don't overlap, so a pitch tells which of the two was used.
        sounds.stepPitchRandom = {0.8f, 0.9f};
        sounds.roarPitchRandom = {1.4f, 1.5f};
        sounds.roarSoundSetupNo = 1;
        sounds.enemyAnimator = root.AddComponent<EnemyAnimatorNew>();
        auto& receiver = root.AddComponent<EnemyEventReceiver>();
        receiver.enemySounds = sounds;
        root.SetActive(true);
        if (controller != nullptr) {
            // The sound manager answers from a cached list that it renews at intervals. Refreshing
            // it by hand makes the new enemy audible at once, with no need to run the engine for
            // seconds.
            spawn->enemiesOnMap.emplace_back(*controller);
            SoundEnemyManager::Instance()->UpdateCacheEnemy();
        }
        return {&sounds, &receiver, controller};
    }

    // Steps are counted as one-shots still playing on the source, which tells one step from none.
    // A test has to stop the source between cases, or the counts add up.
    static size_t Steps(const EnemySounds& sounds) {
        return sounds.stepSound->source->playingOneShots().size();
    }

    SpawnController* spawn = nullptr;
};

TEST_F(EnemyAnimationEventsTest, StepsSoundByTheWalkingThresholdOfTwentyTwo) {
    const Dino dino = Make();
    struct Case {
        const char* name;
        float speed;
        const char* event;
        bool sounds;
    };
    // The two events split the speeds without a gap or an overlap: at exactly 22 the walking step
    // sounds, and just above it the running step does. An animation blend that fires both events
    // thus gives a single sound.
    const Case cases[] = {{"walk at 22", 22, "Step", true},
                          {"run at 22", 22, "StepRun", false},
                          {"walk at 22.01", 22.01f, "Step", false},
                          {"run at 22.01", 22.01f, "StepRun", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dino.sounds->stepSound->source->Stop();
        dino.sounds->enemyAnimator->SetSpeed(c.speed);
        // The call has to find the event by its name. Without this check a misspelt name would
        // look like a step that was rightly silent.
        ASSERT_TRUE(dino.receiver->CallMethod(c.event));
        EXPECT_EQ(Steps(*dino.sounds), c.sounds ? 1u : 0u);
    }
    const float pitch = dino.sounds->stepSound->source->pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 0.9f);
}

TEST_F(EnemyAnimationEventsTest, HitsAndDeathsUseTheStepPitchAndRoarsTheirOwnOrNoneAtSetUpZero) {
    const Dino dino = Make();
    dino.sounds->PlayHitSound();
    dino.sounds->PlayDeathSound();
    dino.sounds->PlayRandomRoarSound();
    for (const SoundMultiPlayer* player : {dino.sounds->hitSound.Get(), dino.sounds->deathSound.Get()}) {
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_GE(player->source->pitch(), 0.8f);
        EXPECT_LE(player->source->pitch(), 0.9f);
    }
    EXPECT_TRUE(dino.sounds->roarSound->IsPlaying());
    EXPECT_GE(dino.sounds->roarSound->source->pitch(), 1.4f);

    // The first roar is still playing, so it is stopped before the set-up number goes to 0.
    // Otherwise the last check would hear the old roar.
    dino.sounds->roarSound->Stop();
    dino.sounds->roarSoundSetupNo = 0;
    dino.sounds->PlayRandomRoarSound();
    EXPECT_FALSE(dino.sounds->roarSound->IsPlaying());
    EXPECT_EQ(dino.sounds->deathSound->source->maxDistance(), 500.0f);
}

TEST_F(EnemyAnimationEventsTest, OnlyTheAttackerPlaysItsQTEAttack) {
    // The attacker and the other enemy are built alike, so the difference between them is whose
    // receiver got the event.
    const Dino attacker = Make();
    const Dino other = Make();
    const Dino swimmer = Make(false);
    attacker.receiver->CallMethod("qteattackevent");
    EXPECT_TRUE(attacker.sounds->qteattackSound->IsPlaying());
    EXPECT_FALSE(other.sounds->qteattackSound->IsPlaying());
    swimmer.receiver->CallMethod("qteattackevent");
    EXPECT_FALSE(swimmer.sounds->qteattackSound->IsPlaying()) << "no ground controller";

    attacker.sounds->qteattackSound->Stop();
    // The sound is stopped first, so the silence after the event comes from the queued state and
    // not from the earlier attack.
    attacker.controller->ChangeEnemyState(NavPointEnemyController::EnemyState::QTEQueued);
    attacker.receiver->CallMethod("qteattackevent");
    EXPECT_FALSE(attacker.sounds->qteattackSound->IsPlaying()) << "queued as the next attacker";
    attacker.controller->Reset();
    EXPECT_FALSE(attacker.controller->isNextQteDino) << "a reset clears the queue flag";
}

TEST_F(EnemyAnimationEventsTest, TheDeathEventShakesThenThuds) {
    const Dino dino = Make();
    int shakes = 0;
    // The event is static and shared by all receivers, so the listener counts calls. Exactly 1
    // shows that one animation event raises it once.
    EnemyEventReceiver::ShakeDeathEvent.Add(*dino.receiver, [&shakes] { ++shakes; });
    SoundPlayer& thud = SoundTest::Player("Thud", 1);
    dino.sounds->ShakeDeath = thud;
    dino.receiver->CallMethod("ShakeDeath");
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(thud.IsPlaying());
}

TEST_F(EnemyAnimationEventsTest, AStepEffectShakesTheCameraByDistance) {
    // Camera and player both stay at the origin, so the model's x is its distance from either of
    // them.
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    auto& shake = camera.AddComponent<Shake>();
    auto& helper = camera.AddComponent<ShakeHelper>();
    helper.shake = shake;
    ShakeHelper::instance = helper;
    // The player object is left inactive: the effect needs a player to be set, not a running one.
    engine::GameObject& player = Inactive("Player");
    FPSController::instance = player.AddComponent<FPSController>();

    engine::GameObject& model = engine::GameObject::Create("Model");
    Source(model, "stomp", 1);
    auto& effects = model.AddComponent<EnemyEffects>();
    effects.stepSoundSource = model.GetComponent<engine::AudioSource>();
    effects.shakeStartDistance = 30;
    effects.shakeMaxIntensityDistance = 10;
    effects.shakeAmount = {1, 0, 0};
    struct Case {
        const char* name;
        float distance;
        float expectedAmount;  // x of the shake, at a step value of 0.5
    };
    // The shake is the amount times the step value times (30 - distance) / (30 - 10), held between
    // 0 and 1. At 20 that gives 1 x 0.5 x 0.5 = 0.25; at 4 the ratio of 1.3 is cut to 1, giving
    // 0.5.
    const Case cases[] = {
        {"at the start distance", 30, 0.0f}, {"half way", 20, 0.25f}, {"inside the full distance", 4, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shake is cleared for each case, so a strength left from the case before can't pass
        // for the new one.
        shake.shakeAmount = {};
        shake.isShaking = false;
        model.transform().SetPosition({c.distance, 0, 0});
        ASSERT_TRUE(effects.CallMethod("StepEffect", 0.5f));
        EXPECT_TRUE(effects.stepSoundSource->isPlaying());
        // The step value sets the loudness as well, and distance has no part in it: the volume is
        // 0.5 in all three cases, even where the shake is 0.
        EXPECT_EQ(effects.stepSoundSource->volume(), 0.5f);
        EXPECT_NEAR(shake.shakeAmount.x, c.expectedAmount, 1e-5f);
    }
    // The source is stopped first so that a sound found afterwards could only come from this call.
    effects.stepSoundSource->Stop();
    GameStatusHolder::qteForcing = true;
    effects.StepEffect(1);
    EXPECT_FALSE(effects.stepSoundSource->isPlaying()) << "nothing while the QTE is forced";
}

}  // namespace
}  // namespace fxtest
