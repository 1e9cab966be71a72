// The bounties page: the cards built from the template once and reused, in
// the table's order; which cards are claimable; the claim sequence, which
// pays through the reward dispatcher, saves the claimed marker, rolls on to
// the next claimable card and gives touch back after the last; and the
// bounties badge that counts the same bounties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/notifier.h"
#include "game/economy/notifier_bounties.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/roller.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::GameObject;
constexpr int kClaimed = PrefsContainer::BountyState::kRewardClaimed;

// One bounty of the test's own table. The claim tests show what the reward ids pay: 3 adds gold, 1
// adds diamonds and 4 adds to item 0.
struct Row {
    const char* key;
    int quantity;
    int rewardID;
    int rewardQuantity;
};

class BountiesPageTest : public energy_testing::EnergyTest {
protected:
    // The page, strip and template members are initialised before this body runs, although they
    // are declared below it. The table is replaced first, so the cards are later built from these
    // four rows and not from the base fixture's.
    BountiesPageTest() {
        UseRows({{"gold", 3, 3, 500}, {"diamonds", 2, 1, 7}, {"zero", 0, 1, 1}, {"items", 5, 4, 2}});
        stripObject.transform().SetParent(&page.transform());
        auto& strip = stripObject.AddComponent<Roller>();
        strip.init = false;
        strip.collider = engine::Ref<engine::Collider2D>(stripObject.AddComponent<engine::BoxCollider2D>());
        controller = &page.AddComponent<BountyItemsController>();
        controller->roller = engine::Ref<Roller>(strip);
        // The controller gets the address of the fixture's own template, so the template has to
        // stay alive as long as cards may still be built from it.
        controller->BountyItemTemplate = &cardTemplate;
    }

    // Replaces the whole table. The row's order counts from 1 while a card's order counts from 0:
    // "gold" is row 1 and card 0, "items" is row 4 and card 3.
    static void UseRows(const std::vector<Row>& rows) {
        GameDataHolder::bounties.Clear();
        int order = 0;
        for (const Row& row : rows) {
            BountyItem item;
            item.order = ++order;
            item.quantity = row.quantity;
            item.rewardID = row.rewardID;
            item.rewardQuantity = row.rewardQuantity;
            GameDataHolder::bounties.Add(row.key, item);
        }
    }

    [[nodiscard]] Roller& strip() const { return *controller->roller; }
    // Reading through Card() also makes the cards that are still to come, so a test can ask for
    // card 3 right after Init without running frames.
    [[nodiscard]] BountyItemElement& card(int i) const { return *controller->Card(i); }
    // Starts the claim and runs 3 seconds, long enough for its sequence to end, so the checks
    // after it see the settled state. A test that looks at the middle of a claim calls
    // ClaimAnimation itself.
    void Claim(int i) {
        card(i).ClaimAnimation();
        engine.RunSeconds(3);
    }

    // A card: its touch area and a claim button bound to the claim.
    engine::Template cardTemplate{
        "BountyCard", [](GameObject& root) {
            auto& element = root.AddComponent<BountyItemElement>();
            element.col = engine::Ref<engine::Collider2D>(root.AddComponent<engine::BoxCollider2D>());
            GameObject& button = GameObject::Create("ClaimButton");
            button.transform().SetParent(&root.transform());
            // The button gets no target here, so pressing it would claim nothing. The focus test
            // sets the target itself, and the other tests call the claim directly.
            element.claimBtn = engine::Ref<BasicButton>(button.AddComponent<BasicButton>());
        }};
    GameObject& page = GameObject::Create("BountiesPage");
    GameObject& stripObject = GameObject::Create("Roller");
    // Not owned here: the component belongs to the page object.
    BountyItemsController* controller = nullptr;
};

TEST_F(BountiesPageTest, CardsAreBuiltOnceInTableOrderAndReused) {
    controller->Init();
    // No frame has run since Init, so exactly one card exists. Running a frame before this check
    // could add more.
    ASSERT_EQ(strip().itemElements.size(), 1u) << "the others come over the next frames";
    (void)controller->Card(0);  // or at once when first read
    ASSERT_EQ(strip().itemElements.size(), 4u);
    const char* keys[] = {"gold", "diamonds", "zero", "items"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(card(i).gameObject().name(), "Bounty" + std::to_string(i));
        EXPECT_EQ(card(i).key, keys[i]);
        EXPECT_EQ(card(i).order, i);
        // Cards stand one unit apart starting at 1, so card 0 is at x = 1 and card 3 at x = 4.
        EXPECT_EQ(card(i).transform().localPosition().x, static_cast<float>(i + 1));
        EXPECT_EQ(card(i).transform().parent(), &stripObject.transform());
    }
    // The first card made from the asset also serves as the controller's own cardTemplate.
    EXPECT_EQ(controller->cardTemplate.Get(), &card(0).gameObject());

    // A reload of the page with one card per row keeps the cards.
    BountyItemElement* first = &card(0);
    // The flag is cleared before the second Init so that the last check shows Init did not raise
    // it again: four cards still match four rows. Comparing addresses would reveal a card that was
    // rebuilt under the same name.
    controller->spawnAllBounties = false;
    controller->Init();
    EXPECT_EQ(&card(0), first);
    EXPECT_FALSE(controller->spawnAllBounties);
}

