#pragma once
// A target of the mesh ray-cast demo scene: it answers the demo weapons'
// by-name messages and keeps them, in the order heard, for the read-out and
// for checks of what a shot did.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/shot/meshcast/drc_hit_info.h"

class DemoTarget final : public engine::Component {
public:  // what the demo weapons send
    void ApplyDamage(DRCHitInfoRef hit);
    void Kill();
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // what was heard: "ApplyDamage", "Kill"
    std::vector<std::string> received;
    std::vector<DRCHitInfoRef> damageHits;
    bool killed = false;
};
