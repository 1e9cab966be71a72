#pragma once
// Small builders the menu scene's parts share: a child object, the standard
// material, a sprite and a text label on their own objects; and the top bar,
// which the mission scene's results page shows too.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/look/touch_screen_val.h"

namespace engine {
class Component;
class Material;
class Transform;
}  // namespace engine
class BarMaskNew;
class StringLabel;
class TopBarController;

namespace content::menu_parts {

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at = {});
std::shared_ptr<engine::Material> Material();
engine::SpriteRenderer& Sprite(engine::GameObject& object);
StringLabel& Text(engine::Transform& parent, const std::string& name, engine::Vector3 at);
// A button the menu's touch router reaches: a face on the pressed layer with
// a box of `box`, calling `method` of `control` by name.
template <class B>
B& TouchButton(engine::Transform& parent, const std::string& name, engine::Vector3 at, engine::Vector2 box,
               engine::Component& control, const char* method) {
    engine::GameObject& object = Node(parent, name, at);
    object.SetLayer(TouchScreenVal::kPressedLayer);
    engine::SpriteRenderer& face = Sprite(object);
    object.AddComponent<engine::BoxCollider2D>().size = box;
    auto& button = object.AddComponent<B>();
    button.button = engine::Ref<engine::SpriteRenderer>(face);
    button.control = engine::Ref<engine::Component>(control);
    button.methodToCall = method;
    return button;
}

// A menu progress bar under an object of its own at `at`: the fill (the
// bar's x-scale), the marker of the full bar's end `length` along x and the
// end cap that rides on the fill, all in the holder's space so the cap's
// position needs no correction for the fill's scale.
BarMaskNew& ProgressBar(engine::Transform& parent, const std::string& name, engine::Vector3 at, float length);
// The top bar above the menu's pages and the results page: rank with its
// change clip, energy, gold and diamonds, the energy and experience bars, the
// light and the back button's two faces.
TopBarController& TopBar(engine::GameObject& panel);

}  // namespace content::menu_parts