TEST_F(BountiesPageTest, ClaimableCardsAreThoseAtTheirQuantityAndNotClaimed) {
    controller->Init();
    // Progress and claimed markers go in by key, while the expected result lists card indices in
    // table order.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> progress;
        std::vector<const char*> claimedKeys;
        std::vector<int> unlocked;
    };
    // A bounty is claimable from its quantity upwards: gold needs 3, so 2 is locked and 9 is open.
    // "zero" has quantity 0 but opens at progress 1 and not at 0, as the first case shows.
    const Case cases[] = {
        {"nothing done", {}, {}, {}},
        {"quantity 0 counts as 1", {{"zero", 1}}, {}, {2}},
        {"one short is locked", {{"gold", 2}, {"diamonds", 2}}, {}, {1}},
        {"past the quantity", {{"gold", 9}, {"items", 5}}, {}, {0, 3}},
        {"claimed are left out", {{"gold", 3}, {"diamonds", 2}}, {"gold"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four keys are put back before each case, because the record lives on through the
        // loop: gold left at 9 would otherwise show up in the next case. A marker of -1 is simply
        // one that isn't claimed.
        for (const char* key : {"gold", "diamonds", "zero", "items"}) {
            PlayerData::SetBountyProgress(key, 0);
            PlayerData::SetBountyState(key, -1);
        }
        for (const auto& [key, value] : c.progress) PlayerData::SetBountyProgress(key, value);
        for (const char* key : c.claimedKeys) PlayerData::SetBountyState(key, kClaimed);
        // Page and badge work out the claimable bounties through separate calls, so each case
        // checks that both agree on the same record.
        EXPECT_EQ(controller->GetUnlockedBounties(), c.unlocked);
        EXPECT_EQ(NotifierBounties::UnlockedBountiesCount(), static_cast<int>(c.unlocked.size()));
    }
}

TEST_F(BountiesPageTest, TwoClaimsInARowPayMarkRollOnAndGiveTouchBack) {
    PlayerData::SetBountyProgress("gold", 3);
    PlayerData::SetBountyProgress("diamonds", 2);
    controller->Init();
    controller->CheckBountiesStatus();
    // Gives the opening roll time to finish, so that the touch and animation checks below see the
    // claim's effect and not the roll's.
    engine.RunSeconds(2);
    EXPECT_EQ(controller->unlockedBountiesList, (std::vector<int>{0, 1}));
    // Balances are read before the claim and the checks compare against them, so the test doesn't
    // depend on what a new record starts with.
    const int gold = PlayerData::gold();
    const int diamonds = PlayerData::diamonds();

    card(0).ClaimAnimation();
    // Two frames take the sequence past its start but not to its end, which is the only moment
    // when the blocked touch and the running animation can be seen.
    engine.RunFrames(2);
    EXPECT_FALSE(strip().collider->enabled()) << "no touch while the claim runs";
    EXPECT_FALSE(Global::CheckAnimCnt());
    engine.RunSeconds(3);
    EXPECT_EQ(PlayerData::gold(), gold + 500);
    EXPECT_EQ(PlayerData::GetBountyState("gold"), kClaimed);
    EXPECT_TRUE(card(0).claimed);
    // The claimed card leaves the list and index 1 stays, which is the card the strip rolls to
    // next.
    EXPECT_EQ(controller->unlockedBountiesList, (std::vector<int>{1}));
    EXPECT_TRUE(strip().collider->enabled()) << "the roll on to the next card gives touch back";

    Claim(1);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 7);
    EXPECT_EQ(PlayerData::GetBountyState("diamonds"), kClaimed);
    EXPECT_TRUE(controller->unlockedBountiesList.empty());
    EXPECT_TRUE(strip().collider->enabled()) << "the last claim gives touch back";
    // Card 3 is still locked at 0 of 5, yet it takes touch again. Only being claimed keeps a
    // card's own collider off, as card 0 shows.
    EXPECT_TRUE(card(3).col->enabled());
    EXPECT_FALSE(card(0).col->enabled()) << "a claimed card takes no touch";
    EXPECT_EQ(strip().transform().localPosition().z, strip().startZPos);
    // The counterpart of the check made two frames into the first claim: false there, true again
    // once both sequences have ended.
    EXPECT_TRUE(Global::CheckAnimCnt());
    EXPECT_EQ(NotifierBounties::UnlockedBountiesCount(), 0);

    // Gold's progress is still at its quantity, so only the claimed marker stops a second payment
    // of 500.
    Claim(0);
    EXPECT_EQ(PlayerData::gold(), gold + 500) << "a claimed card pays once";
}

