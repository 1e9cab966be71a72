/*
 * Runs the part of a mission's loading screen that the mission loaders have in common. Prepare
 * hangs the caller's actions on the loader's event chains, fills in the texts and schedules the
 * close; CreateEnemyShowcase can then put the target enemy on a stage. From there GoToGamePlay
 * hands over to the game through LoaderHandOver. The flag enableOpenEvent, which it sets, decides
 * which chain the next opening of the screen fires.
 */
#include "game/mission/enemy_showcase_loader.h"

#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/data/player_data.h"
#include "game/data/string_data.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene/scene_graphics.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/hint.h"
#include "game/mission/loader_hand_over.h"

namespace {
constexpr float kCloseDelaySeconds = 0.2f;
}  // namespace

// A loader still up is reused, but emptied of its events first, or the last mission's actions
// would run again with the new ones. A new one is kept across scene loads, since the level changes
// while the screen is up.
BaseLoader& EnemyShowcaseLoader::MakeOrReuse(const char* templatePath) {
    if (BaseLoader* current = instance.Get()) {
        current->ResetEvents();
        return *current;
    }
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) throw std::runtime_error(std::string("no loader template ") + templatePath);
    engine::GameObject& made = engine::Instantiate(*source);
    instance = made.GetComponent<BaseLoader>();
    engine::DontDestroyOnLoad(made);
    return *instance;
}

void EnemyShowcaseLoader::Prepare(bool loadLevel, const std::shared_ptr<StringData>& objectiveText,
                                  bool withEnemyShowcase, Action onInitialized, Action onClosedAction,
                                  Action onLoadedAction, Action onLoaderOpen) {
    Append(onClosed, std::move(onClosedAction));
    Append(this->onLoaderOpen, std::move(onLoaderOpen));
    Append(onLoaded, std::move(onLoadedAction));
    // Added after the caller's own closing action, so the blank scene is loaded from the closed
    // screen.
    if (loadLevel) AppendOwn(onClosed, &BaseLoader::LoadBlank);
    LoaderHandOver::OnEnd().Add(*this, &BaseLoader::OnLevelInitialized);
    enemyShowcase = withEnemyShowcase;
    if (StringLabel* label = missionDescription.Get(); label && objectiveText)
        label->UpdateTextAndSize(*objectiveText);
    if (StringLabel* label = enemyInformation.Get()) {
        const auto& mission = PlayerData::selectedMissionGameData;
        if (const auto information = mission ? mission->GetEnemyInformation() : nullptr) {
            label->UpdateTextAndSize(*information);
        }
    }
    if (Hint* shown = hint.Get()) shown->RandomHint();
    // Invoked by name, so the string must match an entry in DeclareMethods. onInitialized runs
    // directly, ahead of Close, which waits 0.2 seconds.
    Invoke("SetEnemyType", 0);
    if (onInitialized) onInitialized();
    Invoke("Close", kCloseDelaySeconds);
}

void EnemyShowcaseLoader::DeclareMethods(engine::MethodTable& table) const {
    BaseLoader::DeclareMethods(table);
    table.Add("SetEnemyType", &EnemyShowcaseLoader::SetEnemyType);
    table.Add("GoToGamePlay", &EnemyShowcaseLoader::GoToGamePlay);
    table.Add("EnableBackButton", &EnemyShowcaseLoader::EnableBackButton);
    table.Add("HideEnemyShowcase", &EnemyShowcaseLoader::HideEnemyShowcase);
}

void EnemyShowcaseLoader::ResetEvents() {
    BaseLoader::ResetEvents();
    // Undoes the Add in Prepare; a reused loader would otherwise be subscribed twice.
    LoaderHandOver::OnEnd().Remove(*this, &BaseLoader::OnLevelInitialized);
    onShowCaseOpen.Clear();
}

void EnemyShowcaseLoader::Continue() {
    CallMethod(continueAction);
}

void EnemyShowcaseLoader::OnStoneOpened() {
    (enableOpenEvent ? onLoaderOpen : onShowCaseOpen).Fire();
}

void EnemyShowcaseLoader::SetEnemyType() {
    engine::SpriteRenderer* icon = enemyTypeIcon.Get();
    const auto& mission = PlayerData::selectedMissionGameData;
    if (icon == nullptr || !mission) return;
    // Whatever is not a Hunter gets the prey icon.
    icon->SetSprite(mission->GetTargetType() == TypesOfEnemies::Hunter ? hunterIcon : preyIcon);
}

void EnemyShowcaseLoader::CreateEnemyShowcase(const PoolTemplate& targetTemplate, int enemyID) {
    engine::RenderSettings::SetFog(true);
    // Queued before the checks below, so the player can still go on to the mission when no enemy
    // can be shown.
    AppendOwn(onShowCaseOpen, &EnemyShowcaseLoader::EnableBackButton);
    if (engine::GameObject* stage = dinoPresentation.Get()) stage->SetActive(true);
    if (!PoolTemplates::HasTemplate(targetTemplate)) return;
    // The range is tested before the index is used: with five placements, ids 0 to 4 are looked
    // up, while 5 or -1 stops here. An empty reference also counts as not placed.
    const bool placed =
        enemyID >= 0 && enemyID < static_cast<int>(dinoSpawnPos.size()) && dinoSpawnPos[enemyID];
    if (!placed) {
        // Content must give every target enemy a placement; without one the
        // stage shows no enemy and the mission still starts.
        engine::LogError("[MissionLoader] no showcase placement for enemy " + std::to_string(enemyID));
        return;
    }
    engine::GameObject& enemy = *PoolTemplates::Instantiate(targetTemplate);
    engine::Transform& placement = *dinoSpawnPos[enemyID];
    if (auto* controller = enemy.GetComponentInChildren<NavPointEnemyController>()) {
        controller->isShowcase = true;
        if (EnemyProperties* properties = controller->properties.Get()) properties->EnableRealTimeShadows();
    }
    DecorateShowcase(enemy, placement);
    enemy.transform().SetParent(&placement, false);
    TransformExtensions::ResetAll(enemy.transform());
    // HideEnemyShowcase switches the real-time light back on; the two calls belong together.
    SceneGraphics::DisableRealTimeLight();
}

void EnemyShowcaseLoader::EnableBackButton() {
    LoaderHandOver::SetBackActionEnabled(true);
    // Cleared first so that GoToGamePlay is the sole back action, even if this runs twice.
    Global::onBackAction.Clear();
    Global::onBackAction.Add(*this, &EnemyShowcaseLoader::GoToGamePlay);
}

void EnemyShowcaseLoader::GoToGamePlay() {
    Global::onBackAction.Clear();
    Global::inputEnabled = false;
    LoaderHandOver::SetBackActionEnabled(false);
    enableOpenEvent = true;
    // Without a showcase the screen is still closed, so play starts at once. With one it stands
    // open on the stage and must close first: StartGame and the hiding of the stage wait for
    // onClosed, out of the player's sight.
    if (!enemyShowcase) {
        // The controller opens the screen once its game view is up.
        LoaderHandOver::StartGame();
        Append(onLoaderOpen, &LoaderHandOver::EnableControl);
        AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
        return;
    }
    Append(onClosed, &LoaderHandOver::StartGame);
    Append(onLoaderOpen, &LoaderHandOver::EnableControl);
    AppendOwn(onClosed, &EnemyShowcaseLoader::HideEnemyShowcase);
    AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
    Close();
}

void EnemyShowcaseLoader::HideEnemyShowcase() {
    if (engine::GameObject* stage = dinoPresentation.Get()) stage->SetActive(false);
    SceneGraphics::EnableRealTimeLight();
}
