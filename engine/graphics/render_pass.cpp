#include "engine/graphics/render_pass.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/geometry_utility.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

FrameSystem& CamerasSystem() {
    static FrameSystem system(FramePhase::Render, "Cameras");
    return system;
}

struct CameraView {
    std::array<Plane, 6> planes;
    const Camera* camera;
};

}  // namespace

void RenderPass::EnsureInstalled() {
    CamerasSystem().EnsureAdded(&RenderPass::Run);
}

std::vector<Camera*> RenderPass::RenderingCameras() {
    std::vector<Camera*> cameras;
    CurrentWorld().ComponentsOf<Camera>().ForEach([&](Component& component) {
        if (component.isActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(&component));
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void RenderPass::UpdateVisibility(const std::vector<Camera*>& cameras) {
    std::vector<CameraView> views;
    views.reserve(cameras.size());
    for (const Camera* camera : cameras)
        views.push_back({GeometryUtility::CalculateFrustumPlanes(*camera), camera});

    // Renderers made by a callback during the walk wait for the next frame;
    // memory is only freed at the end of the frame, so the pointers hold.
    CurrentWorld().ComponentsOf<Renderer>().ForEach([&](Component& component) {
        auto* renderer = static_cast<Renderer*>(&component);
        Ref<Renderer> handle(renderer);
        Engine::Guard(*renderer, "visibility", [&] {
            bool seen = false;
            if (renderer->isActiveAndEnabled()) {
                const Bounds box = renderer->bounds();
                const int layer = renderer->gameObject().layer();
                seen = std::any_of(views.begin(), views.end(), [&](const CameraView& view) {
                    return view.camera->SeesLayer(layer) && GeometryUtility::TestPlanesAABB(view.planes, box);
                });
            }
            if (handle) renderer->SetVisible(seen);
        });
    });
}

void RenderPass::Run() {
    const std::vector<Camera*> cameras = RenderingCameras();
    std::vector<Ref<Camera>> handles(cameras.begin(), cameras.end());
    UpdateVisibility(cameras);
    // A visibility callback may have switched a camera off or destroyed it.
    for (const Ref<Camera>& handle : handles) {
        Camera* camera = handle.Get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        Engine::Guard(*camera, "render", [camera] { camera->RenderImage(); });
    }
}

}  // namespace engine
