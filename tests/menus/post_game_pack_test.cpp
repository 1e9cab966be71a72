// The results page's part of the content pack: the hunter's templates, the
// bonus rows with their clip, labels and crossed-out look, the offer box and
// its shop rows, and the English texts of the page and its popups.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "engine/animation/animation.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_manager.h"
#include "game/economy/post_game_special_offer.h"
#include "game/menus/bonus_fail.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/post_game_controller.h"
#include "game/menus/post_game_hero.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/in_game_button.h"
#include "game/ui/widgets/animation_helper.h"
#include "tests/data/energy_test_support.h"

namespace {

// Checks the registered content for broken links by following the references a player would depend
// on. Page instantiates the in-game GUI template and hands back its results page, from which the
// tests walk to the hunter, the bonus rows and the offer box. The shop rows and the texts are
// looked up in GameDataHolder and StringManager instead, after the table is loaded or the language
// chosen. Pointers are asserted before they are followed, so a missing link ends that test with a
// message.
class PostGamePackTest : public energy_testing::EnergyTest {
protected:
    PostGamePackTest() { content::RegisterContent(); }

    // Goes from the template to its root's GUIController and on to the page object. It throws
    // where a test would assert, because gtest's ASSERT macros need a function returning void;
    // gtest reports the exception as a failure of the running test.
    static PostGameController& Page() {
        const engine::Template* source = engine::Resources::LoadTemplate("InGameGUI");
        if (source == nullptr) throw std::runtime_error("no template InGameGUI");
        engine::GameObject& root = engine::Instantiate(*source);
        const GUIController* gui = root.GetComponent<GUIController>();
        if (gui == nullptr || !gui->postGameGUI) throw std::runtime_error("no results page");
        return *gui->postGameGUI->GetComponent<PostGameController>();
    }
};

TEST_F(PostGamePackTest, TheHunterHasItsThreeTemplatesAndItsNode) {
    const PostGameController& page = Page();
    ASSERT_TRUE(page.postGameHero);
    const PostGameHero& hero = *page.postGameHero;
    // Joined in one check, so a failure tells that a template is missing but not which one.
    EXPECT_TRUE(hero.heroWinTemplate && hero.heroLoseTemplate && hero.HeroUnderwaterWinLoseTemplate);
    EXPECT_TRUE(hero.heroPos);
}

TEST_F(PostGamePackTest, EachBonusRowHasItsShareItsClipItsLabelsAndItsLostLook) {
    const PostGameController& page = Page();
    ASSERT_TRUE(page.postGameBonuses);
    struct Case {
        const char* key;
        const Bonus* row;
    };
    // Pairs the expected key with the row, so two rows linked the wrong way round fail on Key()
    // although both exist.
    const Case cases[] = {{"TimeBonus", page.postGameBonuses->timeBonus.Get()},
                          {"AccuracyBonus", page.postGameBonuses->accuracyBonus.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(c.row);
        ASSERT_TRUE(c.row->modificator);
        EXPECT_EQ(c.row->modificator->Key(), c.key);
        EXPECT_TRUE(c.row->bonusValue && c.row->bonusLabel && c.row->bgRenderer);
        ASSERT_TRUE(c.row->animHelper && c.row->animHelper->anim);
        // Looked up by the name constant of Bonus, so a clip stored under another name counts as
        // missing.
        const engine::AnimationState* clip = c.row->animHelper->anim->State(Bonus::kClipName);
        ASSERT_TRUE(clip) << "the row's clip";
        ASSERT_TRUE(c.row->failLook);
        EXPECT_TRUE(c.row->failLook->blend && c.row->failLook->rightSlash && c.row->failLook->leftSlash);
    }
}

TEST_F(PostGamePackTest, TheOfferBoxHasItsPartsAndTheShopItsFourRows) {
    const PostGameController& page = Page();
    ASSERT_TRUE(page.postGameOffer);
    const PostGameSpecialOffer& box = *page.postGameOffer;
    EXPECT_TRUE(box.boostOfferPack && box.currencyOfferPack && box.priceDiamondSprite && box.priceText &&
                box.boostAmountText && box.currencyAmountText && box.currencyIcon);
    bool buys = false;
    // One matching button is enough. It must target this very box and name TryBuy, since the
    // method is held as a string that the compiler cannot check.
    for (const InGameButton* button : box.gameObject().GetComponentsInChildren<InGameButton>(true))
        buys = buys || (button->control.Get() == &box && button->methodToCall == "TryBuy");
    EXPECT_TRUE(buys) << "a button presses TryBuy";

    // Fills the table that Find reads below.
    GameDataHolder::LoadShopItems();
    struct Row {
        int id;
        const char* currency;
    };
    for (const Row& row : {Row{6, "$"}, Row{19, "$"}, Row{33, "$"}, Row{34, "1"}}) {
        SCOPED_TRACE(row.id);
        const auto* found = GameDataHolder::shopItems.Find(row.id);
        // Find gives a pointer to an entry that may itself be empty, so both levels are tested
        // before the row is read.
        ASSERT_TRUE(found && *found);
        EXPECT_EQ((*found)->shopItemCostCurrencyID, row.currency);
        EXPECT_GT((*found)->FirstAmount(), 0);
        // The text key is built from the row's name ID, not from its row ID.
        EXPECT_TRUE(StringManager::GetData("shopText_" + std::to_string((*found)->shopItemNameID)));
    }
}

TEST_F(PostGamePackTest, EveryTextOfThePageAndItsPopupsIsInEnglish) {
    // The language is chosen before the lookups, so the texts read are the English ones.
    StringManager::SwitchTo("en");
    for (const char* id :
         {"other_bonus_percent", "postgame_continue_with_progress", "postgame_continue_no_gold",
          "map_not_lose_energy", "button_yes", "popup_insufficient_energy", "popup_wait_x_to_refill",
          "popup_you_need", "button_watch_video", "button_buy_for_x_usd", "popup_do_you_want_buy_x",
          "popup_you_dont_have_diamonds_to_buy_x", "button_buy"}) {
        const auto text = StringManager::GetData(id);
        ASSERT_TRUE(text) << id;
        // Being found is not enough: a text that contains ARGH fails too. The loop goes on after
        // such a failure, while a missing text ends the test.
        EXPECT_EQ(text->text.find("ARGH"), std::string::npos) << id << ": " << text->text;
    }
}

}  // namespace
