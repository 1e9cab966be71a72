/*
 * Moves, scales and turns a transform between a start and an end that are fixed once per tween.
 * Begin has to run first: it reads the object's current values and works out the end from them,
 * and Apply and Settle only write. Apply computes each pass from the stored start, not from the
 * transform's present state, so rounding does not build up. Whole vectors are written, so an axis
 * without a target is put back to its start value on each pass.
 */
#include "engine/tween/transform_tracks.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// std::lerp is exact at both ends, so a run ends on its values to the bit.
Vector3 Blend(Vector3 from, Vector3 to, float t) noexcept {
    // std::lerp does not clamp: a share of 1.1 between 0 and 10 gives 11, so a curve that
    // overshoots carries the value past its end.
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)};
}

// With a start of 2 and a given 3, To ends at 3 and By at 5; an axis not given ends at 2.
float Combine(float start, std::optional<float> given, TargetMode mode) noexcept {
    if (!given) return start;
    return mode == TargetMode::To ? *given : start + *given;
}

// An axis not given counts as a factor of 1, not 0, so it keeps its size. With a start of 2, a
// given 3 ends at 3 for To and at 6 for By.
float Multiply(float start, std::optional<float> given, TargetMode mode) noexcept {
    if (!given) return start;
    return mode == TargetMode::To ? *given : start * *given;
}

}  // namespace

// ---- position ----

void PositionTrack::Begin(GameObject& object) {
    const Transform& transform = object.transform();
    // Must read the same space that Put writes, or the first Apply would make a child object jump.
    start = isLocal ? transform.localPosition() : transform.position();
    end = {Combine(start.x, axes.x, mode), Combine(start.y, axes.y, mode), Combine(start.z, axes.z, mode)};
}

void PositionTrack::Put(Transform& transform, Vector3 position) const noexcept {
    if (isLocal) {
        transform.SetLocalPosition(position);
    } else {
        transform.SetPosition(position);
    }
}

void PositionTrack::Apply(GameObject& object, float eased) {
    Put(object.transform(), Blend(start, end, eased));
}

void PositionTrack::Settle(GameObject& object, bool atEnd) {
    Put(object.transform(), atEnd ? end : start);
}

// ---- scale ----

void ScaleTrack::Begin(GameObject& object) {
    start = object.transform().localScale();
    end = {Multiply(start.x, axes.x, mode), Multiply(start.y, axes.y, mode), Multiply(start.z, axes.z, mode)};
}

void ScaleTrack::Apply(GameObject& object, float eased) {
    object.transform().SetLocalScale(Blend(start, end, eased));
}

void ScaleTrack::Settle(GameObject& object, bool atEnd) {
    object.transform().SetLocalScale(atEnd ? end : start);
}

// ---- rotate to ----

void RotateToTrack::Begin(GameObject& object) {
    const Transform& transform = object.transform();
    startRotation = isLocal ? transform.localRotation() : transform.rotation();
    startDegrees = startRotation.eulerAngles();
    endDegrees = {axes.x.value_or(startDegrees.x), axes.y.value_or(startDegrees.y),
                  axes.z.value_or(startDegrees.z)};
    // From 350° to 10° the difference is +20, so pathEnd is 370 and the blend crosses 360 instead
    // of running back through 180.
    pathEnd = {startDegrees.x + Mathf::DeltaAngle(startDegrees.x, endDegrees.x),
               startDegrees.y + Mathf::DeltaAngle(startDegrees.y, endDegrees.y),
               startDegrees.z + Mathf::DeltaAngle(startDegrees.z, endDegrees.z)};
}

void RotateToTrack::PutEuler(Transform& transform, Vector3 degrees) const noexcept {
    if (isLocal) {
        transform.SetLocalEulerAngles(degrees);
    } else {
        transform.SetEulerAngles(degrees);
    }
}

void RotateToTrack::Apply(GameObject& object, float eased) {
    PutEuler(object.transform(), Blend(startDegrees, pathEnd, eased));
}

void RotateToTrack::Settle(GameObject& object, bool atEnd) {
    Transform& transform = object.transform();
    if (atEnd) {
        // Writes 10 where the path ended on 370: the same orientation, but with the angles asked
        // for.
        PutEuler(transform, endDegrees);
    } else if (isLocal) {
        // The stored quaternion goes back as it was read, without a detour through Euler angles.
        transform.SetLocalRotation(startRotation);
    } else {
        transform.SetRotation(startRotation);
    }
}

// ---- rotate by ----

void RotateByTrack::Begin(GameObject& object) {
    startRotation = object.transform().localRotation();
    totalDegrees = {turns.x.value_or(0) * 360, turns.y.value_or(0) * 360, turns.z.value_or(0) * 360};
}

void RotateByTrack::Apply(GameObject& object, float eased) {
    // The angles are scaled before they become a quaternion, because a quaternion cannot hold
    // whole turns: two turns at a share of 0.25 are 720 * 0.25 = 180°. Multiplying on the right
    // turns about the object's own axes.
    object.transform().SetLocalRotation(startRotation * Quaternion::Euler(totalDegrees * eased));
}

void RotateByTrack::Settle(GameObject& object, bool atEnd) {
    object.transform().SetLocalRotation(atEnd ? startRotation * Quaternion::Euler(totalDegrees)
                                              : startRotation);
}

}  // namespace engine
