/*
 * Builds the cards of the bounty strip and keeps the list of those whose reward waits to be
 * claimed. Init either reuses the cards already on the strip or queues the row keys, makes one
 * card at once and leaves the rest to an invoked method that makes a few a frame; a caller that
 * needs a card sooner has the queue emptied first. The queue and the strip's two lists grow in
 * step, so an index means the same row, card and strip place throughout. Opening the page
 * refreshes the cards and rolls to the first claimable one, and each claim takes its index off the
 * list and rolls on.
 */
#include "game/economy/bounty_items_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/economy/bounty_item_element.h"
#include "game/menus/page_changed_helper.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/arrow_animator.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/roller.h"

namespace {
constexpr float kCardZ = -0.1f;
constexpr std::string_view kTutorialCounter = "actionsCounterSinceBountiesTriggered";
constexpr float kHintDelaySeconds = 0.2f;
constexpr float kArrowSlideSeconds = 1.0f;
constexpr float kArrowOscillation = 0.08f;
constexpr float kArrowDelaySeconds = 0.2f;
constexpr float kArrowBobSeconds = 2.0f;
// About 50 us a card: four keep each frame well under its budget while the
// whole table is there some fifteen frames after the menu loads.
constexpr size_t kCardsPerFrame = 4;
constexpr std::string_view kMakeCardsOfFrame = "MakeCardsOfFrame";
}  // namespace

// Invoke and CancelInvoke name the method by this string, so the entry has to match the constant
// they use.
void BountyItemsController::DeclareMethods(engine::MethodTable& table) const {
    table.Add(std::string(kMakeCardsOfFrame), &BountyItemsController::MakeCardsOfFrame);
}

void BountyItemsController::OnActivated() {
    // The page opening: its strip lays the cards out right after this.
    MakeAllWaitingCards();
    if (Global::ActivePage() == Global::MenuPages::Bounties) CheckBountiesStatus();
}

// ShowTutorialCloud may have left a subscription behind; it is dropped here so that a page change
// doesn't call an inactive page.
void BountyItemsController::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &BountyItemsController::OnMenuPageChanged);
}

void BountyItemsController::Init() {
    Roller* strip = roller.Get();
    if (strip == nullptr) return;
    // A build still under way is finished before the count below is read. Otherwise a strip with 5
    // of 20 cards made would look like a mismatch and be built again from nothing.
    MakeAllWaitingCards();
    if (GameDataHolder::bounties.Count() != static_cast<int>(strip->itemElements.size()))
        spawnAllBounties = true;
    if (spawnAllBounties) {
        SpawnCards();
    } else {
        int index = 0;
        for (const auto& [key, bounty] : GameDataHolder::bounties) {
            if (BountyItemElement* card = Card(index)) SetUpCard(*card, index, key);
            // Advances past an empty slot too, so the cards after it still get their own rows.
            ++index;
        }
    }
    // After a fresh build the strip starts with its first card alone; ItemsChanged tells it when
    // the others have joined.
    strip->Init();
}

// Cards left from an earlier build are destroyed; the first new one comes
// from the template, every later one is a copy of it. The first is made now
// and measured: each copy makes as many objects and ids.
void BountyItemsController::SpawnCards() {
    Roller& strip = *roller;
    for (const auto& old : strip.itemElements) {
        if (auto* card = old.Get()) engine::Destroy(card->gameObject());
    }
    strip.itemElements.clear();
    strip.itemElementsTransforms.clear();
    // The old template was itself one of the cards just destroyed. Clearing it sends the next
    // MakeCard to BountyItemTemplate instead of copying a dead object.
    cardTemplate = nullptr;
    waitingKeys.clear();
    nextCard = 0;
    if (BountyItemTemplate == nullptr) return;
    for (const auto& [key, bounty] : GameDataHolder::bounties) waitingKeys.push_back(key);
    if (waitingKeys.empty()) return;
    // Card 0 is made here and leaves nextCard at 1. With 30 rows, 29 are set aside, which at four
    // a frame takes eight more frames.
    laterCards.SetAside(MakeCard(nextCard++), waitingKeys.size() - 1);
    if (nextCard < waitingKeys.size()) Invoke(kMakeCardsOfFrame, 0);
}

