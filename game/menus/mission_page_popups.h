#pragma once
// The popups the map page shows on the way to a mission: not enough energy
// (with a rewarded video, the energy shop and a store pack to refill), the
// item help that suggests a usable item, and the gun-power warnings when the
// equipped gun is below the mission's recommended damage. Each is a generic
// popup of the popup manager. An open energy popup follows the refill
// countdown and closes itself once the mission is affordable; an open gun
// warning looks at the guns again when an import completes.
//
// The page's controller is class-wide, so this state is too.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/core/hashtable.h"

class StringData;
class StringIconLabel;

class MissionPagePopups final {
public:  // the energy popup
    using EnergyCheck = std::function<bool(StringIconLabel* needLabel)>;
    static void ShowNotEnoughEnergyPopup(const std::vector<std::shared_ptr<StringData>>& popupTexts,
                                         EnergyCheck checkEnergy, bool setNeedLabel,
                                         std::function<void()> closeAction);
    static void PlayRewardedVideoDelayed();
    static void PlayRewardedVideo();
    static void VideoRewardAdded();
    static void AfterEnergyPurchase();
    static void EnergyPopupClose();
    static void UpdateEnergyText(float timeLeft);

public:  // the item help
    static void ShowItemHelpPopup();
    // The usable-item slot (0 to 2) to suggest.
    [[nodiscard]] static int SelectBoost();
    [[nodiscard]] static std::vector<std::string> GetDescriptionParams(const std::string& id);

public:  // gun-power warnings; recommendedDamage is shown as a plain number
    static void ShowGunOwnedMissionPopup(int recommendedDamage, bool isUnderwater);
    static void ShowGunUpgradeMissionPopup(int recommendedDamage, bool isUnderwater);
    static void ShowGunBuyMissionPopup(int recommendedDamage, bool isUnderwater);
    static void ShowGunOwnedBossPopup(int recommendedDamage);
    static void ShowGunUpgradeBossPopup(int recommendedDamage);
    static void ShowGunBuyBossPopup(int recommendedDamage);
    static void ShowMissionPopup(Hashtable hash, bool isUnderwater);
    static void ShowBossPopup(Hashtable hash);
    static void RecheckDamageMission();
    static void RecheckDamageBoss();
    static void UnsetEventMission();
    static void UnsetEventBoss();

public:  // events
    // Asks the advertising service for a rewarded video; the argument runs once the reward is earned.
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;
    // Raised by the gun import timer when an import completes.
    static inline EventExtensions::EventDelegate<> gunImportCompleted;

public:  // the open energy popup's labels and handler
    static inline engine::Ref<StringIconLabel> energyTimeLabel;
    static inline engine::Ref<StringIconLabel> energyNeededLabel;
    static inline std::function<void()> onEnergyChanged;

    static constexpr int kEnergyLayout = 9;
    static constexpr int kItemHelpLayout = 3;
    static constexpr int kUnderwaterWarningLayout = 7;
    static constexpr int kWarningLayout = 8;

    static void ResetForTesting() noexcept;

public:
    MissionPagePopups() = delete;
};
