/*
 * Runs one boss close-up from start to finish. OnActivated chooses and plays the roar, and
 * StartBossAnimation places the rig, starts the camera clips and fills the texts. The rig's clips
 * then call back by name to slow time, show the text and finish. OnEnd hands control back through
 * the stored callback and destroys the rig's object, so a rig serves one presentation.
 */
#include "game/mission/boss_presentation.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/time_manager.h"
#include "game/data/player_data.h"
#include "game/data/string_data.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/sound/sound_player.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/spawn_controller.h"

// The roar follows the first enemy in the spawner's list, so that list must be filled before the
// rig is activated; otherwise nothing is played. A null first entry counts as id 0, which RoarFor
// answers with `trex`.
void BossPresentation::OnActivated() {
    SoundPlayer* player = soundPlayer.Get();
    if (player == nullptr) {
        player = GetComponentInChildren<SoundPlayer>();
        soundPlayer = player;
    }
    const SpawnController* spawner = SpawnController::instance.Get();
    if (player == nullptr || !player->source || spawner == nullptr || spawner->enemiesOnMap.empty()) return;
    const NavPointEnemyController* first = spawner->enemiesOnMap.front().Get();
    player->source->SetClip(RoarFor(first ? first->stats.id : 0));
    player->Play();
}

void BossPresentation::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("ChangeTimeSpeed", &BossPresentation::ChangeTimeSpeed);
    table.Add("PlayTextAnim", &BossPresentation::PlayTextAnim);
    table.Add("OnEnd", &BossPresentation::OnEnd);
}

std::shared_ptr<engine::AudioClip> BossPresentation::RoarFor(int enemyID) const {
    switch (enemyID) {
        case 22:
            return monolpousaura;
        case 23:
            return aucasaura;
        case 24:
            return suchomimusa;
        case 25:
            return spinosaurusa;
        default:
            return trex;
    }
}

// The camera clips are chosen by the mission's target id, not by the controller, which is only
// stored here. A setup with positionAnimNo 3 and fovAnimNo 1 plays "close_up3" and "FX_cam_1".
// Without a mission or a setup for its target no camera clip is started, but the texts are still
// requested.
void BossPresentation::StartBossAnimation(engine::Transform& startPoint, std::function<void()> onEnd,
                                          NavPointEnemyController* controller) {
    transform().SetPosition(startPoint.position());
    transform().SetRotation(startPoint.rotation());
    enemyController = controller;
    onAnimEnded = std::move(onEnd);
    const auto& mission = PlayerData::selectedMissionGameData;
    BossCamSetup setup;
    if (mission && cameraSetups.TryGetValue(mission->GetTargetEnemyID(), setup)) {
        if (engine::Animation* position = camPositionAnim.Get()) {
            position->Play("close_up" + std::to_string(setup.positionAnimNo));
        }
        if (engine::Animation* fov = camFovAnim.Get()) fov->Play("FX_cam_" + std::to_string(setup.fovAnimNo));
    }
    FillBossTexts();
}

void BossPresentation::ChangeTimeSpeed() {
    StartRoutine(ChangeTimeSpeedC(timeSlowMo));
}

engine::Routine BossPresentation::ChangeTimeSpeedC(float slowMoSeconds) {
    // With 2 seconds and frames of 0.02, t grows by 0.01 a frame, so the curve is crossed in about
    // 100 frames.
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / slowMoSeconds) {
        if (TimeManager* time = TimeManager::Instance()) {
            time->SetTimeScale(TimeManager::Timelines::Global, animCurve.Evaluate(t));
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // The loop ends at the first t of 1 or more without evaluating it, so the curve's end value
    // has to be set here; otherwise Global would keep the last sample taken before the end.
    if (TimeManager* time = TimeManager::Instance()) {
        time->SetTimeScale(TimeManager::Timelines::Global, animCurve.Evaluate(1));
    }
}

void BossPresentation::PlayTextAnim() {
    if (engine::Animation* text = textAnimation.Get()) text->Play();
}

void BossPresentation::OnEnd() {
    // The callback runs first, while the rig's clips and object are still there.
    if (onAnimEnded) onAnimEnded();
    for (const auto* player : {&camPositionAnim, &camFovAnim, &textAnimation}) {
        if (engine::Animation* clips = player->Get()) clips->Stop();
    }
    engine::Destroy(gameObject());
}
