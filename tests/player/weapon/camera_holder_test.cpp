// The mission's camera holder: the scope texture's size rule, the scope
// picture rendered with the blended field of view and the first-person
// camera left as it was, the transparent layer's bit, the QTE's forcing of
// the field of view, and the camera switches of the kill camera and the QTE.

#include "game/player/weapon/camera_holder.h"

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/graphics/graphics.h"
#include "game/mission/game_status_holder.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;

// Looks at the first-person camera while it renders the scope picture.
class RenderProbe final : public engine::Component {
public:
    // Runs in the middle of a render, the one moment when the temporary field of view, offset and
    // target can be seen; by the time RenderFakeWorld returns they have been put back.
    void PostProcessImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
        const auto* camera = GetComponent<engine::Camera>();
        seenFov = camera->fieldOfView;
        seenTarget = camera->targetTexture.get();
        seenZ = camera->transform().localPosition().z;
        seenFlareOn = flare != nullptr && flare->enabled();
        // Passes the picture on unchanged, so the probe does not blank the image it watches.
        engine::Graphics::Blit(source, destination);
    }
    const engine::FlareLayer* flare = nullptr;
    float seenFov = 0;
    float seenZ = 0;
    const engine::RenderTexture* seenTarget = nullptr;
    // Starts as true, so that the test's check for false fails if the probe never ran.
    bool seenFlareOn = true;
};

class CameraHolderTest : public WeaponTest {
protected:
    CameraHolderTest() {
        engine::GameObject& fpsObject = engine::GameObject::Create("FPS");
        fps = &fpsObject.AddComponent<engine::Camera>();
        flare = &fpsObject.AddComponent<engine::FlareLayer>();
        // The holder's static functions work on this pointer, so the camera is published before a
        // test calls them. Init is left to the tests that need it.
        CameraHolder::fpsCloseDistanceCamera = fps;
        holder = &engine::GameObject::Create("Cameras").AddComponent<CameraHolder>();
        holder->fpsFlareLayer = flare;
        holder->fakeScopeMat =
            std::make_shared<engine::Material>(engine::Shader::Register({"Test/ScopeGlass"}));
    }

    engine::Camera* fps = nullptr;
    engine::FlareLayer* flare = nullptr;
    CameraHolder* holder = nullptr;
};

