/*
 * Keeps a raw progress value and a smoothed one that the bar shows and the pass test reads. Taps
 * and the per-frame drain both go through AddForce, which clamps the raw value, advances the
 * smoothing and refreshes the GUI. Setup loads the tuning and drain speed, Reset puts the bar at
 * rest, and the start and stop methods set the two flags that gate taps and drain.
 */
#include "game/sequences/qte_aim_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/time_smoother.h"
#include "game/data/tuning_value.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/sequences/qte_difficulty.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"

namespace {
const TuningFloat kMaxProgress{"QTEPart1MaxProgress", 1, {0.01f, 10}};
const TuningFloat kClickForce{"QTEPart1ClickForce", 0.08f, {0, 10}};
const TuningFloat kDamp{"QtePart1Damp", 0.9f, {0.001f, 10}};
}  // namespace

bool QTEAimController::PossibleToWin() {
    const QTEManager* manager = QTEManager::instance.Get();
    // With no manager present the QTE counts as winnable.
    return !manager || manager->QtePossibleToWin();
}

void QTEAimController::FrameUpdate() {
    // The drain also stops when the QTE cannot be won, so a bar filled by StartProgressAnimation
    // stays full.
    if (!barAnimationEnabled || !PossibleToWin()) return;
    AddForce(-(engine::Time::deltaTime() * descreaseSpeed * forceCurve.Evaluate(GetProgress())));
}

void QTEAimController::Setup(float successValue, float dinoDropMod) {
    dinoDescreaseSpeedMod = dinoDropMod;
    passProgress = successValue;
    maxProgress = kMaxProgress.Get();
    clickForce = kClickForce.Get();
    damp = kDamp.Get();
    // Must follow the store of dinoDescreaseSpeedMod, which GetDecreaseSpeed reads.
    descreaseSpeed = GetDecreaseSpeed();
}

float QTEAimController::GetDecreaseSpeed() const {
    const QTEManager* manager = QTEManager::instance.Get();
    const NavPointEnemyController* enemy = manager ? manager->currentQTEEnemy.Get() : nullptr;
    QTEDifficultyInput input;
    if (enemy) input = QTEDifficulty::Of(*enemy, manager->LongAbsence);
    input.speedQte = dinoDescreaseSpeedMod;
    return QTEDifficulty::DecreaseSpeed(input);
}

float QTEAimController::GetProgress() const {
    return std::clamp(smoothValue, 0.0f, 1.0f);
}

void QTEAimController::AddProgress() {
    if (!barMashEnabled) return;
    // The tap scales with the smoothed frame time: at a clickForce of 0.08, a 0.01 s frame adds
    // 0.08 and a 0.02 s frame adds 0.16.
    AddForce(clickForce * Vexmo::TimeSmoother::Instance()->SmoothDeltaTime() * 100);
}

void QTEAimController::AddForce(float amount) {
    progress = std::min(std::max(progress + amount, 0.0f), maxProgress);
    smoothValue = engine::Mathf::SmoothDamp(smoothValue, progress, velocity, damp, engine::Mathf::Infinity,
                                            engine::Time::deltaTime());
    UpdateProgress();
}

void QTEAimController::UpdateProgress() {
    QTEGui* gui = qteGUI.Get();
    if (!gui) return;
    gui->SetProgressColor(GetProgress() >= passProgress);
    gui->SetProgress(GetProgress());
}

void QTEAimController::ScaleTimer(float value) {
    if (QTEGui* gui = qteGUI.Get()) gui->SetTimeLeft(value);
}

void QTEAimController::Reset() {
    // Setting both values together makes the bar jump to rest instead of gliding there.
    smoothValue = progress = kRestProgress;
    UpdateProgress();
    ScaleTimer(0);
    barMashEnabled = false;
    barAnimationEnabled = true;
}

void QTEAimController::StartProgressAnimation() {
    barMashEnabled = true;
    if (PossibleToWin()) return;
    // A QTE that cannot be won fills the bar at once and hides the ring: part 1
    // then completes and the sequence ends as not enough damage.
    smoothValue = progress = maxProgress;
    // Works only because barMashEnabled was set above. The raw value is already at its maximum, so
    // the clamp absorbs the tap.
    AddProgress();
    UpdateProgress();
    if (QTEGui* gui = qteGUI.Get()) {
        if (AlphaPulseMultiple* ring = gui->aimRenderers.Get()) ring->gameObject().SetActive(false);
    }
}

void QTEAimController::StopProgressAnim() {
    barMashEnabled = barAnimationEnabled = false;
}
