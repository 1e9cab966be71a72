// The bounties page in the shipped menu scene: one card per table row built
// from the shipped card template when the menu initialises, the page's roll
// to the first claimable card, and two claims in a row with their balances,
// saved markers, claim sequence and the touch given back after the last.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/bar_mask.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button_shine.h"
#include "game/ui/widgets/pulse.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/slider.h"
#include "tests/menus/menu_scene_support.h"

namespace bounties_scene_test {

constexpr int kClaimed = PrefsContainer::BountyState::kRewardClaimed;

class BountiesSceneTest : public menutest::MenuScene {
protected:
    BountiesSceneTest() { MainMenuController::pages.initBounties = nullptr; }  // the shipped page

    void OpenPage() {
        if (!PlayerPrefsController::prefsContainer) StartedUp();
        Global::firstTime = false;
        Enter();
        page = menu->gameObject().GetComponentInChildren<BountyItemsController>(true);
        ASSERT_NE(page, nullptr);
        // The page slides in over the shop's selection.
        menu->OpenShopPage();
        Settle();
        menu->OpenBountiesPage();
        Settle();
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Bounties);
    }
    [[nodiscard]] BountyItemElement& card(int i) const { return *page->Card(i); }
    [[nodiscard]] std::string Key(int i) const { return card(i).key; }

    BountyItemsController* page = nullptr;
};

TEST_F(BountiesSceneTest, TheMenuBuildsOneCardPerRowFromTheShippedTemplate) {
    OpenPage();
    const int rows = GameDataHolder::bounties.Count();
    ASSERT_EQ(rows, 57) << "the table's 59 rows but the two switched off";
    ASSERT_EQ(static_cast<int>(page->roller->itemElements.size()), rows);
    int i = 0;
    for (const auto& [key, row] : GameDataHolder::bounties) {
        SCOPED_TRACE(key);
        EXPECT_EQ(card(i).key, key);
        EXPECT_EQ(card(i).gameObject().name(), "Bounty" + std::to_string(i));
        ASSERT_NE(card(i).medalContentImage.Get(), nullptr);
        EXPECT_EQ(card(i).medalContentImage->sprite(), page->GetMedalSprite(row.medalSpriteID))
            << "the medal of the row's medal_sprite_id";
        EXPECT_NE(card(i).medalContentImage->sprite(), nullptr);
        ++i;
    }
    EXPECT_TRUE(page->unlockedBountiesList.empty()) << "a fresh record has nothing to claim";
}

// The shipped card shows its progress as a bar, at once, full and no more
// past the quantity, with the claim button's shine pulsing only while the
// bounty can be claimed.
TEST_F(BountiesSceneTest, ACardsBarShowsItsProgressAndItsClaimButtonPulsesWhenClaimable) {
    OpenPage();
    BountyItemElement& shown = card(0);
    const int q = shown.Quantity();
    ASSERT_GE(q, 2) << "the first row needs a quantity to show part of";
    BarMask* bar = shown.barMask.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->leftPos.Get(), nullptr);
    ASSERT_NE(bar->mask.Get(), nullptr);
    BasicButton* claim = shown.claimBtn.Get();
    ASSERT_NE(claim, nullptr);
    Pulse* pulse = claim->pulse.Get();
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(pulse->shine.Get(), nullptr);
    EXPECT_NE(pulse->shine->shineRenderer.Get(), nullptr);
    struct Case {
        const char* name;
        int progress;
        float shown;
        bool pulsing;
    };
    const Case cases[] = {
        {"nothing yet", 0, 0.0f, false},
        {"one step of the quantity", 1, 1.0f / static_cast<float>(q), false},
        {"at the quantity", q, 1.0f, true},
        {"past the quantity: full, not beyond", 2 * q, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::SetBountyProgress(Key(0), c.progress);
        EXPECT_EQ(shown.UpdateData(), c.pulsing);
        EXPECT_NEAR(bar->actualValue, c.shown, 1e-5f);
        EXPECT_NEAR(bar->mask->localScale().x, bar->maxValue * (1 - c.shown), 1e-5f) << "shown at once";
        EXPECT_EQ(pulse->enabled(), c.pulsing);
    }
}

