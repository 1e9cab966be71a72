// The off-screen indicators: the projection of targets beside and behind the
// player, the edge clamp, and a pool that bounds the arrows shown.

#include "game/player/hud/indicators_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/screen.h"
#include "game/core/device.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/sequences/hero_aim.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using hud_testing::HudTest;

// An indicator system with two cameras and the aim component whose angle drives the vertical
// offset. Tests either project single points through Project or let the system place its own
// arrows.
class IndicatorsTest : public HudTest {
protected:
    IndicatorsTest() {
        // Half of 800 by 600 is (400, 300), the centre from which the expected points in these
        // tests are worked out.
        engine::Screen::SetResolution(800, 600);
        eye = &engine::GameObject::Create("FPSCamera").AddComponent<engine::Camera>();
        gui = &engine::GameObject::Create("GUICamera").AddComponent<engine::Camera>();
        engine::GameObject& root = engine::GameObject::Create("Indicators");
        system = &root.AddComponent<IndicatorsSystem>();
        system->fpsCam = engine::Ref<engine::Camera>(*eye);
        system->guiCam = engine::Ref<engine::Camera>(*gui);
        aim = &root.AddComponent<HeroAim>();
        system->heroAim = engine::Ref<HeroAim>(*aim);
        // The share of the vertical offset that a target exactly beside the player gets: with 0.5,
        // the case at dot 0 expects half of yOff.
        system->yLagFix = 0.5f;
    }
    // Each call makes a new target object, since the projection takes both the world position and
    // the target's transform. The camera is left where it was created, so the world points can be
    // read as offsets from it.
    Vector2 Project(Vector3 world) {
        engine::Transform& target = engine::GameObject::Create("Target").transform();
        target.SetPosition(world);
        return system->WorldToScreenPointProjected(*eye, world, target);
    }
    engine::Camera* eye = nullptr;
    engine::Camera* gui = nullptr;
    IndicatorsSystem* system = nullptr;
    HeroAim* aim = nullptr;
};

TEST_F(IndicatorsTest, TargetsBesideOrBehindAreProjectedToTheSideOfTheShorterTurn) {
    EXPECT_EQ(IndicatorsSystem::halfScreen, (Vector2{400, 300}));
    aim->xAngle = -30;  // looking down: the far side's arrow goes up
    // The angle of 30 over 60 gives one half, so the offset is 2500 times the raw aspect ratio.
    // Reading the ratio from Device keeps the expectation in step with the code under test.
    const float yOff = 30.0f / 60 * Device::ScreenAspectRaw() * 5000;
    // The vector has length 10, since 9.797959 squared is 96 and 2 squared is 4, so its dot with
    // the forward axis is 2/10. Its expected point is the mean of the camera's own projection and
    // the far corner (-5000, yOff).
    const Vector3 own20 = eye->WorldToScreenPoint({-9.797959f, 0, 2});  // dot 0.2 on the left
    struct Case {
        const char* name;
        Vector3 world;
        Vector2 expected;
    };
    // The 0.001 to the right in the second case decides the side: straight behind, neither turn
    // would be shorter.
    const Case cases[] = {
        {"in view: the camera's own point", {0, 0, 10}, {400, 300}},
        {"behind, a little right: far right, the full offset", {0.001f, 0, -10}, {5000, yOff}},
        {"exactly beside on the left: the lag share of the offset", {-10, 0, 0}, {-5000, 0.5f * yOff}},
        {"dot 0.2 on the left: half way", {-9.797959f, 0, 2}, {(own20.x - 5000) / 2, (own20.y + yOff) / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 p = Project(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 0.5f);
        EXPECT_NEAR(p.y, c.expected.y, 0.5f);
    }
}

TEST_F(IndicatorsTest, TheEdgeClampMeetsTheShrunkenScreenRectangle) {
    struct Case {
        const char* name;
        Vector2 point, expected;
    };
    // A margin of 10 leaves 390 by 290 around the centre (400, 300). The point (1200, 900) lies
    // (800, 600) away; 390/800 is 0.4875 and 290/600 is 0.4833, so the smaller factor, the
    // height's, scales both axes: x becomes 400 + 386.67 and y becomes 590.
    const Case cases[] = {{"far right", {5000, 300}, {790, 300}},
                          {"far up", {400, 5000}, {400, 590}},
                          {"a corner's diagonal: the height bounds it", {1200, 900}, {786.67f, 590}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 p = EnemyIndicator::ScreenPointEdgeClamp(c.point.x, c.point.y, 10);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f);
        EXPECT_NEAR(p.y, c.expected.y, 0.05f);
    }
}

TEST_F(IndicatorsTest, ThePoolBoundsTheArrowsShownAndHidesTheRest) {
    for (int i = 0; i < 2; ++i) {
        auto& arrow = engine::GameObject::Create("Arrow").AddComponent<EnemyIndicator>();
        system->indicators.emplace_back(arrow);
    }
    std::vector<engine::Ref<NavPointEnemyController>> enemies;
    for (float x : {-10.0f, 10.0f, 20.0f}) {
        engine::GameObject& dino = engine::GameObject::Create("Dino");
        // A z of -5 puts the three targets behind the camera, so each of them is a candidate for
        // an arrow.
        dino.transform().SetPosition({x, 0, -5});
        auto& controller = dino.AddComponent<GroundNavPointEnemyController>();
        controller.stats.hp = 10;
        enemies.emplace_back(static_cast<NavPointEnemyController&>(controller));
    }
    // The system is given the address of this local vector, so the vector has to outlive each
    // update below.
    system->targets = &enemies;
    engine.RunFrames(10, 0.05f);  // past the grace after becoming invisible
    system->UpdateIndicators();
    EXPECT_TRUE(system->indicators[0]->gameObject().activeSelf());
    EXPECT_TRUE(system->indicators[1]->gameObject().activeSelf()) << "three targets, two arrows, no overrun";
    // With the first two dead, the target at x = 20 is the one left. It takes arrow 0 although it
    // is third in the list, so arrows are handed out from the front of the pool and not by enemy
    // index.
    enemies[0]->stats.hp = 0;
    enemies[1]->stats.hp = 0;
    system->UpdateIndicators();
    EXPECT_TRUE(system->indicators[0]->gameObject().activeSelf());
    EXPECT_FALSE(system->indicators[1]->gameObject().activeSelf()) << "the dead get none";
}

}  // namespace
