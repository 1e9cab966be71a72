/*
 * Builds the energy and respawn popups of a mission and connects their buttons to videos,
 * purchases and the mission's callbacks. Requests arrive through MissionPopups::hooks, filled on
 * activation and emptied on removal. Each popup is described as a Hashtable of texts, sprites and
 * actions that PopupHelper opens. The energy popup also stays live: while it is open, the timer
 * rewrites its countdown and every energy change runs the mission's check, which may close it. Its
 * close handler must undo those subscriptions.
 */
#include "game/economy/in_game_popup_factory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_manager_handler.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/hashtable.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/energy_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_energy.h"
#include "game/loading/startup/base_loader.h"
#include "game/menus/gun_lock_updater.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/gui_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/sprite_manager.h"

namespace {

const RewardedVideoSource kVideoSource{"InGamePopupFactory", InGamePopupFactory::ShowAdVideo};

// The first text's colour; the tuning table names it "GreenTextColorHash",
// which has no string tuning yet, so its shipped value stands here.
constexpr const char* kFirstUpdateColor = "#7CFC00FF";
const engine::Vector3 kInGuiPosition{0, 0, 3};
const engine::Vector3 kAtLoaderPosition{0, 0, 0.9f};

StringPointer Text(std::string_view id, const std::vector<std::string>& args = {}) {
    // Without arguments the plain lookup is used, so no formatting is asked for.
    return args.empty() ? StringManager::GetData(id) : StringManager::GetData(id, args);
}

std::string Grouped(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}

SpriteManager::SpritePtr Usable(int id) {
    const SpriteManager* sprites = SpriteManager::Instance();
    // Null without a sprite manager; the popup entries are then filled with a null sprite.
    return sprites != nullptr ? sprites->GetUsableItem(id) : nullptr;
}

int MissionEnergyCost() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    // Without a mission the cost counts as 0.
    return mission != nullptr ? mission->thisMission.energyCost : 0;
}

// The respawn popups sit in front of the loader's camera, which shows them over the closed stone.
void PlaceAtLoader(engine::GameObject& popup) {
    const BaseLoader* loader = BaseLoader::instance.Get();
    engine::Transform* camera = loader != nullptr ? loader->loaderCameraTr.Get() : nullptr;
    // Without a loader camera the popup stays where it was created.
    if (camera == nullptr) return;
    // The parent is set first because the position that follows is relative to the camera.
    popup.transform().SetParent(camera);
    popup.transform().SetLocalPosition(kAtLoaderPosition);
}

}  // namespace

// ---- engine callbacks ----

void InGamePopupFactory::OnActivated() {
    InstallHooks();
}

void InGamePopupFactory::OnRemoved() {
    // Ends the energy popup's subscriptions before the component goes, since both name this object
    // as their receiver.
    EnergyPopupClose();
    MissionPopups::hooks = {};
}

void InGamePopupFactory::InstallHooks() {
    // The hooks are static and may be called when the factory is gone, so they hold a Ref and test
    // it at each call instead of capturing this.
    const engine::Ref<InGamePopupFactory> self(this);
    MissionPopups::hooks.respawn = [self](int cost, MissionPopups::Action yes, MissionPopups::Action close) {
        if (InGamePopupFactory* factory = self.Get()) {
            factory->CreateRespawnPopup(cost, std::move(yes), std::move(close));
        } else if (close) {
            // With no factory to ask the player, the request is answered as a refusal, so the
            // mission controller still gets its callback.
            close();
        }
    };
    MissionPopups::hooks.respawnWithIAP = [self](int cost, MissionPopups::Action close) {
        if (InGamePopupFactory* factory = self.Get()) {
            factory->CreateRespawnPopupWithIAP(cost, std::move(close));
        } else if (close) {
            close();
        }
    };
    MissionPopups::hooks.notEnoughEnergy = [self](MissionPopups::EnergyCheck check) {
        // This request carries no close callback, so without a factory it does nothing.
        if (InGamePopupFactory* factory = self.Get()) factory->ShowNotEnoughEnergyPopup(std::move(check));
    };
}

