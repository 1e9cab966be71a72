#pragma once
// The pre-part when the player was zoomed in: the QTE rig takes over at once
// from its start node, in the QTE look, and moves to the weapon's QTE start
// node. It deactivates itself when it ends.

#include "game/sequences/qte_turn_to_target_part.h"

namespace LUTSystem {
class SceneLUT;
}

class QTEZoomedPrePartManager final : public QTETurnToTargetPart {
public:
    void StartPart(std::function<void()> onEnd) override;
    void OnPartEnded() override;

public:  // scene data
    engine::Ref<engine::Transform> prePartCamStartTr;
    engine::Ref<LUTSystem::SceneLUT> sceneLut;

protected:
    [[nodiscard]] bool StartsAtFixedFov() const noexcept override { return true; }
};
