/*
 * Counts the time of a mission and requests the loss once the limit is passed. StopTime, StartTime
 * and SetTime store one scale for each of the two timelines, and FrameUpdate advances the clock by
 * the smaller one. A separate routine redraws the label and drives the flashing, so the display
 * and the decision share only time and missionTime.
 */
#include "game/mission/mission_timer.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global_helper.h"
#include "game/data/string_label.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"

void MissionTimer::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // OnActivated starts and stops the routine by this name, so the string must match the one used
    // there.
    table.Add("UpdateMissionTime", &MissionTimer::UpdateMissionTime);
}

void MissionTimer::OnActivated() {
    if (TimeManager* manager = TimeManager::Instance()) {
        manager->RegisterItem(TimeManager::Timelines::Global, *this, true);
        manager->RegisterItem(TimeManager::Timelines::Enemy, *this, true);
    }
    // Stopping first keeps a repeated activation from leaving two display routines running, which
    // would flip the flashing twice per period.
    StopRoutine("UpdateMissionTime");
    StartRoutine("UpdateMissionTime");
}

void MissionTimer::OnDeactivated() {
    if (isQuiting) return;
    if (TimeManager* manager = TimeManager::_instance.Get()) {
        manager->UnregisterItem(TimeManager::Timelines::Global, *this);
        manager->UnregisterItem(TimeManager::Timelines::Enemy, *this);
    }
}

void MissionTimer::StopTime(TimeManager::Timelines from) {
    (from == TimeManager::Timelines::Global ? timeScale : enemyTimeScale) = 0;
}

void MissionTimer::StartTime(TimeManager::Timelines from, float scale) {
    SetTime(from, scale);
}

void MissionTimer::SetTime(TimeManager::Timelines from, float scale) {
    if (from == TimeManager::Timelines::Global) {
        timeScale = scale;
    } else if (from == TimeManager::Timelines::Enemy) {
        enemyTimeScale = scale;
    }
}

void MissionTimer::FrameUpdate() {
    const float scale = GetTimeScale();
    // A scale of 0 on either timeline holds the clock. With Global at 1 and Enemy at 0.25, one
    // second of frame time adds 0.25 seconds.
    if (scale > 0) time += scale * engine::Time::deltaTime();
    // Between a respawn's reset and the next start of play the old count still
    // stands; only a mission in play can run out of time.
    if (time <= missionTime || GameStatusHolder::gameStatus != GameStatus::Ingame) return;
    GameController* controller = GameController::instance.Get();
    // A refused hand-over leaves everything unchanged, and the next frame asks again while the
    // mission is still in play.
    if (!controller || !controller->TryGoToPostGame(false, 1)) return;
    controller->backActionEnabled = false;
    if (MissionProgressController* progress = MissionProgressController::instance.Get())
        progress->WaitForWeaponUnzoomed();
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::TimeEnded;
}

engine::Routine MissionTimer::UpdateMissionTime() {
    while (true) {
        if (StringLabel* label = timer.Get()) label->UpdateText(GlobalHelper::FormatTime(TimeLeft()));
        Blink();
        co_await engine::WaitSeconds(kDisplayPeriodSeconds);
    }
}

// Above 11 seconds left the label is simply kept visible; from 11 downward each call flips it.
void MissionTimer::Blink() {
    if (TimeLeft() > kBlinkSeconds) {
        ShowLabel(true);
        return;
    }
    // The old value decides the visibility. Starting from false, the first call hides the label
    // and the next shows it; at one call every 0.2 seconds, a full cycle takes 0.4 seconds.
    const bool wasRed = red;
    red = !red;
    ShowLabel(wasRed);
}

void MissionTimer::ShowLabel(bool shown) {
    // The label's renderer, not its object: the label may share the timer's object.
    if (const StringLabel* label = timer.Get()) {
        if (auto* renderer = label->GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
    }
    if (engine::SpriteRenderer* background = timerBG.Get()) background->SetEnabled(shown);
}