// ---- not enough energy ----

void InGamePopupFactory::ShowNotEnoughEnergyPopup(MissionPopups::EnergyCheck check) {
    // Clearing first drops all earlier listeners, so AfterPurchase is the one handler of the next
    // completed purchase and reopening the popup does not register it twice.
    ShopController::PurchaseCompleted.Clear();
    ShopController::PurchaseCompleted.Add(&InGamePopupFactory::AfterPurchase);
    const std::shared_ptr<ShopItemData>* packRow = GameDataHolder::shopEnergyItems.Find(kUnlimitedEnergyRow);
    const std::shared_ptr<ShopItemData>* freeRow = GameDataHolder::shopFreeResourceItems.Find(kFreeEnergyRow);
    // Both rows are needed, the pack for the purchase half and the free row for the video half;
    // either one missing means that no popup opens.
    if (packRow == nullptr || !*packRow || freeRow == nullptr || !*freeRow) {
        engine::LogError("[InGamePopupFactory] the energy shop rows are missing: no energy popup");
        return;
    }
    const ShopItemData& pack = **packRow;
    const ShopItemData& free = **freeRow;
    const AdManager* adverts = AdManager::Instance();
    const bool videoAvailable =
        adverts != nullptr && adverts->IsRewardedVideoReady() && Device::IsConnected();
    // The shortfall at opening time: a mission costing 10 with 4 energy left shows 6. Later
    // changes go through the mission's check, which gets the label to rewrite.
    const int needed = MissionEnergyCost() - PlayerData::energy();

    Hashtable entries;
    // The button just asks for the video. The reward and the closing wait in VideoRewardAdded,
    // which is handed over as the callback to run once the video has paid.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[] {
        if (ShowAdVideo) ShowAdVideo.Fire(std::function<void()>(&InGamePopupFactory::VideoRewardAdded));
    }};
    // The order matters: the countdown must stay at index 1 and the need at index 2, because the
    // labels are fetched by these positions after the popup opens.
    entries["PopupText"] = std::vector<StringPointer>{
        Text("popup_insufficient_energy"),
        Text("popup_wait_x_to_refill",
             {kFirstUpdateColor, GunLockUpdater::FormatTime(EnergyManager::timeLeft), "1"}),
        Text("popup_you_need", {std::to_string(needed)})};
    entries["ButtonText"] = std::vector<StringPointer>{Text("button_watch_video")};
    entries["ButtonType"] = std::vector<Button::ButtonType>{Button::ButtonType::Video};
    // The video button is live only if a video is loaded and the device is online at this moment;
    // it is not evaluated again while the popup stays open.
    entries["ButtonActive"] = std::vector<bool>{videoAvailable};
    entries["SignText"] = std::vector<StringPointer>{Text("shopDescriptionText_" + free.shopItemDescrID,
                                                          {Grouped(FreeResourceAmounts::FirstAmount(free))})};
    entries["SignIcon"] = std::vector<SpritePointer>{Usable(kEnergyRewardID)};
    entries["IapActive"] = true;
    entries["IapItemSprite"] = GlobalHelper::GetIAPSprite(pack.FirstID(), pack.order);
    entries["IapAmountSprite"] = Usable(kEnergyRewardID);
    entries["IapAmountText"] =
        Text("shopDescriptionText_" + pack.shopItemDescrID, {"", Grouped(pack.FirstAmount())});
    entries["IapPriceText"] =
        Text("button_buy_for_x_usd", {ShopController::GetItemPrice(pack.iapID, pack.shopItemCost)});
    // The product id is copied into the action, so a later press does not depend on the local
    // reference to the row.
    entries["IapBtnAction"] = PopupButtonAction([id = pack.iapID] { ShopController::Purchase(id); });
    const engine::Ref<InGamePopupFactory> self(this);
    // Runs with the created popup. The factory's own GUI reference is preferred, then the global
    // instance; with neither, the popup keeps its parent and position.
    entries["CreatedAction"] = std::function<void(engine::GameObject&)>([self](engine::GameObject& popup) {
        InGamePopupFactory* factory = self.Get();
        GUIController* gui = factory != nullptr ? factory->guiController.Get() : nullptr;
        if (gui == nullptr) gui = GUIController::instance.Get();
        if (gui == nullptr) return;
        popup.transform().SetParent(&gui->transform());
        popup.transform().SetLocalPosition(kInGuiPosition);
    });
    Hashtable overrides;
    overrides["ButtonPos.0.Set"] = engine::Vector3{0, -0.395f, -0.01f};
    // A popup this one replaces closes inside CreatePopup and takes the close
    // callbacks registered so far with it: ours follow the open.
    PopupHelper::CreatePopup(kEnergyLayout, entries, true, &overrides);
    PopupHelper::SetOnClose(
        [self] {
            if (InGamePopupFactory* factory = self.Get()) factory->EnergyPopupClose();
        },
        false);

    // The labels exist only after the popup is created. If the view or a label is missing the Ref
    // is left empty: UpdateEnergyText then returns early, and the check is handed a null label.
    const PopupHelper* popups = PopupHelper::_instance.Get();
    const AnimationHelper* shown = popups != nullptr ? popups->activeAnimationHelper.Get() : nullptr;
    const auto* view = shown != nullptr ? shown->GetComponent<PopupGenericController>() : nullptr;
    energyTimeLabel =
        view != nullptr && view->labels.size() > 1 ? view->labels[1] : engine::Ref<StringIconLabel>();
    energyNeededLabel =
        view != nullptr && view->labels.size() > 2 ? view->labels[2] : engine::Ref<StringIconLabel>();
    // Set after CreatePopup on purpose: if an energy popup is being replaced, its close handler
    // runs EnergyPopupClose, which would clear a check stored earlier and remove these
    // subscriptions.
    checkEnergy = std::move(check);
    PlayerData::onEnergyChanged.Add(*this, &InGamePopupFactory::OnEnergyChanged);
    EnergyManager::onTimeChange.Add(*this, &InGamePopupFactory::UpdateEnergyText);
}

