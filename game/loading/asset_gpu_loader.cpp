/*
 * Renders with one shared camera into one small texture so that the drawn content reaches the GPU
 * early. Instance makes the host object once and runs Init, which must come before either snapshot
 * because both use the camera and texture it sets up. Each snapshot attaches the texture, sets its
 * own projection and ends in RenderAndRelease, which detaches the texture again.
 */
#include "game/loading/asset_gpu_loader.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "game/core/static_reset.h"

namespace {

constexpr int kTargetSize = 32;
constexpr int kTargetDepthBits = 24;
constexpr float kFieldOfView = 90;
constexpr float kNearPlane = 1;
constexpr float kSceneFarPlane = 3000;
constexpr float kObjectFarPlane = 10;  // a snapshot only needs the object itself
constexpr engine::Vector3 kObjectViewOffset{0, 0.5f, 5};

}  // namespace

AssetGPULoader& AssetGPULoader::Instance() {
    if (!instance) {
        engine::GameObject& host = engine::GameObject::Create("AssetGPULoader");
        engine::DontDestroyOnLoad(host);
        auto& made = host.AddComponent<AssetGPULoader>();
        instance = made;
        made.Init();
    }
    return *instance;
}

void AssetGPULoader::PreLoadObject(const engine::GameObject& go) {
    SnapshotObject(go);
}

void AssetGPULoader::PreLoadScene(engine::Vector3 position, engine::Vector3 eulerRotation) {
    transform().SetPosition(position);
    transform().SetEulerAngles(eulerRotation);
    activeCamera->SetEnabled(true);
    SnapshotScene();
    activeCamera->SetEnabled(false);
}

void AssetGPULoader::Init() {
    if (!activeCamera) activeCamera = gameObject().AddComponent<engine::Camera>();
    activeCamera->farClipPlane = kSceneFarPlane;
    // Aspect 1 matches the square texture.
    activeCamera->SetProjectionMatrix(
        engine::Matrix4x4::Perspective(kFieldOfView, 1, kNearPlane, kSceneFarPlane));
    rt = std::make_shared<engine::RenderTexture>(kTargetSize, kTargetSize, kTargetDepthBits);
    rt->Create();
    activeCamera->targetTexture = rt;
}

void AssetGPULoader::SnapshotObject(const engine::GameObject& go) {
    engine::Camera& camera = *activeCamera;
    camera.targetTexture = rt;
    // Set on each call, because a scene snapshot leaves its far plane of 3000 in the shared
    // camera.
    camera.SetProjectionMatrix(engine::Matrix4x4::Perspective(kFieldOfView, 1, kNearPlane, kObjectFarPlane));

    const engine::Vector3 target = go.transform().position();
    // The offset is in world axes, whatever the object's rotation: a target at (10, 2, 3) puts the
    // camera at (10, 2.5, 8), about 5.02 units away and so between the planes at 1 and 10.
    camera.transform().SetPosition(target + kObjectViewOffset);
    camera.transform().LookAt(target);

    RenderAndRelease();
}

void AssetGPULoader::SnapshotScene() {
    engine::Camera& camera = *activeCamera;
    camera.targetTexture = rt;
    camera.SetProjectionMatrix(engine::Matrix4x4::Perspective(kFieldOfView, 1, kNearPlane, kSceneFarPlane));
    RenderAndRelease();
}

void AssetGPULoader::RenderAndRelease() {
    engine::Camera& camera = *activeCamera;
    camera.Render();
    // Detach the texture again, so that nothing keeps drawing into it.
    engine::RenderTexture::SetActive(rt.get());
    camera.targetTexture = nullptr;
    // Clears the active texture too, since the camera's own reference is not the only one.
    engine::RenderTexture::SetActive(nullptr);
}

static const StaticReset kReset{"AssetGPULoader", &AssetGPULoader::ResetForTesting};
