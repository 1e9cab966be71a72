/*
 * Runs the loader screen of a boss series and, if asked, a boss presentation before play. Load
 * makes or reuses the single instance, wires its events, fills the avatar row and schedules Close.
 * Once the level is initialised, OnLevelInitialized either goes straight to GoToGamePlay or
 * prepares a showcase copy of the boss and opens the screen. PlayBossAnim presents that copy, and
 * BossAnimationEnd puts the real boss in its place and starts the game. The copy and the real boss
 * are held in separate refs throughout.
 */
#include "game/mission/boss_loader.h"

#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/data/string_data.h"
#include "game/data/string_label.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/fx/scene/scene_graphics.h"
#include "game/fx/sound_manager.h"
#include "game/loading/startup/loader_progress_mask.h"
#include "game/mission/boss_presentation.h"
#include "game/mission/hint.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/spawn_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/weapon.h"

namespace {

constexpr const char* kLogTag = "[BossLoader] ";
constexpr float kCloseDelaySeconds = 0.2f;

void SetGunViewCamera(bool on) {
    Weapon* weapon = Weapon::instance.Get();
    if (weapon == nullptr) return;
    if (engine::Camera* camera = weapon->gunViewCamera.Get()) camera->gameObject().SetActive(on);
}

}  // namespace

BossLoader& BossLoader::Create() {
    const engine::Template* source = engine::Resources::LoadTemplate(kTemplate);
    if (source == nullptr) throw std::runtime_error(std::string("no loader template ") + kTemplate);
    engine::GameObject& made = engine::Instantiate(*source);
    BossLoader* loader = made.GetComponent<BossLoader>();
    instance = loader;
    // The loader has to outlive the scene it was made in, since it covers the change to the next
    // one.
    engine::DontDestroyOnLoad(made);
    return *loader;
}

void BossLoader::Load(bool loadLevel, const std::array<int, kSlots>& bossIDs, int currentBoss,
                      const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                      Action onInitialized, Action onClosedAction, Action onLoadedAction,
                      Action onLoaderOpen) {
    // Another kind of loader is dealt with first, because the cast to a reference below throws if
    // instance is not a BossLoader.
    if (instance && dynamic_cast<BossLoader*>(instance.Get()) == nullptr) ReplaceOtherLoader();
    if (!instance) {
        Create();
    } else {
        // A reused loader still holds the last run's handlers; they are dropped before new ones
        // are appended, or they would fire again.
        instance->ResetEvents();
    }
    auto& loader = dynamic_cast<BossLoader&>(*instance);
    Append(onClosed, std::move(onClosedAction));
    Append(loader.onLoaderOpen, std::move(onLoaderOpen));
    Append(loader.onLoaded, std::move(onLoadedAction));
    if (loadLevel) loader.AppendOwn(onClosed, &BossLoader::SaveLoadBlank);
    LoaderHandOver::OnEnd().Add(loader, &BaseLoader::OnLevelInitialized);
    loader.enemyShowcase = withEnemyShowcase;
    // SetBossData leaves a slot's number alone when the id is no boss, so without this a reused
    // loader would keep the last run's number there.
    loader.avatarNumbers = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        // With currentBoss 2, slots 0 and 1 are Completed, slot 2 is Current and later slots are
        // Hidden.
        const auto status = slot < currentBoss    ? BossAvatar::AvatarStatus::Completed
                            : slot == currentBoss ? BossAvatar::AvatarStatus::Current
                                                  : BossAvatar::AvatarStatus::Hidden;
        loader.SetBossData(slot, bossIDs[slot], status);
    }
    if (StringLabel* label = loader.objectiveLoaderLabel.Get(); label && objectiveText) {
        label->UpdateTextAndSize(*objectiveText);
    }
    if (Hint* shown = loader.hint.Get()) shown->RandomHint();
    // The loader screen is shown only as avatars: the log tells which boss is next.
    engine::Log(std::string(kLogTag) + "boss " + std::to_string(currentBoss + 1) + " of " +
                std::to_string(kSlots) + ": enemy " +
                std::to_string(currentBoss >= 0 && currentBoss < kSlots ? bossIDs[currentBoss] : 0));
    // Runs within this call, while the close animation waits for the delay, so the caller can
    // still finish its set-up before the screen moves.
    if (onInitialized) onInitialized();
    loader.Invoke("Close", kCloseDelaySeconds);
}

