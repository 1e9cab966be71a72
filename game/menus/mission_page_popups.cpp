/*
 * Turns a reason for holding back a mission launch into a parameter table, opens it as a generic
 * popup through PopupHelper, and hooks up the callbacks that keep the open popup current. Energy,
 * item help and gun warnings share that path and differ in table, layout and what is registered
 * afterwards. Registration comes after the open and is undone by a close handler, because the
 * labels, the energy handler and the import event are class-wide and would otherwise outlive their
 * popup. Inside the gun warnings, an import can close the popup or replace it with the equip
 * variant.
 */
#include "game/menus/mission_page_popups.h"

#include <cstdio>
#include <utility>

#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_manager_handler.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/constants.h"
#include "game/core/device.h"
#include "game/core/enum_extensions.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/int_extensions.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_energy.h"
#include "game/enemy/enemy_tuning.h"
#include "game/menus/gun_lock_updater.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/popups/popup_tuning.h"
#include "game/ui/sprite_manager.h"

namespace {

const RewardedVideoSource kVideoSource{"MissionPagePopups", MissionPagePopups::ShowAdVideo};

const StaticReset kReset{"MissionPagePopups", &MissionPagePopups::ResetForTesting};

constexpr int kEnergyPackRow = 1;
// Positions in the view's label list, which only the energy popup uses; LabelOf turns a position
// the layout lacks into an empty reference.
constexpr std::size_t kCountdownLabel = 1;
constexpr std::size_t kNeededLabel = 2;
constexpr float kVideoDelaySeconds = 0.5f;
// The energy listener is a lambda, which cannot be compared, so it is found again for removal by
// this key.
constexpr std::string_view kEnergyListenerKey = "MissionPagePopups";
const engine::Vector3 kBossButtonPosition{0, -0.395f, -0.01f};

using Controller = MissionSelectionController;

[[nodiscard]] StringPointer Text(std::string_view id) {
    return StringManager::GetData(id);
}

// Without digit grouping, so 12500 stays "12500"; Grouped is the one that follows the player's
// number format.
[[nodiscard]] StringPointer Plain(int value) {
    return std::make_shared<StringData>(std::to_string(value));
}

[[nodiscard]] std::string Grouped(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}

// A shop row's description with its first amount as a grouped integer.
[[nodiscard]] StringPointer AmountText(const ShopItemData& row, int amount) {
    // The text ID is built from the row's description ID: "4" looks up "shopDescriptionText_4".
    return StringManager::GetData("shopDescriptionText_" + row.shopItemDescrID, {Grouped(amount)});
}

// The advert must be loaded and the device online as well; a missing ad manager counts as no
// video.
[[nodiscard]] bool VideoAvailable() {
    const AdManager* adverts = AdManager::Instance();
    return adverts != nullptr && adverts->IsRewardedVideoReady() && Device::IsConnected();
}

// Null without a manager, and also when the active popup is of another type. Callers read null as
// "our popup is not up" and register nothing.
[[nodiscard]] PopupGenericController* OpenGeneric() {
    const PopupHelper* manager = PopupHelper::Instance();
    if (manager == nullptr) return nullptr;
    return dynamic_cast<PopupGenericController*>(manager->activePopupController());
}

// A missing view or an index past the end gives an empty reference, so callers need not know how
// many labels a layout has.
[[nodiscard]] engine::Ref<StringIconLabel> LabelOf(const PopupGenericController* view, std::size_t index) {
    if (view == nullptr || index >= view->labels.size()) return {};
    return view->labels[index];
}

// The first good a shop row grants; 0 without goods.
[[nodiscard]] int FirstItemID(const ShopItemData& row) {
    return row.shopItemPurchaseItemIDs && !row.shopItemPurchaseItemIDs->empty()
               ? row.shopItemPurchaseItemIDs->front()
               : 0;
}

// The energy pack the popup offers beside its buttons; none leaves the side window off.
void AddStorePack(Hashtable& parameters) {
    // Find returns a pointer to the stored shared pointer, so a missing row and a row holding null
    // are both folded into a null pack here.
    const std::shared_ptr<ShopItemData>* found = GameDataHolder::shopEnergyItems.Find(kEnergyPackRow);
    const std::shared_ptr<ShopItemData> pack = found != nullptr ? *found : nullptr;
    // Without a store ID there is nothing to purchase, so such a pack is hidden just like a
    // missing one.
    if (!pack || pack->iapID.empty()) {
        parameters["IapActive"] = false;
        return;
    }
    parameters["IapActive"] = true;
    parameters["IapItemSprite"] = SpritePointer(GlobalHelper::GetIAPSprite(FirstItemID(*pack), pack->order));
    parameters["IapAmountText"] = AmountText(*pack, pack->FirstAmount());
    parameters["IapPriceText"] = StringManager::GetData(
        "button_buy_for_x_usd", {ShopController::GetItemPrice(pack->iapID, pack->shopItemCost)});
    // The button runs long after this function has returned, so its action captures its own copy
    // of the ID and depends on neither the row nor a local.
    const std::string iapID = pack->iapID;
    parameters["IapBtnAction"] = PopupButtonAction([iapID] { ShopController::Purchase(iapID); });
}

// The free-energy row's promise under the video button.
[[nodiscard]] StringPointer SignText() {
    const std::shared_ptr<ShopItemData>* found =
        GameDataHolder::shopFreeResourceItems.Find(FreeResourceAmounts::kFreeEnergyRow);
    // A null text is still placed in the SignText list by the caller, so the list keeps its one
    // entry.
    if (found == nullptr || !*found) return nullptr;
    return AmountText(**found, FreeResourceAmounts::FirstAmount(**found));
}

// Shared table of the gun warnings. Actions and button IDs are matched by index, so both lists
// must have the same length and order. The text order is fixed too: title, power caption, the
// number, then the advice.
[[nodiscard]] Hashtable WarningTable(std::vector<PopupButtonAction> actions, std::string_view title,
                                     std::string_view powerText, int d, std::string_view advice,
                                     std::vector<std::string_view> buttons) {
    Hashtable hash;
    std::vector<StringPointer> buttonTexts;
    for (std::string_view id : buttons) buttonTexts.push_back(Text(id));
    // Must come before the actions are moved out on the next line, since the size of a moved-from
    // vector cannot be relied on.
    hash["ButtonActive"] = std::vector<bool>(actions.size(), true);
    hash["BtnAction"] = std::move(actions);
    hash["PopupText"] = std::vector<StringPointer>{Text(title), Text(powerText), Plain(d), Text(advice)};
    hash["ButtonText"] = std::move(buttonTexts);
    return hash;
}

// Two buttons: the first always starts the mission despite the weak gun, the second is the remedy
// the caller chooses.
[[nodiscard]] Hashtable MissionWarning(PopupButtonAction second, int d, std::string_view advice,
                                       std::string_view button) {
    return WarningTable({&Controller::PlayAnyway, std::move(second)}, "popup_warning_challenge",
                        "map_rec_gun_power", d, advice, {"button_play_anyway", button});
}

// A single button with the remedy. Unlike a mission warning it offers no way to play anyway, so
// the power figure is a requirement here and not a recommendation.
[[nodiscard]] Hashtable BossWarning(PopupButtonAction only, int d, std::string_view advice,
                                    std::string_view button) {
    return WarningTable({std::move(only)}, "popup_more_power_req", "map_req_gun_power", d, advice, {button});
}

[[nodiscard]] SpritePointer WaterDrop(bool background) {
    const SpriteManager* sprites = SpriteManager::Instance();
    if (sprites == nullptr) return nullptr;
    return background ? sprites->GetWaterDropBG() : sprites->GetWaterDrop();
}

// The re-check registered exactly once while the warning is up.
void WatchImports(void (*recheck)(), void (*unset)()) {
    // If the open failed there will be no close to take the listener off again, so none is
    // registered.
    if (OpenGeneric() == nullptr) return;
    MissionPagePopups::gunImportCompleted.Remove(recheck);
    MissionPagePopups::gunImportCompleted.Add(recheck);
    PopupHelper::SetOnClose(unset, false);
}

// After an import: the equip warning when an owned gun now suffices, no warning when the equipped one does.
void Recheck(void (*showOwned)(const GameMissionData&)) {
    // Holding a copy keeps the mission alive while showOwned works on it by reference, even if the
    // page selects another one meanwhile.
    const std::shared_ptr<GameMissionData> mission = Controller::selectedMission;
    if (!mission) return;
    // Read once, so both checks below judge the same state even though showOwned opens a popup in
    // between. Any other status leaves the current warning up.
    const RecommendDamageStatus status = Controller::GetRecommendedDamage().status;
    if (status == RecommendDamageStatus::Owned) showOwned(*mission);
    if (status == RecommendDamageStatus::Selected) PopupHelper::ClosePopup();
}

}  // namespace

