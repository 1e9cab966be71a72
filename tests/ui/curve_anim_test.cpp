// The curve players: ticking to completion and past it, the custom tick's own
// scale and end, and triggers that fire once, against the timer before the
// step, through their authored event lists.

#include "game/ui/widgets/curve_anim.h"

#include <gtest/gtest.h>

#include "game/ui/widgets/curve_anim_simple.h"

namespace uitest {
namespace {

// value(t) = 2t, so outputs show the timer.
template <class Player>
Player Doubling(float duration) {
    Player player;
    player.duration = duration;
    player.curve = engine::AnimationCurve({{0, 0, 2, 2}, {1, 2, 2, 2}});
    return player;
}

template <class Player>
class CurvePlayerTest : public ::testing::Test {};
using Players = ::testing::Types<CurveAnim, CurveAnimSimple>;
TYPED_TEST_SUITE(CurvePlayerTest, Players);

TYPED_TEST(CurvePlayerTest, TicksToItsEndThenStaysCompletedUntilReset) {
    TypeParam player = Doubling<TypeParam>(2);
    float output = -1;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(player.Tick(0.5f, output));
    EXPECT_FLOAT_EQ(player.GetTimer(), 1);
    EXPECT_FALSE(player.completed);  // exactly 1 is not past the end
    EXPECT_TRUE(player.Tick(0.5f, output));
    EXPECT_TRUE(player.completed);
    EXPECT_FLOAT_EQ(output, 2);
    output = -1;
    EXPECT_FALSE(player.Tick(0.5f, output));
    EXPECT_FLOAT_EQ(output, -1);  // left untouched
    player.Reset();
    EXPECT_TRUE(player.Tick(0.5f, output));
    EXPECT_FLOAT_EQ(output, 0.5f);
}

TYPED_TEST(CurvePlayerTest, CustomTickScalesByItsEndAndZeroesTheOutputFirst) {
    TypeParam player = Doubling<TypeParam>(100);  // the duration plays no part
    float output = -1;
    EXPECT_TRUE(player.CustomTick(0.25f, output, 0.5f));
    EXPECT_FLOAT_EQ(player.GetTimer(), 0.125f);
    EXPECT_TRUE(player.CustomTick(2, output, 0.5f));
    EXPECT_TRUE(player.completed);
    EXPECT_FLOAT_EQ(player.GetTimer(), 0.5f);
    EXPECT_FLOAT_EQ(output, 1);
    output = -1;
    EXPECT_FALSE(player.CustomTick(0.1f, output, 0.5f));
    EXPECT_FLOAT_EQ(output, 0);
}

TYPED_TEST(CurvePlayerTest, ValuesAndLimits) {
    TypeParam player = Doubling<TypeParam>(3);
    player.value = 2;
    EXPECT_FLOAT_EQ(player.GetValue(0.5f), 2);  // whatever the timer
    player.Validate(5);
    EXPECT_FLOAT_EQ(player.duration, 3);
    player.Validate(1);
    EXPECT_FLOAT_EQ(player.duration, 1);
    player.Force(4);
    EXPECT_FLOAT_EQ(player.duration, 4);
}

class CurveAnimTriggerTest : public ::testing::Test {
protected:
    void AddTrigger(float time) {
        engine::SceneEventList event;
        const int index = static_cast<int>(player.triggers.size());
        event.AddAction([this, index] { fired.push_back(index); });
        player.AddTrigger(AnimTrigger{time}, event);
    }
    CurveAnim player = Doubling<CurveAnim>(1);
    std::vector<int> fired;
    float output = 0;
};

TEST_F(CurveAnimTriggerTest, TriggersFireOnceAgainstTheTimerBeforeTheStep) {
    AddTrigger(0.2f);
    AddTrigger(0.0f);
    player.Tick(0.3f, output);
    EXPECT_EQ(fired, (std::vector<int>{1}));  // 0.2 is not yet reached before the step
    player.Tick(0.3f, output);
    player.Tick(0.3f, output);
    EXPECT_EQ(fired, (std::vector<int>{1, 0}));
    player.Reset();
    player.Tick(0.1f, output);
    EXPECT_EQ(fired, (std::vector<int>{1, 0, 1}));  // re-armed by Reset
    EXPECT_FLOAT_EQ(player.GetEventTime(0), 0.2f);
}

TEST_F(CurveAnimTriggerTest, ATriggerNearTheEndIsMissedByAStepThatPassesIt) {
    AddTrigger(0.97f);
    player.Tick(0.95f, output);
    player.Tick(0.1f, output);  // 0.95 → past 1: completes before the trigger is tested again
    player.Tick(0.1f, output);
    EXPECT_TRUE(player.completed);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace uitest
