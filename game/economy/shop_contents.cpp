/*
 * Fills the shop's strips, the items page and the energy page with cards, and shows or removes the
 * special offer's card on the gold and diamond strips. A strip or the items page makes its first
 * card at once and the rest a few per frame through a delayed call that renews itself; opening a
 * page that shows them asks for all the waiting ones immediately. Each of the two keeps a next
 * position and a total, and the batch that makes the last card also ends the delayed call and the
 * page subscription. The energy page instead fills its fixed containers in one go.
 */
#include "game/economy/shop_contents.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_item_energy.h"
#include "game/economy/shop_item_helper.h"
#include "game/economy/shop_pack_items.h"
#include "game/economy/special_item_element.h"

namespace {

// A new card stands at this depth, in front of its strip.
constexpr float kCardZ = -0.1f;
constexpr float kCardY = 0.1f;
// The energy page is built only with exactly this many containers, and the same count bounds the
// index into usedItems.
constexpr size_t kEnergyContainers = 3;
// A card costs some 40 us to make and set up, and the three strips make
// theirs side by side: two each a frame keep those frames light, and every
// card is there three frames after the menu's first.
constexpr size_t kCardsPerFrame = 2;
// Invoke and CancelInvoke find the method by this name, so it must match what DeclareMethods
// registers. Both content classes use it, each in its own method table.
constexpr std::string_view kMakeCardsOfFrame = "MakeCardsOfFrame";

const StaticReset kReset{"OfferRoller", [] {
                             OfferRoller::ResetForTesting();
                             ShopFreeResContent::ResetForTesting();
                         }};

}  // namespace

// ---- the offer card on the gold and diamond strips ----

void OfferRoller::OnActivated() {
    // Removing first keeps a single subscription however often the strip is switched on; with two,
    // one change would run OfferChanged twice.
    SpecialOfferManager::onOfferChanged.Remove(*this, &OfferRoller::OfferChanged);
    SpecialOfferManager::onOfferChanged.Add(*this, &OfferRoller::OfferChanged);
    // The card and its two offsets are settled before the base roller's activation runs.
    ShowOfferCardOf(SpecialOfferManager::activeOffer());
    Roller::OnActivated();
}

void OfferRoller::OnRemoved() {
    SpecialOfferManager::onOfferChanged.Remove(*this, &OfferRoller::OfferChanged);
}

// The change is raised before the manager stores the new kind: `running` is the one to show.
void OfferRoller::OfferChanged(SpecialOfferManager::SpecialOfferType running) {
    ShowOfferCardOf(running);
    // The base activation runs again because the offer card and the offsets may just have changed.
    Roller::OnActivated();
}

// The offsets are set before the callback runs, so it meets a strip that already has them;
// RemoveOfferCard sets them back to zero when no card results. The callback gets the present card,
// or null, and returns the one to hold from now on.
void OfferRoller::ShowOfferCardOf(SpecialOfferManager::SpecialOfferType running) {
    xDelta = kOfferXDelta;
    roolSpeedDif = kOfferSpeedDif;
    const bool show = SpecialOfferManager::offerStatus != OfferStatus::ExtendedActive &&
                      ShowsOffer(running) && showOfferInShop;
    if (!show) {
        RemoveOfferCard();
    } else if (engine::GameObject* card = showOfferInShop(specialOfferItem.Get(), *this)) {
        specialOfferItem = engine::Ref<engine::GameObject>(*card);
    } else {
        RemoveOfferCard();
    }
}

// Also runs when there is no card: the offsets are zeroed and nothing is destroyed.
void OfferRoller::RemoveOfferCard() {
    xDelta = 0;
    roolSpeedDif = 0;
    if (engine::GameObject* card = specialOfferItem.Get()) engine::Destroy(*card);
    specialOfferItem.Reset();
}

bool GoldRoller::ShowsOffer(SpecialOfferManager::SpecialOfferType offer) const {
    return offer == SpecialOfferManager::SpecialOfferType::StarterPack;
}

