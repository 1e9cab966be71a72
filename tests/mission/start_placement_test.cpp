// The start placement that waits for play, and the claw effect hidden at a
// mission's end decision.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/static_reset.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/move_at_start.h"
#include "game/mission/play_ani.h"

namespace {

class StartPlacementTest : public ::testing::Test {
protected:
    // Both resets run while the engine member is alive: it is built before the constructor's body
    // and destroyed after the destructor's.
    StartPlacementTest() { ResetGameStatics(); }
    ~StartPlacementTest() override { ResetGameStatics(); }
    engine::Engine engine;
};

TEST_F(StartPlacementTest, TheObjectMovesAboveItsTargetOnlyOncePlayHasBegun) {
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition({3, 1, -2});
    // A quarter turn about y points forward along +x, which the follower must take over along with
    // the position.
    target.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    engine::GameObject& follower = engine::GameObject::Create("Follower");
    auto& placement = follower.AddComponent<MoveAtStart>();
    placement.targetObject = target.transform();
    placement.height = 2.5f;

    GameStatusHolder::gameStatus = GameStatus::Pregame;
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(follower.transform().position().y, 0) << "not before play";
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    // One frame of play is enough for the move. The height goes on top of the target's own y: 1 +
    // 2.5 = 3.5.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(follower.transform().position().x, 3);
    EXPECT_FLOAT_EQ(follower.transform().position().y, 3.5f);
    EXPECT_NEAR(follower.transform().forward().x, 1, 1e-4f);
    // The target jumps to the origin after the placement; the follower keeps x at 3 because it is
    // placed once and does not track.
    target.transform().SetPosition({0, 0, 0});
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(follower.transform().position().x, 3) << "once per scene";
}

TEST_F(StartPlacementTest, TheClawEffectIsHiddenByResetAndResetWithoutOneDoesNothing) {
    PlayAni::Reset();  // no effect in the scene
    engine::GameObject& object = engine::GameObject::Create("Claw");
    auto& animator = object.AddComponent<engine::Animator>();
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& effect = object.AddComponent<PlayAni>();
    effect.animation = animator;
    effect.OnActivated();  // the animator is set after the component: take the sprite again
    ASSERT_EQ(PlayAni::Instance.Get(), &effect);
    EXPECT_EQ(effect.sprite.Get(), &sprite);
    // Hidden by hand first, so that the sprite seen after the ten frames comes from the delayed
    // show that Example started.
    sprite.SetEnabled(false);
    effect.Example();
    EXPECT_FALSE(sprite.enabled()) << "the sprite shows 0.1 s after the scratch starts";
    engine.RunFrames(10);
    EXPECT_TRUE(sprite.enabled());
    // The same call that did nothing at the top now finds the effect and switches off both its
    // sprite and its animator.
    PlayAni::Reset();
    EXPECT_FALSE(sprite.enabled());
    EXPECT_FALSE(animator.enabled());
}

}  // namespace
