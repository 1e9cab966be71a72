#pragma once
// 2D scene queries and settings. Unlike the 3D casts, a 2D ray that starts
// inside a collider hits it at distance 0, so a cast with a zero direction is
// a point test; that is how the game hit-tests touches.

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;

class Physics2D {
public:  // masks, as in 3D
    static constexpr int IgnoreRaycastLayer = Physics::IgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = Physics::DefaultRaycastLayers;
    static constexpr int AllLayers = Physics::AllLayers;

public:  // queries
    // The nearest collider of the mask met within `distance` (inclusive); the
    // direction need not be unit length. Equal distances go to the collider
    // that joined the scene first.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                              float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
    // The first collider of the mask (in joining order) holding the point.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

public:  // settings, process-wide like a project's
    [[nodiscard]] static Vector2 gravity() noexcept { return gravityValue; }
    static void SetGravity(Vector2 value) noexcept { gravityValue = value; }
    [[nodiscard]] static bool queriesHitTriggers() noexcept { return hitTriggers; }
    static void SetQueriesHitTriggers(bool value) noexcept { hitTriggers = value; }

private:
    static inline Vector2 gravityValue{0, -9.81f};
    static inline bool hitTriggers = true;
};

}  // namespace engine