// Dropping the handler is enough to silence an energy listener still registered with PlayerData,
// as that listener checks for an empty handler before calling it.
void MissionPagePopups::ResetForTesting() noexcept {
    ShowAdVideo.Clear();
    gunImportCompleted.Clear();
    energyTimeLabel = {};
    energyNeededLabel = {};
    onEnergyChanged = nullptr;
}

// ---- the energy popup ----

void MissionPagePopups::ShowNotEnoughEnergyPopup(const std::vector<std::shared_ptr<StringData>>& popupTexts,
                                                 EnergyCheck checkEnergy, bool setNeedLabel,
                                                 std::function<void()> closeAction) {
    Hashtable parameters;
    // The button lists in this table run in parallel: entry 0 is the video, entry 1 the shop. A
    // new button needs an entry in each of them.
    parameters["BtnAction"] = std::vector<PopupButtonAction>{&MissionPagePopups::PlayRewardedVideoDelayed,
                                                             &Controller::GoToEnergyShop};
    parameters["ButtonText"] =
        std::vector<StringPointer>{Text("button_watch_video"), Text("button_go_to_shop")};
    parameters["ButtonType"] =
        std::vector<Button::ButtonType>{Button::ButtonType::Video, Button::ButtonType::Normal};
    // Readiness is sampled once, while the table is built. The shop button is on regardless, so
    // there is a way to refill even without a video.
    parameters["ButtonActive"] = std::vector<bool>{VideoAvailable(), true};
    parameters["PopupText"] = popupTexts;
    parameters["SignText"] = std::vector<StringPointer>{SignText()};
    // An empty function is left out altogether, so the key is present only when there is something
    // to call.
    if (closeAction) parameters["CloseAction"] = std::move(closeAction);
    AddStorePack(parameters);

    // A popup this one replaces closes inside CreatePopup and takes the close
    // callbacks and listeners registered so far with it: ours follow the open.
    PopupHelper::CreatePopup(kEnergyLayout, parameters, true);
    const PopupGenericController* view = OpenGeneric();
    if (view == nullptr) return;
    // Empties the whole event, including listeners registered elsewhere, so it has to come before
    // this popup adds its own.
    ShopController::PurchaseCompleted.Clear();
    PopupHelper::AddPurchaseCompletedListener(&MissionPagePopups::AfterEnergyPurchase);
    PopupHelper::SetOnClose(&MissionPagePopups::EnergyPopupClose, false);
    energyTimeLabel = LabelOf(view, kCountdownLabel);
    // Without setNeedLabel the reference stays empty and the energy check is handed a null label,
    // so every check passed in must accept null.
    energyNeededLabel = setNeedLabel ? LabelOf(view, kNeededLabel) : engine::Ref<StringIconLabel>{};

    // Every energy change rewrites the needed energy; an affordable mission closes the popup.
    onEnergyChanged = [checkEnergy = std::move(checkEnergy)] {
        // The check does two jobs: it rewrites the label it is given and reports whether the
        // mission is now affordable.
        if (checkEnergy && checkEnergy(energyNeededLabel.Get())) PopupHelper::ClosePopup();
    };
    // Removing first leaves a single registration under the key, even if an earlier popup's
    // listener is still there.
    PlayerData::onEnergyChanged.Remove(kEnergyListenerKey);
    PlayerData::onEnergyChanged.Add(kEnergyListenerKey, [] {
        // A copy: the close this may cause drops the stored handler while it runs.
        const std::function<void()> handler = onEnergyChanged;
        if (handler) handler();
    });
    PopupHelper::AddEnergyTimeListener(&MissionPagePopups::UpdateEnergyText);
}

