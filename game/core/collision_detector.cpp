#include "game/core/collision_detector.h"

#include "engine/core/game_object.h"

void CollisionDetector::OnTriggerEnter(engine::Collider& /*other*/) {
    // Two colliders entering in one physics step are both reported; only the
    // first is relayed.
    if (!gameObject().activeSelf()) return;
    if (engine::Component* target = script.Get()) target->Invoke(methodName, 0);
    gameObject().SetActive(false);
}
