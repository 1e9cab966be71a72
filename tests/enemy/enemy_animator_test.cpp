// The enemy's animator wrapper against the engine's animator.

#include <gtest/gtest.h>

#include "content/code/enemy/enemy_animator_controller.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "game/enemy/enemy_animator_new.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

// A pooled copy joins its timelines while it is being made, before the
// animator on its model plays: the time scale it is given then reaches the
// animator once it plays, and nothing is refused on the way.
TEST_F(EnemyTest, ATimeScaleSetBeforeTheAnimatorPlaysReachesItOnceItPlays) {
    engine::GameObject& model = engine::GameObject::Create("model");
    model.SetActive(false);
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(content::EnemyAnimatorController());
    auto& wrapper = model.AddComponent<EnemyAnimatorNew>();
    wrapper.animator = &animator;
    const engine::LogCapture log;

    wrapper.SetAnimatorSpeed(0.4f);
    model.SetActive(true);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(animator.GetFloat("TimeScale"), 0.4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    wrapper.SetAnimatorSpeed(0);  // a playing animator takes it at once
    EXPECT_FLOAT_EQ(animator.GetFloat("TimeScale"), 0);
}

}  // namespace
}  // namespace enemytest
