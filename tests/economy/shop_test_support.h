#pragma once
// A fixture for the shop page tests: a player in the menu (energy maximum
// 10), the shipped shop and store tables, the shipped content's templates
// (popups and the shop's card templates), and the shop pages built onto
// panels as the menu scene builds them, each page hidden until a test opens it.

#include <map>
#include <string>

#include "content/code/content_pack.h"
#include "content/code/menus/shop_pages.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ad_manager.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_item_helper.h"
#include "game/economy/special_offer_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/data/energy_test_support.h"

namespace shop_testing {

class ShopPageTest : public energy_testing::EnergyTest {
protected:
    ShopPageTest() {
        content::RegisterContent();
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        for (const char* name :
             {"shopGold", "shopDiamonds", "shopFreeResources", "shopEnergy", "itemsPage"}) {
            engine::GameObject& panel = engine::GameObject::Create(name);
            panel.SetActive(false);
            panels[name] = &panel;
        }
        content::BuildShopPages(panels);
        popups = PopupHelper::Instance();
        engine.RunFrame();
    }
    ~ShopPageTest() override {
        // Closed pages leave every event they joined: nothing stays for the next test.
        for (auto& [name, panel] : panels) panel->SetActive(false);
        // The connection checker that the cards' Device::IsConnected made joins it too.
        Vexmo::Connectivity::Internal::ConnectivityBase::onNetworkStateChangeEvent.Clear();
        ShopController::ResetForTesting();
        // The active offer lives in the record, which a test may have taken away.
        if (PlayerPrefsController::prefsContainer)
            SpecialOfferManager::SetActiveOffer(SpecialOfferManager::SpecialOfferType::None);
        SpecialOfferManager::offerStatus = OfferStatus::NotActive;
        AdManager::ResetForTesting();
        Global::inputEnabled = true;
    }

    void Open(const char* page) {
        panels.at(page)->SetActive(true);
        engine.RunFrame();
    }
    void Close(const char* page) {
        panels.at(page)->SetActive(false);
        engine.RunFrame();
    }
    [[nodiscard]] Roller& Strip(const char* page) const {
        return *panels.at(page)->transform().Find("Strip")->gameObject().GetComponent<Roller>();
    }
    template <class Card = ShopItem>
    [[nodiscard]] Card& CardOf(const char* page, int index) const {
        return *dynamic_cast<Card*>(Strip(page).itemElements.at(static_cast<size_t>(index)).Get());
    }
    // The energy page's container i and its card.
    template <class Card>
    [[nodiscard]] Card& EnergyCard(int i) const {
        auto& content = *panels.at("shopEnergy")->GetComponent<ShopEnergyContent>();
        return *content.containers.at(static_cast<size_t>(i))->GetComponent<Card>();
    }
    [[nodiscard]] static BasicButton& ButtonOf(const ShopItem& card) { return *card.shopItemHelper->btn; }
    [[nodiscard]] static std::string TextOf(const engine::Component* label) {
        if (label == nullptr) return "<none>";
        const auto* mesh = label->GetComponent<engine::TextMesh>();
        return mesh != nullptr ? mesh->text : "<no mesh>";
    }
    [[nodiscard]] PopupGenericController* ActivePopup() const {
        return popups != nullptr ? dynamic_cast<PopupGenericController*>(popups->activePopupController())
                                 : nullptr;
    }
    // The text of the active popup's label i; "<none>" without a popup.
    [[nodiscard]] std::string PopupText(size_t i) const {
        PopupGenericController* view = ActivePopup();
        if (view == nullptr || view->labels.size() <= i) return "<none>";
        return TextOf(view->labels[i].Get());
    }
    // Runs the action of the active popup's button j.
    void PressPopupButton(size_t j) {
        PopupGenericController* view = ActivePopup();
        ASSERT_NE(view, nullptr);
        ASSERT_LT(j, view->buttons.size());
        ASSERT_TRUE(view->buttons[j]->action);
        view->buttons[j]->action();
    }
    void Settle() {
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
        engine.RunFrames(2);
    }
    static void StoreDiamonds(int value) { PlayerData::prefs().diamonds = value; }

    std::map<std::string, engine::GameObject*> panels;
    PopupHelper* popups = nullptr;
};

}  // namespace shop_testing
