#pragma once
// Tracks that tint what an object draws. Per object, the tinted colour is
//   a text mesh's colour (its renderer's font material is left alone),
//   a sprite renderer's colour,
//   else each renderer's own material colour (Renderer::material(), which
//   makes the renderer's own instance on first use).
// With "includechildren" (the default) the descendants count too, active or
// not. The set of targets and their start colours are taken when the tween
// starts; targets that are gone by a later step are skipped.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween_track.h"

namespace engine {

class ColorTrack final : public TweenTrack {
public:
    // ColorTo: every channel to `color`.
    [[nodiscard]] static std::unique_ptr<ColorTrack> ToColor(Color color, bool includeChildren);
    // FadeTo: the alpha to `alpha`, red, green and blue kept.
    [[nodiscard]] static std::unique_ptr<ColorTrack> ToAlpha(float alpha, bool includeChildren);

    void Begin(GameObject& object) override;
    void Apply(GameObject& object, float eased) override;
    void Settle(GameObject& object, bool atEnd) override;

private:
    using Holder = std::variant<Ref<TextMesh>, Ref<SpriteRenderer>, Ref<Renderer>>;
    struct Target {
        Holder holder;
        Color start;
        Color end;
    };

    ColorTrack(Color color, bool alphaOnly, bool includeChildren) noexcept
        : color(color), isAlphaOnly(alphaOnly), includeChildren(includeChildren) {}
    void Collect(GameObject& object);
    void Add(Holder holder);
    [[nodiscard]] static std::optional<Color> Read(const Holder& holder);
    static void Write(const Holder& holder, Color value);

    Color color;  // the alpha alone for FadeTo
    bool isAlphaOnly;
    bool includeChildren;
    std::vector<Target> targets;
};

}  // namespace engine
