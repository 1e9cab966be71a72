#pragma once
// 3D scene queries and settings. A ray meets every collider that takes part
// (enabled, active, not waiting for destruction) on a layer of the mask;
// triggers too while `queriesHitTriggers` is on. A ray that starts inside a
// collider does not hit that collider; see engine/physics/README.md.

#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
public:  // masks
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

public:  // ray casts; the direction need not be unit length, a zero one hits nothing
    // The nearest hit within `maxDistance` (inclusive). On a miss `hit` is an
    // empty record. Equal distances go to the collider that joined the scene first.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // One hit per collider met, nearest first (equal distances in joining order).
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                                            float maxDistance = Mathf::Infinity,
                                                            int layerMask = DefaultRaycastLayers);
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                                            float maxDistance = Mathf::Infinity,
                                                            int layerMask = DefaultRaycastLayers);

public:  // settings, process-wide like a project's
    [[nodiscard]] static Vector3 gravity() noexcept { return gravityValue; }
    static void SetGravity(Vector3 value) noexcept { gravityValue = value; }
    [[nodiscard]] static bool queriesHitTriggers() noexcept { return hitTriggers; }
    static void SetQueriesHitTriggers(bool value) noexcept { hitTriggers = value; }

private:
    static inline Vector3 gravityValue{0, -9.81f, 0};
    static inline bool hitTriggers = true;
};

}  // namespace engine
