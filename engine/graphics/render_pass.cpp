#include "engine/graphics/render_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/start_lists.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/geometry_utility.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The pass walks the cameras and the renderers every frame.
[[maybe_unused]] const bool kPassLists = ListFromTheStart<Camera>() && ListFromTheStart<Renderer>();

FrameSystem& CamerasSystem() {
    static FrameSystem system(FramePhase::Render, "Cameras");
    return system;
}

struct CameraView {
    std::array<Plane, 6> planes;
    int cullingMask;
    const Camera* camera;
};

// What a renderer's visibility depends on besides its own box and layer: each
// rendering camera's planes and mask. While they stay the same bit for bit,
// a renderer whose box and layer did not change keeps last frame's answer.
struct ViewsState {
    std::vector<CameraView> last;
    std::uint64_t epoch = 1;
};

ViewsState& Views() {
    static ViewsState state;
    return state;
}

bool SameViews(const std::vector<CameraView>& a, const std::vector<CameraView>& b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].cullingMask != b[i].cullingMask ||
            std::memcmp(a[i].planes.data(), b[i].planes.data(), sizeof a[i].planes) != 0)
            return false;
    }
    return true;
}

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
        views.push_back({GeometryUtility::CalculateFrustumPlanes(*camera), camera->cullingMask, camera});
    ViewsState& state = Views();
    if (!SameViews(views, state.last)) {
        ++state.epoch;
        state.last = views;
    }
    const std::uint64_t epoch = state.epoch;

    // Renderers made by a callback during the walk wait for the next frame;
    // memory is only freed at the end of the frame, so the pointers hold.
    CurrentWorld().ComponentsOf<Renderer>().ForEach([&](Component& component) {
        auto* renderer = static_cast<Renderer*>(&component);
        Engine::Guard(*renderer, "visibility", [&] {
            bool seen = false;
            if (renderer->isActiveAndEnabled()) {
                const Bounds box = renderer->bounds();
                const int layer = renderer->gameObject().layer();
                Renderer::CullRecord& record = renderer->cull;
                if (record.epoch == epoch && record.layer == layer &&
                    std::memcmp(&record.box, &box, sizeof box) == 0) {
                    seen = record.seen;
                } else {
                    seen = std::any_of(views.begin(), views.end(), [&](const CameraView& view) {
                        return view.camera->SeesLayer(layer) &&
                               GeometryUtility::TestPlanesAABB(view.planes, box);
                    });
                    record = {epoch, box, layer, seen};
                }
            }
            // Setting the same value does nothing; a renderer that died on
            // the way (its memory still held) is left as it is.
            if (seen != renderer->isVisible() && renderer->IsAlive()) renderer->SetVisible(seen);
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
