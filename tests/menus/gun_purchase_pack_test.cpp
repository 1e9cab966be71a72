// The shipped pack holds what the gun page's purchases read: the upgrade
// clips on every display model with events their receivers take, the stat
// and panel slides, the popup layouts with the lines and side windows the
// requests fill, and the page's texts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/menus/gun_animation_helper.h"
#include "game/menus/gun_popups.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/gun_upgrade_mask.h"
#include "game/menus/stats_arrow.h"
#include "game/menus/upgrade_anim.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// Loads the shipped assets and checks them against what the purchase code looks up by name or
// index. The constructor starts the game up, and the one test that reads the page's objects also
// enters the menu, since the two singletons it asks for belong to the menu scene. ExpectReceivers
// serves the clip checks of the model and page tests, while the popup and text tests take their
// expectations from GunPopups::Describe. A clip, layout, line or text missing from the pack fails
// here, without a purchase being played.
class GunPurchasePackTest : public menutest::MenuScene {
protected:
    GunPurchasePackTest() { StartedUp(); }

    // Every event of the clip reaches a method of a component on the player's object.
    static void ExpectReceivers(const engine::Animation& player, const std::string& clipName,
                                std::size_t minimumEvents) {
        // The trace names the clip, because a failure inside this shared helper would otherwise
        // show the same line for each caller.
        SCOPED_TRACE(clipName);
        const engine::SharedClip clip = player.GetClip(clipName);
        // ASSERT leaves this helper only; the calling test goes on with its next clip.
        ASSERT_NE(clip, nullptr);
        // The least number of events matters because the loop below passes without checking
        // anything on a clip that has none.
        EXPECT_GE(clip->events().size(), minimumEvents);
        for (const engine::AnimationEvent& event : clip->events()) {
            bool received = false;
            // One component whose method table has the event's name is enough; which one it is
            // does not matter.
            for (engine::Component* component : player.gameObject().GetComponents<engine::Component>())
                received = received || component->Methods().Has(event.functionName);
            EXPECT_TRUE(received) << event.functionName;
        }
    }
};

TEST_F(GunPurchasePackTest, EveryDisplayModelCarriesTheUpgradeClips) {
    // Template names count guns from 1, so the bound is inclusive, unlike the gunName_ ids in the
    // last test, which count groups from 0.
    for (int gun = 1; gun <= Constants::gunCount; ++gun) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        const engine::Template* model =
            engine::Resources::LoadTemplate("PostGameWeapon" + std::to_string(gun));
        ASSERT_NE(model, nullptr);
        engine::GameObject& object = engine::Instantiate(*model);
        auto* upgrade = object.GetComponent<UpgradeAnim>();
        ASSERT_NE(upgrade, nullptr);
        // The link is tested before it is dereferenced in the calls below.
        ASSERT_TRUE(upgrade->anim);
        // The two show clips need at least two events each, because both events named in the loop
        // below must be in them.
        ExpectReceivers(*upgrade->anim, "UpgradeAnim", 2);
        ExpectReceivers(*upgrade->anim, "ScopeUpgradeAnim", 2);
        ExpectReceivers(*upgrade->anim, "GunUpgradeEnd", 1);
        ExpectReceivers(*upgrade->anim, "MenuAnimWeaponScope4", 1);
        // ExpectReceivers proves that existing events can be received, not that these two exist,
        // so they are looked up by name.
        for (const char* clip : {"UpgradeAnim", "ScopeUpgradeAnim"}) {
            const engine::SharedClip shown = upgrade->anim->GetClip(clip);
            // Checked again because a null clip inside ExpectReceivers ended only that helper.
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(shown->FindEvent("UpgradeAnimEnded"), nullptr) << clip << " reports its end";
            EXPECT_NE(shown->FindEvent("ShowStatsWindow"), nullptr) << clip;
        }
        // The instance goes before the next model is made, so one model at a time is in the world.
        engine::Destroy(object);
    }
}