// The strip's scroll bar: its knob runs from one end of the track to the
// other as the strip rolls from its first card to its last.
TEST_F(BountiesSceneTest, TheScrollBarsKnobFollowsTheStripFromEndToEnd) {
    OpenPage();
    Roller& strip = *page->roller;
    Slider* bar = strip.slider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->roller.Get(), &strip);
    ASSERT_NE(bar->t.Get(), nullptr);
    // Three cards in view: the strip's last position shows the last card at the right.
    const float last =
        3.0f - static_cast<float>(strip.itemElements.size()) - static_cast<float>(strip.GetMaxPos());
    ASSERT_LT(last, 0.0f) << "more cards than the view holds";
    struct Case {
        const char* name;
        float position;  // of the strip, 0 at the first card
        float knob;      // 0 at the track's start, 1 at its end
    };
    const Case cases[] = {
        {"the first card", 0.0f, 0.0f},
        {"half way", last / 2, 0.5f},
        {"the last card", last, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.SetActualPosition(c.position);
        EXPECT_NEAR(bar->t->localPosition().x, bar->s1 + (bar->s2 - bar->s1) * c.knob, 1e-4f);
    }
}

TEST_F(BountiesSceneTest, TwoClaimsInARowPayMarkAndGiveInputBack) {
    StartedUp();
    // The first two rows done: 10 diamonds and 675 gold in the shipped table.
    for (const char* key : {"buy_items", "kill_enemy_1"})
        PlayerData::SetBountyProgress(key, GameDataHolder::bounties.Find(std::string(key))->UnlockQuantity());
    OpenPage();
    ASSERT_EQ(page->unlockedBountiesList, (std::vector<int>{0, 1}));
    const int gold = PlayerData::gold();
    const int diamonds = PlayerData::diamonds();

    // The claim pays and marks in one change of the record, before any of its
    // sequence: a save in between could otherwise pay the bounty and leave it claimable.
    card(0).ClaimAnimation();
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 10);
    EXPECT_EQ(PlayerData::GetBountyState("buy_items"), kClaimed);
    engine.RunFrames(240);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 10);
    EXPECT_EQ(page->unlockedBountiesList, (std::vector<int>{1}));

    // The claimed card as the sequence leaves it.
    BountyItemElement& first = card(0);
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(first.chamfer->activeSelf());
    EXPECT_FALSE(first.shineRenderer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(first.blend->color.a, first.fullBlendColor.a);
    EXPECT_FLOAT_EQ(first.blendClaimed->color.a, 0);
    EXPECT_FLOAT_EQ(first.medalContentImage->material()->GetFloat("_GrayscaleFactor"), 0) << "in colour";
    const engine::Transform& closed = first.bottomFrontBlock->transform();
    EXPECT_NEAR(closed.localPosition().y, first.blockEndPos.y, 1e-4);
    EXPECT_NEAR(closed.localEulerAngles().x, 90, 0.01);
    EXPECT_EQ(first.bottomFrontClaimedBlock->transform().parent(), closed.parent());
    EXPECT_FALSE(first.col->enabled());

    card(1).ClaimAnimation();
    engine.RunSeconds(4);
    EXPECT_EQ(PlayerData::gold(),
              gold + GameDataHolder::bounties.Find(std::string("kill_enemy_1"))->rewardQuantity);
    EXPECT_EQ(PlayerData::GetBountyState("kill_enemy_1"), kClaimed);
    EXPECT_TRUE(page->unlockedBountiesList.empty());
    EXPECT_TRUE(Global::CheckAnimCnt()) << "the menu takes taps again";
    EXPECT_TRUE(page->roller->collider->enabled());
    EXPECT_TRUE(card(2).col->enabled()) << "the last claim turns touch back on for the other cards";

    card(0).ClaimAnimation();
    engine.RunSeconds(2);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 10) << "a claimed card pays once";
}

