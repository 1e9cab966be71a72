/*
 * Checks how a camera maps points between world, viewport and screen space, how it casts rays
 * through pixels, where its aspect comes from and how the main camera is chosen. Cameras come from
 * the shared graphics fixture, and tests that set no resolution of their own expect a 1920 x 1080
 * screen. Conversions are compared with hand-worked values first and then run in both directions,
 * so an error that cancels out in a round trip still shows.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/screen.h"
#include "engine/graphics/render_texture.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Vector3;
using engine::test::VectorNear;

class CameraTest : public GraphicsTest {};

// Screen x and y are pixels from the bottom-left corner, and screen z is the distance in front of
// the camera. The rect is given in fractions of the target's size.
struct ProjectionCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    Rect rect;
    int targetSide;  // 0: the screen
    Vector3 world;
    Vector3 screen;  // worked out by hand
};

// On a 1000 x 500 screen (aspect 2), field of view 90 (tan 45 = 1),
// orthographic size 5: camera-space (x, y, z) lands at
// x = (x / (z · aspect) + 1) / 2 · width, y = (y / z + 1) / 2 · height.
TEST_F(CameraTest, WorldToScreenPointMatchesHandWorkedValues) {
    engine::Screen::SetResolution(1000, 500);
    const Rect full{0, 0, 1, 1};
    // Off axis: x = (2 / (4 · 2) + 1) / 2 · 1000 = 625 and y = (1 / 4 + 1) / 2 · 500 = 312.5. The
    // right-half view is 500 x 500 pixels, so its aspect is 1 and x = 500 + (5 / 5 + 1) / 2 · 500
    // = 1000. The turned camera sees its point at (-4, 2, 4), hence x = (-4 / 8 + 1) / 2 · 1000 =
    // 250.
    const ProjectionCase cases[] = {
        {"perspective off axis", {}, {}, false, full, 0, {2, 1, 4}, {625, 312.5f, 4}},
        {"perspective bottom-left corner", {}, {}, false, full, 0, {-4, -2, 2}, {0, 0, 2}},
        {"orthographic keeps size with depth", {}, {}, true, full, 0, {5, 2.5f, 7}, {750, 375, 7}},
        {"orthographic corner", {}, {}, true, full, 0, {-10, -5, 3}, {0, 0, 3}},
        // Turned to look along +x: its right is -z in the world.
        {"turned camera", {10, 0, 0}, {0, 90, 0}, false, full, 0, {14, 2, 4}, {250, 375, 4}},
        {"right half of the screen", {}, {}, false, {0.5f, 0, 0.5f, 1}, 0, {5, 0, 5}, {1000, 250, 5}},
        {"target texture sizes the screen", {}, {}, false, full, 32, {0, 0, 5}, {16, 16, 5}},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera(c.name, c.position, c.euler);
        camera.fieldOfView = 90;
        camera.orthographic = c.orthographic;
        camera.rect = c.rect;
        if (c.targetSide > 0)
            camera.targetTexture = std::make_shared<engine::RenderTexture>(c.targetSide, c.targetSide, 24);
        EXPECT_TRUE(VectorNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f));
        // The way back depends on screen z holding the depth; x and y alone would only fix a line
        // through the scene.
        EXPECT_TRUE(VectorNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f));
    }
}

// Points are chosen in camera space and moved to the world through the camera's own matrix, so the
// expected depth is known for a tilted, rolled camera.
TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    struct Case {
        const char* name;
        bool orthographic;
        bool customProjection;
    };
    const Case kinds[] = {
        {"perspective", false, false}, {"orthographic", true, false}, {"set matrix", false, true}};
    // The last point lies behind the camera and must convert back as well. Depths 300 and 0.31
    // fall outside the near 1 and far 10 of the set matrix, so conversion must not clip.
    const Vector3 points[] = {{0, 0, 5}, {3, -2, 9}, {-40, 25, 300}, {0.1f, 0.2f, 0.31f}, {7, 7, -3}};
    for (const Case& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Camera& camera = MakeCamera(kind.name, {3, 4, 5}, {20, 130, 10});
        camera.orthographic = kind.orthographic;
        // The preloader's projection: 90 degrees, aspect 1, near 1, far 10.
        if (kind.customProjection) camera.SetProjectionMatrix(engine::Matrix4x4::Perspective(90, 1, 1, 10));
        for (const Vector3 local : points) {
            const Vector3 world = camera.cameraToWorldMatrix().MultiplyPoint3x4(local);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            // Camera space here has +z ahead, so local z and screen depth carry the same sign.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            EXPECT_TRUE(VectorNear(camera.ScreenToWorldPoint(screen), world, 2e-3f));
            const Vector3 viewport = camera.WorldToViewportPoint(world);
            EXPECT_TRUE(VectorNear(camera.ViewportToWorldPoint(viewport), world, 2e-3f));
        }
    }
}

// Moving along the camera's forward direction changes only the depth, whatever the pitch, yaw or
// roll.
TEST_F(CameraTest, APointOnTheOpticalAxisIsAtTheScreenCentre) {
    Camera& camera = MakeCamera("eye", {3, -4, 12}, {-35, 200, 15});
    const float distances[] = {0.3f, 1, 15.3f, 999};
    for (const float d : distances) {
        SCOPED_TRACE(d);
        const Vector3 onAxis = camera.transform().position() + camera.transform().forward() * d;
        // Within a hundredth of a pixel; the depth within float rounding of the pose.
        EXPECT_TRUE(VectorNear(camera.WorldToScreenPoint(onAxis), {960, 540, d}, 0.01f));
        EXPECT_TRUE(VectorNear(camera.WorldToViewportPoint(onAxis), {0.5f, 0.5f, d}, 1e-4f));
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    Camera& camera = MakeCamera("eye");
    camera.fieldOfView = 90;
    camera.nearClipPlane = 0.5f;
    const float aspect = 1920.0f / 1080.0f;
    struct Case {
        const char* name;
        Vector3 pixel;
        Vector3 direction;  // before normalising
    };
    // At 90 degrees the view reaches 1 up and aspect sideways at depth 1, so these directions have
    // z = 1. Scaling one by the near distance 0.5 gives the ray's origin: the bottom-left ray
    // starts at about (-0.889, -0.5, 0.5).
    const Case cases[] = {{"centre", {960, 540, 0}, {0, 0, 1}},
                          {"middle of the right edge", {1920, 540, 0}, {aspect, 0, 1}},
                          {"middle of the top edge", {960, 1080, 0}, {0, 1, 1}},
                          {"bottom-left corner", {0, 0, 0}, {-aspect, -1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Ray ray = camera.ScreenPointToRay(c.pixel);
        EXPECT_TRUE(VectorNear(ray.direction, c.direction.normalized()));
        EXPECT_TRUE(VectorNear(ray.origin, c.direction * 0.5f));
    }
}

TEST_F(CameraTest, ARayThroughAPointsScreenPositionReachesThePoint) {
    Camera& camera = MakeCamera("eye", {-2, 1, 3}, {10, -60, 0});
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera.orthographic = orthographic;
        // The offset is in world axes while the camera is turned, so the target is ahead of it but
        // off its axis.
        const Vector3 target = camera.transform().position() + Vector3{-3, 2, 20};
        const engine::Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
        const Vector3 offset = target - ray.origin;
        // The target lies on the ray: no component across it.
        EXPECT_TRUE(
            VectorNear(offset - ray.direction * Vector3::Dot(offset, ray.direction), Vector3::zero(), 1e-3f));
        // The check above would also accept a ray pointing directly away from the target; a
        // positive dot product rules that out.
        EXPECT_GT(Vector3::Dot(offset, ray.direction), 0.0f);
    }
}

TEST_F(CameraTest, ViewportAndScreenPointsConvertThroughThePixelRect) {
    Camera& camera = MakeCamera("eye");
    camera.rect = {0.25f, 0.5f, 0.5f, 0.5f};
    struct Case {
        Vector3 viewport;
        Vector3 screen;
    };
    // The rect covers 960 x 540 pixels starting at (480, 540), so viewport (0.5, 0.5) is pixel
    // (480 + 480, 540 + 270) = (960, 810). Depth passes through unchanged.
    const Case cases[] = {
        {{0, 0, 3}, {480, 540, 3}}, {{1, 1, 3}, {1440, 1080, 3}}, {{0.5f, 0.5f, 1}, {960, 810, 1}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorNear(camera.ViewportToScreenPoint(c.viewport), c.screen, 1e-3f));
        EXPECT_TRUE(VectorNear(camera.ScreenToViewportPoint(c.screen), c.viewport));
    }
    EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 540.0f);
}

TEST_F(CameraTest, AspectFollowsTheTargetUntilSet) {
    Camera& camera = MakeCamera("eye");
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    camera.targetTexture = std::make_shared<engine::RenderTexture>(64, 32, 0);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    EXPECT_EQ(camera.pixelWidth(), 64);
    // A set aspect wins over the 64 x 32 texture until ResetAspect hands the choice back to the
    // target.
    camera.SetAspect(1);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    camera.ResetAspect();
    // The texture has to go before the resolution changes, or the aspect would still follow the
    // texture and not the screen.
    camera.targetTexture.reset();
    engine::Screen::SetResolution(1080, 1920);  // the phone turned
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera& untagged = MakeCamera("untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& off = MakeCamera("off");
    off.gameObject().SetTag("MainCamera");
    off.SetEnabled(false);
    // This camera stays enabled but its object is inactive, which must exclude it just as
    // disabling the component does.
    Camera& hidden = MakeCamera("hidden");
    hidden.gameObject().SetTag("MainCamera");
    hidden.gameObject().SetActive(false);
    Camera& second = MakeCamera("second");
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &second);
    off.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &off);
    // The camera enabled last is listed second, so the order follows creation and not the moment
    // of enabling.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &off, &second}));
    // The reference is dead after this call. The count of 2 below is the untagged and the second
    // camera; the hidden one is still left out.
    engine::DestroyImmediate(off.gameObject());
    EXPECT_EQ(Camera::main(), &second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

}  // namespace
}  // namespace enginetest