TEST_F(CameraHolderTest, TheScopeTextureSideFollowsTheScreenHeight) {
    struct Case {
        int height, side;
    };
    // The side is half the height, rounded down: 2049 / 2 = 1024 and 721 / 2 = 360.
    const Case cases[] = {{2049, 1024}, {2048, 1024}, {1080, 540}, {721, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The width is twice the height, so a side worked out from the width would come out twice
        // too large and fail.
        engine::Screen::SetResolution(c.height * 2, c.height);
        // Init runs again for each height on the same holder, so it has to replace the texture of
        // the previous size and hand the new one to the material.
        holder->Init();
        ASSERT_NE(holder->fakeScopeRT, nullptr);
        EXPECT_EQ(holder->fakeScopeRT->width(), c.side);
        EXPECT_EQ(holder->fakeScopeRT->height(), c.side);
        EXPECT_EQ(holder->fakeScopeRT->depth(), 24);
        EXPECT_EQ(holder->fakeScopeMat->mainTexture(), holder->fakeScopeRT) << "the glass shows the picture";
        EXPECT_EQ(CameraHolder::instance.Get(), holder);
    }
    engine::Destroy(holder->gameObject());
    // Destroy takes effect during a frame, so one has to pass before the instance is checked.
    engine.RunFrame(kFrame);
    EXPECT_FALSE(CameraHolder::instance) << "a destroyed holder is no longer published";
}

TEST_F(CameraHolderTest, TheScopePictureRendersWithTheBlendedViewAndLeavesTheCameraAsItWas) {
    holder->Init();
    RenderProbe& probe = fps->gameObject().AddComponent<RenderProbe>();
    probe.flare = flare;
    holder->minPosFix = {0, 0, 1};
    holder->maxPosFix = {0, 0, 3};
    // Both curves are straight lines from 0 to 1, so a zoom halfway along its range lands halfway
    // between the two offsets and the two factors.
    holder->posCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    holder->fovCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    holder->minfovFix = 1;
    holder->maxfovFix = 0.5f;
    CameraHolder::startFov = 48;
    // The camera's own view of 30 and its height of 1 differ from what the render uses, so a value
    // that is not put back shows up below.
    fps->fieldOfView = 30;
    fps->transform().SetLocalPosition({0, 1, 0});

    // The expected values fit a blend of 0.4 + 1.1 × progress, held at 1. At progress 0 the view
    // is 48 - 33 × 0.4 = 34.8; at 6/11 the blend is 0.4 + 0.6 = 1. The last row has the factor 1,
    // so its view stays at 20 × 1 = 20.
    struct Case {
        const char* name;
        float zoom, progress, fov, z;
    };
    // zoom 30 is halfway along 2..58: offset 2, factor 0.75, so the scoped view is 20 x 0.75 = 15.
    const Case cases[] = {
        {"the blend starts 40 % of the way", 30, 0, 48 + (15 - 48) * 0.4f, 2},
        {"6/11 of the blend reaches the scoped view", 30, 6.0f / 11, 15, 2},
        {"the end stays there", 30, 1, 15, 2},
        {"zoom 2 uses the lowest zoom's offset and factor", 2, 1, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is compared before and after, as each call must ask for exactly one render.
        const int renders = fps->RequestedRenderCount();
        holder->RenderFakeWorld(20, c.zoom, c.progress);
        EXPECT_EQ(fps->RequestedRenderCount(), renders + 1);
        EXPECT_NEAR(probe.seenFov, c.fov, 1e-3f);
        EXPECT_NEAR(probe.seenZ, c.z, 1e-4f);
        EXPECT_EQ(probe.seenTarget, holder->fakeScopeRT.get());
        EXPECT_FALSE(probe.seenFlareOn) << "no lens flares in the scope picture";
        // From here on the checks run after the render: view, position, target and flares must be
        // back, or the player's own picture would change too.
        EXPECT_FLOAT_EQ(fps->fieldOfView, 30);
        EXPECT_NEAR(fps->transform().localPosition().y, 1, 1e-5f);
        EXPECT_NEAR(fps->transform().localPosition().z, 0, 1e-5f);
        EXPECT_EQ(fps->targetTexture, nullptr);
        EXPECT_TRUE(flare->enabled());
    }
}

TEST_F(CameraHolderTest, TheTransparentLayerBitFlipsOnceEachWayAndComesBackWithAReset) {
    // Layer 1 is the bit worth 2, so hiding it turns 0b111 into 0b101. The second call matters
    // because flipping the bit again would show the layer.
    fps->cullingMask = 0b111;
    holder->DisableFpsCamTransparentLayer();
    holder->DisableFpsCamTransparentLayer();
    EXPECT_EQ(fps->cullingMask, 0b101) << "a second call leaves layer 1 hidden";
    EXPECT_FALSE(holder->transparentLayerEnabled);
    // The reset brings the layer back without a call to Enable, and the Enable that follows must
    // then leave the mask alone.
    ResetHandler::ResetAll();
    EXPECT_EQ(fps->cullingMask, 0b111);
    holder->EnableFpsCamTransparentLayer();
    EXPECT_EQ(fps->cullingMask, 0b111);
}

TEST_F(CameraHolderTest, AQTEForcingTheCameraKeepsTheWeaponsFieldOfViewAway) {
    // Without forcing, the value reaches both the camera and the global that shaders read; the two
    // must stay equal.
    CameraHolder::SetFPSCamFov(40.0f);
    EXPECT_FLOAT_EQ(fps->fieldOfView, 40);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CameraFOV"), 40);
    // While this is set, the later request for 12 must change neither of them, so both still read
    // 40.
    GameStatusHolder::qteForcing = true;
    CameraHolder::SetFPSCamFov(12.0f);
    EXPECT_FLOAT_EQ(fps->fieldOfView, 40);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CameraFOV"), 40);
}

TEST_F(CameraHolderTest, KillCamQTEAndReturnToPlaySwitches) {
    engine::Camera& gunView = engine::GameObject::Create("GunView").AddComponent<engine::Camera>();
    engine::Camera& death = engine::GameObject::Create("Death").AddComponent<engine::Camera>();
    holder->deathCamera = &death;
    // Starts switched off, so that ShowDeathCam has a visible effect.
    death.SetEnabled(false);
    holder->Init();

    // An offset that RestoreGameCamera would clear; it survives the first call because no gun
    // camera has been registered yet.
    fps->transform().SetLocalPosition({1, 2, 3});
    CameraHolder::RestoreGameCamera();
    EXPECT_FLOAT_EQ(fps->transform().localPosition().x, 1) << "nothing before the gun camera is registered";

    CameraHolder::SetupGunCamera(&gunView);
    // Switched on beforehand, so that the kill camera is seen to switch it off.
    engine::Shader::EnableKeyword("ZOOM_ON");
    holder->KillCamStarted();
    EXPECT_FALSE(fps->enabled());
    EXPECT_FALSE(gunView.enabled());
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("ZOOM_ON"));
    // Brings back the first-person camera only; the gun camera stays off until RestoreGameCamera.
    holder->KillEnded();
    EXPECT_TRUE(fps->enabled());
    EXPECT_FALSE(gunView.enabled());

    CameraHolder::ShowDeathCam();
    EXPECT_TRUE(death.enabled());
    CameraHolder::HideDeathCam();
    EXPECT_FALSE(death.enabled());
    // With the gun camera registered the same call now takes effect: it enables that camera and
    // moves the first-person one from (1, 2, 3) back to its parent's origin.
    CameraHolder::RestoreGameCamera();
    EXPECT_TRUE(gunView.enabled());
    EXPECT_FLOAT_EQ(fps->transform().localPosition().magnitude(), 0);

    auto infra = engine::Shader::Register({"Test/InfraReplacement"});
    // The shader goes to the first-person camera together with the tag that selects which
    // materials it replaces.
    CameraHolder::EnableReplacementShader(infra);
    EXPECT_EQ(fps->replacementShader(), infra);
    EXPECT_EQ(fps->replacementTag(), "InfraType");
    CameraHolder::DisableReplacementShader();
    EXPECT_EQ(fps->replacementShader(), nullptr);
}

}  // namespace
