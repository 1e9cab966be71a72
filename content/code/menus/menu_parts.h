#pragma once
// Small builders the menu scene's parts share: a child object, the standard
// material, a sprite and a text label on their own objects; and the top bar,
// which the mission scene's results page shows too.

#include <memory>
#include <string>

#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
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
