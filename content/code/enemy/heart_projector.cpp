/*
 * Hangs a downward-facing projector as a child of the enemy's root and gives it a ProjectorPos
 * component.
 */
#include "content/code/enemy/heart_projector.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/projector.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/fx/effects/projector_pos.h"

namespace content {
namespace {

// Metres above the enemy's feet, looking straight down.
constexpr float kProjectorHeight = 4;

}  // namespace

void PlaceHeartProjector(engine::GameObject& enemy) {
    engine::GameObject& object = engine::GameObject::Create("HeartProjector");
    // With false the world pose is not preserved, so the local values set next count from the
    // enemy's root.
    object.transform().SetParent(&enemy.transform(), false);
    object.transform().SetLocalPosition({0, kProjectorHeight, 0});
    object.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    object.AddComponent<engine::Projector>().material =
        std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    // Setup runs once the parent, pose and projector are already in place.
    object.AddComponent<ProjectorPos>().Setup();
}

}  // namespace content
