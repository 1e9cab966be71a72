// The mission controller's second half: the end of a mission, decided once,
// handed over behind the stone loader to the results page or the respawn
// offer; the paid respawn; the restart; the way back to the menu.

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "game/ads/ad_manager.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/time_manager.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/data/tuning_value.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/shop_controller.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/sound_manager.h"
#include "game/menus/post_game_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader_screen.h"
#include "game/mission/mission_popups.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/play_ani.h"
#include "game/mission/spawn_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/animation_helper.h"

namespace {
// Multiplied by the kills after the first in RespawnCost, so 0 makes the respawn cost the
// mission's restart cost however many kills are kept.
const TuningInt kAdditionalCostPerDino{
    "AdditionalCostPerDino", 2, {0, 10000}};  // diamonds per kill after the first
// The longest a restart waits for a cloud save in progress.
constexpr float kSaveWaitSeconds = 3;

// The popup's animated object leaves its parent, so the closing slide is not
// cut off by the parent's hand-over.
void DetachPopupAnimation() {
    // With no popup helper, or no popup animating, nothing is detached, and the callers go on to
    // close the popup as usual.
    const PopupHelper* popups = PopupHelper::_instance.Get();
    if (AnimationHelper* animation = popups ? popups->activeAnimationHelper.Get() : nullptr)
        animation->transform().SetParent(nullptr);
}

void ResetWeaponToDefault() {
    if (Weapon* weapon = Weapon::instance.Get()) weapon->ResetToDefault();
}
}  // namespace

// ---- the decision ----

bool GameController::TryGoToPostGame(bool levelCompleted, float invokeTime) {
    // Counted before the decision, so a request that is then refused still raises the count and
    // overwrites the last result. Neither value tells how the mission really ended;
    // GameStatusHolder::levelCompleted holds that.
    ++postGameRequests;
    lastPostGameWin = levelCompleted;
    if (GameController* controller = instance.Get())
        return controller->TryGoToPostGameHere(levelCompleted, invokeTime);
    // With no controller there is no progress flag to check and nothing to schedule on, so
    // invokeTime is dropped and the end counts as accepted.
    GoToPostGame();
    return true;
}

bool GameController::TryGoToPostGameHere(bool levelCompleted, float invokeTime) {
    // DecideEnd has already queued the safety call, so a second GoToPostGame is now pending. The
    // earlier one wins: with an invokeTime of 2 the hand-over comes after 2 s, and HandOver
    // cancels the call still due at 8 s.
    if (!DecideEnd(levelCompleted)) return false;
    Invoke("GoToPostGame", invokeTime);
    return true;
}

bool GameController::EndGameplay(bool levelCompleted) {
    // False means either that no controller is there or that the end was already decided; the
    // caller can't tell the two apart.
    GameController* controller = instance.Get();
    return controller && controller->DecideEnd(levelCompleted);
}

bool GameController::DecideEnd(bool levelCompleted) {
    // The claw never stays over the hand-over, even when the end was already decided.
    PlayAni::Reset();
    MissionProgressController* progress = MissionProgressController::instance.Get();
    // waitingForLevelEnd is the latch behind the single decision. It is tested before anything is
    // written, so a late loss can't overwrite a win, and a refused call queues no further
    // hand-over.
    if (progress && progress->waitingForLevelEnd) return false;
    SetGameEnded(true);
    engine::Log(std::string(kLogTag) + (levelCompleted ? "the mission is won" : "the mission is lost"));
    // A safety hand-over, in case neither the enemy nor the weapon hands over.
    Invoke("GoToPostGame", kSafetyHandOverSeconds);
    // HandOver reads this value only when the pending call runs, to choose between the results
    // page and the respawn offer. It therefore has to be stored together with the decision.
    GameStatusHolder::levelCompleted = levelCompleted;
    if (progress) progress->waitingForLevelEnd = true;
    inGameControlActive = false;
    return true;
}

