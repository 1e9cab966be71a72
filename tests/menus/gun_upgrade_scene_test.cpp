// The gun page's purchases in the shipped menu scene: the popups a tap opens
// and their store packs, the import popup's countdown, and the upgrade
// animations, played out or skipped, with the clips of the shipped pack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/base/wall_clock.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/economy/shop_controller.h"
#include "game/menus/gun_animation_helper.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/gun_upgrade_mask.h"
#include "game/menus/upgrade_anim.h"
#include "game/menus/upgrade_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/widgets/quick_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// Group 1 of the shipped table: level 3 costs 710 gold, level 5 imports for
// 1800 s and skips for 6 diamonds.
constexpr int kShownGroup = 1;

// Runs purchases through the shipped menu scene. OnGunPage brings the page to a known level and
// balance, a test then buys through a popup or UpgradeGun and lets engine time pass, and EndState
// sums up the result as one comparable text. Two clocks are in play: RunSeconds plays frames,
// while the virtual wall clock, which a test can advance by itself, decides when an import is
// over.
class GunUpgradeSceneTest : public menutest::MenuScene {
protected:
    // A fixed date and a zero offset keep import times independent of the machine's clock and time
    // zone. Both are set before any test starts the game up.
    GunUpgradeSceneTest() {
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 2, 10, 0, 0, engine::DateTimeKind::Utc));
    }
    // The clock settings are static, so they would otherwise carry over into the tests that
    // follow.
    ~GunUpgradeSceneTest() override {
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
    }

    // The menu on the gun page with group 1 owned at `level`.
    void OnGunPage(int level, int gold, int diamonds) {
        StartedUp();
        // The saved data is changed between StartedUp and Enter, so the menu is built from these
        // values instead of having to be refreshed afterwards.
        PlayerData::prefs().ownedGuns.at(kShownGroup) = level;
        PlayerData::prefs().gunStatus.at(kShownGroup) = GunStatus::Owned;
        PlayerData::prefs().equippedGunID = kShownGroup * Constants::gunUpgradeCount + level;
        PlayerData::prefs().gold = gold;
        PlayerData::prefs().diamonds = diamonds;
        Enter();
        // Fetched again on each call, since the loops below enter the menu several times and a
        // pointer kept from an earlier entry may no longer be valid.
        page = GunSelectionController::instance.Get();
        ASSERT_NE(page, nullptr);
        page->Init();
        page->gameObject().SetActive(true);
        // A scene without a lock timer is accepted; the tests about imports are the ones that
        // depend on it.
        if (auto* timers = engine::FindObjectOfType<GunLockTimer>()) timers->Init();
        Settle();
        menu->OpenGunPage();
        Settle();
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
        helper = GunUpgradeHelper::instance.Get();
        ASSERT_NE(helper, nullptr);
        ASSERT_EQ(page->selectedGunGroup, kShownGroup);
        // Bound to the page just entered. The loops reset the counter and enter again, and then
        // rely on one count for each upgrade.
        GunUpgradeHelper::onUpgradeAnimationEnded.Add(*page, [this](int) { ++ended; });
    }
    // The cast gives null both when no popup is active and when the active one is of another type,
    // so a test needs just one check.
    [[nodiscard]] PopupGenericController* Shown() const {
        return dynamic_cast<PopupGenericController*>(PopupHelper::Instance()->activePopupController());
    }
    // A line that is out of range or not linked reads as empty, so a wrong layout fails a
    // comparison with a message instead of crashing the test.
    [[nodiscard]] static std::string Line(const PopupGenericController& view, std::size_t i) {
        if (i >= view.labels.size() || !view.labels[i]) return {};
        return view.labels[i]->GetComponent<engine::TextMesh>()->text;
    }
    [[nodiscard]] std::string Title() const {
        const PopupGenericController* view = Shown();
        return view != nullptr ? Line(*view, 0) : std::string();
    }
    // What the page shows once an upgrade is over.
    [[nodiscard]] std::string EndState() const {
        // One string holds all that an upgrade can leave behind, so a single comparison covers a
        // played-out and a skipped run, and a mismatch shows which part differs. Only values that
        // come to rest belong here; call it after the show has had time to finish.
        const GunAnimationHelper& power = *helper->powerStats;
        return "level " + std::to_string(PlayerData::GetOwnedGun(kShownGroup)) + ", equipped " +
               std::to_string(PlayerData::prefs().equippedGunID) + ", active " +
               std::to_string(GunUpgradeHelper::animationActive) + ", counter " +
               std::to_string(Global::animationCounter()) + ", ended " + std::to_string(ended) +
               ", imported " + std::to_string(PlayerData::IsImported(kShownGroup)) + ", power " +
               power.currentStats->GetComponent<engine::TextMesh>()->text + ", bar " +
               std::to_string(helper->gunUpgrMask->lastUpgradeLvl) + ", skip " +
               std::to_string(static_cast<bool>(helper->skipButton->anyKeyAction)) + ", gold button " +
               std::to_string(page->goldButton.button->btnEnabled) + ", " + ScopeState() + ", top bar y " +
               std::to_string(TopBarY());
    }
    [[nodiscard]] float TopBarY() const { return panels().topBar->transform().localPosition().y; }
    // The model's mounted scope, and whether an old one is still staged beside it.
    [[nodiscard]] std::string ScopeState() const {
        // Tests search this text for pieces such as "staged 1 shown 0", so a change of wording has
        // to be made there too. A staged count of -1 means that the holder is missing, which
        // differs from an empty holder with 0.
        const GunPreview* preview = page->gunSelecionCameraController->guns.at(kShownGroup).Get();
        if (preview == nullptr) return "no model";
        const int staged = preview->scopeOutHolder ? preview->scopeOutHolder->childCount() : -1;
        const bool shown = preview->scopeInHolder && preview->scopeInHolder->gameObject().activeSelf();
        return "scope " + std::to_string(preview->currentScopeID) + " staged " + std::to_string(staged) +
               " shown " + std::to_string(shown);
    }

    GunSelectionController* page = nullptr;
    GunUpgradeHelper* helper = nullptr;
    int ended = 0;
};

