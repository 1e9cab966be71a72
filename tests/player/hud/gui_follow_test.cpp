// The scope blend follower: the vignette's alpha over the zoom progress, the
// follow that starts and stops at the start progress, and the placing that
// an enabled follow does at once.

#include "game/player/hud/gui_follow.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/shader.h"
#include "game/player/camera_holder.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

class GUIFollowTest : public HudTest {
protected:
    // Sets up two views of the same point: the gun view sees the lens and the rim, and the GUI
    // camera is where the blend has to appear. The rim sits straight above the lens, so the
    // vignette's radius comes from their vertical distance alone.
    GUIFollowTest() {
        follower = &engine::GameObject::Create("Blend").AddComponent<GUIFollow>();
        follower->blendMat = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
        gunView = &engine::GameObject::Create("GunView").AddComponent<engine::Camera>();
        gui = &engine::GameObject::Create("GUICamera").AddComponent<engine::Camera>();
        // The follower is handed only the gun view; the GUI camera is reached through this static,
        // which must be set before a follow starts.
        CameraHolder::guiCamera = engine::Ref<engine::Camera>(*gui);
        follower->SetCam(gunView);
        lens = &engine::GameObject::Create("Lens").transform();
        lens->SetPosition({0.2f, 0.1f, 5});
        rim = &engine::GameObject::Create("Rim").transform();
        rim->SetPosition({0.2f, 0.3f, 5});
        follower->SetTarget(lens, rim);
    }
    [[nodiscard]] float Alpha() const { return follower->blendMat->GetColor("_Color").a; }
    GUIFollow* follower = nullptr;
    engine::Camera* gunView = nullptr;
    engine::Camera* gui = nullptr;
    engine::Transform* lens = nullptr;
    engine::Transform* rim = nullptr;
};

TEST_F(GUIFollowTest, TheVignetteFadesInFromTheStartProgress) {
    struct Case {
        const char* name;
        float progress, alpha;
        bool follows;
    };
    // The alpha rises from 0 at progress 0.4 to 0.8 at 1, so 0.7 is half way and gives 0.4. The
    // order matters: the last case needs a follow already running in order to show that it stops.
    const Case cases[] = {{"at the start: follows, clear", 0.4f, 0, true},
                          {"0.7: half of 0.8", 0.7f, 0.4f, true},
                          {"full: 0.8", 1, 0.8f, true},
                          {"back below: stops, clear", 0.3f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follower->UpdateBlend(c.progress);
        EXPECT_EQ(follower->follow, c.follows);
        // An alpha below zero counts as clear, so the check does not depend on whether the
        // follower clamps it when the progress is under the start.
        EXPECT_NEAR(std::max(Alpha(), 0.0f), c.alpha, 1e-5f);
    }
    // After the stop the follower is back at its resting place with no progress, not left where
    // the lens last was.
    EXPECT_EQ(follower->transform().localPosition(), (engine::Vector3{0, 0, 2}));
    EXPECT_FLOAT_EQ(follower->progress, 0);
}

TEST_F(GUIFollowTest, AnEnabledFollowPlacesTheBlendOnTheLensAtOnce) {
    follower->EnableFollow(1);
    // The expected place takes the same route as the blend: from the world to the gun view's
    // screen, then from that screen point into the GUI camera's world.
    const engine::Vector3 u = gui->ScreenToWorldPoint(gunView->WorldToScreenPoint(lens->position()));
    const engine::Vector3 v = gui->ScreenToWorldPoint(gunView->WorldToScreenPoint(rim->position()));
    EXPECT_NEAR(follower->transform().position().x, u.x, 1e-4f);
    EXPECT_NEAR(follower->transform().position().y, u.y, 1e-4f);
    // The depth is a fixed value and not the one that comes out of the projection, so only x and y
    // are compared with it.
    EXPECT_FLOAT_EQ(follower->transform().position().z, 17);
    EXPECT_NEAR(follower->innerRadius, std::abs(u.y - v.y), 1e-4f);
    // Guards the check above, which would also pass if both points were projected onto the same
    // height.
    EXPECT_GT(follower->innerRadius, 0);
    follower->SetZoomRadius();
    EXPECT_FLOAT_EQ(follower->blendMat->GetFloat("_InnerRadius"), 0.07525f);
}

}  // namespace
