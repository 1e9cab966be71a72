// How long a predator still needs before it can attack: the distance left
// outside its QTE distance at its world speed, and never a division by a
// speed it does not have.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/player/look/player_move_controller.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using EnemyState = NavPointEnemyController::EnemyState;

class TimeToQTETest : public EnemyTest {};

TEST_F(TimeToQTETest, TheTimeLeftBeforeTheAttack) {
    Make<PlayerMoveController>("player", {0, 0, 0}).Init();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float distance;
        float worldSpeed;
        EnemyState state;
        float hp;
        float expected;
    };
    const Case cases[] = {
        {"20 units away at 4 per second", 20, 4, EnemyState::Normal, 100, 2},
        {"inside the QTE distance the time is negative", 10, 4, EnemyState::Normal, 100, -0.5f},
        {"health exactly 0 still has a time", 20, 4, EnemyState::Normal, 0, 2},
        {"queued for a QTE", 20, 4, EnemyState::QTEQueued, 100, -1},
        {"below 0 health", 20, 4, EnemyState::Normal, -1, -1},
        {"without speed outside it never gets there", 20, 0, EnemyState::Normal, 100, inf},
        {"without speed inside it is there", 10, 0, EnemyState::Normal, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy enemy = MakeEnemy({0, 5, c.distance});  // height does not count
        enemy.controller->stats.hp = c.hp;
        enemy.controller->enemyState = c.state;
        enemy.animator->SetSpeed(c.worldSpeed / enemy.animator->animationMultiplier);
        const float t = enemy.controller->TimeToQTE();
        EXPECT_FALSE(std::isnan(t));
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(t) && t > 0);
        } else {
            EXPECT_NEAR(t, c.expected, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace enemytest
