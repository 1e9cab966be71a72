// Sideways movement and the player's spawn: slides within the spawn point's
// limits over the terrain, the move lock, the gamepad's move axis and the
// step loop, the Global timeline, and the placing of the rig on a point.

#include "game/player/look/player_move_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/code/content_pack.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/player_spawn_helper.h"
#include "game/player/options.h"
#include "game/player/weapon.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::Vector3;

// One frame at the fixture's speed of 4 moves the rig 4 × 0.05 = 0.2 units, which is the step the
// expected positions below are built from.
constexpr float kPlayerMoveControllerFrame = 0.05f;
constexpr float kMoveTolerance = 1e-3f;
constexpr float kGround = 2;  // the terrain's top

class PlayerMoveTest : public pad_testing::PadTest {
protected:
    PlayerMoveTest() {
        LoadFresh();
        content::RegisterContent();
        Options::inputKeys.configuration = pad_testing::Bindings();
        engine::GameObject& terrain = engine::GameObject::Create("Terrain");
        terrain.SetLayer(17);
        // The box is 2 high and centred at y = 1, so its top lies at kGround; its height and
        // centre have to change together.
        terrain.transform().SetPosition({0, kGround - 1, 0});
        terrain.AddComponent<engine::BoxCollider>().size = {200, 2, 200};
        level = &engine::GameObject::Create("Level");
        rig = &engine::GameObject::Create("Rig");
        // The level stays at the origin, so a local position given to the rig is also its world
        // position, which At() reads.
        rig->transform().SetParent(&level->transform());
        mover = &rig->AddComponent<PlayerMoveController>();
        steps = &rig->AddComponent<engine::AudioSource>();
        mover->stepsAudioSource = engine::Ref<engine::AudioSource>(*steps);
        mover->Init();
        mover->speed = 4;
        point = &engine::GameObject::Create("Spawn").AddComponent<PlayerMove>();
        // The point keeps its default limits, which the tests rely on as 3 units to either side of
        // x = 0.
        mover->SetMoveDistance(*point);
        hud = &engine::GameObject::Create("HUD").AddComponent<GameGUI>();
        // The controller gets no reference to the HUD; it is found through this static instance,
        // so it must be set before a test starts a slide.
        GameGUI::instance = engine::Ref<GameGUI>(*hud);
        engine.RunFrame(kPlayerMoveControllerFrame);
    }

    [[nodiscard]] Vector3 At() const { return rig->transform().position(); }

    engine::GameObject* level = nullptr;
    engine::GameObject* rig = nullptr;
    PlayerMoveController* mover = nullptr;
    engine::AudioSource* steps = nullptr;
    PlayerMove* point = nullptr;
    GameGUI* hud = nullptr;
};

TEST_F(PlayerMoveTest, AHeldButtonSlidesToTheLimitOverTheTerrain) {
    EXPECT_NEAR(At().y, kGround, kMoveTolerance) << "the spawn puts the rig on the terrain";
    mover->MoveLeft();
    EXPECT_EQ(hud->keptElements, (std::vector<int>{0, 1, 2, 3, 7, 9}));
    // 5 frames × 0.05 s × 4 units a second is 1 unit, still short of the limit at -3.
    engine.RunFrames(5, kPlayerMoveControllerFrame);
    EXPECT_NEAR(At().x, -1, kMoveTolerance) << "4 units a second";
    EXPECT_NEAR(mover->currentPosition(), -1, kMoveTolerance);
    EXPECT_NEAR(At().y, kGround, kMoveTolerance);
    // Twenty more frames would carry the rig 4 units further, to -5, so stopping at -3 shows the
    // limit at work and not the end of the time.
    engine.RunFrames(20, kPlayerMoveControllerFrame);
    EXPECT_NEAR(At().x, -3, kMoveTolerance);
    EXPECT_TRUE(mover->maxLeft);
    EXPECT_NEAR(mover->currentPosition(), -3, kMoveTolerance);
    // The count is taken once the rig already stands at the limit with the slide still held, so a
    // single further frame tells whether the sound is still requested.
    const int walks = SoundManager::walkRequests;
    engine.RunFrame(kPlayerMoveControllerFrame);
    EXPECT_EQ(SoundManager::walkRequests, walks) << "no walk sound at the limit";

    // Stopping lifts the general dimming but leaves element 3 dimmed.
    mover->MoveStop();
    EXPECT_FALSE(hud->isDimmed);
    EXPECT_EQ(hud->dimmedElements, (std::vector<int>{3}));
    // maxLeft outlives MoveStop: the limit blocks a new slide to the left until the rig has moved
    // away from it.
    mover->MoveLeft();
    EXPECT_FALSE(mover->IsMoving()) << "a new MoveLeft at the limit is refused";
    // One frame to the right takes the rig from -3 to about -2.8, which is enough to clear
    // maxLeft.
    mover->MoveRight();
    engine.RunFrame(kPlayerMoveControllerFrame);
    EXPECT_FALSE(mover->maxLeft);
}