void GameController::GoToPostGame() {
    // Pending calls by name and direct callers both enter here. The branch without a controller
    // keeps the same Loader guard as HandOver, so PostGame is not raised again while the loader
    // status lasts.
    if (GameController* controller = instance.Get()) {
        controller->HandOver();
        return;
    }
    if (GameStatusHolder::gameStatus == GameStatus::Loader) return;
    GameStatusHolder::gameStatus = GameStatus::Loader;
    PostGame.Fire();
}

// The safety call, the dying enemy and the weapon all meet here; the first wins.
void GameController::HandOver() {
    if (GameStatusHolder::gameStatus == GameStatus::Loader) return;
    // Drops the safety call and any other hand-over still queued. Left alive, one of them could
    // fire after LoadPostGame has moved the status on from Loader, pass the guard above and close
    // the loader a second time.
    CancelInvoke();
    GameStatusHolder::gameStatus = GameStatus::Loader;
    if (TimeManager* time = TimeManager::Instance()) time->canUnfreeze = true;
    TutorialManager::boostTutControlEnabled = false;
    // GoToMenu refuses to run while this counter is 1 or more, so the raise also blocks the way to
    // the menu during the hand-over. The path without a respawn offer lowers it again in
    // TryShowingRespawnPopup.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    // The callbacks run later, when this component may be gone. They hold an engine Ref and ask it
    // again each time rather than capture the bare pointer.
    const engine::Ref<GameController> self(this);
    if (GameStatusHolder::levelCompleted) {
        // A win needs no choice from the player, so both steps are known here: build the results
        // page behind the closed loader, then play its animation.
        MissionLoaderScreen::Close(
            "",
            [self] {
                if (GameController* controller = self.Get()) controller->LoadPostGame();
            },
            [self] {
                if (GameController* controller = self.Get()) controller->StartPostGameAnimation();
            });
    } else {
        // A loss passes no last callback, because the results may not come next. Each path that
        // does lead there registers StartPostGameAnimation itself through AddOpenedAction. The map
        // is emptied of enemies before the respawn offer is considered.
        MissionLoaderScreen::Close(
            "",
            [self] {
                InfraVisionHelper::ResetInfravision();
                if (SpawnController* spawn = SpawnController::instance.Get()) spawn->DestroyEnemies();
                if (GameController* controller = self.Get()) controller->TryShowingRespawnPopup();
            },
            nullptr);
    }
    PostGame.Fire();
}

// ---- the results page ----

void GameController::LoadPostGame() {
    // Three paths lead here: a win, a loss without kills, and a declined respawn offer. The lost
    // paths may have reset the infrared view and the enemies already, so these steps have to bear
    // being repeated.
    ResetWeaponToDefault();
    Global::SetActivePage(Global::MenuPages::PostGame);
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    if (engine::Camera* camera = CameraHolder::guiCamera.Get()) camera->SetEnabled(true);
    InfraVisionHelper::ResetInfravision();
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->DestroyEnemies();
    inGameControlActive = false;
    if (PopupHelper* popups = PopupHelper::_instance.Get()) {
        // The popup is hidden directly, without its closing animation, and the reference is
        // cleared so that later code doesn't take it for an open one.
        if (engine::GameObject* popup = popups->activePopup.Get()) popup->SetActive(false);
        popups->activePopup = nullptr;
    }
    // The player's object stays inactive through the results page; RestartMissionC switches it on
    // again before it sets up the gun.
    if (PlayerMoveController* move = playerMoveController.Get()) move->gameObject().SetActive(false);
    SendKillCam("TryDisableKillCam");
    if (GUIController* gui = guiController.Get()) gui->EnablePostGame();
    SetGameEnded(false);
    // Without a results page (a map scene built without one) the loader opens at once.
    PostGameController* page = postGameController.Get();
    if (page == nullptr) {
        OpenLoader();
        return;
    }
    // The page gets the chance to prepare itself first, and the loader opens only from its
    // callback. A page that never calls back would leave the loader closed.
    const engine::Ref<GameController> self(this);
    page->PreAnimationInit([self] {
        if (GameController* controller = self.Get()) controller->OpenLoader();
    });
}

void GameController::OpenLoader() {
    MissionLoaderScreen::Continue("GoToPostGame");
}

void GameController::StartPostGameAnimation() {
    if (GameGUI* hud = GameGUI::instance.Get()) hud->ShowTopBar();
    if (PostGameController* page = postGameController.Get()) page->RunPostGameAnimation();
}

