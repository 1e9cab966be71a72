// The enemy health bar: the shown fraction and its minimum, hiding during a
// QTE or the mission's end, the divider marks, the constant on-screen size
// beyond 20 units and the QTE panel's fill routine.

#include "game/player/hud/hp_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_manager.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// The half-second fill takes ten frames of this length.
constexpr float kHpBarFrame = 0.05f;

class HPBarTest : public HudTest {
protected:
    HPBarTest() {
        engine::GameObject& root = engine::GameObject::Create("HPBar");
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        bar = &root.AddComponent<HPBar>();
        bar->barRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        // The marks must be children of the root before Setup runs, since the fixture never fills
        // the bar's divider list itself.
        for (const char* name : {"Divider1", "Divider2"}) {
            engine::GameObject& mark = engine::GameObject::Create(name);
            mark.transform().SetParent(&root.transform());
        }
        bar->Setup();
        // Each test starts with a hidden bar, so a bar found visible was shown by the call under
        // test.
        root.SetActive(false);
    }
    // Reads the value the shader draws with, which is checked apart from the fraction that the bar
    // reports.
    [[nodiscard]] float ShaderFill() const { return bar->barRenderer->material()->GetFloat("_Fill"); }
    HPBar* bar = nullptr;
};

// A positive value is raised to at least 0.04 and cut at 1, exactly zero stays an empty but
// visible bar, and only a negative value hides it.
TEST_F(HPBarTest, TheShownFractionKeepsALivingEnemyVisible) {
    struct Case {
        const char* name;
        float value, shown;
        bool visible;
    };
    const Case cases[] = {{"a sliver: the minimum", 0.01f, 0.04f, true},
                          {"half", 0.5f, 0.5f, true},
                          {"above full: full", 1.5f, 1, true},
                          {"zero: empty", 0, 0, true},
                          {"negative: hidden", -1, 0, false}};
    // One bar runs through all the cases, so the negative value meets a bar that is showing and
    // really has to hide it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetHP(c.value);
        EXPECT_EQ(bar->IsShown(), c.visible);
        EXPECT_EQ(bar->gameObject().activeSelf(), c.visible);
        // A hidden bar's fill is not compared, so the shown value in the negative row has no
        // effect.
        if (c.visible) {
            EXPECT_FLOAT_EQ(bar->Fill(), c.shown);
            EXPECT_FLOAT_EQ(ShaderFill(), c.shown);
        }
    }
}

TEST_F(HPBarTest, DuringAQTEOrTheMissionsEndTheBarStaysHiddenButFills) {
    auto& progress = engine::GameObject::Create("Progress").AddComponent<MissionProgressController>();
    MissionProgressController::instance = engine::Ref<MissionProgressController>(progress);
    struct Case {
        const char* name;
        bool qte, levelEnd;
    };
    const Case cases[] = {{"a QTE runs", true, false}, {"the mission waits for its end", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions are written in each round, so the second case runs with the QTE over and
        // only the mission's end holding the bar back.
        QTEManager::isActive = c.qte;
        progress.waitingForLevelEnd = c.levelEnd;
        bar->SetHP(0.7f);
        EXPECT_FALSE(bar->IsShown());
        EXPECT_FLOAT_EQ(ShaderFill(), 0.7f) << "the hidden bar's fill is still written";
        bar->EnableHPBarOnQTE(0.3f);
        EXPECT_TRUE(bar->IsShown()) << "the QTE panel shows it with no test";
        // Hides the bar again, because the next case expects SetHP to leave it hidden and not to
        // close an open one.
        bar->HideInstant();
    }
}

// The number asked for counts marks, not segments: it is held between 0 and 2, and two marks cut
// the bar into three parts.
TEST_F(HPBarTest, DividersCutTheBarIntoTheRequiredSegments) {
    struct Case {
        const char* name;
        int asked, shown;
        float firstX;
    };
    // One mark sits in the middle and two sit mirrored about it. The last case follows one with
    // both marks on, so it also shows that they are switched off again.
    const Case cases[] = {{"one: the middle", 1, 1, 0},
                          {"two", 2, 2, 0.10000382f},
                          {"five: two", 5, 2, 0.10000382f},
                          {"negative: none", -3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetDividers(c.asked);
        EXPECT_EQ(bar->Dividers(), c.shown);
        EXPECT_EQ(bar->dividers[0]->activeSelf(), c.shown >= 1);
        EXPECT_EQ(bar->dividers[1]->activeSelf(), c.shown >= 2);
        // Positions are checked only for marks that show; an inactive one may keep its old place.
        if (c.shown > 0) {
            EXPECT_FLOAT_EQ(bar->dividers[0]->transform().localPosition().x, c.firstX);
        }
        if (c.shown == 2) {
            EXPECT_FLOAT_EQ(bar->dividers[1]->transform().localPosition().x, -c.firstX);
        }
    }
}

TEST_F(HPBarTest, BeyondTwentyUnitsTheBarKeepsItsScreenShare) {
    engine::GameObject& eye = engine::GameObject::Create("FPSCamera");
    auto& view = eye.AddComponent<engine::Camera>();
    view.fieldOfView = 60;
    CameraHolder::fpsCloseDistanceCamera = &view;
    // The scene's main camera is not the player's view: the bar ignores it.
    engine::GameObject& other = engine::GameObject::Create("OtherCamera");
    other.SetTag("MainCamera");
    other.AddComponent<engine::Camera>().fieldOfView = 90;
    // If the bar measured from this camera, a bar at 20 would be 120 units away in a 90 degree
    // view and come out at 240 instead of about 23.1.
    other.transform().SetPosition({0, 0, -100});
    bar->SetHP(1);
    // Moves the bar along the view axis and runs one physics step by hand, since the scale is
    // worked out there. The player's camera stays at the origin, so z is the distance.
    const auto scaleAt = [&](float distance) {
        bar->transform().SetPosition({0, 0, distance});
        bar->PhysicsStep();
        return bar->transform().localScale().x;
    };
    const float at20 = scaleAt(20);
    // The expected scale is the height that a 60 degree view covers at 20 units: twice 20 times
    // the tangent of 30 degrees, about 23.1.
    EXPECT_NEAR(at20, 2 * 20 * std::tan(30 * 0.017453292f), 1e-3f);
    EXPECT_FLOAT_EQ(scaleAt(10), at20) << "nearer: the world size at 20";
    // Twice the distance needs twice the world size to fill the same share of the screen, about
    // 46.2.
    EXPECT_NEAR(scaleAt(40), 2 * at20, 1e-3f);
}

TEST_F(HPBarTest, TheQTEFillRunsHalfASecondAndOnlyOnAnActiveBar) {
    bar->SetHPWithAnim(0.2f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0) << "an inactive bar does not run the fill";
    // Shows the bar full, so the fill below has to run from 1 down to 0.2.
    bar->EnableHPBarOnQTE(1);
    bar->SetHPWithAnim(0.2f);
    // After 0.2 s of the half second the fill must be under way but not finished.
    engine.RunFrames(4, kHpBarFrame);
    EXPECT_GT(ShaderFill(), 0.2f);
    EXPECT_LT(ShaderFill(), 1);
    // Twelve frames in all make 0.6 s, past the end, where the fill must rest exactly on its
    // target.
    engine.RunFrames(8, kHpBarFrame);
    EXPECT_FLOAT_EQ(ShaderFill(), 0.2f);
}

}  // namespace
