/*
 * Tints what an object draws by noting a start and an end colour for each drawing component, then
 * writing a blend of the two on each step. Begin walks the object, and its descendants if asked,
 * to fill targets; Apply and Settle only walk that list, so Begin has to come first. Read and
 * Write hide where each kind of component keeps its colour.
 */
#include "engine/tween/color_track.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace engine {
namespace {

Color Blend(Color from, Color to, float t) noexcept {
    // std::lerp does not clamp, so an overshooting curve goes past the end colour: 0 to 0.5 at t =
    // 1.1 gives 0.55.
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

}  // namespace

std::unique_ptr<ColorTrack> ColorTrack::ToColor(Color color, bool includeChildren) {
    return std::unique_ptr<ColorTrack>(new ColorTrack(color, false, includeChildren));
}

std::unique_ptr<ColorTrack> ColorTrack::ToAlpha(float alpha, bool includeChildren) {
    // The three zeros are never shown, as Add takes only color.a when isAlphaOnly is set.
    return std::unique_ptr<ColorTrack>(new ColorTrack(Color{0, 0, 0, alpha}, true, includeChildren));
}

void ColorTrack::Begin(GameObject& object) {
    targets.clear();
    Collect(object);
}

void ColorTrack::Collect(GameObject& object) {
    if (auto* text = object.GetComponent<TextMesh>()) {
        Add(Ref<TextMesh>(text));
    } else {
        for (Renderer* renderer : object.GetComponents<Renderer>()) {
            // A sprite renderer is a Renderer too, so it is picked out first; held as a plain
            // Renderer, its material would be tinted instead of its own colour.
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
                Add(Ref<SpriteRenderer>(sprite));
            } else {
                Add(Ref<Renderer>(renderer));
            }
        }
    }
    if (!includeChildren) return;
    for (Transform* child : object.transform().Children()) Collect(child->gameObject());
}

void ColorTrack::Add(Holder holder) {
    const std::optional<Color> start = Read(holder);
    if (!start) return;  // a renderer without a material has no colour to tint
    // Fading (1, 0.5, 0, 1) to alpha 0.25 ends at (1, 0.5, 0, 0.25), so each target keeps its own
    // hue.
    const Color end = isAlphaOnly ? start->WithAlpha(color.a) : color;
    targets.push_back({std::move(holder), *start, end});
}

std::optional<Color> ColorTrack::Read(const Holder& holder) {
    return std::visit(
        [](const auto& ref) -> std::optional<Color> {
            using T = std::decay_t<decltype(ref)>;
            if (!ref) return std::nullopt;
            if constexpr (std::is_same_v<T, Ref<Renderer>>) {
                const std::shared_ptr<Material> material = ref->material();
                if (!material) return std::nullopt;
                return material->color();
            } else {
                return ref->color;
            }
        },
        holder);
}

void ColorTrack::Write(const Holder& holder, Color value) {
    std::visit(
        [value](const auto& ref) {
            using T = std::decay_t<decltype(ref)>;
            if (!ref) return;
            if constexpr (std::is_same_v<T, Ref<Renderer>>) {
                // Asked again each step: a material swapped in meanwhile takes the colour.
                if (const std::shared_ptr<Material> material = ref->material()) material->SetColor(value);
            } else {
                ref->color = value;
            }
        },
        holder);
}

void ColorTrack::Apply(GameObject& /*object*/, float eased) {
    for (const Target& target : targets) Write(target.holder, Blend(target.start, target.end, eased));
}

void ColorTrack::Settle(GameObject& /*object*/, bool atEnd) {
    // Writes the stored colours without blending, so the result does not hang on the curve or on
    // rounding.
    for (const Target& target : targets) Write(target.holder, atEnd ? target.end : target.start);
}

}  // namespace engine
