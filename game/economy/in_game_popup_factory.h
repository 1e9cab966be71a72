#pragma once
// The in-mission popups that ask for resources: the not-enough-energy notice
// of a restart (a rewarded video or the unlimited-energy pack, with a live
// countdown to the next free unit) and the paid respawn after a lost mission
// (for diamonds, or the smallest diamond pack that covers the price). The
// mission controller decides when they are needed and acts on the answer; it
// reaches this factory through MissionPopups, whose hooks the factory fills
// while it is in the scene.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/mission/mission_popups.h"

class GameController;
class GUIController;
class StringIconLabel;

class InGamePopupFactory final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // the mission controller's popups come here
    void OnRemoved() override;

public:  // the popups
    void ShowNotEnoughEnergyPopup(MissionPopups::EnergyCheck checkEnergy);
    void CreateRespawnPopup(int price, MissionPopups::Action onYes, MissionPopups::Action onClose);
    void CreateRespawnPopupWithIAP(int price, MissionPopups::Action onClose);
    void Share() {}
    void Tweet() {}

public:  // the energy popup's handlers
    void UpdateEnergyText(float timeLeft);
    static void VideoRewardAdded();
    static void AfterPurchase();
    void EnergyPopupClose();

public:                                              // references and state
    engine::Ref<StringIconLabel> energyTimeLabel;    // label 1 of the open energy popup
    engine::Ref<StringIconLabel> energyNeededLabel;  // label 2
    MissionPopups::EnergyCheck checkEnergy;          // the open popup's check
    engine::Ref<GUIController> guiController;
    engine::Ref<GameController> gameController;
    // Asks the advertising service for a rewarded video; the argument runs once it paid.
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;

    static constexpr int kRespawnLayout = 1;
    static constexpr int kEnergyLayout = 9;
    static constexpr int kRespawnWithIAPLayout = 17;
    static constexpr int kUnlimitedEnergyRow = 1;  // of the energy shop rows
    static constexpr int kFreeEnergyRow = 3;       // of the free-resource rows
    static constexpr int kEnergyRewardID = 7;
    static constexpr const char* kUpdateColor = "#03CB5DFF";

private:
    void OnEnergyChanged();
    void InstallHooks();
};
