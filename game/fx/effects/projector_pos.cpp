#include "game/fx/effects/projector_pos.h"

#include "engine/core/transform.h"

void ProjectorPos::LateFrameUpdate() {
    engine::GameObject* followed = heart.Get();
    if (followed == nullptr) return;
    const engine::Vector3 organ = followed->transform().position();
    engine::Transform& own = transform();
    own.SetPosition({organ.x, own.position().y, organ.z});
}
