/*
 * Keeps a canvas's scale, finds its place among nested canvases and runs the layout pass.
 * Constructing a canvas requires a rectangle on its object and makes sure the pass is in the
 * engine's frame. The pass is static: it walks the canvases of the current world and rebuilds the
 * layout of the active roots.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/frame_system.h"
#include "engine/core/start_lists.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The canvas update walks the canvases every frame.
[[maybe_unused]] const bool kUpdateList = ListFromTheStart<Canvas>();

FrameSystem canvasUpdate(FramePhase::Render, "CanvasUpdate");

}  // namespace

void Canvas::OnConstruct() {
    RectTransform::Require(gameObject());
    canvasUpdate.EnsureAdded(&Canvas::ForceUpdateCanvases);
}

void Canvas::SetScaleFactor(float value) {
    // Negated so that NaN, which fails every comparison, is refused along with 0 and negatives;
    // infinity passes this half and needs its own test.
    if (!(value > 0) || !std::isfinite(value))
        throw std::invalid_argument("Canvas scale factor must be positive");
    pixelsPerUnit = value;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

// Climbs to the top and keeps the last canvas met: with A above B above C, C gets A, not its
// nearest, B. A canvas with none above it returns itself.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->GetComponent<Canvas>()) root = canvas;
    }
    return *root;
}

void Canvas::ForceUpdateCanvases() {
    CurrentWorld().ComponentsOf<Canvas>().ForEach([](Component& component) {
        auto& canvas = static_cast<Canvas&>(component);
        if (!World::IsFindable(canvas.gameObject()) || !canvas.isActiveAndEnabled() || !canvas.isRootCanvas())
            return;
        if (auto* rect = canvas.GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    });
}

}  // namespace engine