TEST_F(BountiesPageTest, AnItemRewardIsPaidWithoutAnItemBar) {
    PlayerData::SetBountyProgress("items", 5);
    controller->Init();
    // Refreshes the claimable list without running any frames, so the claim of card 3 can follow
    // at once.
    controller->UpdateUnlockedBounties();
    // The "items" row pays 2 of reward 4, which lands in item 0, so the count must rise by exactly
    // 2.
    const int owned = PlayerData::GetItem(0);
    Claim(3);
    EXPECT_EQ(PlayerData::GetItem(0), owned + 2);
    // The fixture wires no item bar, so the claim has to end without leaving its item animation
    // marked as running.
    EXPECT_FALSE(card(3).itemAnimActive);
    EXPECT_TRUE(controller->unlockedBountiesList.empty());
}

TEST_F(BountiesPageTest, TheBountyTutorialMovesToItsClaimStepAndEndsWithTheFirstClaim) {
    TutorialManager::bountyStep = BountyTutStep::GoToBountiesPage;
    controller->Init();
    controller->CheckBountiesStatus();
    EXPECT_EQ(TutorialManager::bountyStep, BountyTutStep::GoToBountiesPage) << "nothing to claim yet";

    TutorialManager::bountyStep = BountyTutStep::GoToBountiesPage;
    PlayerData::SetBountyProgress("gold", 3);
    controller->CheckBountiesStatus();
    // The step moves within the call itself, before any frame runs. The claimable gold card is
    // what makes the difference from the first call, which left the step alone.
    EXPECT_EQ(TutorialManager::bountyStep, BountyTutStep::ClaimBounty);
    engine.RunSeconds(2);
    Claim(0);
    EXPECT_EQ(TutorialManager::bountyStep, BountyTutStep::BountyTutorialCompleted);
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::CompletedFirstBounty));
}

TEST_F(BountiesPageTest, OpeningWithNothingClaimableDoesNotRoll) {
    controller->Init();
    controller->CheckBountiesStatus();
    // The return value tells whether there was a card to roll to. With none, no animation may be
    // left counted, or the page would stay blocked.
    EXPECT_FALSE(controller->RollToUnlockedBounty());
    EXPECT_TRUE(Global::CheckAnimCnt());
}

// Gamepad focus: a card is an item while active, interactable until
// claimed, preferred while claimable and, once pressed, until the bonus is
// read; accepting it presses its claim button.
TEST_F(BountiesPageTest, TheFocusPrefersClaimableCardsAndAcceptingClaims) {
    PlayerData::SetBountyProgress("gold", 3);
    controller->Init();
    // The focus is read before a frame has run, so the test marks the strip as initialised itself.
    strip().initialized = true;
    controller->UpdateUnlockedBounties();
    BountyItemElement& claimable = card(0);
    BountyItemElement& locked = card(1);
    // The button finds its target by component and method name, so renaming ClaimAnimation means
    // changing the string below as well.
    claimable.claimBtn->control = engine::Ref<engine::Component>(claimable);
    claimable.claimBtn->methodToCall = "ClaimAnimation";  // as the shipped card binds it
    EXPECT_TRUE(FlowManager::IsRegistered(claimable));
    EXPECT_EQ(claimable.GetFlowPriority(), 10);
    EXPECT_EQ(locked.GetFlowPriority(), 0);
    EXPECT_TRUE(locked.IsInteractable()) << "a locked card can still be looked at";

    Global::inputEnabled = false;
    EXPECT_FALSE(claimable.Accept()) << "no input, no press";
    Global::inputEnabled = true;
    EXPECT_TRUE(claimable.Accept());
    // Reading the priority uses up the press's bonus: the first read gives 30 and the next 10. An
    // extra read between the press and this line would break the check.
    EXPECT_EQ(claimable.GetFlowPriority(), 30) << "the press's bonus, read once";
    EXPECT_EQ(claimable.GetFlowPriority(), 10);
    engine.RunFrame();  // the button calls its target after the press
    EXPECT_TRUE(claimable.claimAnimActive) << "the press started the claim";
    engine.RunSeconds(3);
    EXPECT_FALSE(claimable.IsInteractable());
    // Input is still enabled here, so it is the claimed state that makes the card refuse the
    // press.
    EXPECT_FALSE(claimable.Accept());

    claimable.gameObject().SetActive(false);
    EXPECT_FALSE(FlowManager::IsRegistered(claimable));
}