// The passive panel beside the stats: no component calls it, so on the
// shown page it keeps every value and upgrade label and its masks hidden, but
// its power and gold labels; showing it brings the hidden set back.
TEST_F(GunUpgradeSceneTest, ThePassivePanelShowsOnlyItsPowerAndGoldUntilShown) {
    OnGunPage(2, 5000, 0);
    UpgradeHelper* panel = engine::FindObjectOfType<UpgradeHelper>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << "on the shown gun page";
    const auto shownOf = [](const engine::Ref<engine::TextMesh>& label) {
        return label && label->gameObject().activeSelf();
    };
    // The rows keep references to the panel's own links, so visibility is read when a row is
    // checked and the second pass sees what ShowAll changed.
    const struct {
        const char* name;
        const engine::Ref<engine::TextMesh>& label;
        bool alwaysShown;
    } labels[] = {{"upgrade cost", panel->gunUpgradeCost, false},
                  {"zoom", panel->gunMaxZoomValue, false},
                  {"zoom upgrade", panel->gunMaxZoomUpgrade, false},
                  {"infrared", panel->gunInfraredValue, false},
                  {"infrared upgrade", panel->gunInfraredUpgrade, false},
                  {"stability", panel->gunStabilityValue, false},
                  {"stability upgrade", panel->gunStabilityUpgrade, false},
                  {"reload", panel->gunReloadValue, false},
                  {"reload upgrade", panel->gunReloadUpgrade, false},
                  {"clip size", panel->gunClipSizeValue, false},
                  {"clip size upgrade", panel->gunClipSizeUpgrade, false},
                  {"special", panel->gunSpecialValue, false},
                  {"power", panel->gunPowerValue, true},
                  {"power upgrade", panel->gunPowerUpgrade, true},
                  {"gold", panel->gold, true},
                  {"fake gold", panel->fakeGold, true}};
    // With no masks the loop over them would pass without checking anything.
    ASSERT_FALSE(panel->masks.empty());
    // The untouched state comes first, because ShowAll runs in the second pass and nothing here
    // hides the set again.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "as made");
        if (shown) panel->ShowAll();
        EXPECT_EQ(panel->visible, shown);
        for (const auto& label : labels) {
            // Without this an unlinked label would count as hidden and pass the first round.
            ASSERT_TRUE(label.label) << label.name;
            // The zoom label, for instance, must go from hidden to shown, while the gold label
            // must be shown in both rounds.
            EXPECT_EQ(shownOf(label.label), shown || label.alwaysShown) << label.name;
        }
        for (const engine::Ref<engine::GameObject>& mask : panel->masks)
            EXPECT_EQ(mask && mask->activeSelf(), shown);
    }
}

