/*
 * Swings two halves in opposite directions through one shared helper. The animated and the quick
 * commands both go through Turn, which starts a tween on each half and names the method to call on
 * arrival; that method, SetOpen or SetClose, then writes the exact final angles to both halves.
 */
#include "game/menus/map_rotator.h"

#include "engine/core/method_table.h"
#include "engine/tween/tween.h"

namespace {

// Turn's target for the opening and SetOpen's final angle, so the arrival causes no visible jump.
constexpr float kOpenAngle = 100;  // degrees about the vertical axis
constexpr float kDelaySeconds = 0.1f;
constexpr float kOpenSeconds = 1;
constexpr float kCloseSeconds = 0.6f;

}  // namespace

void MapRotator::OnActivated() {
    if (engine::GameObject* half = left.Get()) engine::Tween::Init(*half);
    if (engine::GameObject* half = right.Get()) engine::Tween::Init(*half);
}

void MapRotator::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("Open", &MapRotator::Open);
    table.Add("Close", &MapRotator::Close);
    table.Add("QuickOpen", &MapRotator::QuickOpen);
    table.Add("QuickClose", &MapRotator::QuickClose);
    // SetOpen and SetClose are also looked up by these strings when a tween completes, so they
    // must match the names given to Turn.
    table.Add("SetOpen", &MapRotator::SetOpen);
    table.Add("SetClose", &MapRotator::SetClose);
}

// `left` reports the arrival; both halves move on the same clock.
void MapRotator::Turn(float angle, float delay, float time, const char* ease, const char* onArrival) {
    // The left half takes the negated angle: 100 sends it to -100 and the right half to 100.
    // Without a left half the right one still turns, but no arrival method is called.
    if (engine::GameObject* half = left.Get()) {
        engine::Tween::RotateTo(*half, {{"rotation", engine::Vector3{0, -angle, 0}},
                                        {"islocal", true},
                                        {"delay", delay},
                                        {"time", time},
                                        {"easetype", ease},
                                        {"oncomplete", onArrival},
                                        {"oncompletetarget", engine::Ref<engine::GameObject>(gameObject())}});
    }
    // Carries no completion callback, so one turn reports one arrival.
    if (engine::GameObject* half = right.Get()) {
        engine::Tween::RotateTo(*half, {{"rotation", engine::Vector3{0, angle, 0}},
                                        {"islocal", true},
                                        {"delay", delay},
                                        {"time", time},
                                        {"easetype", ease}});
    }
}

void MapRotator::Open() {
    // Ends after 0.1 + 1 = 1.1 seconds; Close needs 0.1 + 0.6 = 0.7.
    Turn(kOpenAngle, kDelaySeconds, kOpenSeconds, "easeOutQuart", "SetOpen");
}

void MapRotator::Close() {
    Turn(0, kDelaySeconds, kCloseSeconds, "easeInQuart", "SetClose");
}

void MapRotator::QuickOpen() {
    // Zero delay and time still go through the tween, so SetOpen follows just as it does after
    // Open.
    Turn(kOpenAngle, 0, 0, "easeOutQuart", "SetOpen");
}

void MapRotator::QuickClose() {
    Turn(0, 0, 0, "easeInQuart", "SetClose");
}

void MapRotator::SetOpen() {
    // Local angles, matching the "islocal" turn.
    if (engine::GameObject* half = left.Get()) half->transform().SetLocalEulerAngles({0, -kOpenAngle, 0});
    if (engine::GameObject* half = right.Get()) half->transform().SetLocalEulerAngles({0, kOpenAngle, 0});
}

void MapRotator::SetClose() {
    if (engine::GameObject* half = left.Get()) half->transform().SetLocalEulerAngles({0, 0, 0});
    if (engine::GameObject* half = right.Get()) half->transform().SetLocalEulerAngles({0, 0, 0});
}
