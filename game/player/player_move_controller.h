#pragma once
// The player's movement controller: where the player stands, for the
// enemies' distances, angles and runs.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayerMoveController final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // the move lock: sideways movement only while no one holds it
    void DisableMove() { ++moveLocks; }
    void EnableMove() { --moveLocks; }
    [[nodiscard]] bool CanMove() const noexcept { return moveLocks == 0; }

public:
    static inline engine::Ref<PlayerMoveController> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

private:
    int moveLocks = 0;
};
