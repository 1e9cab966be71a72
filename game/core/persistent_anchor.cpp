/*
 * Makes one scene object on demand and hands out its transform, with a flag that limits creation
 * to once.
 */
#include "game/core/persistent_anchor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

engine::Transform& PersistentAnchor::Get() {
    if (!created) Create();
    return *anchor;
}

void PersistentAnchor::Create() {
    // Create() is public, so a direct call after Get() must not make a second anchor.
    if (created) return;
    engine::GameObject& object = engine::GameObject::Create("PersistentAnchor");
    engine::DontDestroyOnLoad(object);
    anchor = object.transform();
    created = true;
}

void PersistentAnchor::ResetForTesting() noexcept {
    created = false;
    anchor.Reset();
}

static const StaticReset kReset{"PersistentAnchor", &PersistentAnchor::ResetForTesting};
