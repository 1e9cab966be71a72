// The GPU warm-up camera.

#include "game/loading/asset_gpu_loader.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/vector3.h"

namespace {

class AssetGPULoaderTest : public ::testing::Test {
protected:
    // The loader is a static instance, so each test has to begin without the one an earlier test
    // made.
    AssetGPULoaderTest() { AssetGPULoader::ResetForTesting(); }
    // The loader goes first because it holds a render texture. Both resets run in the destructor
    // body, and so before the engine member is destroyed.
    ~AssetGPULoaderTest() override {
        AssetGPULoader::ResetForTesting();
        engine::RenderTexture::ResetForTesting();
    }
    engine::Engine engine;
};

TEST_F(AssetGPULoaderTest, MadeOnceAndKeptAcrossScenesWithItsOwnSmallTarget) {
    AssetGPULoader& loader = AssetGPULoader::Instance();
    EXPECT_EQ(&AssetGPULoader::Instance(), &loader);
    EXPECT_TRUE(loader.gameObject().SurvivesSceneLoad());
    ASSERT_TRUE(loader.activeCamera);
    ASSERT_NE(loader.rt, nullptr);
    EXPECT_EQ(loader.rt->width(), 32);
    EXPECT_EQ(loader.rt->height(), 32);
    // The camera points at the small target from the start; the preload calls below leave it
    // detached.
    EXPECT_EQ(loader.activeCamera->targetTexture, loader.rt);
}

TEST_F(AssetGPULoaderTest, PreLoadObjectRendersItOnceFromInFrontAndLeavesItAlone) {
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    enemy.transform().SetPosition({10, 0, -3});
    AssetGPULoader& loader = AssetGPULoader::Instance();

    loader.PreLoadObject(enemy);
    engine::Camera& camera = *loader.activeCamera;
    EXPECT_EQ(camera.RequestedRenderCount(), 1);
    // The object stands at (10, 0, -3) and the camera ends at (10, 0.5, 2), which is 0.5 above it
    // and 5 along positive z.
    const engine::Vector3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 10, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_NEAR(at.z, 2, 1e-5f);
    // From camera to object is (0, -0.5, -5), of length about 5.025. Normalised, z is -5 / 5.025 =
    // -0.995 and y is about -0.1.
    const engine::Vector3 view = camera.transform().forward();
    EXPECT_NEAR(view.z, -0.995f, 1e-3f);  // towards the object, a little down
    EXPECT_LT(view.y, 0);
    // Neither the camera nor the global active slot may keep the texture after the render. The
    // camera stays enabled here, unlike after PreLoadScene.
    EXPECT_EQ(camera.targetTexture, nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_TRUE(camera.enabled());
    EXPECT_NEAR(enemy.transform().position().x, 10, 1e-6f);
}

TEST_F(AssetGPULoaderTest, PreLoadSceneRendersOnceFromThePoseAndSwitchesTheCameraOff) {
    AssetGPULoader& loader = AssetGPULoader::Instance();
    // The second argument is a rotation in degrees. A yaw of 90 turns the forward direction from
    // positive z to positive x, hence the forward x of 1 below.
    loader.PreLoadScene({3, 2, 1}, {0, 90, 0});
    engine::Camera& camera = *loader.activeCamera;
    EXPECT_EQ(camera.RequestedRenderCount(), 1);
    EXPECT_NEAR(camera.transform().position().x, 3, 1e-5f);
    EXPECT_NEAR(camera.transform().forward().x, 1, 1e-4f);
    EXPECT_FALSE(camera.enabled());
    EXPECT_EQ(camera.targetTexture, nullptr);

    loader.PreLoadScene({0, 0, 0}, {0, 0, 0});  // a second call turns it on for its render only
    EXPECT_EQ(camera.RequestedRenderCount(), 2);
    // The render count adds up over both calls, while the camera is off again after each of them.
    EXPECT_FALSE(camera.enabled());
}

}  // namespace
