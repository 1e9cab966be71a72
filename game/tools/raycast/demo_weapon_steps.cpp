/*
 * Supplies the steps from aiming to feedback: a ray is built from the camera, cast through DRCS,
 * and its hits are answered with effect copies and colours. The functions keep no state of their
 * own; the zoom works over several frames on the camera and flag its caller owns. The cursor's
 * static flags are the exception, and their reset is registered at the end.
 */
#include "game/tools/raycast/demo_weapon_steps.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/drc_color.h"

namespace raycastdemo {
namespace {

constexpr float kZoomedFieldOfView = 30;  // degrees
constexpr float kWideFieldOfView = 60;
constexpr float kZoomDegreesPerSecond = 100;

}  // namespace

DRCRay PelletRay(const engine::Transform& camera, float spread) {
    // The offsets are relative to a depth of 1, so an x of 0.025 with y at 0 leans the pellet
    // about 1.4 degrees off the camera's axis.
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    return {camera.position(), camera.TransformDirection({x, y, 1})};
}

bool RayCast(const DRCRay& ray, float distance, DRCHitInfoRef& hit, bool ignoreColliders,
             const std::vector<std::string>* groups) {
    // Only a null pointer means no filter; an empty list is still passed on as one.
    if (groups != nullptr) return DRCS::RayCast(ray, distance, hit, ignoreColliders, *groups);
    return DRCS::RayCast(ray, distance, hit, ignoreColliders);
}

bool RayCastAll(const DRCRay& ray, float distance, std::vector<DRCHitInfoRef>& hits, bool ignoreColliders,
                const std::vector<std::string>* groups) {
    if (groups != nullptr) return DRCS::RayCastAll(ray, distance, hits, ignoreColliders, *groups);
    return DRCS::RayCastAll(ray, distance, hits, ignoreColliders);
}

engine::GameObject* SpawnCopy(const engine::Template* source, engine::Vector3 position) {
    if (source == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*source);
    copy.transform().SetPosition(position);
    return &copy;
}

void PaintRandomColor(const DRCHitInfo& hit) {
    engine::Renderer* renderer = hit.hitObjectRenderer.Get();
    if (renderer == nullptr) return;
    if (std::shared_ptr<engine::Material> own = renderer->material()) own->SetColor(DRCColor::RandomColor());
}

engine::Routine ZoomFieldOfView(engine::Ref<engine::Camera> cam, bool* zoomed) {
    // The flag is read once at the start and written after the last wait, so it must outlive the
    // routine.
    if (!*zoomed) {
        // The camera is tested again after each wait because it may be destroyed meanwhile; the
        // flag flips even then. At 0.016 seconds a frame a step is 1.6 degrees, so 60 ends at 29.6
        // after 19 steps.
        while (cam && cam->fieldOfView > kZoomedFieldOfView) {
            cam->fieldOfView -= kZoomDegreesPerSecond * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        *zoomed = true;
    } else {
        while (cam && cam->fieldOfView < kWideFieldOfView) {
            cam->fieldOfView += kZoomDegreesPerSecond * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        *zoomed = false;
    }
}

float SteppedShootDistance(float distance, int step) noexcept {
    // A distance of 5 stays 5 for either key, while 12 with a step of -10 comes to 2 and is lifted
    // to 10.
    if (distance < kShootDistanceFloor) return distance;
    const float stepped = distance + static_cast<float>(step);
    return stepped < kShootDistanceFloor ? kShootDistanceFloor : stepped;
}

void SetLabelText(std::string_view objectName, std::string text) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    if (object == nullptr) return;
    if (auto* label = object->GetComponent<engine::Text>()) label->text = std::move(text);
}

}  // namespace raycastdemo

static const StaticReset kCursorReset{"DemoCursor", &DemoCursor::ResetForTesting};
