#pragma once
// The bounties page of the menu: one card per row of the bounty table on the
// shared card strip, in the table's order. The cards are built once per menu
// scene (the first from the card template, the others copies of it, named
// "Bounty" + index) or reused when the strip already holds one per row. The
// page keeps the strip indices of the claimable cards and rolls to the first
// whenever it opens and after each claim.
//
// Only the first card is made in the frame that builds them; the others are
// made a few a frame after it, under creation numbers set aside there, so they
// stand in the world where they would have stood. Whatever reads the cards
// first (the page opening, a card looked up, the claimable list) has the rest
// made at once.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "game/economy/later_cards.h"

class BountyItemElement;
class Roller;

class BountyItemsController final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // on the bounties page: rebuild the list and roll
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Init();
    // Refreshes every card; answers the strip indices of the claimable ones.
    [[nodiscard]] std::vector<int> GetUnlockedBounties();
    void UpdateUnlockedBounties();
    void CheckBountiesStatus();
    bool RollToUnlockedBounty();
    // After a claim: drops the index and rolls on; with none left the strip
    // moves back to depth 0 and touch returns to every card.
    bool RemoveBountyAndRoll(int index);

public:  // queries
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetMedalSprite(int id) const;
    [[nodiscard]] BountyItemElement* Card(int index);

public:                                                                // settings
    std::vector<std::shared_ptr<engine::Sprite>> medalContentSprites;  // by medal_sprite_id
    const engine::Template* BountyItemTemplate = nullptr;
    engine::Ref<Roller> roller;
    bool spawnAllBounties = false;

public:  // state
    std::vector<int> unlockedBountiesList;
    engine::Ref<engine::GameObject> cardTemplate;

public:  // the bounty tutorial's hint
    // After 0.2 s the hint bubble points at the card; the next page change
    // takes it back to its holder.
    engine::Routine ShowTutorialCloud(int index);
    void OnMenuPageChanged();
    static constexpr int kHintElement = 2;
    static constexpr int kHintPosition = 11;

private:
    void SpawnCards();
    engine::GameObject& MakeCard(size_t index);
    void SetUpCard(BountyItemElement& card, int index, const std::string& key);
    // Makes up to `count` of the cards still to come, in order.
    void MakeWaitingCards(size_t count);
    void MakeAllWaitingCards() { MakeWaitingCards(waitingKeys.size()); }
    void MakeCardsOfFrame();  // invoked: a few, and again next frame while any wait

    std::vector<std::string> waitingKeys;  // the rows of the cards being made, in order
    size_t nextCard = 0;                   // the first row of waitingKeys without its card
    LaterCards laterCards;
};
