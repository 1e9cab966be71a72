#pragma once
// The contents of the four shop pages, each built once per menu scene, the
// first time its component becomes active.
//
// The gold, diamond and free-resource pages make one card per row of their
// group from the page's card template, in row-key order, on the page's strip
// (7 gold, 7 diamond, every free-resource row); the energy page fills its
// three fixed containers with the cards its slot table names. The gold and
// diamond strips also show the running special offer as their first card.

#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/event_delegate.h"
#include "game/economy/later_cards.h"
#include "game/economy/shop_item_data.h"
#include "game/economy/special_offer_manager.h"
#include "game/ui/widgets/roller.h"

class ShopItem;

struct ShopItemContentData {
    ShopItemTypes type = ShopItemTypes::SpecialItems;
    int id = 0;
};

// A gold or diamond strip with room for the offer card in front. Which
// offers each strip shows is its own rule; the card itself is made by the
// special offers (showOfferInShop).
class OfferRoller : public Roller {
public:  // engine callbacks
    // The offer card is shown or removed before the strip lays itself out,
    // and again whenever the running offer changes (bought, ended, started)
    // while the strip stays active behind other pages.
    void OnActivated() override;
    void OnRemoved() override;

public:  // rules
    // Whether this strip shows an offer of that kind; none in the last-chance period.
    [[nodiscard]] virtual bool ShowsOffer(SpecialOfferManager::SpecialOfferType offer) const = 0;
    void RemoveOfferCard();

public:  // the special offers' seam
    // Makes or refreshes the running offer's card on the strip (the card it
    // had, none the first time), hands the strip to the card's offer buttons,
    // and answers the card; none shows no card. Empty until the special
    // offers fill it: no strip shows an offer card then.
    using OfferCardMaker = std::function<engine::GameObject*(engine::GameObject* current, Roller& strip)>;
    static inline OfferCardMaker showOfferInShop;
    static void ResetForTesting() noexcept { showOfferInShop = nullptr; }

    static constexpr float kOfferXDelta = 2.5f;     // card slots left for the offer card
    static constexpr float kOfferSpeedDif = 10.0f;  // added to the drag speed

private:
    void ShowOfferCardOf(SpecialOfferManager::SpecialOfferType running);
    void OfferChanged(SpecialOfferManager::SpecialOfferType running);
};

// Starter packs only.
class GoldRoller final : public OfferRoller {
public:
    [[nodiscard]] bool ShowsOffer(SpecialOfferManager::SpecialOfferType offer) const override;
};

// Starter packs and limited-time gun offers.
class DiamondRoller final : public OfferRoller {
public:
    [[nodiscard]] bool ShowsOffer(SpecialOfferManager::SpecialOfferType offer) const override;
};

// A strip page: one card per row of `rows` (keys 0 to count - 1, or the
// table's keys in order for the free resources).
//
// With cardsOverFrames (the menu scene, whose pages are all built in its
// first frame though none is shown), Build makes only the first card and
// measures it, sets aside the creation numbers and ids the others take, and
// makes them a few a frame from there; a shop page opening has the rest made
// at once. The cards stand in the world's order, registries and ids where
// they would have stood, and the strip lays them out when the last is made.
class ShopStripContent : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // the first time: Build
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Build();

public:  // set on the page
    engine::Ref<Roller> roller;
    const engine::Template* itemPrefab = nullptr;
    bool initialized = false;
    bool cardsOverFrames = false;

protected:
    // The rows in strip order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<ShopItemData>> Rows() const = 0;
    // Adds the card component to a new card object (the free-resource
    // template carries its own).
    virtual ShopItem* AddCard(engine::GameObject& card) const = 0;

private:
    engine::GameObject& MakeCard(size_t place);
    // Makes up to `count` of the cards still to come, in order.
    void MakeWaitingCards(size_t count);
    void MakeAllWaitingCards() { MakeWaitingCards(waitingRows.size()); }
    void MakeCardsOfFrame();  // invoked: a few, and again next frame while any wait
    void PageChanged();

    std::vector<std::shared_ptr<ShopItemData>> waitingRows;  // the strip's rows while cards are to come
    size_t nextRow = 0;                                      // the first row of waitingRows without its card
    LaterCards laterCards;
};

class ShopGoldContent final : public ShopStripContent {
protected:
    [[nodiscard]] std::vector<std::shared_ptr<ShopItemData>> Rows() const override;
    ShopItem* AddCard(engine::GameObject& card) const override;
};

class ShopDiamondContent final : public ShopStripContent {
public:
    static constexpr int kCards = 7;

protected:
    [[nodiscard]] std::vector<std::shared_ptr<ShopItemData>> Rows() const override;
    ShopItem* AddCard(engine::GameObject& card) const override;
};

class ShopFreeResContent final : public ShopStripContent {
public:  // raised by a press on any video card: every video card switches off
    static inline EventExtensions::EventDelegate<> onRefresh;
    static void ResetForTesting() noexcept { onRefresh.Clear(); }

protected:
    [[nodiscard]] std::vector<std::shared_ptr<ShopItemData>> Rows() const override;
    ShopItem* AddCard(engine::GameObject& card) const override;
};

// The items page: one card per usable item on its strip, each made by the
// page's builder (`makeCard`: the card of a slot, listed on the strip). A
// card made later is built as one piece, so it switches on set up.
//
// With cardsOverFrames (the menu scene, which builds every page in its first
// frame though the items page is not seen then), Build makes only the first
// card and sets aside what the others take; they come a few a frame once the
// page is on, or at once when the items page opens. The strip takes them in
// when the last is made.
class ItemsPageContent final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // while cards wait: their frames start
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // The cards of slots 0 to count - 1, in order.
    void Build(size_t count);
    void MakeAllWaitingCards() { MakeWaitingCards(cardCount); }

public:  // set on the page
    engine::Ref<Roller> roller;
    std::function<void(Roller& strip, size_t slot)> makeCard;
    bool cardsOverFrames = false;

private:
    void MakeWaitingCards(size_t count);
    void MakeCardsOfFrame();  // invoked: a few, and again next frame while any wait
    void PageChanged();

    size_t cardCount = 0;  // while cards are to come
    size_t nextSlot = 0;   // the first slot without its card
    LaterCards laterCards;
};

// The energy page: three fixed containers, each holding a card template's
// parts, filled by the slot table; another number of containers makes no cards.
class ShopEnergyContent final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // the first time: Build

public:  // commands
    void Build();
    // The card component for a slot's group; none for a group without one.
    static ShopItem* AddCardFor(ShopItemTypes type, engine::GameObject& container);

public:  // set on the page
    std::vector<engine::Ref<engine::GameObject>> containers;
    bool initialized = false;

    static constexpr std::array<ShopItemContentData, 3> usedItems{{
        {ShopItemTypes::FreeResources, 3},
        {ShopItemTypes::ShopEnergy, 1},
        {ShopItemTypes::ShopEnergy, 2},
    }};
};