// MovePlayer is called directly, without a held button or a frame, so only the lock decides
// whether the rig moves.
TEST_F(PlayerMoveTest, SlidesAreRefusedWhileLocked) {
    struct Case {
        const char* name;
        int disables, enables;
        bool moves;
    };
    const Case cases[] = {{"locked once", 1, 0, false},
                          {"locked and released", 1, 1, true},
                          {"released more often than locked", 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one controller and the first leaves it locked. A lock carried over would
        // add to the second case's own, and its single release would no longer free the rig.
        mover->ResetToDefault();
        rig->transform().SetLocalPosition({0, kGround, 0});
        for (int i = 0; i < c.disables; ++i) mover->DisableMove();
        for (int i = 0; i < c.enables; ++i) mover->EnableMove();
        mover->MovePlayer(1);
        EXPECT_EQ(At().x > 0, c.moves);
    }
}

// The rows run on one rig without a reset, so each movement is measured from where the previous
// row ended.
TEST_F(PlayerMoveTest, ThePadsMoveAxisSlidesAndSetsTheStepLoop) {
    engine::GameObject& rifle = engine::GameObject::Create("Weapon");
    Weapon::instance = engine::Ref<Weapon>(rifle.AddComponent<Weapon>());
    auto& element = engine::GameObject::Create("MoveElement").AddComponent<GUIElementMoveBtn>();
    mover->moveBtn = engine::Ref<GUIElementMoveBtn>(element);
    struct Case {
        const char* name;
        float axis, pitch, moved;
    };
    // Movement is axis × speed × frame: 0.5 × 4 × 0.05 = 0.1. The last row expects the pitch of 1
    // that the row before it set, so the order of the rows matters.
    const Case cases[] = {{"half way: pitch 0.8", 0.5f, 0.8f, 0.1f},
                          {"full: pitch 1", 1, 1, 0.2f},
                          {"barely: a little move, the pitch unchanged", 0.005f, 1, 0.001f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = At().x;
        engine::DorvikPad::SetAxis("Axis1", c.axis);  // the bound Move axis
        engine.RunFrame(kPlayerMoveControllerFrame);
        EXPECT_NEAR(At().x - before, c.moved, kMoveTolerance);
        EXPECT_FLOAT_EQ(steps->pitch(), c.pitch);
    }
    // The axis still holds 0.005 from the last row, so the pad is asking for movement while the
    // element refuses it; the exact comparison below would notice even that small step.
    element.canChangeState = false;
    const float before = At().x;
    engine.RunFrame(kPlayerMoveControllerFrame);
    EXPECT_EQ(At().x, before) << "a dimmed move element takes no pad input";
    // The instance is static and would outlast this test, so the reference to its weapon is
    // dropped here.
    Weapon::instance = {};
}

TEST_F(PlayerMoveTest, UnderwaterTheRigKeepsItsHeight) {
    // Set before the rig is placed, because SetMoveDistance would otherwise put it on the terrain.
    // The point is at y = 0 and the terrain at 2, so a height of 10 can only be the one the rig
    // already had.
    MissionInitializer::isUnderwater = true;
    rig->transform().SetLocalPosition({0, 10, 0});
    mover->SetMoveDistance(*point);
    mover->MovePlayer(1);
    EXPECT_NEAR(At().y, 10, kMoveTolerance);
    EXPECT_GT(At().x, 0);
}

TEST_F(PlayerMoveTest, AStoppedTimelineEndsTheSlideAndMakesStepsZeroLong) {
    mover->MoveRight();
    TimeManager::Instance()->StopTime(TimeManager::Timelines::Global);
    // No frame has run since the stop, so the slide ends with the timeline itself and not at the
    // next update.
    EXPECT_FALSE(mover->IsMoving());
    const float before = At().x;
    mover->MovePlayer(1);
    EXPECT_EQ(At().x, before);
    TimeManager::Instance()->StartTime(TimeManager::Timelines::Global);
    // Nothing restarts the slide; a direct MovePlayer moves again as soon as the timeline gives
    // steps a length.
    mover->MovePlayer(1);
    EXPECT_GT(At().x, before);
}

TEST_F(PlayerMoveTest, SpawningPlacesTheRigAndHandsOnThePointsLimits) {
    auto& helper = engine::GameObject::Create("Spawner").AddComponent<PlayerSpawnHelper>();
    engine::GameObject& hero = engine::GameObject::Create("Player");
    hero.transform().SetParent(&rig->transform());
    // An offset from the rig that spawning has to clear, as the hero's local position is expected
    // to be zero afterwards.
    hero.transform().SetLocalPosition({0, 1, 0});
    helper.player = engine::Ref<engine::Transform>(hero.transform());
    helper.moveController = engine::Ref<PlayerMoveController>(*mover);
    PlayerMove& far = engine::GameObject::Create("Far").AddComponent<PlayerMove>();
    // The point hangs at y = 30, well above the terrain, whose 200-unit box reaches under x = 20,
    // z = 5; the rig must take x from the point but its height from the ground.
    far.transform().SetPosition({20, 30, 5});
    far.distanceLeft = 1;
    far.distanceRight = 6;
    engine::GameObject& axis = engine::GameObject::Create("Axis");
    far.axisObject = engine::Ref<engine::Transform>(axis.transform());
    // The index given to SpawnPlayer picks from this list and from spawnSpecificObjects alike, so
    // entry 1 means both the far point and Own1.
    helper.playerSpawnPoints = {engine::Ref<PlayerMove>(*point), engine::Ref<PlayerMove>(far)};
    std::vector<engine::GameObject*> own{&engine::GameObject::Create("Own0"),
                                         &engine::GameObject::Create("Own1")};
    helper.spawnSpecificObjects = {engine::Ref<engine::GameObject>(*own[0]),
                                   engine::Ref<engine::GameObject>(*own[1])};
    FPSController& look = hero.AddComponent<FPSController>();
    look.Init();
    GameController::startHeroRotation = 30;

    helper.SpawnPlayer(1);
    EXPECT_NEAR(At().x, 20, kMoveTolerance);
    EXPECT_NEAR(At().y, kGround, kMoveTolerance) << "on the terrain under the point";
    EXPECT_EQ(hero.transform().localPosition(), Vector3::zero());
    EXPECT_FALSE(own[0]->activeSelf());
    EXPECT_TRUE(own[1]->activeSelf());
    // The far point allows 1 unit left and 6 right, 7 in all; the difference does not depend on
    // where the rig stands.
    EXPECT_NEAR(mover->maxRightPos - mover->maxLeftPos, 7, kMoveTolerance);
    EXPECT_FLOAT_EQ(look.GetRotationY(), 30);

    // Index 5 is past both lists: the limits fall back to 3 + 3 = 6 units, and the object of the
    // earlier spawn is switched off with none taking its place.
    helper.SpawnPlayer(5);
    EXPECT_NEAR(mover->maxRightPos - mover->maxLeftPos, 6, kMoveTolerance)
        << "a missing point: 3 units each way";
    EXPECT_FALSE(own[1]->activeSelf());
}

}  // namespace
