#pragma once
// The GPU warm-up: a camera that survives scene loads and renders a freshly
// made object once into a 32 x 32 texture, so that the object's meshes,
// textures and shaders are on the device before it is first shown. Pools and
// the kill camera's copies go through it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/vector3.h"

class AssetGPULoader final : public engine::Component {
public:  // the instance
    // Made on first use, with its camera and texture.
    [[nodiscard]] static AssetGPULoader& Instance();

public:  // commands
    // One render of the object from 5 units in front and half a unit above
    // it; the object is not changed. The camera stays enabled afterwards.
    void PreLoadObject(const engine::GameObject& go);
    // One render of the scene from that pose (Euler angles in degrees); the
    // camera is switched off again afterwards, so it does not keep drawing.
    void PreLoadScene(engine::Vector3 position, engine::Vector3 eulerRotation);

public:  // tests
    static void ResetForTesting() noexcept { instance.Reset(); }

    static inline engine::Ref<AssetGPULoader> instance;

    engine::Ref<engine::Camera> activeCamera;
    std::shared_ptr<engine::RenderTexture> rt;  // 32 x 32, 24-bit depth

private:
    void Init();
    void SnapshotObject(const engine::GameObject& go);
    void SnapshotScene();
    void RenderAndRelease();
};
