/*
 * Starts the zoomed-in lead-in by cutting straight to the QTE rig: the rig is enabled and placed
 * before the game cameras and the weapon are hidden, then the turn begins and the end callback
 * goes to the base part. When the part ends, its events are reset and its object is switched off
 * before that callback runs.
 */
#include "game/sequences/qte_zoomed_pre_part_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/fx/scene_lut.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_world.h"
#include "game/ui/tutorial/tutorial_manager.h"

void QTEZoomedPrePartManager::StartPart(std::function<void()> onEnd) {
    cameraFollow = false;
    if (QTECamera* rig = qteCams.Get()) {
        rig->Enable();
        if (const engine::Transform* start = prePartCamStartTr.Get()) {
            rig->SetPosition(start->position());
            rig->SetRotation(start->rotation());
        }
    }
    QTEWorld::HideGameCameras();
    QTEWorld::SetWeaponVisible(false);
    QTEWorld::ShowHero(heroAim.Get());
    if (LUTSystem::SceneLUT* lut = sceneLut.Get()) {
        lut->PrepareLut(LUTSystem::LutAnimTypes::QTE);
        lut->EndBlendAnim(LUTSystem::LutAnimTypes::QTE, 0);
    }
    BeginTurn();
    const QTEManager* manager = QTEManager::instance.Get();
    // The tutorial moves on only from NotTrigerred, so a later QTE leaves its step alone. With no
    // manager the QTE counts as winnable.
    if (!TutorialManager::IsAllDone() && TutorialManager::qteStep == QTETutStep::NotTrigerred &&
        (!manager || manager->QtePossibleToWin())) {
        TutorialManager::ChangeQTEStep(QTETutStep::TapPhase);
    }
    BasicQTEPart::StartPart(std::move(onEnd));
}

void QTEZoomedPrePartManager::OnPartEnded() {
    prePartEvents.Reset();
    gameObject().SetActive(false);
    CallPartEnd();
}
