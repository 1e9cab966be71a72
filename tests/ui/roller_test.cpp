// The card roller: its ends with and without the special offer, drags and
// flicks, the per-frame inertia (frame-rate dependent by design), rolls to a
// card that hold the menu counter, and the coasting strip.

#include "game/ui/widgets/roller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

constexpr float kRollerFrame = 1.0f / 60.0f;

class RollerTest : public WidgetTest {
protected:
    RollerTest() { engine::Screen::SetResolution(1000, 500); }
    ~RollerTest() override { engine::Screen::ResetForTesting(); }

    Roller& MakeRoller(int cards, float xDelta = 0) {
        engine::GameObject& object = Inactive("Roller");
        auto& roller = object.AddComponent<Roller>();
        roller.init = false;
        roller.xDelta = xDelta;
        for (int i = 0; i < cards; ++i)
            roller.itemElements.emplace_back(&engine::GameObject::Create("Card").transform());
        object.SetActive(true);
        return roller;
    }
    // A finger dragged from x0 to x1 (pixels of a 1000-pixel-wide screen) in
    // `steps` moves, then lifted.
    static void Swipe(Roller& roller, float x0, float x1, int steps) {
        roller.OnClick({x0, 0});
        for (int i = 1; i <= steps; ++i)
            roller.OnTouchDrag({x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps), 0});
        roller.OnRelease({x1, 0});
    }
};

TEST_F(RollerTest, TheStripStaysWithinItsEnds) {
    struct Case {
        const char* name;
        int cards;
        float xDelta;
        float leftEnd;  // the position a long fling to the right end stops at
    };
    for (const Case& c : {Case{"three cards cannot move", 3, 0, 0}, Case{"eight cards", 8, 0, -5},
                          Case{"special offer adds three slots", 8, 2.5f, -8}}) {
        Roller& roller = MakeRoller(c.cards, c.xDelta);
        Swipe(roller, 900, 100, 4);  // drag left: the strip scrolls on
        engine.RunSeconds(5, kRollerFrame);
        Swipe(roller, 900, 100, 4);
        engine.RunSeconds(5, kRollerFrame);
        EXPECT_FLOAT_EQ(roller.actualPosition(), c.leftEnd) << c.name;
        EXPECT_EQ(roller.kick, 0) << c.name;
        Swipe(roller, 100, 900, 1);
        engine.RunSeconds(20, kRollerFrame);
        EXPECT_FLOAT_EQ(roller.actualPosition(), 0) << c.name;
    }
}

TEST_F(RollerTest, TooFewCardsHoldTheStripAtTheLowerEndAboveZero) {
    Roller& roller = MakeRoller(1);  // lower end 3 − 1 = 2
    roller.SetActualPosition(-1);
    roller.Roll();
    EXPECT_FLOAT_EQ(roller.actualPosition(), 2);
    roller.OnClick({500, 0});
    roller.OnTouchDrag({600, 0});  // a drag finds p above 0 and stops at 0
    EXPECT_FLOAT_EQ(roller.actualPosition(), 0);
}

TEST_F(RollerTest, ASlowReleaseStandsAndAFlickCoasts) {
    Roller& slow = MakeRoller(20);
    slow.OnClick({500, 0});
    slow.OnTouchDrag({500.5f, 0});
    slow.OnRelease({500.5f, 0});
    EXPECT_EQ(slow.kick, 0);

    Roller& flick = MakeRoller(20);
    Swipe(flick, 600, 500, 1);  // half a slot left in one move
    const float released = flick.actualPosition();
    EXPECT_FLOAT_EQ(released, -0.5f);
    EXPECT_LT(flick.kick, -0.05f);
    engine.RunFrames(30, kRollerFrame);
    EXPECT_LT(flick.actualPosition(), released - 1);  // coasts on
}

TEST_F(RollerTest, TheInertiaDependsOnTheFrameRate) {
    Roller& fast = MakeRoller(100);
    Roller& slow = MakeRoller(100);
    fast.kick = slow.kick = -0.2f;
    for (int i = 0; i < 60; ++i) fast.FrameUpdate();  // one second at 60 frames per second
    for (int i = 0; i < 30; ++i) slow.FrameUpdate();  // one second at 30
    EXPECT_NEAR(fast.actualPosition(), -0.2f * 40 * (1 - std::pow(39.0f / 40.0f, 60.0f)), 1e-3f);
    EXPECT_LT(fast.actualPosition(), slow.actualPosition() - 1.5f);  // the same second goes further at 60
}

TEST_F(RollerTest, RollsToACardHoldTheMenuCounterAndAnInterruptedRollCountsOnce) {
    Roller& roller = MakeRoller(10);
    bool ended = false;
    roller.RollToPosition(-4, true, [&] { ended = true; });
    EXPECT_EQ(Global::animationCounter(), 1);
    EXPECT_FALSE(roller.rollerEnabled);
    engine.RunFrames(10, kRollerFrame);
    roller.RollToPosition(-5, false, nullptr);  // replaces the first: its end never runs
    EXPECT_EQ(Global::animationCounter(), 1);
    engine.RunSeconds(2, kRollerFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(roller.rollerEnabled);
    EXPECT_NEAR(roller.actualPosition(), -4, 0.1f);  // card 5 in the middle slot

    roller.RollToPosition(-2, false, [&] { ended = true; });
    engine.RunSeconds(2, kRollerFrame);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(roller.actualPosition(), -1, 0.1f);
}

TEST_F(RollerTest, CardsAreLaidOutSlotBySlot) {
    Roller& roller = MakeRoller(5, 2.5f);
    roller.SetToPosition(-2);  // p = −1
    EXPECT_FLOAT_EQ(roller.actualPosition(), -1);
    const float expected[] = {2.5f - 0.85f, 2.5f, 2.5f + 0.85f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(roller.itemElementsTransforms[static_cast<size_t>(i)]->localPosition().x, expected[i])
            << i;
    }
}

TEST_F(RollerTest, TheCoastingStripStopsAtItsLeftEnd) {
    engine::GameObject& object = engine::GameObject::Create("Quick");
    auto& strip = object.AddComponent<QucikRoller>();
    strip.tr = &object.transform();
    strip.kick = -0.1f;
    engine.RunFrames(600, kRollerFrame);
    EXPECT_GE(strip.actualPosition, -4);
    EXPECT_LT(strip.actualPosition, -3.5f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, strip.actualPosition);
}

}  // namespace
}  // namespace uitest
