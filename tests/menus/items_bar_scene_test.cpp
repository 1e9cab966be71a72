// The items bar of the shipped menu scene: off above the top bar until an
// item reward slides it in, then the added item's count climbs from the old
// count to the owned one, the bar slides out again and its shown part goes
// off; the menu's pages wait for it all that time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/player/item_bar.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/state_listener.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class ItemsBarSceneTest : public menutest::MenuScene {
protected:
    ItemsBarSceneTest() {
        StartedUp();
        Global::firstTime = false;
        Enter();
        bar = ItemBar::instance.Get();
    }
    [[nodiscard]] static std::string Count(const engine::Ref<StringLabel>& label) {
        return label ? label->GetComponent<engine::TextMesh>()->text : "(none)";
    }
    [[nodiscard]] float BarY() const { return bar->transform().localPosition().y; }

    ItemBar* bar = nullptr;
};

TEST_F(ItemsBarSceneTest, AnItemRewardSlidesTheBarInCountsItUpAndHoldsTheMenuUntilItIsOut) {
    ASSERT_NE(bar, nullptr) << "the menu publishes its bar";
    EXPECT_EQ(bar->itemBarAnimationHelper.Get(), panels().itemsBar.Get()) << "the panel's own slides";
    ASSERT_TRUE(bar->stateListener && bar->recharger && bar->stunGrenade && bar->crystalBullet);
    EXPECT_FALSE(bar->stateListener->gameObject().activeSelf()) << "off until a reward";
    EXPECT_FALSE(ItemBar::barVisible);
    const float hiddenY = BarY();
    EXPECT_GT(hiddenY, 0) << "waiting above the screen";

    struct Case {
        const char* name;
        int item;
        const engine::Ref<StringLabel>& label;
    };
    const Case cases[] = {{"power recharger", 0, bar->recharger},
                          {"stun grenade", 1, bar->stunGrenade},
                          {"crystal bullet", 2, bar->crystalBullet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().usableItems = {2, 2, 2};
        PlayerData::AddToItemWithBar(c.item, 3, true);
        EXPECT_TRUE(ItemBar::barVisible);
        EXPECT_EQ(Count(c.label), "2") << "the count before the reward";
        EXPECT_FALSE(Global::CheckAnimCnt()) << "the pages wait";
        engine.RunSeconds(0.2);
        EXPECT_LT(BarY(), hiddenY) << "sliding in";

        // The count-up follows the slide-in and keeps the pages waiting.
        engine.RunSeconds(0.5);
        EXPECT_FALSE(Global::CheckAnimCnt());
        EXPECT_TRUE(ItemBar::barVisible);

        Settle();
        EXPECT_EQ(Count(c.label), "5");
        EXPECT_EQ(PlayerData::GetItem(c.item), 5);
        EXPECT_FALSE(ItemBar::barVisible);
        EXPECT_FALSE(bar->stateListener->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(BarY(), hiddenY) << "back above the screen";
        EXPECT_EQ(Global::animationCounter(), 0);
    }
}

}  // namespace
