#pragma once
// Small builders the menu scene's parts share: a child object, the standard
// material, a sprite and a text label on their own objects.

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

namespace content::menu_parts {

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at = {});
std::shared_ptr<engine::Material> Material();
engine::SpriteRenderer& Sprite(engine::GameObject& object);
StringLabel& Text(engine::Transform& parent, const std::string& name, engine::Vector3 at);

}  // namespace content::menu_parts
