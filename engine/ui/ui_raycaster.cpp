/*
 * Finds the graphics under a screen point by walking the object tree of each canvas that takes
 * part, then sorts the hits front to back. CollectHits numbers the graphics as it walks,
 * RaycastAll adds the order among canvases and strips it again after sorting, and TopHit takes the
 * first entry.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <functional>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// canvasIndex serves the sort alone and does not reach the caller.
struct Hit {
    RaycastResult result;
    int canvasIndex;
};

void CollectHits(const Canvas& canvas, int canvasIndex, Vector2 point, std::vector<Hit>& hits) {
    int depth = 0;
    const std::function<void(const Transform&)> walk = [&](const Transform& at) {
        // An inactive object ends the walk for its whole subtree, and its graphics use up no depth
        // numbers.
        if (!at.gameObject().activeInHierarchy()) return;
        for (Graphic* graphic : at.gameObject().GetComponents<Graphic>()) {
            // Counted before the hit test, so depth is the place among the walked graphics, not
            // among the hits.
            const int order = depth++;
            if (graphic->IsRaycastHit(point)) {
                hits.push_back(
                    {{Ref<GameObject>(&at.gameObject()), Ref<Graphic>(graphic), canvas.sortingOrder, order},
                     canvasIndex});
            }
        }
        for (const Transform* child : at.Children()) walk(*child);
    };
    walk(canvas.transform());
}

}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> hits;
    int canvasIndex = 0;
    CurrentWorld().ComponentsOf<Canvas>().ForEach([&](Component& component) {
        auto& canvas = static_cast<Canvas&>(component);
        if (!World::IsFindable(canvas.gameObject()) || !canvas.isActiveAndEnabled() ||
            !canvas.isRootCanvas() || !canvas.IsScreenSpace())
            return;
        CollectHits(canvas, canvasIndex++, screenPoint, hits);
    });
    // Canvases with sorting orders 0, 0 and 5 and indices 0, 1 and 2 come out as 2, 1, 0: the
    // order decides first, then the higher index.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (Hit& hit : hits) results.push_back(std::move(hit.result));
    return results;
}

GameObject* UiRaycaster::TopHit(Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

}  // namespace engine
