/*
 * Records the messages sent to the target: both handlers append their name to one list, and
 * ApplyDamage also keeps the hit record.
 */
#include "game/tools/raycast/demo_target.h"

#include <utility>

void DemoTarget::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("ApplyDamage", &DemoTarget::ApplyDamage);
    table.Add("Kill", &DemoTarget::Kill);
}

void DemoTarget::ApplyDamage(DRCHitInfoRef hit) {
    received.emplace_back("ApplyDamage");
    damageHits.push_back(std::move(hit));
}

void DemoTarget::Kill() {
    received.emplace_back("Kill");
    killed = true;
}
