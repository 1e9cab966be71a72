#include "content/code/menus/menu_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"

namespace content::menu_parts {

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

std::shared_ptr<engine::Material> Material() {
    return std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
}

engine::SpriteRenderer& Sprite(engine::GameObject& object) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    return sprite;
}

StringLabel& Text(engine::Transform& parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject& object = Node(parent, name, at);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    return object.AddComponent<StringLabel>();
}

}  // namespace content::menu_parts
