/*
 * Builds the underwater loading screen through the shared LoadAs and decides how it gives way to
 * the mission. Once the level is set up it either goes straight to gameplay or opens on the enemy
 * showcase.
 */
#include "game/mission/underwater_mission_loader.h"

#include "game/core/global.h"
#include "game/fx/sound_manager.h"
#include "game/mission/loader_hand_over.h"

void UnderwaterMissionLoader::Load(bool loadLevel, const std::shared_ptr<StringData>& objectiveText,
                                   bool withEnemyShowcase, Action onInitialized, Action onClosedAction,
                                   Action onLoadedAction, Action onLoaderOpen) {
    LoadAs<UnderwaterMissionLoader>(kTemplate, loadLevel, objectiveText, withEnemyShowcase,
                                    std::move(onInitialized), std::move(onClosedAction),
                                    std::move(onLoadedAction), std::move(onLoaderOpen));
}

void UnderwaterMissionLoader::OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) {
    if (!enemyShowcase) {
        GoToGamePlay();
        return;
    }
    // The showcase is created before Open so that the opening animation has it to show; input is
    // enabled last, once the screen has been told to open.
    CreateEnemyShowcase(targetTemplate, targetEnemyID);
    LoaderHandOver::CheckTutorialOnLoader();
    Open();
    Global::inputEnabled = true;
}

void UnderwaterMissionLoader::Close() {
    PlayAnim(closeAnimName);
}

void UnderwaterMissionLoader::Open() {
    PlayAnim(openAnimName);
    SoundManager::PlayStoneMotion();
}
