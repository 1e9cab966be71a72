#pragma once
// Everything the start-up sequence asks of the rest of the game, one call a
// step, so that the sequence reads as its order and a test can put a
// recording double in its place. The methods here call the real services;
// a test's double overrides those it scripts and may call these for the rest.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
}

class StartupServices {
public:
    virtual ~StartupServices() = default;

public:  // creation of the loader
    virtual void TouchTimeManager();
    virtual void InitPrefsController();

public:  // services, sign-in and the saved state
    virtual void PlayMenuMusic();
    virtual void GlobalInit();
    virtual void LoadPrefsLocal(bool setLoaded);
    // The record's save time becomes the saved-state controller's last game.
    virtual void CopyRecordTimestamp();
    virtual void CreateGamepad();
    virtual void InitGamesService();
    [[nodiscard]] virtual bool IsConnected();
    [[nodiscard]] virtual bool IsPlayerAuthenticated();
    [[nodiscard]] virtual bool CanAutoAuth();
    virtual void AuthenticatePlayer(bool silent);
    // The sign-in never answered: handled as its failure.
    virtual void SignInTimedOut();
    virtual void LoadEnemiesOnMap();
    virtual void LoadNotifications();
    virtual void CountSession();
    virtual void CreateTutorial();
    virtual void SetupNotification();

public:  // fonts, adverts, tables and the shop
    [[nodiscard]] virtual bool FontCached();
    virtual void InitAdverts();
    virtual void InitAppRater();
    [[nodiscard]] virtual engine::Routine LoadTables();
    [[nodiscard]] virtual bool TablesLoaded();
    virtual void GlobalLateInit();
    virtual void LoadActiveOffer();
    virtual void TryActivateOffer();
    virtual void InitShop();
    // The store answered its start, opened or not; the wait for it ends then.
    [[nodiscard]] virtual bool ShopInitialized();
    // Offline: the shop starts when the network comes back.
    virtual void StartShopOnReconnect();

public:  // the age gate
    [[nodiscard]] virtual bool AgeTagManagerReady();
    [[nodiscard]] virtual bool AgeConfigSet();
    [[nodiscard]] virtual bool AgeGateEnabled();
    [[nodiscard]] virtual int StoredAge();
    virtual void StartDelayedRequests();

public:  // the first scene
    [[nodiscard]] virtual bool MainMenuReached();
    // The loaded record holds something earned (PrefsContainer::HoldsProgress).
    [[nodiscard]] virtual bool RecordHoldsProgress();
    virtual void DeleteAll();
    virtual void ResetRecord();
    virtual void SelectTutorialMission();
    [[nodiscard]] virtual std::shared_ptr<engine::AsyncOperation> LoadScene(std::string_view name);
    virtual void MarkSceneLoaded();
    // The first scene could not be built: the player is told, over the menu.
    virtual void ShowSceneError();

public:  // the loader's end
    [[nodiscard]] virtual bool AdvertInitFinished();
    // Which back end the adverts run on, for the start-up's log.
    [[nodiscard]] virtual std::string AdvertBackEnd();
    // The adverts never reported their initialisation: off for this run.
    virtual void DisableAdverts();
    virtual void MarkLoaderFinished();
    [[nodiscard]] virtual bool TryEntry();
    virtual void InitMainMenu();
    virtual void StartGame();
    virtual void EnableInGameControl();
    virtual void SoundTutorialFix();
};
