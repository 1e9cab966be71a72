// The loading screens' small animations: the progress mask stopping exactly
// at its target, the dots filling one by one, and the wheel's steps.

#include "game/loading/startup/loading_animation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/static_reset.h"
#include "game/loading/startup/loader_progress_mask.h"

namespace {

class LoadingAnimationTest : public ::testing::Test {
protected:
    LoadingAnimationTest() { ResetGameStatics(); }
    ~LoadingAnimationTest() override { ResetGameStatics(); }
    engine::Engine engine;
};

TEST_F(LoadingAnimationTest, TheMaskMovesAtItsSpeedAndStopsExactlyAtItsTarget) {
    engine::GameObject& object = engine::GameObject::Create("Mask");
    object.transform().SetLocalPosition({1, 2, 3});
    auto& mask = object.AddComponent<LoaderProgressMask>();
    mask.tr = object.transform();
    mask.speed = 3;  // units a second: 1 unit in 20 frames
    mask.MoveMask({1, 0, 0});
    engine.RunFrames(10);
    EXPECT_NEAR(object.transform().localPosition().x, 1.5f, 1e-4f);
    EXPECT_TRUE(mask.animate);
    engine.RunFrames(12);  // past the target: the frame that reaches it places it there
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 2);
    EXPECT_FALSE(mask.animate);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 2);
}

TEST_F(LoadingAnimationTest, TheDotsFillOneByOneAndGoOffTogether) {
    engine::GameObject& root = engine::GameObject::Create("Dots");
    std::array<engine::GameObject*, 3> dots{};
    for (int i = 0; i < 3; ++i) {
        dots[i] = &engine::GameObject::Create("Dot" + std::to_string(i));
        dots[i]->SetActive(false);
    }
    auto& animation = root.AddComponent<LoadingDots>();
    for (int i = 0; i < 3; ++i) animation.dots[i] = *dots[i];
    auto shown = [&dots] {
        int count = 0;
        for (const auto* dot : dots) count += dot->activeSelf() ? 1 : 0;
        return count;
    };
    struct Step {
        int frames;
        int dotsShown;
    };
    // 0.3 s of nothing, then a dot each 0.5 s, then all off for 0.5 s.
    const Step steps[] = {{15, 0}, {6, 1}, {30, 2}, {30, 3}, {30, 0}, {30, 1}};
    for (const Step& step : steps) {
        engine.RunFrames(step.frames);
        EXPECT_EQ(shown(), step.dotsShown) << "after " << step.frames << " more frames";
    }
}

TEST_F(LoadingAnimationTest, TheWheelTurnsAStepEachPeriod) {
    engine::GameObject& root = engine::GameObject::Create("Wheel");
    auto& wheel = root.AddComponent<LoadingAnimation>();
    wheel.circles = root.transform();
    wheel.frequency = 0.25f;
    wheel.stepRotation = -30;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(wheel.angle, -30);
    engine.RunFrames(30);  // two more periods
    EXPECT_FLOAT_EQ(wheel.angle, -90);
}

}  // namespace
