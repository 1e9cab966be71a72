#pragma once
// The map scene's places for the mission's show pieces: where the boss
// presentation's copy stands and where the post-game hero model stands.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class SpawnHolder final : public engine::Component {
public:
    engine::Ref<engine::Transform> bossSpawnPos;
    engine::Ref<engine::Transform> postGameHeroPos;
};