TEST_F(GunUpgradeSceneTest, ATapOpensTheConfirmingPopupWhoseButtonBuys) {
    OnGunPage(2, 5000, 0);
    page->TryUpgradeGunWithGold();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Title().find("Do you want to upgrade"), std::string::npos) << Title();
    EXPECT_NE(Line(*Shown(), 1).find("710"), std::string::npos) << Line(*Shown(), 1);
    Shown()->DoAction1();
    Settle();
    // Runs past the upgrade show, so the balance and level are read when nothing is still moving.
    engine.RunSeconds(6);
    EXPECT_EQ(PlayerData::gold(), 5000 - 710);
    EXPECT_EQ(PlayerData::GetOwnedGun(kShownGroup), 3);
}

TEST_F(GunUpgradeSceneTest, EveryCompletedPackPurchaseReRunsTheChoice) {
    OnGunPage(2, 0, 0);
    // Two rounds, because a handler that removed itself after the first purchase would still pass
    // a single one.
    for (int purchase = 1; purchase <= 2; ++purchase) {
        SCOPED_TRACE("purchase " + std::to_string(purchase));
        // The pack of the round before raised the balance, so it goes back to 0 to make the tap
        // come up short again.
        PlayerData::prefs().gold = 0;
        page->TryUpgradeGunWithGold();
        Settle();
        ASSERT_NE(Shown(), nullptr);
        EXPECT_NE(Title().find("enough gold"), std::string::npos) << Title();
        ASSERT_TRUE(Shown()->additionalWindowsController->action) << "the best gold pack is offered";
        Shown()->ActionAdditional();
        engine.RunSeconds(1);
        // The purchase is reported straight to the shop controller, which stands at the end of a
        // store's flow; the page must then open the confirming popup without another tap.
        ShopController::ItemPurchased(ShopController::GetVariantID("gold"), true);
        Settle();
        EXPECT_GE(PlayerData::gold(), 710);
        EXPECT_NE(Title().find("Do you want to upgrade"), std::string::npos) << Title();
        // Closed without buying, so level 2 stays owned and the next round asks for the same level
        // at the same price.
        PopupHelper::ClosePopup();
        Settle();
    }
}

TEST_F(GunUpgradeSceneTest, WithoutAPackLargeEnoughAPlainPopupLeadsToTheShop) {
    OnGunPage(2, 0, 0);
    // The next level is priced at ten million gold, so that no pack on offer can cover it. The
    // record is edited in place through the cast.
    const_cast<Gun*>(GameDataHolder::guns.Find(kShownGroup * Constants::gunUpgradeCount + 3))->cost1Quant =
        10'000'000;
    // The page took its price when it opened, so without this call the tap would still work with
    // 710.
    page->UpdateButtons();
    page->TryUpgradeGunWithGold();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Title().find("enough gold"), std::string::npos) << Title();
    Shown()->DoAction1();
    Settle();
    EXPECT_EQ(Global::ActivePage(), Global::MenuPages::ShopGold);
}