// When a limited-time offer runs, only this strip shows a card; the gold strip removes its own.
bool DiamondRoller::ShowsOffer(SpecialOfferManager::SpecialOfferType offer) const {
    return offer == SpecialOfferManager::SpecialOfferType::StarterPack ||
           offer == SpecialOfferManager::SpecialOfferType::LimitedTimeOffer;
}

// ---- strip pages ----

void ShopStripContent::OnActivated() {
    if (!initialized) Build();
}

void ShopStripContent::OnRemoved() {
    Global::OnPageChanged.Remove(*this, &ShopStripContent::PageChanged);
}

void ShopStripContent::DeclareMethods(engine::MethodTable& table) const {
    table.Add(std::string(kMakeCardsOfFrame), &ShopStripContent::MakeCardsOfFrame);
}

void ShopStripContent::Build() {
    // Set before the checks below, so a build that finds no roller or prefab is not tried again at
    // the next activation.
    initialized = true;
    Roller* strip = roller.Get();
    if (strip == nullptr || itemPrefab == nullptr) return;
    waitingRows = Rows();
    nextRow = 0;
    strip->itemElements.clear();
    strip->itemElementsTransforms.clear();
    strip->itemElements.reserve(waitingRows.size());
    strip->itemElementsTransforms.reserve(waitingRows.size());
    // With a single row nothing would be left to spread over frames, so it takes the direct path
    // too.
    if (!cardsOverFrames || waitingRows.size() < 2) {
        while (nextRow < waitingRows.size()) MakeCard(nextRow++);
        waitingRows.clear();
        nextRow = 0;
        strip->Init();
        return;
    }
    // Every card is a copy of one template with one card component: each
    // holds as many objects and ids as the first.
    laterCards.SetAside(MakeCard(nextRow++), waitingRows.size() - 1);
    // The strip starts with one card in its lists; the last batch calls ItemsChanged to bring in
    // the others.
    strip->Init();
    Global::OnPageChanged.Remove(*this, &ShopStripContent::PageChanged);
    Global::OnPageChanged.Add(*this, &ShopStripContent::PageChanged);
    // With seven rows, one card exists now and three calls add two each.
    Invoke(kMakeCardsOfFrame, 0);
}

// Makes the card for waitingRows[place], so the rows must stay in memory until the last card is
// made. The caller moves nextRow on.
engine::GameObject& ShopStripContent::MakeCard(size_t place) {
    Roller& strip = *roller;
    engine::GameObject& made =
        engine::Instantiate(*itemPrefab, {0, 0, kCardZ}, engine::Quaternion::identity(), &strip.transform());
    // Slots start at 1: place 0 stands at local x 1, place 4 at 5.
    made.transform().SetLocalPosition({static_cast<float>(place + 1), kCardY, kCardZ});
    ShopItem* card = AddCard(made);
    // AddCard may find no card component on the copy. The copy is then destroyed before it enters
    // either list, which keeps the two lists the same length.
    if (card == nullptr) {
        engine::Destroy(made);
        return made;
    }
    strip.itemElementsTransforms.emplace_back(made.transform());
    if (auto* helper = made.GetComponent<ShopItemHelper>())
        card->shopItemHelper = engine::Ref<ShopItemHelper>(*helper);
    // The size before this card is added is its index in itemElements. It falls behind place if an
    // earlier copy was dropped.
    card->rollItemNo = static_cast<int>(strip.itemElements.size());
    card->roller = roller;
    // Init comes after the helper, number and roller are set, so it can rely on them.
    card->Init(*waitingRows[place]);
    strip.itemElements.emplace_back(*card);
    return made;
}

void ShopStripContent::MakeWaitingCards(size_t count) {
    Roller* strip = roller.Get();
    if (nextRow >= waitingRows.size() || strip == nullptr) return;
    for (size_t made = 0; made < count && nextRow < waitingRows.size(); ++made)
        laterCards.MakeOne([this] { MakeCard(nextRow++); });
    // Everything below runs once, after the last card.
    if (nextRow < waitingRows.size()) return;
    // No rows and a next row of 0 make the check at the top return, so a later call does nothing.
    waitingRows.clear();
    nextRow = 0;
    // A page change may have finished the cards while a delayed call was still due.
    CancelInvoke(kMakeCardsOfFrame);
    Global::OnPageChanged.Remove(*this, &ShopStripContent::PageChanged);
    // The strip laid out the cards it had when it switched on: the others
    // take their slots now, as they would have then.
    strip->ItemsChanged();
    strip->Show();
}