// The bounty tutorial's first visit with something to claim: the hint
// bubble points at the first claimable card until the page changes.
TEST_F(BountiesSceneTest, TheTutorialHintPointsAtTheFirstClaimableCardUntilThePageChanges) {
    StartedUp();
    PlayerData::SetBountyProgress("kill_enemy_1",
                                  GameDataHolder::bounties.Find(std::string("kill_enemy_1"))->quantity);
    TutorialManager::bountyStep = BountyTutStep::GoToBountiesPage;
    OpenPage();
    EXPECT_EQ(TutorialManager::bountyStep, BountyTutStep::ClaimBounty);
    TutorialElementsHolder* holder = TutorialElementsHolder::instance.Get();
    ASSERT_NE(holder, nullptr);
    TutorialElement* bubble = holder->GetElement(BountyItemsController::kHintElement);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().parent(), &card(1).transform());
    EXPECT_EQ(holder->currentElementID, BountyItemsController::kHintElement);

    menu->GetBack();
    Settle();
    EXPECT_NE(Global::ActivePage(), Global::MenuPages::Bounties);
    EXPECT_EQ(bubble->transform().parent(), &holder->transform()) << "back with its holder";
}

// Only the first card is made with the menu; the rest come over the next
// frames under numbers set aside where the first was made, or at once when
// something reads them first. Either way they stand in the world before an
// object made after the menu's first frame, in the table's order.
class BountyCardsLaterTest : public BountiesSceneTest {
protected:
    void ExpectInPlaceAfter(const std::function<void()>& read) {
        StartedUp();
        Global::firstTime = false;
        const int rows = GameDataHolder::bounties.Count();
        engine::SceneManager::LoadScene("MenuNEW");
        engine.RunFrames(2);
        menu = MainMenuController::instance.Get();
        ASSERT_NE(menu, nullptr);
        page = menu->gameObject().GetComponentInChildren<BountyItemsController>(true);
        ASSERT_NE(page, nullptr);
        Roller& strip = *page->roller;
        ASSERT_GT(strip.itemElements.size(), 0u);
        ASSERT_LT(static_cast<int>(strip.itemElements.size()), rows) << "made over later frames";
        const engine::GameObject& after = engine::GameObject::Create("after");
        read();
        ASSERT_EQ(static_cast<int>(strip.itemElements.size()), rows);
        ASSERT_EQ(static_cast<int>(strip.itemElementsTransforms.size()), rows);
        EXPECT_EQ(strip.slider->lastElement, -rows);
        int i = 0;
        for (const auto& [key, row] : GameDataHolder::bounties) {
            EXPECT_EQ(card(i).key, key);
            EXPECT_EQ(card(i).gameObject().name(), "Bounty" + std::to_string(i));
            EXPECT_EQ(card(i).medalContentImage->sprite(), page->GetMedalSprite(row.medalSpriteID)) << key;
            EXPECT_LT(card(i).GetInstanceID(), after.GetInstanceID()) << key;
            ++i;
        }
        // The world's order: each card after the one before it, all before "after".
        engine::World& world = engine::CurrentWorld();
        std::vector<std::string> order;
        for (size_t at = 0; at < world.ObjectCount(); ++at) {
            const engine::GameObject* object = world.ObjectAt(at);
            if (object == &after) order.emplace_back("after");
            if (object->IsAlive() && object->GetComponent<BountyItemElement>() != nullptr)
                order.push_back(object->name());
        }
        std::vector<std::string> expected;
        for (int k = 0; k < rows; ++k) expected.push_back("Bounty" + std::to_string(k));
        expected.emplace_back("after");
        EXPECT_EQ(order, expected);
        std::vector<std::string> listed;
        world.ComponentsOf<BountyItemElement>().ForEach(
            [&](engine::Component& made) { listed.push_back(made.gameObject().name()); });
        expected.pop_back();
        EXPECT_EQ(listed, expected);
    }
};

TEST_F(BountyCardsLaterTest, AfterFramesPass) {
    ExpectInPlaceAfter([this] { engine.RunFrames(30); });
}
TEST_F(BountyCardsLaterTest, WhenACardIsLookedUp) {
    ExpectInPlaceAfter([this] { (void)page->Card(0); });
}
TEST_F(BountyCardsLaterTest, WhenTheClaimableListIsAskedFor) {
    ExpectInPlaceAfter([this] { (void)page->GetUnlockedBounties(); });
}
TEST_F(BountyCardsLaterTest, WhenThePageSwitchesOn) {
    ExpectInPlaceAfter([this] { page->gameObject().SetActive(true); });
}

}  // namespace bounties_scene_test
