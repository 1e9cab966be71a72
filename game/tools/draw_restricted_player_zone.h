#pragma once
// A level-design aid on a player spawn point: draws, as editor gizmos, the
// band the player may slide along from the point, a zone `minimalDistance`
// deep in front of it, and a sphere of that radius around each end of the band.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/player/look/player_move.h"

class DrawRestrictedPlayerZone final : public engine::Component {
public:  // editor calls
    // When the component is added or reset: the spawn point and the transform
    // are those of its own object.
    void Reset();
    void OnDrawGizmos() const;

public:  // settings, in the scene record's order
    engine::Ref<PlayerMove> playerMove;
    float minimalDistance = 14;
    engine::Ref<engine::Transform> targetTr;
    engine::Ref<engine::Transform> rotTarget;  // not read
};
