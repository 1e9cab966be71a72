/*
 * Relays activation changes as text messages, resolving the reference afresh in each callback so
 * that no pointer is kept.
 */
#include "game/core/scene_object_enabler.h"

#include "engine/core/game_object.h"

void SceneObjectEnabler::OnActivated() {
    if (engine::Component* target = script.Get()) target->gameObject().SendMessage("Enable");
}

void SceneObjectEnabler::OnDeactivated() {
    if (engine::Component* target = script.Get()) target->gameObject().SendMessage("Disable");
}
