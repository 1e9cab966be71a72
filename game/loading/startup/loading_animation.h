#pragma once
// Small animations of the loading screens: a wheel turned in steps, three
// dots that fill one by one, and a shine swept across a logo.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
class Renderer;
}  // namespace engine

class LoadingAnimation final : public engine::Component {
public:
    void OnFirstFrame() override;
    engine::Routine Turn();

public:
    engine::Ref<engine::Transform> circles;
    float frequency = 0.1f;    // seconds between steps
    float stepRotation = -30;  // degrees a step
    float angle = 0;           // degrees
};

class LoadingDots final : public engine::Component {
public:
    void OnFirstFrame() override;
    engine::Routine Fill();

public:
    std::array<engine::Ref<engine::GameObject>, 3> dots;
};

class LogoShine final : public engine::Component {
public:
    void OnFirstFrame() override;
    engine::Routine Shine();

public:
    engine::Ref<engine::Renderer> _renderer;
    float shineTime = 1.5f;  // seconds a sweep
    float breakTime = 2;     // seconds between sweeps
    float startValue = 0;    // kept as the template has it; not read
    float offset = 0.5f;     // the shine value at the start of a sweep
};