void MissionPagePopups::UpdateEnergyText(float timeLeft) {
    StringIconLabel* label = energyTimeLabel.Get();
    // The countdown can tick while the label is gone or hidden; such a tick is dropped and the
    // next one writes the full text anew.
    if (label == nullptr || !label->gameObject().activeInHierarchy()) return;
    label->ReplaceIconTagInString(StringManager::GetData(
        "popup_wait_x_to_refill",
        {std::string(Constants::greenTextColorHash), GunLockUpdater::FormatTime(timeLeft)}));
}

void MissionPagePopups::PlayRewardedVideoDelayed() {
    const bool input = Global::inputEnabled;
    Global::inputEnabled = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    RoutineManager::RunDelayed(kVideoDelaySeconds, &MissionPagePopups::PlayRewardedVideo);
    Global::inputEnabled = input;
    Global::DecreaseAnimationCounter();
}

void MissionPagePopups::PlayRewardedVideo() {
    // With no advertising listener attached the press does nothing and the popup stays open.
    if (!ShowAdVideo) return;
    // The reward is not paid here. The listener gets the paying function as its argument and calls
    // it once the video has earned it.
    ShowAdVideo.Fire(&MissionPagePopups::VideoRewardAdded);
}

void MissionPagePopups::VideoRewardAdded() {
    // The video's payer reads the energy of the map itself; the amount is not used.
    AdManagerHandler::HandleVideoReward(RewardDispatcher::kEnergy, 1);
    PopupHelper::ClosePopup();
}

