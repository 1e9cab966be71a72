#pragma once
// The Render phase of every frame, as one system named "Cameras", added to
// each engine when its first camera is made:
//
//   1. Visibility. A renderer is visible when it is enabled, on an object
//      active in the hierarchy, and its world bounds meet the view frustum of
//      at least one rendering camera whose culling mask holds the renderer's
//      layer. A rendering camera is enabled, on an active object; one with a
//      target texture counts like one drawing to the screen. Renders asked for
//      with Camera::Render() change no visibility. Every running renderer
//      (Renderer::ForEachRunning) is set (Renderer::SetVisible), so OnShown and
//      OnHidden run here, in creation order; a renderer that stops running is hidden
//      at once and left out of the walk until it runs again, so a page of
//      switched-off renderers costs the pass nothing. While the cameras'
//      planes and masks stay the same, a renderer whose box and layer did not
//      change keeps its last answer without a new frustum test.
//   2. Rendering. The rendering cameras render in depth order (equal depths in
//      creation order), each with its image post-process (camera.h).

#include <vector>

namespace engine {

class Camera;

class RenderPass final {
public:
    // Adds the "Cameras" system to the running engine unless it is there.
    static void EnsureInstalled();
    // The system's step; callable by hand in tests.
    static void Run();
    // Enabled cameras on active objects, in depth order.
    [[nodiscard]] static std::vector<Camera*> RenderingCameras();

    RenderPass() = delete;

private:
    // RenderingCameras() into `cameras`, kept by the caller between frames.
    static void CollectRenderingCameras(std::vector<Camera*>& cameras);
    static void UpdateVisibility(const std::vector<Camera*>& cameras);
};

}  // namespace engine