// Energy came in (the refill timer, a video): the need is rewritten, and once
// the mission is covered the popup goes; the player presses replay again.
void InGamePopupFactory::OnEnergyChanged() {
    // The check is empty once EnergyPopupClose has run, and calling an empty function would throw.
    if (!checkEnergy) return;
    // The check both rewrites the label and answers whether the energy suffices. It has returned
    // before ClosePopup can lead to EnergyPopupClose, which clears it.
    if (checkEnergy(energyNeededLabel.Get())) PopupHelper::ClosePopup();
}

void InGamePopupFactory::UpdateEnergyText(float timeLeft) {
    StringIconLabel* label = energyTimeLabel.Get();
    // A tick may come while the label is gone or hidden; the text is then left alone, and the next
    // tick with the label visible writes the current time.
    if (label == nullptr || !label->gameObject().activeInHierarchy()) return;
    label->ReplaceIconTagInString(
        Text("popup_wait_x_to_refill", {kUpdateColor, GunLockUpdater::FormatTime(timeLeft)}));
}

void InGamePopupFactory::VideoRewardAdded() {
    // The video's payer reads the energy of the map itself; the amount is not used.
    AdManagerHandler::HandleVideoReward(kEnergyRewardID, 1);
    PopupHelper::ClosePopup();
}

void InGamePopupFactory::AfterPurchase() {
    // The purchase is applied before the popup closes. The handler is static, so it works without
    // a factory instance.
    ShopItemEnergy::SetEnergyToUnlimited();
    PopupHelper::ClosePopup();
}

