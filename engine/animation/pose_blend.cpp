/*
 * Collects weighted samples per transform property, lays one blend over another and writes the
 * result to the transforms. Add and Overlay look a channel up before appending, so each pair of
 * target and property has at most one. Sum and weight are kept apart until the value is read, so
 * samples may arrive in any number and their weights need not add up to 1.
 */
#include "engine/animation/pose_blend.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

enum class Group { Position, Euler, Scale };

// Relies, as AxisOf does, on TransformProperty numbering three position axes, then three Euler
// axes, then scale. Value 4 falls in Euler, and 4 % 3 gives axis 1.
Group GroupOf(TransformProperty property) noexcept {
    const int index = static_cast<int>(property);
    return index < 3 ? Group::Position : index < 6 ? Group::Euler : Group::Scale;
}

int AxisOf(TransformProperty property) noexcept {
    return static_cast<int>(property) % 3;
}

}  // namespace

void PoseBlend::Add(Transform& target, TransformProperty property, float value, float weight) {
    if (Channel* channel = Find(target, property)) {
        // Samples of 10 at weight 1 and 20 at weight 3 give a sum of 70 and a weight of 4, read
        // back as 17.5.
        channel->weightedSum += value * weight;
        channel->weight += weight;
        return;
    }
    channels.push_back({&target, property, value * weight, weight});
}

void PoseBlend::Overlay(const PoseBlend& upper, float weight) {
    // Negated so that a NaN weight is turned away along with zero and negative ones.
    if (!(weight > 0)) return;
    for (const Channel& over : upper.channels) {
        Channel* under = Find(*over.target, over.property);
        const float below = under != nullptr ? under->value() : Read(*over.target, over.property);
        const float blended = Mathf::Lerp(below, over.value(), weight);
        if (under != nullptr) {
            // Stored with weight 1, the blended value becomes the base for the next overlay,
            // whatever weights went into it: 10 under 20 at 0.25 leaves 12.5.
            under->weightedSum = blended;
            under->weight = 1;
        } else {
            channels.push_back({over.target, over.property, blended, 1});
        }
    }
}

void PoseBlend::Apply() const {
    // One read and one write per transform: writing Euler angles one axis at a time through
    // the rotation would let a read-back in another form disturb the other axes.
    std::vector<const Transform*> done;
    for (size_t i = 0; i < channels.size(); ++i) {
        Transform* target = channels[i].target;
        bool seen = false;
        for (const Transform* d : done) seen = seen || d == target;
        if (seen) continue;
        done.push_back(target);

        // Starting from the present pose lets axes without a channel keep their values.
        Vector3 position = target->localPosition();
        Vector3 euler = target->localEulerAngles();
        Vector3 scale = target->localScale();
        bool movesRotation = false;
        // Starting at i is enough: an earlier channel of this target would already have marked it
        // done.
        for (size_t j = i; j < channels.size(); ++j) {
            const Channel& channel = channels[j];
            if (channel.target != target) continue;
            switch (GroupOf(channel.property)) {
                case Group::Position:
                    position[AxisOf(channel.property)] = channel.value();
                    break;
                case Group::Euler:
                    euler[AxisOf(channel.property)] = channel.value();
                    movesRotation = true;
                    break;
                case Group::Scale:
                    scale[AxisOf(channel.property)] = channel.value();
                    break;
            }
        }
        target->SetLocalPosition(position);
        // Without an Euler channel the rotation is left alone, which spares it a needless round
        // trip through Euler angles.
        if (movesRotation) target->SetLocalEulerAngles(euler);
        target->SetLocalScale(scale);
    }
}

PoseBlend::Channel* PoseBlend::Find(const Transform& target, TransformProperty property) noexcept {
    for (Channel& channel : channels) {
        if (channel.target == &target && channel.property == property) return &channel;
    }
    return nullptr;
}

float PoseBlend::Read(const Transform& target, TransformProperty property) noexcept {
    const int axis = AxisOf(property);
    switch (GroupOf(property)) {
        case Group::Position:
            return target.localPosition()[axis];
        case Group::Euler:
            return target.localEulerAngles()[axis];
        case Group::Scale:
            return target.localScale()[axis];
    }
    return 0;
}

}  // namespace engine
