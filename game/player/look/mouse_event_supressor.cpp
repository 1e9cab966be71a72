/*
 * Marks its game object on the first frame to outlive scene loads.
 */
#include "game/player/look/mouse_event_supressor.h"

#include "engine/core/world.h"

void MouseEventSupressor::OnFirstFrame() {
    engine::DontDestroyOnLoad(gameObject());
}
