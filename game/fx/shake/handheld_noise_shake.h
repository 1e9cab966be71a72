#pragma once
// The hand-held look: smooth noise added to an object's local position and
// rotation around where it stood before its first frame. `ShakeCam` steps
// each frame; `ShakeCamera` steps only when its scene data calls `Moved`.

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class HandheldNoiseShake : public engine::Component {
public:
    enum class NoiseType { None = 0, Position = 1, Rotation = 2, Dual = 3 };

public:  // engine callbacks
    // The rest pose the noise is added to.
    void OnFirstFrame() override;

public:  // set in the scene
    float positionShakeSpeed = 0.1f;
    engine::Vector3 positionShakeRange{0.1f, 0.1f, 0.1f};
    float rotationShakeSpeed = 0.1f;
    engine::Vector3 rotationShakeRange{4, 4, 4};  // degrees
    NoiseType type = NoiseType::Dual;

public:  // state
    engine::Vector3 position;
    engine::Quaternion initialRotation;
    engine::Quaternion rotationQuat;

protected:
    void ShakeStep();
};

class ShakeCam final : public HandheldNoiseShake {
public:  // engine callbacks
    void FrameUpdate() override { ShakeStep(); }
};

class ShakeCamera final : public HandheldNoiseShake {
public:  // called by scene data
    void Moved() { ShakeStep(); }
    void DeclareMethods(engine::MethodTable& table) const override;
};
