/*
 * Shows a mission's loading screen and decides how play begins once the level set-up reports its
 * end. Load creates the loader from its template. OnLevelInitialized then either builds the enemy
 * showcase and lets LaunchLevel open the screen after a delay, or goes straight to play.
 */
#include "game/mission/mission_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound_manager.h"
#include "game/mission/loader_hand_over.h"

namespace {
constexpr float kShowcaseOpenDelaySeconds = 0.3f;
}  // namespace

void MissionLoader::Load(bool loadLevel, const std::shared_ptr<StringData>& objectiveText,
                         bool withEnemyShowcase, Action onInitialized, Action onClosedAction,
                         Action onLoadedAction, Action onLoaderOpen) {
    SoundMixerGroup::StartLoader.Fire();
    LoadAs<MissionLoader>(kTemplate, loadLevel, objectiveText, withEnemyShowcase, std::move(onInitialized),
                          std::move(onClosedAction), std::move(onLoadedAction), std::move(onLoaderOpen));
}

void MissionLoader::DeclareMethods(engine::MethodTable& table) const {
    EnemyShowcaseLoader::DeclareMethods(table);
    table.Add("LaunchLevel", &MissionLoader::LaunchLevel);
}

void MissionLoader::OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) {
    if (enemyShowcase) {
        CreateEnemyShowcase(targetTemplate, targetEnemyID);
        // Not awaited, so the EndLoader sound event below fires at once instead of after the
        // delay.
        StartRoutine(LaunchLevel());
    } else {
        GoToGamePlay();
    }
    SoundMixerGroup::EndLoader.Fire();
}

engine::Routine MissionLoader::LaunchLevel() {
    co_await engine::WaitSeconds(kShowcaseOpenDelaySeconds);
    // The tutorial check comes before the opening, and input is enabled only once the opening
    // animation has been started.
    LoaderHandOver::CheckTutorialOnLoader();
    Open();
    Global::inputEnabled = true;
}

void MissionLoader::Close() {
    PlayAnim(closeAnimName);
    SoundManager::PlayStoneMotion();
}

void MissionLoader::Open() {
    PlayAnim(openAnimName);
}

void MissionLoader::DecorateShowcase(engine::GameObject& enemy, engine::Transform& placement) {
    if (auto* controller = enemy.GetComponentInChildren<NavPointEnemyController>()) {
        if (EnemyProperties* properties = controller->properties.Get()) properties->DisableOutline();
    }
    for (const auto& group : spawnGroups) {
        if (engine::GameObject* decoration = group.Get()) decoration->SetActive(false);
    }
    // Switched on last, so the stand ends up visible even if it is among the decoration groups
    // just hidden.
    if (engine::Transform* stand = placement.parent()) stand->gameObject().SetActive(true);
}