void ShopStripContent::MakeCardsOfFrame() {
    MakeWaitingCards(kCardsPerFrame);
    // Each Invoke brings one call, so the method asks for the next while rows wait.
    if (nextRow < waitingRows.size()) Invoke(kMakeCardsOfFrame, 0);
}

// Any shop page may show or slide past the strips.
void ShopStripContent::PageChanged() {
    const Global::MenuPages page = Global::ActivePage();
    if (page == Global::MenuPages::Shop || page == Global::MenuPages::ShopGold ||
        page == Global::MenuPages::ShopEnergy || page == Global::MenuPages::ShopFreeResources ||
        page == Global::MenuPages::ShopDiamonds)
        MakeAllWaitingCards();
}

std::vector<std::shared_ptr<ShopItemData>> ShopGoldContent::Rows() const {
    std::vector<std::shared_ptr<ShopItemData>> rows;
    // Keys are tried from 0 to Count() - 1, and a missing or empty row is passed over without
    // leaving a gap in the result.
    for (int key = 0; key < GameDataHolder::shopGoldItems.Count(); ++key) {
        if (const auto* row = GameDataHolder::shopGoldItems.Find(key); row != nullptr && *row)
            rows.push_back(*row);
    }
    return rows;
}

ShopItem* ShopGoldContent::AddCard(engine::GameObject& card) const {
    return &card.AddComponent<ShopGoldItem>();
}

std::vector<std::shared_ptr<ShopItemData>> ShopDiamondContent::Rows() const {
    std::vector<std::shared_ptr<ShopItemData>> rows;
    if (GameDataHolder::shopDiamondItems.Count() == 0) return rows;
    for (int key = 0; key < kCards; ++key) {
        // The row is looked up for the offer active at this moment; the strip is built once, so a
        // later offer does not choose the rows again.
        if (auto row = GameDataHolder::GetDiamondItem(key, SpecialOfferManager::activeOffer()))
            rows.push_back(std::move(row));
    }
    return rows;
}

ShopItem* ShopDiamondContent::AddCard(engine::GameObject& card) const {
    return &card.AddComponent<ShopDiamondItem>();
}

// In row-key order, whatever order the table lists them in.
std::vector<std::shared_ptr<ShopItemData>> ShopFreeResContent::Rows() const {
    std::vector<std::shared_ptr<ShopItemData>> rows;
    for (const auto& [key, row] : GameDataHolder::shopFreeResourceItems) {
        // The sort reads order through each pointer, so empty rows must be left out here.
        if (row) rows.push_back(row);
    }
    std::ranges::sort(rows, {}, &ShopItemData::order);
    return rows;
}

ShopItem* ShopFreeResContent::AddCard(engine::GameObject& card) const {
    // The component is looked up and not added: this strip's template has to carry it, or MakeCard
    // drops the copy.
    return card.GetComponent<ShopFreeResItem>();
}

// ---- the items page ----

void ItemsPageContent::OnActivated() {
    // Nothing waits, either because Build made every card or because the last batch reset both
    // numbers to 0.
    if (nextSlot >= cardCount) return;
    Global::OnPageChanged.Remove(*this, &ItemsPageContent::PageChanged);
    Global::OnPageChanged.Add(*this, &ItemsPageContent::PageChanged);
    // Drops a call left from an earlier activation, so that two chains never run side by side.
    CancelInvoke(kMakeCardsOfFrame);
    Invoke(kMakeCardsOfFrame, 0);
}

void ItemsPageContent::OnRemoved() {
    Global::OnPageChanged.Remove(*this, &ItemsPageContent::PageChanged);
}

void ItemsPageContent::DeclareMethods(engine::MethodTable& table) const {
    table.Add(std::string(kMakeCardsOfFrame), &ItemsPageContent::MakeCardsOfFrame);
}

