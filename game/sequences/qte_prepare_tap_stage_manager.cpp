/*
 * Saves the turn's starting values before the base part starts, then writes the end view and
 * position outright, so a curve that stopped short of its end leaves no gap.
 */
#include "game/sequences/qte_prepare_tap_stage_manager.h"

#include "engine/core/transform.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_configuration.h"

void QTEPreparePart1Manager::StartPart(std::function<void()> onEnd) {
    BeginTurn();
    BasicQTEPart::StartPart(std::move(onEnd));
}

void QTEPreparePart1Manager::OnPartEnded() {
    if (QTECamera* rig = qteCams.Get()) {
        rig->SetFov(qteConfig->prePartEndCamFov);
        if (const engine::Transform* end = prePartCamEndTr.Get()) rig->SetPosition(end->position());
    }
    prePartEvents.Reset();
    CallPartEnd();
}
