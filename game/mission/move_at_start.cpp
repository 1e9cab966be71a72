/*
 * Waits frame by frame until the game status is Ingame, then copies the target's rotation and its
 * position raised by height along y; with no target the object stays put.
 */
#include "game/mission/move_at_start.h"

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/mission/game_status_holder.h"

void MoveAtStart::OnFirstFrame() {
    StartRoutine(WaitForPlay());
}

engine::Routine MoveAtStart::WaitForPlay() {
    while (GameStatusHolder::gameStatus != GameStatus::Ingame) co_await engine::NextFrame{};
    engine::Transform* target = targetObject.Get();
    if (target == nullptr) co_return;
    transform().SetPosition(target->position() + engine::Vector3{0, height, 0});
    transform().SetRotation(target->rotation());
}