// Only makes the first card and notes the rest. OnActivated schedules them, so Build has to come
// before the page is switched on.
void ItemsPageContent::Build(size_t count) {
    Roller* strip = roller.Get();
    if (!makeCard || strip == nullptr || count == 0) return;
    if (!cardsOverFrames || count < 2) {
        for (size_t slot = 0; slot < count; ++slot) makeCard(*strip, slot);
        return;
    }
    makeCard(*strip, 0);
    // The first card is the model for the ones set aside; if makeCard added none to the strip, no
    // slots are left waiting.
    if (strip->itemElementsTransforms.empty()) return;
    // Slots from nextSlot up to but not including cardCount wait. With a count of 6, slot 0 is
    // made now and the calls make 1 and 2, 3 and 4, then 5.
    cardCount = count;
    nextSlot = 1;
    laterCards.SetAside(strip->itemElementsTransforms.back()->gameObject(), count - 1);
}

void ItemsPageContent::MakeWaitingCards(size_t count) {
    Roller* strip = roller.Get();
    if (nextSlot >= cardCount || strip == nullptr) return;
    for (size_t made = 0; made < count && nextSlot < cardCount; ++made)
        laterCards.BuildOne([&] { makeCard(*strip, nextSlot++); });
    if (nextSlot < cardCount) return;
    cardCount = 0;
    nextSlot = 0;
    CancelInvoke(kMakeCardsOfFrame);
    Global::OnPageChanged.Remove(*this, &ItemsPageContent::PageChanged);
    // The strip counted the cards it had when it switched on.
    strip->ItemsChanged();
}

void ItemsPageContent::MakeCardsOfFrame() {
    MakeWaitingCards(kCardsPerFrame);
    if (nextSlot < cardCount) Invoke(kMakeCardsOfFrame, 0);
}

void ItemsPageContent::PageChanged() {
    // Other pages leave the cards to the frame-by-frame calls.
    if (Global::ActivePage() == Global::MenuPages::Items) MakeAllWaitingCards();
}

// ---- the energy page ----

void ShopEnergyContent::OnActivated() {
    if (!initialized) Build();
}

// Adds a new component at each call, so it must run once per container; the initialized flag sees
// to that. The two types that answer null have no card on this page.
ShopItem* ShopEnergyContent::AddCardFor(ShopItemTypes type, engine::GameObject& container) {
    switch (type) {
        case ShopItemTypes::SpecialItems:
            return &container.AddComponent<SpecialItemElement>();
        case ShopItemTypes::ShopGold:
            return &container.AddComponent<ShopGoldItem>();
        case ShopItemTypes::ShopEnergy:
            return &container.AddComponent<ShopItemEnergy>();
        case ShopItemTypes::ShopDiamonds:
            return &container.AddComponent<ShopDiamondItem>();
        case ShopItemTypes::FreeResources:
            return &container.AddComponent<ShopFreeResItem>();
        case ShopItemTypes::ShopDiamondsDiscounted:
        case ShopItemTypes::SpecialOffer:
            return nullptr;
    }
    return nullptr;
}

void ShopEnergyContent::Build() {
    initialized = true;
    if (containers.size() != kEnergyContainers) return;
    for (size_t i = 0; i < kEnergyContainers; ++i) {
        engine::GameObject* container = containers[i].Get();
        if (container == nullptr) continue;
        const ShopItemContentData slot = usedItems[i];
        const std::shared_ptr<ShopItemData> row = ShopItem::FindRow(slot.type, slot.id);
        ShopItem* card = AddCardFor(slot.type, *container);
        // One slot without a card or a row does not stop the others from being filled.
        if (card == nullptr || !row) continue;
        // Only an energy card has this flag, and it is set before Init so that Init can already
        // see it.
        if (auto* energy = dynamic_cast<ShopItemEnergy*>(card))
            energy->unlimitedEnergy = row->iapID == ShopItemEnergy::kUnlimitedEnergyProduct;
        if (auto* helper = container->GetComponent<ShopItemHelper>())
            card->shopItemHelper = engine::Ref<ShopItemHelper>(*helper);
        card->Init(*row);
    }
}