// Appends to both strip lists, so it has to be called with rising indices; out of order, a card's
// place on the strip would no longer be its index.
engine::GameObject& BountyItemsController::MakeCard(size_t index) {
    Roller& strip = *roller;
    const std::string& key = waitingKeys[index];
    engine::GameObject* made = nullptr;
    if (auto* first = cardTemplate.Get()) {
        made = &engine::Instantiate(*first, strip.transform());
    } else {
        made = &engine::Instantiate(*BountyItemTemplate, {0, 0, kCardZ}, engine::Quaternion::identity(),
                                    &strip.transform());
        made->SetActive(true);
        cardTemplate = engine::Ref<engine::GameObject>(*made);
    }
    made->SetName("Bounty" + std::to_string(index));
    auto* card = made->GetComponent<BountyItemElement>();
    // Both lists get an entry even when the component is missing, which keeps them the same
    // length. Card then answers null for that slot.
    strip.itemElements.emplace_back(card);
    strip.itemElementsTransforms.emplace_back(made->transform());
    if (card != nullptr) SetUpCard(*card, static_cast<int>(index), key);
    return *made;
}

void BountyItemsController::MakeWaitingCards(size_t count) {
    Roller* strip = roller.Get();
    if (nextCard >= waitingKeys.size() || strip == nullptr) return;
    for (size_t made = 0; made < count && nextCard < waitingKeys.size(); ++made)
        laterCards.MakeOne([this] { (void)MakeCard(nextCard++); });
    // What follows runs once per build, in the call that makes the last card. With the queue empty
    // and nextCard at 0, later calls stop at the guard above, and a card looked up from within
    // ItemsChanged starts no new work.
    if (nextCard < waitingKeys.size()) return;
    waitingKeys.clear();
    nextCard = 0;
    CancelInvoke(kMakeCardsOfFrame);
    strip->ItemsChanged();
}

void BountyItemsController::MakeCardsOfFrame() {
    MakeWaitingCards(kCardsPerFrame);
    if (nextCard < waitingKeys.size()) Invoke(kMakeCardsOfFrame, 0);
}

void BountyItemsController::SetUpCard(BountyItemElement& card, int index, const std::string& key) {
    card.transform().SetLocalPosition({static_cast<float>(index + 1), 0, kCardZ});
    card.roller = roller;
    card.bountyItemsController = engine::Ref<BountyItemsController>(this);
    card.order = index;
    card.key = key;
    // A key without a row gives the id -1, for which GetMedalSprite answers null.
    const BountyItem* row = GameDataHolder::bounties.Find(key);
    card.Init(GetMedalSprite(row == nullptr ? -1 : row->medalSpriteID));
    card.UpdateData();
}

std::vector<int> BountyItemsController::GetUnlockedBounties() {
    MakeAllWaitingCards();
    std::vector<int> unlocked;
    if (roller == nullptr) return unlocked;
    const int count = static_cast<int>(roller->itemElements.size());
    for (int i = 0; i < count; ++i) {
        // UpdateData both refreshes the card and tells whether it can be claimed, so it is called
        // on each card even where the list itself is of no interest.
        if (BountyItemElement* card = Card(i); card != nullptr && card->UpdateData()) unlocked.push_back(i);
    }
    return unlocked;
}

void BountyItemsController::UpdateUnlockedBounties() {
    unlockedBountiesList = GetUnlockedBounties();
}

void BountyItemsController::CheckBountiesStatus() {
    UpdateUnlockedBounties();
    RollToUnlockedBounty();
}