TEST_F(GunPurchasePackTest, ThePageHasItsStatsSlidesAndItsPurchaseParts) {
    Enter();
    const GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get();
    ASSERT_NE(helper, nullptr);
    // Equal values collapse in the set: if two of the seven stats shared a type, its size would be
    // 6.
    std::set<int> types;
    // The list holds pointers to the helper's references, hence the double dereference: the first
    // gives the reference, the second the stat object.
    for (const auto* stat :
         {&helper->powerStats, &helper->zoomStats, &helper->lifeDetectionStats, &helper->stabilityStats,
          &helper->reloadStats, &helper->clipSizeStats, &helper->specialStats}) {
        ASSERT_TRUE(*stat);
        types.insert((*stat)->type);
        ExpectReceivers(*(*stat)->anim, std::string(GunAnimationHelper::slideClip), 1);
    }
    EXPECT_EQ(types.size(), 7U) << "one value per stat";
    ASSERT_TRUE(helper->statsPanel);
    ExpectReceivers(*helper->statsPanel->anim, std::string(GunUpgradeHelper::statsPanelClip), 3);
    ASSERT_TRUE(helper->gunUpgrMask);
    // A move of the bar to number n ends on points.at(n), so the numbers 0 to gunUpgradeCount need
    // one point more than there are levels.
    EXPECT_GE(helper->gunUpgrMask->points.size(), static_cast<std::size_t>(Constants::gunUpgradeCount + 1));
    ASSERT_TRUE(helper->skipButton);

    const GunSelectionController* page = GunSelectionController::instance.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->goldButton.button && page->goldButton.text && page->goldButton.fullyUpgradeLabel);
    EXPECT_TRUE(page->diamondButton.button && page->diamondButton.text &&
                page->diamondButton.fullyUpgradeLabel);
    EXPECT_TRUE(page->gunPopups);
    // Each stat's arrow belongs to the column it stands in, every one linked.
    ASSERT_TRUE(page->statsArrow);
    // An arrow listed in two columns counts once here, so seven entries mean seven different
    // renderers, however the columns divide them.
    std::set<const engine::SpriteRenderer*> arrows;
    for (const auto* column :
         {&page->statsArrow->rightArrows, &page->statsArrow->midArrows, &page->statsArrow->leftArrows}) {
        EXPECT_FALSE(column->empty());
        for (const engine::Ref<engine::SpriteRenderer>& arrow : *column) {
            // An empty reference would enter the set as a null pointer and could pass for one of
            // the seven.
            ASSERT_TRUE(arrow);
            arrows.insert(arrow.Get());
        }
    }
    EXPECT_EQ(arrows.size(), 7U) << "one arrow per stat";
    // The names are looked up in the method table. Direct calls to these methods in C++ would
    // still compile with the entries gone, so only a lookup by name notices.
    for (const char* method : {"TryUpgradeGunWithGold", "TryUpgradeGunWithDiamond"})
        EXPECT_TRUE(page->Methods().Has(method)) << method;
}

TEST_F(GunPurchasePackTest, TheLayoutsHoldTheLinesAndWindowsTheRequestsFill) {
    const auto layouts = engine::Resources::LoadAsset<PopupDataSO>(PopupDataSO::kResourceName);
    ASSERT_NE(layouts, nullptr);
    using Kind = GunPopups::PopupKind;
    // The kinds are listed by hand, here and in the text test below; a new kind has to be added to
    // both lists to be covered.
    for (const Kind kind :
         {Kind::GoldBuy, Kind::GoldBuyWithLock, Kind::GoldBuyWithIAP, Kind::GoldBuyWithIAPAndLock, Kind::Buy,
          Kind::BuyWithIAP, Kind::Import, Kind::ImportWithIAP}) {
        const GunPopups::Description d = GunPopups::Describe(kind, true);
        SCOPED_TRACE("layout " + std::to_string(d.layout));
        // The cast also catches a negative number: -1 becomes the largest size_t and fails the
        // bound.
        ASSERT_LT(static_cast<std::size_t>(d.layout), layouts->popupData.size());
        const PopupData& layout = layouts->popupData[static_cast<std::size_t>(d.layout)];
        EXPECT_GE(layout.texts.size(), d.hasImportTime ? 3U : 2U);
        EXPECT_GE(layout.buttons.size(), d.buttonIds.size());
        // Checked in one direction: a layout with the window enabled still passes for a kind that
        // offers no pack.
        if (d.offersPack) {
            EXPECT_TRUE(layout.additionalWindow.isEnabled);
        }
    }
}

TEST_F(GunPurchasePackTest, EveryTextOfThePageIsTranslated) {
    // These ids are written out by hand. Popup titles and buttons are gathered from Describe
    // below, so a changed id there is followed without an edit here.
    std::set<std::string> ids{"gun_import_with_timer",
                              "gun_upgraded",
                              "gun_fully",
                              "gun_upgrades_x_y",
                              "gun_pwr",
                              "gunStat_7",
                              "other_skip_time_lock",
                              "button_buy_for_x_usd",
                              "shop_item_cost_gold",
                              "shop_item_cost_diamonds"};
    using Kind = GunPopups::PopupKind;
    // Ownership changes the title, for instance from buying to upgrading, so both answers are
    // collected.
    for (const bool owned : {false, true}) {
        for (const Kind kind :
             {Kind::GoldBuy, Kind::GoldBuyWithLock, Kind::GoldBuyWithIAP, Kind::GoldBuyWithIAPAndLock,
              Kind::Buy, Kind::BuyWithIAP, Kind::Import, Kind::ImportWithIAP}) {
            const GunPopups::Description d = GunPopups::Describe(kind, owned);
            ids.insert(d.titleId);
            ids.insert(d.buttonIds.begin(), d.buttonIds.end());
        }
    }
    for (int group = 0; group < Constants::gunCount; ++group) ids.insert("gunName_" + std::to_string(group));
    // EXPECT rather than ASSERT, so that one run lists each missing id.
    for (const std::string& id : ids) EXPECT_TRUE(StringManager::Has(id)) << id;
}

}  // namespace
