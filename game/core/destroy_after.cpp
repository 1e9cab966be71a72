/*
 * Schedules the object's removal through the engine's by-name call, so the string passed must
 * match the name registered in DeclareMethods.
 */
#include "game/core/destroy_after.h"

#include "engine/core/world.h"

void DestroyAfter::OnFirstFrame() {
    Invoke("DestroyAfterTime", waitTIme);
}

void DestroyAfter::DestroyAfterTime() {
    engine::Destroy(gameObject());
}

void DestroyAfter::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("DestroyAfterTime", &DestroyAfter::DestroyAfterTime);
}
