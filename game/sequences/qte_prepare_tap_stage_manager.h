#pragma once
// The preparation of the next attacker inside a chained QTE: the rig, still
// showing, turns and moves to the weapon's QTE start node for the new enemy.

#include "game/sequences/qte_turn_to_target_part.h"

class QTEPreparePart1Manager final : public QTETurnToTargetPart {
public:
    void StartPart(std::function<void()> onEnd) override;
    void OnPartEnded() override;

protected:
    [[nodiscard]] bool StartsAtFixedFov() const noexcept override { return false; }
};
