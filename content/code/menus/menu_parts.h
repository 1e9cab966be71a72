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
class StringLabel;
class TopBarController;

namespace content::menu_parts {

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at = {});
std::shared_ptr<engine::Material> Material();
engine::SpriteRenderer& Sprite(engine::GameObject& object);
StringLabel& Text(engine::Transform& parent, const std::string& name, engine::Vector3 at);
// The top bar above the menu's pages and the results page: rank with its
// change clip, energy, gold and diamonds, the energy and experience bars, the
// light and the back button's two faces.
TopBarController& TopBar(engine::GameObject& panel);

}  // namespace content::menu_parts
