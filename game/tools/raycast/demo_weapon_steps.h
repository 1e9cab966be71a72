#pragma once
// The steps the demo weapons share: the pellet ray, the casts with or without
// a group filter, copies of effect templates, the random tint of a hit, the
// zoom of the field of view, the shooting-distance step, the scene labels
// found by name, and the cursor lock.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"

namespace engine {
class Camera;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace raycastdemo {

// One pellet: from the camera along its transform applied to (x, y, 1), x and
// y uniform in [-spread, spread]; not normalised, so pellets reach a little
// less than the distance the cast is given.
[[nodiscard]] DRCRay PelletRay(const engine::Transform& camera, float spread);

// The casts of the demos; `groups` given: only meshes of those groups.
bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hit, bool ignoreColliders,
             const std::vector<std::string>* groups);
bool RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hits, bool ignoreColliders,
                const std::vector<std::string>* groups);

// A copy of an effect template at `position`, keeping the rotation its template gives it;
// nothing without a template.
engine::GameObject* SpawnCopy(const engine::Template* source, engine::Vector3 position);

// The hit renderer's own material takes a random opaque colour (when the hit has a renderer).
void PaintRandomColor(const DRCHitInfo& hit);

// The zoom of the demo weapons: from 60 towards 30 degrees at 100 degrees a second of frame
// time (or back), flipping `zoomed` when it ends. Not clamped: it ends just past the bound.
engine::Routine ZoomFieldOfView(engine::Ref<engine::Camera> cam, bool* zoomed);

// The distance keys: a distance below the floor is never changed (a scene may set one), and a
// step never takes it below the floor.
inline constexpr float kShootDistanceFloor = 10;
[[nodiscard]] float SteppedShootDistance(float distance, int step) noexcept;

// The text label of the scene object of that name; nothing when it is missing.
void SetLabelText(std::string_view objectName, std::string text);

}  // namespace raycastdemo

// The platform cursor: the build has no pointer of its own, so locking is a
// state the demos set and tests read.
class DemoCursor final {
public:
    static void LockAndHide() noexcept {
        locked = true;
        visible = false;
    }
    static void ResetForTesting() noexcept {
        locked = false;
        visible = true;
    }
    static inline bool locked = false;
    static inline bool visible = true;
};