void GameController::PostGameAnimationsCompleted() {
    // The attributes must be gathered before they are sent. The back action is added last, so this
    // path gives the back key its way to the menu only once the results have finished animating.
    GatherAttributes();
    SwrveUserAttributesManager::SendPostGameUserProperties(additionalAttributes);
    Global::onBackAction.Add(*this, &GameController::GoToMenu);
}

void GameController::TryAddAttribute(const std::string& key, const std::string& value) {
    // A key that is already present gets the new value, so gathering twice leaves one entry per
    // key. Entries added earlier under other keys stay and are sent along.
    additionalAttributes[key] = value;
}

void GameController::GatherAttributes() {
    // Without mission data the attributes are still asked for, under the mode None.
    const GameMissionData* mission = thisMission();
    const MissionModes mode = mission != nullptr ? mission->type : MissionModes::None;
    for (const auto& [key, value] : SwrveUserAttributesManager::PostGameAttributes(mode))
        TryAddAttribute(key, value);
}

// ---- the paid respawn ----

void GameController::TryShowingRespawnPopup() {
    inGameControlActive = false;
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    // The offer sells the kept kills, so it needs at least one. With 0 kills the loss goes
    // straight to the results.
    if (progress && progress->currentKills() > 0) {
        ShowRespawnPopup();
        return;
    }
    // Takes back the step HandOver added, since no popup is shown on this path.
    Global::DecreaseAnimationCounter();
    const engine::Ref<GameController> self(this);
    // Registered before LoadPostGame, which opens the loader at once when there is no results
    // page; added afterwards, the action could come too late.
    MissionLoaderScreen::AddOpenedAction([self] {
        if (GameController* controller = self.Get()) controller->StartPostGameAnimation();
    });
    ResetWeaponToDefault();
    LoadPostGame();
}

// The mission's restart cost, and a further amount for every kill after the first.
int GameController::RespawnCost() const {
    const GameMissionData* mission = thisMission();
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    const int kills = progress ? progress->currentKills() : 0;
    // With a restart cost of 10, a per-kill amount of 2 and 4 kills, the price is 10 + 2 * 3 = 16.
    // The first kill adds nothing. TryShowingRespawnPopup makes the offer only from one kill up,
    // which keeps the second term from going below zero.
    return (mission ? mission->restartCost : 0) + kAdditionalCostPerDino.Get() * (kills - 1);
}

void GameController::ShowRespawnPopup() {
    if (GameGUI* hud = GameGUI::instance.Get()) hud->ShowTopBarLoader();
    const int cost = RespawnCost();
    const engine::Ref<GameController> self(this);
    const auto close = [self] {
        if (GameController* controller = self.Get()) controller->CloseRespawnPopup();
    };
    // A balance equal to the cost is enough: 16 diamonds against a cost of 16 leave 0 and get the
    // normal offer, while 15 get the one with a purchase.
    if (PlayerData::diamonds() - cost < 0) {
        // After a purchase the offer comes back with the new balance.
        ShopController::PurchaseCompleted.Clear();
        // The list was emptied just before, so reopening the offer doesn't stack handlers. It also
        // removes whatever else was listening for a completed purchase.
        ShopController::PurchaseCompleted.Add(*this, &GameController::ShowRespawnPopup);
        MissionPopups::CreateRespawnPopupWithIAP(cost, close);
    } else {
        PopupHelper::ClosePopup(false, "SlideOutBottomPopup", false);
        MissionPopups::CreateRespawnPopup(
            cost,
            [self] {
                if (GameController* controller = self.Get()) controller->UseRespawnItem();
            },
            close);
    }
    // HandOver came here with the game's control off, so the back key and the input are switched
    // on again for the player to answer the offer.
    backActionEnabled = true;
    Global::inputEnabled = true;
}