// A purchase lifts the energy limit, so the popup closes outright without asking the energy check
// whether the mission is affordable.
void MissionPagePopups::AfterEnergyPurchase() {
    ShopItemEnergy::SetEnergyToUnlimited();
    PopupHelper::ClosePopup();
}

// The countdown and purchase listeners went with the close already.
void MissionPagePopups::EnergyPopupClose() {
    // Mirrors what ShowNotEnoughEnergyPopup stored. Anything new kept there for the open popup has
    // to be released here as well.
    PlayerData::onEnergyChanged.Remove(kEnergyListenerKey);
    onEnergyChanged = nullptr;
    energyTimeLabel = {};
    energyNeededLabel = {};
}

// ---- the item help ----

int MissionPagePopups::SelectBoost() {
    // Suggests the first item the player has run out of. With amounts 0, 3 and 0, an organ mission
    // outside a challenge gives slot 0; any other mission skips that slot and gives 2.
    const std::shared_ptr<GameMissionData>& mission = PlayerData::selectedMissionGameData;
    const bool organ = mission && EnumExtensions::IsOrgan(mission->killType);
    if (organ && !Controller::isChallenge && PlayerData::GetItem(0) <= 0) return 0;
    if (PlayerData::GetItem(1) <= 0) return 1;
    if (PlayerData::GetItem(2) <= 0) return 2;
    // Nothing is missing, so one of the three slots is picked at random.
    return engine::Random::Range(0, 3);
}

std::vector<std::string> MissionPagePopups::GetDescriptionParams(const std::string& id) {
    // Only description "1" has a placeholder, filled with the stun time; the others get an empty
    // list.
    if (id != "1") return {};
    char text[32];
    // The %g format drops trailing zeros, so 3.0 reads "3" and 2.5 reads "2.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(EnemyTuning::kStunTime.Get()));
    return {text};
}

void MissionPagePopups::ShowItemHelpPopup() {
    const int key = SelectBoost();
    const std::shared_ptr<ShopItemData>* found = GameDataHolder::shopSpecialItems.Find(key);
    // Set before the row is checked, so the count is written even when the table has no such item
    // and the launch goes on without a popup.
    PopupHelper::SetItemHelperPopupCnt(PopupTuning::kItemHelperPopupCnt.Get());
    if (found == nullptr || !*found) {
        // A table without the suggested item has nothing to show: the launch goes on.
        Controller::LoadLevel();
        return;
    }
    const ShopItemData& row = **found;
    const SpriteManager* sprites = SpriteManager::Instance();
    Hashtable parameters;
    parameters["BtnAction"] = std::vector<PopupButtonAction>{&Controller::GoToItemsPage};
    parameters["PopupText"] = std::vector<StringPointer>{
        Text("other_game_easier_boots"), StringManager::GetData("shopDescriptionText_" + row.shopItemDescrID,
                                                                GetDescriptionParams(row.shopItemDescrID))};
    parameters["ButtonText"] = std::vector<StringPointer>{Text("button_go_to_shop")};
    parameters["ButtonActive"] = std::vector<bool>{true};
    parameters["PopupIcon"] =
        std::vector<SpritePointer>{sprites != nullptr ? sprites->GetUsableItem(FirstItemID(row)) : nullptr};
    // Closing the help declines the advice but does not cancel the launch: the level loads. Only
    // the shop button leads away from it.
    parameters["CloseAction"] = std::function<void()>([] {
        PopupHelper::ClosePopup();
        Controller::LoadLevel();
    });
    PopupHelper::CreatePopup(kItemHelpLayout, parameters, true);
}

