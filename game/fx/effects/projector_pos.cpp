/*
 * Copies the x and z of a followed object each late frame, with FollowOrgan choosing that object
 * from the parent enemy's organ list.
 */
#include "game/fx/effects/projector_pos.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/enemy/enemy_properties.h"

void ProjectorPos::LateFrameUpdate() {
    engine::GameObject* followed = heart.Get();
    if (followed == nullptr) return;
    const engine::Vector3 organ = followed->transform().position();
    engine::Transform& own = transform();
    own.SetPosition({organ.x, own.position().y, organ.z});
}

void ProjectorPos::FollowOrgan(size_t organ) {
    const EnemyProperties* enemy = GetComponentInParent<EnemyProperties>();
    if (enemy == nullptr || organ >= enemy->organs.size()) {
        engine::LogError("[ProjectorPos] \"" + gameObject().name() + "\" has no enemy organ " +
                         std::to_string(organ) + " to follow");
        return;
    }
    // An empty organ reference leaves heart as it was, so an earlier target stays followed.
    if (engine::Renderer* renderer = enemy->organs[organ].Get()) heart = &renderer->gameObject();
}