class BadgeTest : public energy_testing::EnergyTest {
protected:
    // The badge starts switched off so that a test can add a notifier and give it its holder
    // before SetActive(true) lets it look at the data.
    BadgeTest() {
        badge.SetActive(false);
        holder.transform().SetParent(&badge.transform());
    }
    GameObject& badge = GameObject::Create("Badge");
    GameObject& holder = GameObject::Create("Holder");
};

TEST_F(BadgeTest, TheBountyBadgeFollowsBountyUpdatesWhileActive) {
    // Find is dereferenced unchecked, so the base fixture's table must hold both keys. A quantity
    // of 2 makes the later progress of 2 just enough.
    GameDataHolder::bounties.Find(std::string("Bounty1"))->quantity = 2;
    GameDataHolder::bounties.Find(std::string("Bounty2"))->quantity = 2;
    auto& notifier = badge.AddComponent<NotifierBounties>();
    notifier.notificationHolder = engine::Ref<GameObject>(holder);
    badge.SetActive(true);
    EXPECT_FALSE(holder.activeSelf()) << "nothing to claim";

    PlayerData::SetBountyProgress("Bounty1", 2);
    // The test writes the record directly through PlayerData, so it fires the update event itself
    // to make the badge count again.
    BountyHelper::onBountyUpdated.Fire(std::string("Bounty1"));
    EXPECT_TRUE(holder.activeSelf());

    PlayerData::SetBountyState("Bounty1", kClaimed);
    BountyHelper::onBountyUpdated.Fire(std::string("Bounty1"));
    EXPECT_FALSE(holder.activeSelf()) << "a claimed reward is not counted";

    badge.SetActive(false);
    // Bounty2 is now claimable, so a badge that still listened would show its holder at this
    // event. That makes the false below meaningful.
    PlayerData::SetBountyProgress("Bounty2", 2);
    BountyHelper::onBountyUpdated.Fire(std::string("Bounty2"));
    EXPECT_FALSE(holder.activeSelf()) << "an inactive badge no longer listens";
}

TEST_F(BadgeTest, TheItemsBadgeShowsWhenAnyUsableItemRanOut) {
    auto& notifier = badge.AddComponent<NotifierItems>();
    notifier.notificationHolder = engine::Ref<GameObject>(holder);
    // Counts are for items 0 to 2 in order. A single zero is enough to show the badge, however
    // many of the others are owned.
    struct Case {
        const char* name;
        int counts[3];
        bool shown;
    };
    const Case cases[] = {{"all owned", {1, 2, 1}, false},
                          {"recharger out", {0, 2, 1}, true},
                          {"crystal bullet out", {3, 3, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) PlayerData::SetItem(i, c.counts[i]);
        badge.SetActive(true);
        EXPECT_EQ(holder.activeSelf(), c.shown);
        // Switched off again so that the next case's SetActive(true) is a real activation, which
        // is when the badge reads the new counts.
        badge.SetActive(false);
    }
}

TEST_F(BadgeTest, TheEnergyBadgeHidesItselfWithUnlimitedEnergy) {
    badge.AddComponent<NotifierEnergy>();
    PlayerData::prefs().unlimitedEnergy = false;
    badge.SetActive(true);
    EXPECT_TRUE(badge.activeSelf());
    // Without this the later SetActive(true) would change nothing, and the notifier would have no
    // activation at which to read the new setting.
    badge.SetActive(false);
    PlayerData::prefs().unlimitedEnergy = true;
    badge.SetActive(true);
    // SetActive(true) ran just before, so the notifier itself must have switched its object off
    // again. It hides the whole badge and not a holder.
    EXPECT_FALSE(badge.activeSelf());
}

// The menu's bottom bar may be built before a record is loaded: its badges
// then wait and show nothing.
TEST_F(BadgeTest, BadgesBuiltBeforeARecordShowNothing) {
    auto& bounties = badge.AddComponent<NotifierBounties>();
    bounties.notificationHolder = engine::Ref<GameObject>(holder);
    auto& items = badge.AddComponent<NotifierItems>();
    items.notificationHolder = engine::Ref<GameObject>(holder);
    badge.AddComponent<NotifierEnergy>();
    // The record is dropped after the three notifiers are wired but before they are activated, so
    // their activation has to cope with there being none.
    PlayerPrefsController::prefsContainer.reset();
    holder.SetActive(false);  // as the menu builds it
    badge.SetActive(true);
    // The energy notifier can't read its setting without a record and leaves the badge on, which
    // also keeps the other two from being hidden by it.
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