void BossLoader::DeclareMethods(engine::MethodTable& table) const {
    BaseLoader::DeclareMethods(table);
    table.Add("PlayAvatarAnim", &BossLoader::PlayAvatarAnim);
    table.Add("StartMovingMask", &BossLoader::StartMovingMask);
    table.Add("PlayBossAnim", &BossLoader::PlayBossAnim);
    table.Add("BossAnimationEnd", &BossLoader::BossAnimationEnd);
    table.Add("GoToGamePlay", &BossLoader::GoToGamePlay);
    table.Add("SaveLoadBlank", &BossLoader::SaveLoadBlank);
}

void BossLoader::SetBossData(int avatarNo, int bossNo, BossAvatar::AvatarStatus status) {
    BossAvatar* avatar = avatars[avatarNo].Get();
    // Done ahead of the id check below, so the objective moves to the current slot even when that
    // slot's id is no boss.
    if (status == BossAvatar::AvatarStatus::Current && avatar != nullptr) {
        if (engine::GameObject* holder = objectiveHolder.Get()) {
            holder->transform().SetParent(&avatar->transform(), false);
            holder->transform().SetLocalPosition({0, 0, 0});
            if (LoaderProgressMask* progress = mask.Get()) {
                // The holder's world position is turned into the mask's own space for
                // StartMovingMask. It must be read after the holder has been moved under the
                // avatar, or the mask would aim at the old place.
                progressPosition =
                    progress->transform().InverseTransformPoint(holder->transform().position());
            }
        }
    }
    // Any other id leaves the slot as the loader object has it.
    if (!IsBoss(bossNo) || avatar == nullptr) return;
    // Boss ids are consecutive from kFirstBossID, which maps to entry 0. An id past the end of the
    // data still gets its status, with a null sprite.
    const std::size_t entry = static_cast<std::size_t>(bossNo - kFirstBossID);
    avatar->SetData(entry < bossAvatarsData.size() ? bossAvatarsData[entry].sprite : nullptr, status);
    avatarNumbers[avatarNo] = bossNo;
}

void BossLoader::PlayAvatarAnim(int slot) {
    // The slot range is tested first because the slot then indexes avatarNumbers; a slot that was
    // given no boss is ignored.
    if (slot < 0 || slot >= kSlots || !IsBoss(avatarNumbers[slot])) return;
    const std::size_t entry = static_cast<std::size_t>(avatarNumbers[slot] - kFirstBossID);
    if (entry >= bossAvatarsData.size()) return;
    if (BossAvatar* avatar = avatars[slot].Get()) avatar->PlayAnim(bossAvatarsData[entry].animationClip);
}

void BossLoader::StartMovingMask() {
    if (LoaderProgressMask* progress = mask.Get()) progress->MoveMask(progressPosition);
}

void BossLoader::OnLevelInitialized(const PoolTemplate& targetTemplate, int /*targetEnemyID*/) {
    if (const SpawnController* spawner = SpawnController::instance.Get();
        spawner && !spawner->targetEnemies.empty()) {
        // The first target is taken as the real boss. If it is not a ground controller the cast
        // gives null, and StartRealBoss then does nothing.
        gameBossController =
            dynamic_cast<GroundNavPointEnemyController*>(spawner->targetEnemies.front().Get());
    }
    if (!enemyShowcase) {
        GoToGamePlay();
        return;
    }
    if (engine::GameObject* copy = PoolTemplates::Instantiate(targetTemplate)) {
        loaderBossController = copy->GetComponentInChildren<NavPointEnemyController>();
        if (NavPointEnemyController* shown = loaderBossController.Get()) shown->isShowcase = true;
        copy->transform().SetLocalScale({1, 1, 1});
    }
    // The real boss and the gun view stay off while the copy is on show; BossAnimationEnd brings
    // both back.
    if (GroundNavPointEnemyController* boss = gameBossController.Get()) {
        boss->gameObject().SetActive(false);
        boss->isShowcase = false;
    }
    SetGunViewCamera(false);
    SceneGraphics::EnableRealTimeLight();
    Open();
}

