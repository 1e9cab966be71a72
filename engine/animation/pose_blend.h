#pragma once
// The pose that the players write in one update: for each animated transform property, the
// weighted mean of what the playing clips say. Layers of an animator lie over each other by
// their weights. The blend holds plain transform pointers: fill and apply it within one update.

#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class Transform;

class PoseBlend {
public:  // filling
    void Clear() noexcept { channels.clear(); }
    void Add(Transform& target, TransformProperty property, float value, float weight);
    // Lays `upper` over this blend with `weight` in [0, 1], as an override layer does: a property
    // this blend lacks is blended from the transform's present value.
    void Overlay(const PoseBlend& upper, float weight);

public:  // queries and writing
    [[nodiscard]] bool empty() const noexcept { return channels.empty(); }
    // Writes every property; each transform's pose is read and written once.
    void Apply() const;

private:
    struct Channel {
        Transform* target;
        TransformProperty property;
        float weightedSum;
        float weight;
        [[nodiscard]] float value() const noexcept { return weight > 0 ? weightedSum / weight : 0; }
    };
    [[nodiscard]] Channel* Find(const Transform& target, TransformProperty property) noexcept;
    [[nodiscard]] static float Read(const Transform& target, TransformProperty property) noexcept;

    std::vector<Channel> channels;
};

}  // namespace engine
