/*
 * Keeps the earned flags of two bonuses and runs the clock that ends one of them. Init registers
 * the component and reads the limit, StartTimeBonusTimer zeroes and starts the clock, and
 * FrameUpdate counts until the limit is passed. DisableTimeBonus clears its flag even when no
 * instance exists.
 */
#include "game/mission/bonuses.h"

#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"

namespace {
const StaticReset kReset{"Bonuses", &Bonuses::ResetForTesting};
}  // namespace

void Bonuses::OnRemoved() {
    // A component that has since been replaced must not clear its successor's registration.
    if (instance.Get() == this) instance = nullptr;
}

void Bonuses::Init() {
    instance = this;
    if (const MissionInitializer* mission = MissionInitializer::instance.Get())
        timeBonusLimit = static_cast<float>(mission->thisMission.timeBonus);
}

void Bonuses::FrameUpdate() {
    if (!bonusTimerEnabled) return;
    if (const MissionProgressController* progress = MissionProgressController::instance.Get();
        progress && progress->waitingForLevelEnd)
        return;
    const TimeManager* time = TimeManager::Instance();
    // Scaled time is counted: at a scale of 0.5 a delta of 0.02 s adds 0.01 s.
    if (time && time->IsGlobalTimeActive())
        timer += engine::Time::deltaTime() * time->GetTimeScale(TimeManager::Timelines::Global);
    // A timer exactly at the limit still keeps the bonus. Disabling also stops the clock, so later
    // frames return at once.
    if (timer > timeBonusLimit) DisableTimeBonus();
}

void Bonuses::Reset() noexcept {
    timeBonusActive = true;
    accuracyBonus = true;
}

void Bonuses::StartTimeBonusTimer() {
    if (Bonuses* bonuses = instance.Get()) {
        bonuses->timer = 0;
        bonuses->bonusTimerEnabled = true;
    }
}

void Bonuses::DisableTimeBonus() {
    timeBonusActive = false;
    if (Bonuses* bonuses = instance.Get()) bonuses->bonusTimerEnabled = false;
}

void Bonuses::DisableAll() {
    DisableTimeBonus();
    DisableAccuracyBonus();
}

void Bonuses::ResetForTesting() noexcept {
    instance = nullptr;
    accuracyBonus = true;
    timeBonusActive = true;
}
