#pragma once
// The base of every shop card: it shows one row of the shop table through
// the template's ShopItemHelper and turns a press into the action its cost
// currency names (watch a rewarded video, buy, or open the offer wall). The
// gold, diamond, free-resource, energy and usable-item cards derive from it
// and replace the slots below; a press reaches the most derived slot.
//
// A card on a strip passes touches to the strip and is pressed only by a
// release within ShopItemCosts::kTapSeconds of its touch-down; a later one
// only scrolled. A fixed card is pressed by every release.
//
// Called by name: the action names ("TryWatchMovie", "TryBuyItem",
// "OfferwallAction"), "BuyItem" (the button), and "TurnOffColiders" /
// "TurnOnColiders" (the strip, on every card).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_2d.h"
#include "game/data/lang_change_handler.h"
#include "game/economy/shop_item_cost.h"
#include "game/economy/shop_item_data.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

class MainMenuController;
class Roller;
class ShopItemHelper;
class TopBarController;

class ShopItem : public AbstractButton, public AuthoredFlowItem, public ILangUpdatable {
public:
    using Actions = ShopItemActions;

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;

public:  // gamepad focus
    void Select() override;
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 /*direction*/) override {}
    [[nodiscard]] std::string ToString() const override;

public:  // the card's slots
    // Name, quantity and sign of the row.
    virtual void SetupData(const ShopItemData& row);
    // Each time the card becomes active: the language registry, and once
    // initialised the focus registry and SetupItem.
    void OnActivated() override;
    // The action, cost label and button text of the row's cost currency.
    virtual void SetItemCost(const ShopItemData& row);
    virtual void TryWatchMovie() {}
    // The store purchase of iapID, when the card has one.
    virtual void TryBuyItem();
    // After a language change: SetupItem again.
    void RefreshText() override;
    void OnDeactivated() override;  // leaves both registries
    virtual void Pressed();

public:  // commands
    // Takes the row's product, key and group, joins the template's button to
    // the card, and activates the card, now initialised.
    void Init(const ShopItemData& row);
    // The row of (type, id) through SetupData and SetItemCost; nothing when
    // the table has no such row.
    void SetupItem();
    void SetItemImage(const ShopItemData& row);
    // The button's method: the action runs by name on the next frame, so a
    // subclass's slot answers.
    void BuyItem();
    // Input off and the menu animation counter up, the offer wall 0.5 s later,
    // input on and the counter down again at once.
    void OfferwallAction();
    void RetryBuyWithoutConfirm();
    void TurnOffColiders();
    void TurnOnColiders();
    // The card's button on or off. A card set up while its page is still
    // being shown has a button not yet active, which ignores a state change:
    // it takes the state at once and greys at its next change.
    void SetButtonState(bool on);

public:  // queries
    // The row this card shows now; none when the table lacks it.
    [[nodiscard]] std::shared_ptr<ShopItemData> Row() const;
    // The row of that group and key; none when the table lacks it.
    [[nodiscard]] static std::shared_ptr<ShopItemData> FindRow(ShopItemTypes type, int key);
    [[nodiscard]] static std::string GetTab() { return "     "; }
    // A player record is loaded: a menu scene built without one (a test of the
    // page machine) shows its cards empty rather than read a record.
    [[nodiscard]] static bool HasRecord() noexcept;

public:  // set by the page or the template
    engine::Ref<ShopItemHelper> shopItemHelper;
    std::string iapID;
    int id = 0;  // the row's key in its group
    engine::Ref<Roller> roller;
    Actions action = Actions::TryBuyItem;
    engine::Ref<MainMenuController> mainMenuController;
    engine::Ref<TopBarController> topBarController;
    bool initialized = false;
    ShopItemTypes type = ShopItemTypes::SpecialItems;
    float time = 0;      // game time of the last touch-down on the strip
    int rollItemNo = 0;  // index on the strip
    bool canInteract = true;
    engine::Vector3 selectionOffset{};
    engine::Ref<engine::Collider2D> col;  // the card's own tap area, switched with the strip's

    // The offer wall's call, so that tests and the advertising service can
    // replace it; OfferwallManager::ShowOffers by default.
    static void ShowOfferwall();
    static inline std::function<void()> offerwallCall;
    static void ResetForTesting() noexcept { offerwallCall = nullptr; }

protected:
    // What a card press that runs a rewarded video or the offer wall does
    // first: input off and the animation counter up, `action` after 0.5 s,
    // then input back on and the counter down at once.
    static void RunAfterInputGate(std::function<void()> then);
    static constexpr float kGateSeconds = 0.5f;
    static constexpr int kCardPriority = 10;
    [[nodiscard]] std::string FullPath() const;
    void ApplyCost(const ShopItemCost& cost);
    void JoinLanguageRegistry();
    bool inLanguageRegistry = false;
};