bool BountyItemsController::RollToUnlockedBounty() {
    Roller* strip = roller.Get();
    if (unlockedBountiesList.empty() || strip == nullptr) return false;
    // The bounty tutorial reaches its claim step on the first visit with something to claim.
    const int step = static_cast<int>(TutorialManager::bountyStep);
    // ClaimBounty lies inside the range, so the hint comes back with each roll to a claimable card
    // until the tutorial has moved past that step.
    if (step >= static_cast<int>(BountyTutStep::SetGoToBountiesPage) &&
        step <= static_cast<int>(BountyTutStep::ClaimBounty)) {
        SwrveEventsController::SendEventOnce("tutorial.triggered.bounties.bounties_entered");
        PageChangedHelper::Deregister(kTutorialCounter);
        TutorialManager::bountyStep = BountyTutStep::ClaimBounty;
        TutorialManager::Save(true);
        StartRoutine(ShowTutorialCloud(unlockedBountiesList.front()));
    }
    // The strip moves against its index: card 3 is reached at position -3.
    strip->RollToPosition(-unlockedBountiesList.front(), true, {});
    return true;
}

bool BountyItemsController::RemoveBountyAndRoll(int index) {
    // With {2, 5} waiting, claiming card 2 rolls to 5, and claiming 5 leaves nothing to roll to.
    // Cards stay on the strip after a claim, so the remaining indices keep their meaning.
    std::erase(unlockedBountiesList, index);
    if (RollToUnlockedBounty()) return true;
    if (Roller* strip = roller.Get()) {
        strip->MoveBack(0);
        strip->TurnOnColiders();
    }
    return false;
}

engine::Routine BountyItemsController::ShowTutorialCloud(int index) {
    co_await engine::WaitSeconds(kHintDelaySeconds);
    // Removed first so that a second hint leaves one subscription.
    Global::onMenuPageChanged.Remove(*this, &BountyItemsController::OnMenuPageChanged);
    Global::onMenuPageChanged.Add(*this, &BountyItemsController::OnMenuPageChanged);
    TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    BountyItemElement* card = Card(index);
    if (holder == nullptr || card == nullptr) co_return;
    TutorialElement* bubble = holder->GetElement(kHintElement);
    if (bubble == nullptr) co_return;
    // As a child of the card the bubble moves along with the strip, until OnMenuPageChanged gives
    // it back.
    holder->SetElementParent(kHintElement, card->transform());
    ArrowAnimator::ArrowSetup arrow(ArrowAnimator::Direction::Left, kArrowSlideSeconds, kArrowOscillation,
                                    true, kArrowDelaySeconds);
    arrow.animType = ArrowAnimator::ArrowAnimType::Oscilate;
    arrow.animTime = kArrowBobSeconds;
    arrow.targetTR = bubble->arrowMaxLeft;
    holder->SetElement(kHintPosition, "tutorial_8", false, UIFloatingElement::UIFloatSide::Left,
                       UIFloatingElement::UIFloatType::Relative, kHintElement, Global::MenuPages::None, "",
                       "", arrow, 0, 0);
}

void BountyItemsController::OnMenuPageChanged() {
    // Works once per hint: the first page change ends the subscription.
    Global::onMenuPageChanged.Remove(*this, &BountyItemsController::OnMenuPageChanged);
    if (TutorialElementsHolder* holder = TutorialElementsHolder::instance.Get())
        holder->ResetElementTransform(holder->currentElementID);
}

std::shared_ptr<engine::Sprite> BountyItemsController::GetMedalSprite(int id) const {
    if (id < 0 || id >= static_cast<int>(medalContentSprites.size())) return nullptr;
    return medalContentSprites[static_cast<size_t>(id)];
}

BountyItemElement* BountyItemsController::Card(int index) {
    MakeAllWaitingCards();
    if (roller == nullptr || index < 0 || index >= static_cast<int>(roller->itemElements.size()))
        return nullptr;
    // Also null when the strip's entry is empty or is another kind of element, so callers test the
    // result even for an index in range.
    return dynamic_cast<BountyItemElement*>(roller->itemElements[static_cast<size_t>(index)].Get());
}