// ---- gun-power warnings ----

void MissionPagePopups::ShowGunOwnedMissionPopup(int recommendedDamage, bool isUnderwater) {
    ShowMissionPopup(MissionWarning(&Controller::EquipRecommendedGun, recommendedDamage,
                                    "popup_equip_another_gun", "button_equip"),
                     isUnderwater);
}

// Upgrading and buying lead to the same gun page; the two warnings differ only in their advice and
// button text.
void MissionPagePopups::ShowGunUpgradeMissionPopup(int recommendedDamage, bool isUnderwater) {
    ShowMissionPopup(MissionWarning(&Controller::GoToGunSelectionPage, recommendedDamage, "popup_upgrade_gun",
                                    "button_upgrade"),
                     isUnderwater);
}

void MissionPagePopups::ShowGunBuyMissionPopup(int recommendedDamage, bool isUnderwater) {
    ShowMissionPopup(MissionWarning(&Controller::GoToGunSelectionPage, recommendedDamage, "popup_buy_new_gun",
                                    "button_buy"),
                     isUnderwater);
}

void MissionPagePopups::ShowGunOwnedBossPopup(int recommendedDamage) {
    ShowBossPopup(BossWarning(&Controller::EquipRecommendedGun, recommendedDamage, "popup_equip_another_gun",
                              "button_equip"));
}

void MissionPagePopups::ShowGunUpgradeBossPopup(int recommendedDamage) {
    ShowBossPopup(BossWarning(&Controller::GoToGunSelectionPage, recommendedDamage, "popup_upgrade_gun",
                              "button_upgrade"));
}

void MissionPagePopups::ShowGunBuyBossPopup(int recommendedDamage) {
    ShowBossPopup(
        BossWarning(&Controller::GoToGunSelectionPage, recommendedDamage, "popup_buy_new_gun", "button_buy"));
}

// The table is taken by value because the icons are added here, where the layout is chosen; both
// depend on isUnderwater and must agree.
void MissionPagePopups::ShowMissionPopup(Hashtable hash, bool isUnderwater) {
    if (isUnderwater) {
        // Three icons for the underwater layout: the full drop first, then two background drops.
        // The plain layout takes a single background drop.
        hash["PopupIcon"] = std::vector<SpritePointer>{WaterDrop(false), WaterDrop(true), WaterDrop(true)};
    } else {
        hash["PopupIcon"] = std::vector<SpritePointer>{WaterDrop(true)};
    }
    PopupHelper::CreatePopup(isUnderwater ? kUnderwaterWarningLayout : kWarningLayout, hash, true);
    // After the open, as the energy popup's: a warning this one replaces would take them along.
    WatchImports(&MissionPagePopups::RecheckDamageMission, &MissionPagePopups::UnsetEventMission);
}

void MissionPagePopups::ShowBossPopup(Hashtable hash) {
    hash["PopupIcon"] = std::vector<SpritePointer>{WaterDrop(true)};
    Hashtable overrides;
    // The layout is the one mission warnings use with two buttons. A boss warning has one, so
    // button 0 is moved to the horizontal centre, x = 0.
    overrides["ButtonPos.0.Set"] = kBossButtonPosition;
    PopupHelper::CreatePopup(kWarningLayout, hash, true, &overrides);
    WatchImports(&MissionPagePopups::RecheckDamageBoss, &MissionPagePopups::UnsetEventBoss);
}

// The lambda captures nothing, which lets it convert to the plain function pointer Recheck
// expects. The figures come from the mission selected now, not from the warning that was open.
void MissionPagePopups::RecheckDamageMission() {
    Recheck([](const GameMissionData& mission) {
        ShowGunOwnedMissionPopup(mission.recommendedDamage,
                                 mission.levelID == GameMissionData::kUnderwaterLevelID);
    });
}

void MissionPagePopups::RecheckDamageBoss() {
    Recheck([](const GameMissionData& mission) { ShowGunOwnedBossPopup(mission.recommendedDamage); });
}

// Removal matches by function pointer, so this must name the very function that ShowMissionPopup
// registered; the boss pair works the same way.
void MissionPagePopups::UnsetEventMission() {
    gunImportCompleted.Remove(&MissionPagePopups::RecheckDamageMission);
}

void MissionPagePopups::UnsetEventBoss() {
    gunImportCompleted.Remove(&MissionPagePopups::RecheckDamageBoss);
}