void BossLoader::PlayBossAnim() {
    if (!enemyShowcase) return;
    engine::Transform* spawnPoint = LoaderHandOver::BossSpawnPoint();
    // Continue calls the method of this name, so from here it ends the presentation. The name must
    // be one that DeclareMethods adds.
    continueAction = "BossAnimationEnd";
    NavPointEnemyController* copy = loaderBossController.Get();
    if (copy != nullptr && spawnPoint != nullptr) {
        copy->transform().SetPosition(spawnPoint->position());
        copy->transform().SetRotation(spawnPoint->rotation());
        // The desired pose is set along with the transform, so the copy's target agrees with where
        // it stands.
        copy->desiredPosition = spawnPoint->position();
        copy->desiredRotation = spawnPoint->rotation();
        copy->MoveWithAnim();
    }
    if (bossCamHolder != nullptr) {
        engine::GameObject& rig = engine::Instantiate(*bossCamHolder);
        bossCam = rig;
        if (copy != nullptr) {
            copy->SetAnimatorBool("Rawrrr", true);
            copy->isBossPresentation = true;
        }
        BossPresentation* presentation = rig.GetComponentInChildren<BossPresentation>();
        if (presentation != nullptr && spawnPoint != nullptr) {
            // The presentation may call back after the loader is gone, so the callback holds a Ref
            // and checks it.
            const engine::Ref<BossLoader> self = this;
            presentation->StartBossAnimation(
                *spawnPoint,
                [self] {
                    if (BossLoader* loader = self.Get()) loader->BossAnimationEnd();
                },
                copy);
        }
    }
    engine::Log(std::string(kLogTag) + "the boss presentation begins");
    Global::inputEnabled = true;
    LoaderHandOver::SetBackActionEnabled(true);
    // Back and any key both cut the presentation short. Earlier handlers are cleared first so that
    // nothing else reacts to the same press.
    Global::onBackAction.Clear();
    Global::onBackAction.Add(*this, &BossLoader::BossAnimationEnd);
    Global::anyKeyAction.Clear();
    Global::anyKeyAction.Add(*this, &BossLoader::BossAnimationEnd);
}

void BossLoader::StartRealBoss() {
    if (GroundNavPointEnemyController* boss = gameBossController.Get()) {
        boss->gameObject().SetActive(true);
        boss->isShowcase = false;
        boss->StartLogic();
    }
}

// Reached from the presentation's callback, the back action, a key press or Continue. Input and
// both handlers are dropped before anything else, so a further press does not start the ending
// again.
void BossLoader::BossAnimationEnd() {
    engine::Log(std::string(kLogTag) + "the boss presentation ends");
    Global::inputEnabled = false;
    Global::onBackAction.Clear();
    Global::anyKeyAction.Clear();
    StartRealBoss();
    SetGunViewCamera(true);
    if (enemyShowcase) {
        // Off, not destroyed: its own end must not call back a second time.
        if (engine::GameObject* rig = bossCam.Get()) rig->SetActive(false);
        if (NavPointEnemyController* copy = loaderBossController.Get()) engine::Destroy(copy->gameObject());
    }
    GUIController::QuickFadeOut();
    // Control is handed over in the callback given to the fade, whereas StartGame below runs at
    // once.
    GUIController::BossFadeIn([] { LoaderHandOver::EnableControl(); });
    // Play begins at normal speed, whatever scale the presentation left behind.
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScale(TimeManager::Timelines::Global, 1);
    LoaderHandOver::StartGame();
    DestroyLoader();
}

void BossLoader::GoToGamePlay() {
    StartRealBoss();
    Global::onBackAction.Clear();
    Global::inputEnabled = false;
    LoaderHandOver::SetBackActionEnabled(false);
    // Makes OnStoneOpened fire onLoaderOpen; giving control and removing the loader both wait for
    // that event.
    enableOpenEvent = true;
    LoaderHandOver::StartGame();
    Append(onLoaderOpen, &LoaderHandOver::EnableControl);
    // Appended after the caller's actions and EnableControl, since it removes the loader that owns
    // this event.
    AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
}

void BossLoader::ResetEvents() {
    BaseLoader::ResetEvents();
    // Load adds this handler on each call, so a reused loader would otherwise be registered twice.
    LoaderHandOver::OnEnd().Remove(*this, &BaseLoader::OnLevelInitialized);
    onShowCaseOpen.Clear();
}

void BossLoader::Continue() {
    CallMethod(continueAction);
}

void BossLoader::OnStoneOpened() {
    (enableOpenEvent ? onLoaderOpen : onShowCaseOpen).Fire();
}

void BossLoader::Close() {
    PlayAnim(closeAnimName);
    SoundManager::PlayStoneMotion();
}

void BossLoader::Open() {
    // Set even when the screen is already open, so the choice of event in OnStoneOpened holds;
    // isOpened only keeps the animation from playing twice.
    enableOpenEvent = true;
    if (isOpened) return;
    isOpened = true;
    PlayAnim(openAnimName);
}
