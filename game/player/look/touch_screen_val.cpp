#include "game/player/look/touch_screen_val.h"

#include "engine/core/game_object.h"
#include "engine/core/start_lists.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/core/device.h"

namespace {
constexpr float kDepthTolerance = 1e-4f;  // world units along the camera's view
// Listed from a world's start: opened at the first touch, the list would walk the whole menu then.
[[maybe_unused]] const bool kCollidersListed = engine::ListFromTheStart<engine::Collider2D>();
}  // namespace

// Several colliders may hold the point, a popup's button over a card of the
// page beneath: one nearer the camera, drawn in front, takes the touch;
// between equally near ones the physics query's own pick stands (the one
// that joined the scene first). A zero direction makes the cast a point
// query.
TouchHit FindTouchTarget(const engine::Camera* guiCamera, engine::Vector2 screen, float length,
                         int layerMask) {
    if (guiCamera == nullptr) return {};
    const engine::Vector3 world = guiCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector2 point{world.x, world.y};
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(point, engine::Vector2::zero(), length, layerMask);
    if (!hit) return {};
    const engine::Transform& eye = guiCamera->transform();
    const auto depthOf = [&eye](const engine::Collider2D& collider) {
        return engine::Vector3::Dot(collider.transform().position() - eye.position(), eye.forward());
    };
    engine::Collider2D* nearest = hit.collider();
    float nearestDepth = depthOf(*nearest);
    // The world's list of colliders, in the objects' order, instead of every object of the menu: an
    // object answers with its first collider only, as GetComponent finds it.
    engine::CurrentWorld().ComponentsOf<engine::Collider2D>().ForEach([&](engine::Component& member) {
        auto& collider = static_cast<engine::Collider2D&>(member);
        if (&collider == nearest) return;
        engine::GameObject& candidate = collider.gameObject();
        if (!engine::World::IsFindable(candidate)) return;
        if ((layerMask & (1 << candidate.layer())) == 0) return;
        if (collider.isTrigger && !engine::Physics2D::queriesHitTriggers()) return;
        if (candidate.GetComponent<engine::Collider2D>() != &collider) return;
        if (!collider.OverlapPoint(point)) return;
        const float depth = depthOf(collider);
        if (depth < nearestDepth - kDepthTolerance) {
            nearest = &collider;
            nearestDepth = depth;
        }
    });
    engine::GameObject& object = nearest->gameObject();
    return {object.GetComponent<ITouchTarget>(), object.layer()};
}

TouchScreenVal::TouchScreenVal(engine::Rect areaTouch, engine::Ref<engine::Camera> guiCamera)
    : AreaTouch(areaTouch), GUICamera(std::move(guiCamera)) {}

engine::Vector2 TouchScreenVal::OnDragDirection() {
    engine::Vector2 sum;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const bool isAiming = touch.fingerId == rotationFingerId;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                Began(touch);
                break;
            case engine::TouchPhase::Moved:
                if (isAiming) {
                    sum = sum + SmoothingStep(touch);
                } else {
                    TryDrag(touch);
                }
                break;
            case engine::TouchPhase::Stationary:
                if (isAiming) sum = sum + SmoothingStep(touch);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // What the smoothing had not passed on yet is dropped.
                if (isAiming) {
                    rotationFingerId = -1;
                } else {
                    RemoveButton(touch);
                }
                break;
            default:
                break;
        }
    }
    // Screen movement in tenths of an inch; a display without a density
    // counts at the baseline one rather than dividing by 0.
    return sum * 0.1f / Device::UsableDPI();
}

bool TouchScreenVal::OnTouchPress() const {
    return engine::Input::touchCount() > 0;
}

void TouchScreenVal::AddButton(int fingerID, ITouchTarget& script, int layer, engine::Vector2 position) {
    buttons.Add(fingerID, script, layer, position);
}

void TouchScreenVal::TryDrag(const engine::Touch& touch) {
    TouchData* owned = buttons.Find(touch.fingerId);
    if (owned == nullptr) return;
    owned->lastPosition = touch.position;
    ITouchTarget* widget = owned->script.Get();
    if (widget == nullptr) return;
    widget->OnTouchDrag(owned->layer == kMovementLayer ? touch.deltaPosition : touch.position);
}

void TouchScreenVal::RemoveButton(const engine::Touch& touch) {
    const auto taken = buttons.Take(touch.fingerId);
    if (!taken) return;
    if (ITouchTarget* widget = taken->script.Get()) widget->Released(touch.position, touch.fingerId);
}

void TouchScreenVal::ReleaseAll() {
    for (auto& [finger, data] : buttons.TakeAll()) {
        if (ITouchTarget* widget = data.script.Get()) widget->Released(data.lastPosition, finger);
    }
    rotationFingerId = -1;
}

void TouchScreenVal::Began(const engine::Touch& touch) {
    if (!AreaTouch.Contains(touch.position)) return;
    const TouchHit hit = FindTouchTarget(GUICamera.Get(), touch.position, kQueryLength, kWidgetMask);
    if (hit.widget != nullptr) {
        switch (hit.layer) {
            case kMovementLayer:
            case kOwningLayer:
                AddButton(touch.fingerId, *hit.widget, hit.layer, touch.position);
                hit.widget->Clicked(touch.position, touch.fingerId);
                return;
            case kDraggedAtOnceLayer:
                AddButton(touch.fingerId, *hit.widget, hit.layer, touch.position);
                hit.widget->Clicked(touch.position, touch.fingerId);
                hit.widget->OnTouchDrag(touch.position);
                return;
            default:
                hit.widget->Clicked(touch.position, touch.fingerId);
                break;
        }
    }
    if (rotationFingerId == -1 && buttons.Find(touch.fingerId) == nullptr) {
        controllerPositionNext = controllerPositionTemp = touch.position;
        rotationFingerId = touch.fingerId;
    }
}

engine::Vector2 TouchScreenVal::SmoothingStep(const engine::Touch& touch) {
    controllerPositionNext = touch.position;
    controllerPositionTemp = engine::Vector2::Lerp(controllerPositionTemp, controllerPositionNext, 0.5f);
    return controllerPositionNext - controllerPositionTemp;
}