void GameController::CloseRespawnPopup() {
    // Has to come before ClosePopup, while the popup helper still knows the animated object.
    DetachPopupAnimation();
    GUIController::ClosePopup(true, "", false);
    const engine::Ref<GameController> self(this);
    // The next step is given to the routine manager along with the popup's animation check instead
    // of being called here, so that the results don't replace a popup that is still sliding out.
    RoutineManager::LaunchSafe(&PopupHelper::CheckAnimCnt, [self] {
        if (GameController* controller = self.Get()) controller->OpenLoaderStone();
    });
}

void GameController::OpenLoaderStone() {
    const engine::Ref<GameController> self(this);
    // The animation is queued first because LoadPostGame may open the loader before it returns.
    MissionLoaderScreen::AddOpenedAction([self] {
        if (GameController* controller = self.Get()) controller->StartPostGameAnimation();
    });
    LoadPostGame();
}

void GameController::UseRespawnItem() {
    // Worked out afresh rather than passed from the popup. The kills and the mission are the same
    // as when the offer was made, so the price is too.
    const int cost = RespawnCost();
    // The balance may have changed while the offer was up: never take what is not there.
    if (!ShopController::TrySpendDiamonds(cost, true)) {
        // Nothing has been changed yet, so the player simply gets the offer again, now judged
        // against the present balance.
        ShowRespawnPopup();
        return;
    }
    engine::Log(std::string(kLogTag) + "respawn taken for " + std::to_string(cost) +
                " diamonds: the kills are kept");
    BountyHelper::AddBountyProgress("keep_progress", 1);
    // From here on the mission counts as continued: CheckEnergyAmount skips the energy test for
    // it, and LoadGameWithoutEnergyChange books no energy.
    GameStatusHolder::saveProgress = true;
    if (MissionInitializer* initializer = MissionInitializer::instance.Get())
        initializer->SwitchToPreGameRestart();
    if (GameGUI* hud = GameGUI::instance.Get()) hud->HideTopBar();
    inGameControlActive = false;
    DetachPopupAnimation();
    GUIController::ClosePopup(true, "", false);
    const engine::Ref<GameController> self(this);
    // Same order as in CloseRespawnPopup, but it leads back into play: the pre-game state was
    // already restored above, behind the closed loader, so ContinueGame only has to open it.
    RoutineManager::LaunchSafe(&PopupHelper::CheckAnimCnt, [self] {
        if (GameController* controller = self.Get()) controller->ContinueGame();
    });
}

void GameController::ContinueGame() {
    MissionLoaderScreen::Continue("GoToGamePlay");
}

// ---- back to the menu ----

void GameController::GoToMenu() {
    // Both guards come before any side effect, so a press that arrives while something animates or
    // the page isn't ready sends no event, saves nothing and can be repeated.
    if (Global::animationCounter() >= 1) return;
    if (const PostGameController* page = postGameController.Get(); page && !page->CanProceed()) return;
    if (TutorialManager::CurrentStep(TutorialStep::ClaimReward))
        SwrveEventsController::SendEventOnce("tutorial.menu.step12_summary_next_tap");
    // Saved before the loader closes toward another level, while this mission's results are still
    // being left.
    if (PlayerPrefsController* saving = PlayerPrefsController::Instance())
        saving->QuickSavePrefs("back to the menu");
    Global::levelToLoad = "MenuNEW";
    GameStatusHolder::gameStatus = GameStatus::Menu;
    const engine::Ref<GameController> self(this);
    // Music and the loader's opening don't depend on the controller and run even if the level
    // change has removed it; only the advert step needs it alive.
    MissionLoaderScreen::Close(
        Global::levelToLoad,
        [self] {
            if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayMenuMusic();
            MissionLoaderScreen::Continue("GoToMenu");
            if (GameController* controller = self.Get()) controller->TryShowAd();
        },
        [] { Global::inputEnabled = true; });
}

void GameController::TryShowAd() {
    // The return to the menu shows an advert only where the entry interstitial is allowed too.
    const AdManager* adverts = AdManager::Instance();
    if (adverts == nullptr || !adverts->CanShowEntryInterstitial()) return;
    // The empty callback means that nothing here waits for the advert to end. With no handler
    // attached the event is not raised.
    if (TryShowInterstitial) TryShowInterstitial.Fire(nullptr);
}

// ---- the restart ----

