#pragma once
// A trigger volume that calls one method by name, once: the first collider
// to enter has `methodName` invoked on `script` (in the next pass of delayed
// calls), and the detector's object is switched off, so nothing more is
// relayed until something activates it again. The entering collider is not
// examined.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_listener.h"

class CollisionDetector final : public engine::Component, public engine::PhysicsListener {
public:  // physics callbacks
    void OnTriggerEnter(engine::Collider& other) override;

public:  // set in the scene
    engine::Ref<engine::Component> script;
    std::string methodName;
    engine::LayerMask mask;  // stored with the scene; nothing reads it
};
