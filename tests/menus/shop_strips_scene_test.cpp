// The shop strips and the items page of the shipped menu scene: the first
// frame makes only each strip's first card, the others follow over the next
// frames, or all at once when their page opens.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_item.h"
#include "game/ui/widgets/slider.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// Loads the real menu scene and counts the cards in its strips before and after a trigger. For the
// shop strips, ExpectAllAfter does the loading, the counting and the card checks, and the test
// passes in the trigger: some frames, or opening the page. The items page has one strip and its
// own test, which repeats the load for both triggers. In both, a card's rollItemNo must match its
// place in the strip.
class ShopStripsSceneTest : public menutest::MenuScene {
protected:
    // The strips' card counts: in the menu's first frames, then after `read`.
    void ExpectAllAfter(const std::function<void()>& read) {
        StartedUp();
        Global::firstTime = false;
        engine::SceneManager::LoadScene("MenuNEW");
        engine.RunFrames(2);
        // Stored in the fixture because the trigger may use it; the lambda captures this and reads
        // menu only when it is called, after this line.
        menu = MainMenuController::instance.Get();
        ASSERT_NE(menu, nullptr);
        const std::vector<ShopStripContent*> pages = engine::FindObjectsOfType<ShopStripContent>();
        ASSERT_EQ(pages.size(), 3u) << "the gold, diamond and free-resource strips";
        // Summed over the three strips before the trigger runs, to compare with the full count.
        size_t first = 0;
        for (const ShopStripContent* page : pages) first += page->roller->itemElements.size();
        read();
        size_t all = 0;
        for (const ShopStripContent* page : pages) {
            const Roller& strip = *page->roller;
            all += strip.itemElements.size();
            // The two lists run in parallel, one transform for each card.
            EXPECT_EQ(strip.itemElementsTransforms.size(), strip.itemElements.size());
            for (size_t k = 0; k < strip.itemElements.size(); ++k) {
                const auto* card = dynamic_cast<const ShopItem*>(strip.itemElements[k].Get());
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->rollItemNo, static_cast<int>(k));
                EXPECT_TRUE(card->initialized);
            }
        }
        // Strictly fewer: if the two frames had already made all 18 cards, the trigger would prove
        // nothing.
        EXPECT_LT(first, all) << "the first frames make only some";
        EXPECT_EQ(all, 18u) << "7 gold, 7 diamond and 4 free-resource cards";
    }
};

TEST_F(ShopStripsSceneTest, TheCardsComeOverTheFramesAfterTheMenuLoads) {
    ExpectAllAfter([this] { engine.RunFrames(10); });
}

TEST_F(ShopStripsSceneTest, TheCardsAreAllThereWhenTheShopOpens) {
    // No frame is run between the opening and the count, so the call itself must make the
    // remaining cards.
    ExpectAllAfter([this] { menu->OpenShopPage(); });
}

TEST_F(ShopStripsSceneTest, TheItemsPageCardsComeLaterOrWhenItOpens) {
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"frames pass", [this] { engine.RunFrames(10); }},
        {"the items page opens", [this] { MainMenuController::instance->OpenItemsPage(); }}};
    // The scene is loaded anew for each case, so both start from a single card.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedUp();
        Global::firstTime = false;
        engine::SceneManager::LoadScene("MenuNEW");
        const std::vector<ItemsPageContent*> pages = engine::FindObjectsOfType<ItemsPageContent>();
        ASSERT_EQ(pages.size(), 1u);
        // A reference to the live strip, so the sizes read after the trigger are the new ones.
        const Roller& strip = *pages.front()->roller;
        EXPECT_EQ(strip.itemElements.size(), 1u) << "the menu's first frame makes the first card";
        c.read();
        ASSERT_EQ(strip.itemElements.size(), 6u) << "a card for each row of the items shop";
        ASSERT_EQ(strip.itemElementsTransforms.size(), 6u);
        for (size_t k = 0; k < strip.itemElements.size(); ++k) {
            const auto* card = dynamic_cast<const ShopItem*>(strip.itemElements[k].Get());
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->rollItemNo, static_cast<int>(k));
            EXPECT_TRUE(card->initialized);
        }
        // The slider holds the count as a negative number: 6 cards give -6.
        EXPECT_EQ(strip.slider->lastElement, -6) << "the scroll bar counts every card";
    }
}

}  // namespace