void GameController::Restart() {
    // Raised before the energy test, so listeners hear of a restart even when the player then gets
    // the energy popup instead of a reload.
    RestartGame.Fire();
    CheckEnergyAmount();
}

void GameController::CheckEnergyAmount() {
    // Unlimited energy and a paid respawn both skip the test, but they part again in
    // LoadGameWithoutEnergyChange, where only the first is booked.
    const bool unlimited = PlayerData::prefs().unlimitedEnergy;
    if (unlimited || GameStatusHolder::saveProgress) {
        LoadGameWithoutEnergyChange();
    } else if (CheckEnergyCost(nullptr)) {
        LoadGame();
    } else {
        const engine::Ref<GameController> self(this);
        // The popup receives the test itself rather than its result, so it can ask again after the
        // energy changes and refresh its label. A controller that is gone answers false.
        MissionPopups::ShowNotEnoughEnergyPopup([self](StringIconLabel* needLabel) {
            const GameController* controller = self.Get();
            return controller && controller->CheckEnergyCost(needLabel);
        });
    }
}

bool GameController::CheckEnergyCost(StringIconLabel* needLabel) const {
    const GameMissionData* mission = thisMission();
    const int cost = mission ? mission->energyCost : 0;
    // Does two jobs: with a label it also writes the shortfall. At a cost of 5 and 3 energy the
    // label gets 2 and the result is false; at 5 energy the result is true. Without mission data
    // the cost is 0.
    if (needLabel) {
        needLabel->ReplaceIconTagInString(
            StringManager::GetData("popup_you_need", {std::to_string(cost - PlayerData::energy())}));
    }
    return PlayerData::energy() - cost >= 0;
}

// With unlimited energy the statistics are still booked; a respawned mission books nothing.
void GameController::LoadGameWithoutEnergyChange() {
    PopupHelper::FadeOut();
    const GameMissionData* mission = thisMission();
    if (!GameStatusHolder::saveProgress && mission)
        PlayerData::SpentEnergy(mission->energyCost, mission->mapGroupID, mission->type);
    ShowRestartMissionLoader();
}

void GameController::LoadGame() {
    PopupHelper::FadeOut();
    const GameMissionData* mission = thisMission();
    // CheckEnergyAmount calls this only after CheckEnergyCost has passed, so the energy is taken
    // here without another test.
    if (mission) PlayerData::SpentEnergy(mission->energyCost, mission->mapGroupID, mission->type);
    ShowRestartMissionLoader();
}

void GameController::ShowRestartMissionLoader() {
    const engine::Ref<GameController> self(this);
    MissionLoaderScreen::Close(
        "",
        [self] {
            // The routine is started by name, so the string must match the method's declared name.
            // It starts only from the loader's callback, which keeps the rebuilding of the scene
            // out of the player's sight.
            if (GameController* controller = self.Get()) controller->StartRoutine("RestartMissionC");
        },
        nullptr);
}

engine::Routine GameController::RestartMissionC() {
    IncreaseGameCounter.Fire();
    // Wait for a cloud save in progress, but never longer than the save wait.
    float waited = 0;
    // The time is counted unscaled, so the limit still runs out if game time is slowed or stopped.
    // It is tested before each frame, so the wait can pass 3 s by part of the last frame.
    while (PlayerPrefsController::saveInProgress && waited < kSaveWaitSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    // Undoes the switch-off in LoadPostGame, and comes before the gun is set up.
    if (PlayerMoveController* move = playerMoveController.Get()) move->gameObject().SetActive(true);
    if (MissionInitializer* initializer = MissionInitializer::instance.Get()) {
        engine::Routine gun = initializer->InitGun();
        // The routine goes on only once the gun has been set up. Frames may pass meanwhile, so the
        // initializer is looked up again below instead of reusing the pointer.
        co_await gun;
    }
    if (MissionInitializer* initializer = MissionInitializer::instance.Get())
        initializer->SwitchToPreGameRestart();
    // Gives the pre-game state one frame before the showcase is switched off; the loader opens
    // last, on a finished scene.
    co_await engine::NextFrame{};
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->DisableShowcase();
    MissionLoaderScreen::Continue("GoToGamePlay");
}
