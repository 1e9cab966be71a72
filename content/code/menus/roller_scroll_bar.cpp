/*
 * Builds a track with a knob and ties them to a strip in both directions: the Slider on the track
 * holds the strip, and the strip holds the Slider. The Slider moves the knob in the track's own
 * local space.
 */
#include "content/code/menus/roller_scroll_bar.h"

#include <memory>

#include "content/code/services/slide_popup_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/slider.h"

namespace content {
namespace {
// Also widens the touch area by half this at each end: a width of 2.4 gives a collider 2.52 wide.
constexpr float kTrackHeight = 0.12f;
}  // namespace

Slider& BuildRollerScrollBar(engine::GameObject& parent, Roller& strip, engine::Vector3 at, float width) {
    engine::GameObject& track = PopupChild(parent, "ScrollBar", at);
    track.SetLayer(TouchScreenVal::kPressedLayer);
    track.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    // The whole track takes the finger, so a touch beside the knob still rolls the strip.
    track.AddComponent<engine::BoxCollider2D>().size = {width + kTrackHeight, kTrackHeight};
    engine::GameObject& knob = PopupChild(track, "Knob", {-width / 2, 0, -0.001f});
    auto& knobSprite = knob.AddComponent<engine::SpriteRenderer>();
    knobSprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));

    auto& bar = track.AddComponent<Slider>();
    bar.t = knob.transform();
    bar.rend = knobSprite;
    // The knob starts at this end; a width of 2.4 lets it run from -1.2 to 1.2.
    bar.s1 = -width / 2;
    bar.s2 = width / 2;
    bar.roller = strip;
    strip.slider = bar;
    return bar;
}

}  // namespace content
