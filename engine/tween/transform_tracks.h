#pragma once
// Tracks that move a transform: position (world or local), local scale,
// rotation to Euler angles, and rotation by an amount in full turns.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/option_reader.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Transform;

// "To": the given axes are the end values. "By": they are added to the start
// (positions) or multiply it (scale).
enum class TargetMode { To, By };

class PositionTrack final : public TweenTrack {
public:
    PositionTrack(AxisTargets axes, TargetMode mode, bool isLocal) noexcept
        : axes(axes), mode(mode), isLocal(isLocal) {}

    void Begin(GameObject& object) override;
    void Apply(GameObject& object, float eased) override;
    void Settle(GameObject& object, bool atEnd) override;

private:
    void Put(Transform& transform, Vector3 position) const noexcept;

    AxisTargets axes;
    TargetMode mode;
    bool isLocal;
    Vector3 start;
    Vector3 end;
};

class ScaleTrack final : public TweenTrack {
public:
    ScaleTrack(AxisTargets axes, TargetMode mode) noexcept : axes(axes), mode(mode) {}

    void Begin(GameObject& object) override;
    void Apply(GameObject& object, float eased) override;
    void Settle(GameObject& object, bool atEnd) override;

private:
    AxisTargets axes;
    TargetMode mode;
    Vector3 start;
    Vector3 end;
};

// Each axis turns the short way round (at most 180°) to its target angle, in
// the parent's space with "islocal", else in world space. The end is exactly
// the Euler angles asked for.
class RotateToTrack final : public TweenTrack {
public:
    RotateToTrack(AxisTargets axes, bool isLocal) noexcept : axes(axes), isLocal(isLocal) {}

    void Begin(GameObject& object) override;
    void Apply(GameObject& object, float eased) override;
    void Settle(GameObject& object, bool atEnd) override;

private:
    void PutEuler(Transform& transform, Vector3 degrees) const noexcept;

    AxisTargets axes;
    bool isLocal;
    Quaternion startRotation;
    Vector3 startDegrees;
    Vector3 pathEnd;     // start plus the short turn on each axis
    Vector3 endDegrees;  // the target as asked
};

// Turns by amount × 360° about the object's own axes, measured from the
// rotation it had at the start (not step by step), so the end is exact.
class RotateByTrack final : public TweenTrack {
public:
    explicit RotateByTrack(AxisTargets turns) noexcept : turns(turns) {}

    void Begin(GameObject& object) override;
    void Apply(GameObject& object, float eased) override;
    void Settle(GameObject& object, bool atEnd) override;

private:
    AxisTargets turns;
    Quaternion startRotation;
    Vector3 totalDegrees;
};

}  // namespace engine
