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

// The pass walks the cameras every frame; the renderers keep their own list.
[[maybe_unused]] const bool kPassLists = ListFromTheStart<Camera>();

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
    // This frame's cameras and views, kept so that a steady frame allocates nothing.
    std::vector<Camera*> cameras;
    std::vector<Ref<Camera>> handles;
    std::vector<CameraView> views;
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
    CollectRenderingCameras(cameras);
    return cameras;
}

void RenderPass::CollectRenderingCameras(std::vector<Camera*>& cameras) {
    cameras.clear();
    CurrentWorld().ComponentsOf<Camera>().ForEach([&](Component& component) {
        if (component.isActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(&component));
    });
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        size_t at = i;
        for (; at > 0 && moving->depth < cameras[at - 1]->depth; --at) cameras[at] = cameras[at - 1];
        cameras[at] = moving;
    }
}

void RenderPass::UpdateVisibility(const std::vector<Camera*>& cameras) {
    ViewsState& state = Views();
    std::vector<CameraView>& views = state.views;
    views.clear();
    for (const Camera* camera : cameras)
        views.push_back({GeometryUtility::CalculateFrustumPlanes(*camera), camera->cullingMask, camera});
    if (!SameViews(views, state.last)) {
        ++state.epoch;
        state.last = views;
    }
    const std::uint64_t epoch = state.epoch;

    // Only running renderers can be seen: the others were hidden when they
    // stopped (or never shown). Renderers that start during the walk wait for
    // the next frame; memory is only freed at the end of the frame, so the
    // pointers hold.
    Renderer::ForEachRunning([&](Renderer& running) {
        Renderer* renderer = &running;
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
    ViewsState& state = Views();
    std::vector<Camera*>& cameras = state.cameras;
    CollectRenderingCameras(cameras);
    std::vector<Ref<Camera>>& handles = state.handles;
    handles.assign(cameras.begin(), cameras.end());
    UpdateVisibility(cameras);
    // A visibility callback may have switched a camera off or destroyed it.
    for (const Ref<Camera>& handle : handles) {
        Camera* camera = handle.Get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        Engine::Guard(*camera, "render", [camera] { camera->RenderImage(); });
    }
    handles.clear();  // no handle outlives the frame (nor its engine)
}

}  // namespace engine
