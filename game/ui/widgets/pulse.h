#pragma once
// The idle shine of a button: a grey level that rises to 0.15 and falls back
// without end on the button's shine, on engine frame time, with an optional
// particle effect.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/particle_system.h"

class ButtonShine;

class Pulse final : public engine::Component {
public:                             // engine callbacks
    void OnActivated() override;    // starts the shine
    void OnDeactivated() override;  // StopAnimation

public:  // commands
    void Enable();
    void StopAnimation();
    // Only a pulse with particles switches its object; without, nothing happens.
    void TurnOn();
    void TurnOff();
    void SetShine(float val);

public:  // references, tuning and state
    engine::Ref<ButtonShine> shine;
    engine::Ref<engine::ParticleSystem> particles;
    bool particlesEnabled = false;
    float speed = 7;  // seconds per unit of grey level
    engine::Routine coro;

private:
    engine::Routine PluseBarIn();
};