TEST_F(GunUpgradeSceneTest, TheImportPopupCountsDownAndClosesWhenTheImportEnds) {
    OnGunPage(4, 5000, 100);
    // With level 4 owned, gold starts the 1800 s import of level 5; paying with diamonds would
    // complete it at once and leave nothing to count down.
    ASSERT_TRUE(page->UpgradeGun(3));
    Settle();
    ASSERT_EQ(PlayerData::GetGunStatus(kShownGroup), GunStatus::Importing);
    page->TryUpgradeGunWithDiamond();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Title().find("finish importing"), std::string::npos) << Title();
    const std::string first = Line(*Shown(), 2);
    engine.RunSeconds(2);
    const std::string later = Line(*Shown(), 2);
    EXPECT_NE(first, later) << "the countdown moves";
    // The import started at 30:00 and a few seconds have passed, so the line must lie between
    // 29:50 and 29:59, which the piece "29:5" matches.
    EXPECT_NE(later.find("29:5"), std::string::npos) << later;
    // Advancing the wall clock by the full length plays no frames. ResetLock follows it, so that
    // the timers take up the new time before the popup is checked.
    engine::WallClock::Advance(1800);
    GunLockTimer::ResetLock();
    Settle();
    EXPECT_FALSE(PopupHelper::AnyAnimationHelperActive()) << "the popup closed itself";
    // Leaves time for the scope animation, which starts only after the popup is gone; the count
    // below needs its end.
    engine.RunSeconds(8);
    EXPECT_EQ(PlayerData::GetOwnedGun(kShownGroup), 5);
    EXPECT_EQ(ended, 1) << "the finished import played its scope animation";
}

// The page's object stays active while other pages are shown: the import the
// clock ends meanwhile plays, and the new level is priced, on the next visit.
TEST_F(GunUpgradeSceneTest, AnImportTheClockEndsOnAnotherPagePlaysAndPricesTheNewLevelOnTheNextVisit) {
    OnGunPage(4, 5000, 100);
    ASSERT_TRUE(page->UpgradeGun(3));
    Settle();
    ASSERT_EQ(PlayerData::GetGunStatus(kShownGroup), GunStatus::Importing);
    // The page is left before the clock ends the import, so the level arrives while another page
    // is shown.
    menu->OpenMainMenuPage();
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Main);
    engine::WallClock::Advance(1800);
    GunLockTimer::ResetLock();
    // Three seconds are enough for the level to be saved, and long enough to show that no upgrade
    // ends meanwhile. The imported flag stays set as the note that the animation is still owed.
    engine.RunSeconds(3);
    ASSERT_EQ(PlayerData::GetOwnedGun(kShownGroup), 5);
    EXPECT_EQ(ended, 0) << "no animation on a page not shown";
    EXPECT_TRUE(PlayerData::IsImported(kShownGroup));
    menu->OpenGunPage();
    Settle();
    engine.RunSeconds(10);
    EXPECT_EQ(ended, 1) << "the delivered level's scope animation plays on the visit";
    EXPECT_FALSE(PlayerData::IsImported(kShownGroup));
    // Level 5 has been delivered, so the page must price level 6; a price kept from before the
    // import would belong to level 5.
    const Gun* next = GameDataHolder::guns.Find(kShownGroup * Constants::gunUpgradeCount + 6);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(page->GetGoldCost(), next->cost1Quant) << "the level after the delivered one is priced";
}

TEST_F(GunUpgradeSceneTest, TheTutorialBuysItsFirstGunHereAndMovesOnToTheMap) {
    // OnGunPage is not used here because it would make group 1 owned. The tutorial step is set
    // before Enter, so the page opens in its first-gun state, and helper stays null in this test.
    StartedUp();
    TutorialManager::step = TutorialStep::BuyFirstGun;
    Enter();
    page = GunSelectionController::instance.Get();
    ASSERT_NE(page, nullptr);
    page->Init();
    page->gameObject().SetActive(true);
    Settle();
    menu->OpenGunPage();
    Settle();
    ASSERT_EQ(page->selectedGunGroup, kShownGroup);
    EXPECT_TRUE(page->goldButton.button->btnEnabled);
    EXPECT_FALSE(page->diamondButton.button->btnEnabled);
    page->TryUpgradeGunWithGold();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Title().find("Do you want to buy"), std::string::npos) << Title();
    Shown()->DoAction1();
    // The step moves on shortly after the purchase, so 0.6 s is enough to see it while the rest of
    // the show still runs.
    engine.RunSeconds(0.6);
    EXPECT_EQ(TutorialManager::step, TutorialStep::GoToMapMenu);
    EXPECT_EQ(PlayerData::GetOwnedGun(kShownGroup), 1);
    // The first gun's constant has to name level 1 of group 1, the gun this purchase equips.
    EXPECT_EQ(PlayerData::prefs().equippedGunID, Constants::firstGunID);
    // After the show the gold button must still be off: the tutorial step holds it back, not the
    // running animation.
    engine.RunSeconds(6);
    EXPECT_FALSE(page->goldButton.button->btnEnabled) << "until the first contract";
}

