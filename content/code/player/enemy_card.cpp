/*
 * Builds the HUD card for a focused enemy and returns the component that holds its parts. The
 * icon, the name and the health bar are children of one card object, so they move and switch with
 * it. The two kind icons are made here, while the bar is an instance of the "HPBar" template,
 * which must be registered before the HUD is built.
 */
#include "content/code/player/enemy_card.h"

#include <memory>
#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/player/hud/hp_bar.h"

namespace content {
namespace {

// HUD units, 10 ahead of the HUD camera like the elements: under the
// crosshair, where the player looks when an enemy is focused.
constexpr engine::Vector3 kCardPlace{0, -1.2f, 10};

// Makes a separate blank picture at each call, with the pivot in the middle; only the name tells
// the prey icon from the hunter icon.
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    constexpr int kSide = 64;  // pixels
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    texture->name = name;
    auto sprite =
        engine::Sprite::Create(texture, engine::Rect{0, 0, kSide, kSide}, engine::Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
}

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(local);
    return child;
}

}  // namespace

// Offsets are local to the card: the icon lies 0.9 to the left, the name 0.3 above, and the bar
// gets no offset here.
EnemyGUIInfo& BuildEnemyCard(engine::GameObject& hudRoot) {
    engine::GameObject& card = Child(hudRoot.transform(), "EnemyInfo", kCardPlace);
    auto& info = card.AddComponent<EnemyGUIInfo>();
    auto& icon = Child(card.transform(), "TypeIcon", {-0.9f, 0, 0}).AddComponent<engine::SpriteRenderer>();
    icon.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    info.typeIcon = engine::Ref<engine::SpriteRenderer>(icon);
    info.preyIcon = Icon("PreyIcon");
    info.hunterIcon = Icon("HunterIcon");
    engine::GameObject& name = Child(card.transform(), "Name", {0, 0.3f, 0});
    name.AddComponent<engine::TextMesh>();
    name.AddComponent<engine::MeshRenderer>();
    info.enemyName = engine::Ref<StringLabel>(name.AddComponent<StringLabel>());
    const engine::Template* bar = engine::Resources::LoadTemplate("HPBar");
    if (!bar) throw std::invalid_argument("the enemy card needs the template \"HPBar\"");
    engine::GameObject& health = engine::Instantiate(*bar, card.transform());
    // The result is used without a null test, so the template must carry HPBar on its root object,
    // as BuildHPBar makes it.
    auto* hp = health.GetComponent<HPBar>();
    // On the HUD the bar neither turns to the world camera nor scales with distance.
    hp->canResize = false;
    info.hpBar = engine::Ref<HPBar>(*hp);
    return info;
}

}  // namespace content
