/*
 * Routes the engine's physics, late-frame and manual calls into one private step, which
 * re-acquires the player if needed and then runs the derived follow code. The update mode is
 * compared on each callback, so it can change at run time.
 */
#include "engine/graphics/target_follower.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void TargetFollower::OnFirstFrame() {
    if (autoTargetPlayer) FindAndTargetPlayer();
}

void TargetFollower::PhysicsStep() {
    if (updateType == FollowUpdate::PhysicsStep) RunStep(Time::deltaTime());
}

void TargetFollower::LateFrameUpdate() {
    if (updateType == FollowUpdate::LateFrame) RunStep(Time::deltaTime());
}

void TargetFollower::ManualUpdate() {
    RunStep(Time::deltaTime());
}

void TargetFollower::SetTarget(Transform* newTarget) {
    target = newTarget;
}

void TargetFollower::FindAndTargetPlayer() {
    // Goes through the virtual SetTarget, so a derived override also sees targets found
    // automatically.
    if (GameObject* player = GameObject::FindWithTag("Player")) SetTarget(&player->transform());
}

void TargetFollower::RunStep(float deltaSeconds) {
    // A player that was destroyed or switched off is looked for again.
    const Transform* current = target.Get();
    if (autoTargetPlayer && (current == nullptr || !current->gameObject().activeInHierarchy())) {
        FindAndTargetPlayer();
    }
    // Runs after the search, so a player just found is followed in this same step.
    FollowTarget(deltaSeconds);
}

}  // namespace engine
