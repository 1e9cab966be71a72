#pragma once
// The offer box of the results page. After a win it offers a currency pack
// for real money (diamonds when the player is short of them, or rich in gold
// against them; else gold); after a loss the boost pack (each usable item)
// for diamonds when they cover it, else for real money. A diamond purchase is
// confirmed in a popup; too few diamonds propose the smallest pack that
// covers the price, after whose purchase the boost purchase is tried again.
// The store pays what it sells (the boost pack too, page or no page).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/tuning_value.h"
#include "game/economy/shop_item_data.h"

class PostGameSpecialOffer final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set-up, by the results page
    void ShowCurrencyOffer();
    void ShowBoostOffer();
    void CreateSpecialOffer(bool levelComplete);
    void SetBoostOffer(bool enable);

public:  // the buy button and its flows
    void TryBuy();
    void DoIAPPurchase();
    void GoToDiamondPurchase();
    void DoDiamondPurchase();
    void ConfirmDiamondPurchase();
    void ShowNotEnoughDiamondPopup();
    void AddBoostItems();
    static void AddCurrency();

public:  // authored
    engine::Ref<engine::GameObject> boostOfferPack;
    engine::Ref<engine::GameObject> currencyOfferPack;
    engine::Ref<engine::SpriteRenderer> priceDiamondSprite;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::TextMesh> boostAmountText;
    engine::Ref<engine::TextMesh> currencyAmountText;
    engine::Ref<engine::SpriteRenderer> currencyIcon;
    engine::Vector3 iapPos{0, 0.07f, -0.04f};
    engine::Vector3 diamondPos{-0.04f, 0.07f, -0.04f};

public:  // state
    std::function<void()> buyAction;
    std::string specialOfferIAPID;
    std::shared_ptr<ShopItemData> postGameOffer;

    static constexpr int goldOfferID = 6;
    static constexpr int diamondOfferID = 19;
    static constexpr int boostForDiamondID = 34;
    static constexpr int boostForMoneyID = 33;
    static constexpr int kConfirmLayout = 3;
    static constexpr int kNotEnoughLayout = 15;
    static const TuningInt kDiamondGoldMult;

private:
    void ShowOffer(int rowID);
    void SetupBoostGUI();
    void HideBox(const std::string& reason);
    void PlacePrice(engine::TextAnchor anchor, engine::Vector3 at, const std::string& text);
    [[nodiscard]] int DiamondCost() const;
};
