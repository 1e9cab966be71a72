#pragma once
// A heavy enemy's footstep: its sound, and a shake of the player's camera
// that grows as the enemy comes nearer.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class EnemyEffects final : public engine::Component {
public:                                                              // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;  // "StepEffect"

public:  // animation event
    void StepEffect(float value);

public:                                   // template data
    float shakeStartDistance = 30;        // no shake from here on
    float shakeMaxIntensityDistance = 5;  // full shake at and below
    float shakeTime = 0.3f;               // seconds
    engine::Vector3 shakeAmount;
    engine::Ref<engine::AudioSource> stepSoundSource;
};