// Counterpart of the end of ShowNotEnoughEnergyPopup, reached from the popup's close callback and
// from OnRemoved. Dropping the check also releases whatever the mission captured in it.
void InGamePopupFactory::EnergyPopupClose() {
    EnergyManager::onTimeChange.Remove(*this, &InGamePopupFactory::UpdateEnergyText);
    PlayerData::onEnergyChanged.Remove(*this, &InGamePopupFactory::OnEnergyChanged);
    checkEnergy = nullptr;
}

// ---- the paid respawn ----

void InGamePopupFactory::CreateRespawnPopup(int price, MissionPopups::Action onYes,
                                            MissionPopups::Action onClose) {
    Hashtable entries;
    // The callback is moved into the button's action, because the popup outlives this call; an
    // empty one makes the press do nothing.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[onYes = std::move(onYes)] {
        if (onYes) onYes();
    }};
    entries["PopupText"] =
        std::vector<StringPointer>{Text("postgame_continue_with_progress"), Text("map_not_lose_energy"),
                                   Text("shop_item_cost_diamonds", {Grouped(price)})};
    entries["ButtonText"] = std::vector<StringPointer>{Text("button_yes")};
    entries["ButtonActive"] = std::vector<bool>{true};
    // Closing is the mission's refusal signal, so its callback is passed on as the popup's own
    // close action.
    entries["CloseAction"] = std::function<void()>(std::move(onClose));
    entries["CreatedAction"] = std::function<void(engine::GameObject&)>(&PlaceAtLoader);
    Global::DecreaseAnimationCounter();
    PopupHelper::CreatePopup(kRespawnLayout, entries, true);
}

void InGamePopupFactory::CreateRespawnPopupWithIAP(int price, MissionPopups::Action onClose) {
    // The pack is chosen by the price in diamonds: its first amount is what the sign shows, and
    // its store price goes on the button.
    const std::shared_ptr<ShopItemData> best =
        ShopController::GetBestPurchase(RewardDispatcher::kDiamonds, price);
    if (!best) {
        // No pack covers the price: the offer cannot be made, as if declined.
        engine::LogWarning("[InGamePopupFactory] no diamond pack covers the respawn of " +
                           std::to_string(price));
        // This runs before the method returns, so a caller must be ready for its close callback
        // during the request itself.
        if (onClose) onClose();
        return;
    }
    Hashtable entries;
    // The button starts the purchase and nothing more; this method gets no yes callback, so the
    // respawn itself is not triggered from here.
    entries["BtnAction"] =
        std::vector<PopupButtonAction>{[id = best->iapID] { ShopController::Purchase(id); }};
    entries["PopupText"] =
        std::vector<StringPointer>{Text("postgame_continue_no_gold"), Text("map_not_lose_energy")};
    entries["ButtonText"] = std::vector<StringPointer>{
        Text("button_buy_for_x_usd", {ShopController::GetItemPrice(best->iapID, best->shopItemCost)})};
    // The text id is completed with the icon tag of the pack's first reward, so a text must exist
    // for each tag a pack can lead with.
    entries["SignText"] = std::vector<StringPointer>{
        Text("shopDescriptionText_3_" + TextIconManager::GetDescriptionIconTag(best->FirstID()),
             {std::to_string(best->FirstAmount())})};
    entries["ButtonActive"] = std::vector<bool>{true};
    // The move comes after the early return above, which still needs the callback.
    entries["CloseAction"] = std::function<void()>(std::move(onClose));
    entries["CreatedAction"] = std::function<void(engine::GameObject&)>(&PlaceAtLoader);
    PopupHelper::CreatePopup(kRespawnWithIAPLayout, entries, true);
}

// ShowAdVideo is static and keeps its listeners when a factory is removed, so it is the state that
// needs a reset here; the labels and the check belong to the instance.
static const StaticReset kReset{"InGamePopupFactory", [] { InGamePopupFactory::ShowAdVideo.Clear(); }};