// A skip at any point ends the upgrade exactly as a played-out one.
TEST_F(GunUpgradeSceneTest, ANormalUpgradeEndsAlikePlayedOutOrSkipped) {
    // -1 means played out and has to come first, since its end state is what the others are
    // compared with. The other times fall at different points of the show.
    const double skipAt[] = {-1, 0.05, 0.35, 0.8, 1.4, 2.2, 5.0};
    std::string played;
    for (const double at : skipAt) {
        SCOPED_TRACE("skip at " + std::to_string(at));
        // Reset for each round, as the fixture and its counter live through the whole loop.
        ended = 0;
        OnGunPage(2, 5000, 0);
        const GunPreview* model = page->gunSelecionCameraController->guns.at(kShownGroup).Get();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->upgradeAnim.Get(), nullptr);
        // Measured before the purchase, since the bars move away during the show.
        const float barAtRest = TopBarY();
        ASSERT_TRUE(page->UpgradeGun(3));
        if (at >= 0) {
            engine.RunSeconds(at);
            // Of the listed times only 0.8 lies inside these open bounds, a point where the bars
            // are well away from their place.
            if (at > 0.5 && at < 1.4) {
                EXPECT_NE(TopBarY(), barAtRest) << "the bars are out for the show";
            }
            // At a late time the show may already be over, and then there is nothing to skip.
            if (GunUpgradeHelper::animationActive) helper->SkipNormalUpgradeAnim();
        }
        // The same wait follows in each round, so steps still pending after a skip have time to
        // show up in the end state.
        engine.RunSeconds(8);
        const std::string state = EndState();
        if (at < 0) {
            played = state;
            EXPECT_NE(state.find("level 3"), std::string::npos) << state;
            EXPECT_FLOAT_EQ(TopBarY(), barAtRest) << "and back at the end";
        } else {
            EXPECT_EQ(state, played);
        }
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(GunUpgradeSceneTest, AScopeUpgradeEndsAlikePlayedOutOrSkipped) {
    const double skipAt[] = {-1, 0.1, 0.6, 1.2, 2.0, 6.0};
    std::string played;
    for (const double at : skipAt) {
        SCOPED_TRACE("skip at " + std::to_string(at));
        ended = 0;
        OnGunPage(4, 5000, 100);
        // Paid with gold, this level would start an 1800 s import; with diamonds the scope
        // animation follows right away.
        ASSERT_TRUE(page->UpgradeGun(1));  // diamonds: the import completes at once
        if (at >= 0) {
            engine.RunSeconds(at);
            // The times 0.6 and 1.2 fall in here. At these points the new scope is mounted but
            // hidden, and the old one waits in the holder for its way out.
            if (at > 0.5 && at < 2) {
                EXPECT_NE(ScopeState().find("staged 1 shown 0"), std::string::npos)
                    << "the old scope stays beside the hidden new one: " << ScopeState();
            }
            if (GunUpgradeHelper::animationActive) helper->SkipScopeUpgradeAnim();
        }
        engine.RunSeconds(10);
        const std::string state = EndState();
        if (at < 0) {
            played = state;
            EXPECT_NE(state.find("level 5"), std::string::npos) << state;
            EXPECT_NE(state.find("imported 0"), std::string::npos) << state;
            // The record of level 5 says which scope must end up mounted, with nothing left staged
            // and the new scope visible.
            const Gun* bought = GameDataHolder::guns.Find(kShownGroup * Constants::gunUpgradeCount + 5);
            EXPECT_NE(state.find("scope " + std::to_string(bought->scopeID) + " staged 0 shown 1"),
                      std::string::npos)
                << state;
        } else {
            EXPECT_EQ(state, played);
        }
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(GunUpgradeSceneTest, AJumpOfTheModelsClipFiresNoneOfItsEvents) {
    OnGunPage(2, 0, 0);
    const GunPreview* model = page->gunSelecionCameraController->guns.at(kShownGroup).Get();
    ASSERT_NE(model, nullptr);
    UpgradeAnim* clips = model->upgradeAnim.Get();
    ASSERT_NE(clips, nullptr);
    // Cleared first, because the flag is static and may still be set from an earlier upgrade.
    GunUpgradeHelper::animEnded = false;
    const int counter = Global::animationCounter();
    // Both calls move the clip without playing it, one to its middle and one to its end. The
    // frames that follow give a wrongly queued event the chance to fire, which would set the flag
    // or change the counter.
    clips->RewindTo("UpgradeAnim", 0.5f);
    clips->SkipAnimation("UpgradeAnim");
    engine.RunFrames(3);
    EXPECT_FALSE(GunUpgradeHelper::animEnded);
    EXPECT_EQ(Global::animationCounter(), counter);
    // The counter-check: the same clip, played normally, does set the flag, so the silence above
    // comes from the jump and not from a missing event.
    clips->RunAnimation("UpgradeAnim");
    engine.RunSeconds(2);
    EXPECT_TRUE(GunUpgradeHelper::animEnded) << "played, the clip reports its end";
}

TEST_F(GunUpgradeSceneTest, TheUpgradeBarMovesOnlyAlongXAndAMoveReplacesTheLast) {
    OnGunPage(2, 0, 0);
    GunUpgradeMask& bar = *helper->gunUpgrMask;
    engine::Transform& mask = bar.mask->transform();
    // A copy taken before any move, to compare y and z with at the end.
    const engine::Vector3 before = mask.localPosition();
    bar.MoveBar(bar.lastUpgradeLvl);
    EXPECT_FALSE(bar.animationActive) << "the number shown: nothing";
    bar.MoveBar(9);
    engine.RunSeconds(0.3);
    EXPECT_TRUE(bar.animationActive);
    bar.MoveBar(12);
    // 0.3 + 0.35 = 0.65 s is past the end of the first 0.6 s move, so a bar still moving here
    // follows the second one. After 0.4 s more the second has had 0.75 s and is done.
    engine.RunSeconds(0.35);
    EXPECT_TRUE(bar.animationActive) << "the replacing move takes its own 0.6 s";
    engine.RunSeconds(0.4);
    EXPECT_FALSE(bar.animationActive);
    // The bar ends on point 12, the target of the replacing move, and not on point 9.
    EXPECT_FLOAT_EQ(mask.localPosition().x, bar.points.at(12)->localPosition().x);
    EXPECT_FLOAT_EQ(mask.localPosition().y, before.y);
    EXPECT_FLOAT_EQ(mask.localPosition().z, before.z);
}

TEST_F(GunUpgradeSceneTest, TheBlurFadesToThreeQuartersAndBackWithoutReachingEitherEnd) {
    OnGunPage(2, 0, 0);
    engine::Renderer& quad = *helper->blured;
    GunSelecionCameraController& row = *page->gunSelecionCameraController;
    // Reads the material anew on each call, so it gives the value of the current frame.
    const auto alpha = [&quad] { return quad.material()->GetColor("_Color").a; };
    EXPECT_FALSE(quad.enabled()) << "off until an upgrade";
    row.BlurInBG(quad);
    EXPECT_TRUE(quad.enabled());
    // The fade starts from fully clear, before the first frame has run.
    EXPECT_FLOAT_EQ(alpha(), 0);
    float last = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrame();
        // Alpha may stand still but must not fall on the way in; the bounds after the loop then
        // show that it comes close to blendAlpha without reaching it.
        EXPECT_GE(alpha(), last);
        last = alpha();
    }
    EXPECT_GT(last, 0.7f);
    EXPECT_LT(last, GunUpgradeHelper::blendAlpha);

    row.BlurOutBG(quad);
    // The fade out starts from blendAlpha itself, slightly above where the fade in ended, so the
    // first frame has to bring it back to that last value or below for the loop to pass.
    EXPECT_FLOAT_EQ(alpha(), GunUpgradeHelper::blendAlpha);
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrame();
        EXPECT_LE(alpha(), last);
        last = alpha();
    }
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 0.05f);
    // Alpha has not reached 0, so what hides the background is the renderer being switched off.
    EXPECT_FALSE(quad.enabled()) << "the fade out switches the background off";
}

