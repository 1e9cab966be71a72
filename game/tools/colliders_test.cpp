/*
 * Draws its controls and acts on them in the same GUI pass. Moving the slider changes only the
 * component's own value; the engine's step changes when SET is pressed. Each kinematic switch
 * flips one flag and writes it to the bodies, so the button labels follow the flags and not the
 * bodies.
 */
#include "game/tools/colliders_test.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/tools/gui_grid.h"

namespace {

std::string SwitchLabel(bool value, const char* what) {
    return std::string(value ? "True" : "False") + what;
}

}  // namespace

void CollidersTest::OnConstruct() {
    fixedTimeStep = engine::Time::fixedDeltaTime();
}

void CollidersTest::DrawImmediateGui() {
    const float width = std::floor(static_cast<float>(engine::Screen::width()) * 0.8f);
    fixedTimeStep = GUIGrid::HorizontalSlider(fixedTimeStep, 1, 2, width, 0.005f, 0.1f);
    if (GUIGrid::Button(2, 3, "SET")) SetPhysicsStep();
    if (GUIGrid::Button(1, 7, "LOAD")) engine::SceneManager::LoadScene(sceneName);
    if (GUIGrid::Button(4, 7, SwitchLabel(isKinematic, "ROOT"))) ToggleKinematic();
    if (GUIGrid::Button(5, 7, SwitchLabel(isKinematicChild, "child"))) ToggleKinematicChildren();
}

float CollidersTest::FloorStep(float value) noexcept {
    // Cuts to thousandths: 0.0168 becomes 0.0169 and then 0.016. The nudge also keeps a value
    // whose product lands just under a whole number from losing a full step.
    return std::floor((value + 0.0001f) * 1000.0f) / 1000.0f;
}

void CollidersTest::SetPhysicsStep() {
    // The rounded value is stored back, so the slider shows the step that was set.
    fixedTimeStep = FloorStep(fixedTimeStep);
    engine::Time::SetFixedDeltaTime(fixedTimeStep);
}

void CollidersTest::ToggleKinematic() {
    isKinematic = !isKinematic;
    // The bodies receive the flag instead of being flipped one by one, so bodies that differed
    // before end up alike.
    for (const engine::Ref<engine::Rigidbody>& body : rigids)
        if (body) body->isKinematic = isKinematic;
}

void CollidersTest::ToggleKinematicChildren() {
    isKinematicChild = !isKinematicChild;
    for (const engine::Ref<engine::Rigidbody>& body : rigids) {
        if (!body) continue;
        for (engine::Rigidbody* child : body->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
            child->isKinematic = isKinematicChild;
    }
}