// A finished import shown after the skip popup: the model turns side on with
// both scopes staged, and once the popups are gone the upgrade reports its end.
TEST_F(GunUpgradeSceneTest, AnImportSkipStagesTheScopesWaitsForThePopupsAndGoesBack) {
    OnGunPage(4, 0, 0);
    // The state of a finished import is set by hand: the new level is owned and the imported flag
    // is up, while no purchase has run. AddScope then mounts the scope of level 4, because the
    // change to the new one has not been shown yet.
    PlayerData::prefs().ownedGuns.at(kShownGroup) = 5;
    PlayerData::SetGunImportComplete(kShownGroup);
    GunPreview* model = page->gunSelecionCameraController->guns.at(kShownGroup).Get();
    ASSERT_NE(model, nullptr);
    GunPreview& preview = *model;
    preview.AddScope();
    const Gun& old = *GameDataHolder::guns.Find(kShownGroup * Constants::gunUpgradeCount + 4);
    const Gun& bought = *GameDataHolder::guns.Find(kShownGroup * Constants::gunUpgradeCount + 5);
    ASSERT_EQ(preview.currentScopeID, old.scopeID) << "the listed import still shows the level before";

    // RunImportSkipAnim is called directly, so the flags that belong to a running upgrade are set
    // here first.
    GunUpgradeHelper::animationActive = true;
    GunUpgradeHelper::animEnded = false;
    preview.RunImportSkipAnim(helper->blured);
    const engine::AnimationState* pose = preview.upgradeAnim->anim->State("MenuAnimWeaponScope4");
    ASSERT_NE(pose, nullptr);
    // The clip is held at time 0 as a pose, so its events do not fire and the end has to be
    // reported by the wait below instead.
    EXPECT_FALSE(preview.upgradeAnim->anim->isPlaying()) << "posed at its start, not played";
    EXPECT_FLOAT_EQ(pose->time(), 0);
    EXPECT_NEAR(preview.transform().localEulerAngles().y, 270, 1e-3);
    EXPECT_EQ(ScopeState(), "scope " + std::to_string(bought.scopeID) + " staged 1 shown 0");
    EXPECT_TRUE(helper->blured->enabled());

    // Three steps of 0.5 s end at 1.5 s: 1.4 s is just before that and 1.6 s just after.
    engine.RunSeconds(1.4);
    EXPECT_FALSE(GunUpgradeHelper::animEnded) << "three half-second steps after the popups";
    engine.RunSeconds(0.2);
    EXPECT_TRUE(GunUpgradeHelper::animEnded);
    EXPECT_EQ(Global::animationCounter(), 0);

    model->gameObject().SendMessage("GoBackFromUpgrade", helper->blured);  // as a clip event calls it
    // Going back plays the closing clip and fades the background out, which a second later has
    // switched it off.
    EXPECT_TRUE(preview.upgradeAnim->anim->IsPlaying("GunUpgradeEnd"));
    engine.RunSeconds(1);
    EXPECT_FALSE(helper->blured->enabled());
    // The flag is static and was raised by this test, so it is lowered again before another test
    // reads it.
    GunUpgradeHelper::animationActive = false;
}

}  // namespace
