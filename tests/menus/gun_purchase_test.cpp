// The buying side of the gun page: the price buttons and their states, the
// popup choice, and UpgradeGun's three outcomes with its checked payment.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "engine/core/resources.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_popups.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/player/gun.h"
#include "game/ui/popup_helper.h"
#include "game/ui/sprite_color_effects.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/data/prefs_test_support.h"

namespace {

using BundleStatus = Vexmo::AssetBundles::AssetBundleElement::BundleStatus;
using Kind = GunPopups::PopupKind;

// A gun's id is its group times kBuyLevels plus its level, with levels counted from 1: level 3 of
// group 3 is 3 * kBuyLevels + 3.
constexpr int kBuyGroups = Constants::gunCount;
constexpr int kBuyLevels = Constants::gunUpgradeCount;
// At this step the tutorial holds neither price button back; the earlier steps BuyFirstGun and
// GoToMapMenu do, as the table of button states shows.
constexpr TutorialStep kBuyTutorialDone = TutorialStep::Choose2ndMainContract;

// Level l of every group costs 100·l gold and 10·l diamonds and skips for 5·l
// diamonds; only group 4 level 6 and group 6 level 1 import for an hour.
class GunPurchaseTest : public prefs_testing::SavedStateTest {
protected:
    // The order matters: the saved state is loaded fresh first, so the tier is written into the
    // loaded data, and the page is built last, when the gun table and the tutorial step are in
    // place.
    GunPurchaseTest() {
        PlayerInMenu();
        LoadFresh();
        // The root carries the PopupHelper component alone, with no popup view below it. Tests
        // here therefore check the choice and description of a popup, and leave opening one to the
        // menu scene tests.
        engine::Resources::RegisterTemplate(
            "PopupHelper", [](engine::GameObject& root) { root.AddComponent<PopupHelper>(); });
        AddGunTable([](Gun& gun, int group, int level) {
            // Damage differs between neighbouring levels, for example 46 for group 4 level 6 and
            // 45 for level 5, so an upgrade changes a stat as well as a price.
            gun.damage = 10 * group + level;
            gun.cost1Quant = 100 * level;
            gun.cost2Quant = 10 * level;
            gun.upgradeSkipQuant = 5 * level;
            // The conditional binds more loosely than ||, so either pair gives 3600 seconds and
            // each other level gives 0, which means no import.
            gun.upgradeTime = (group == 4 && level == 6) || (group == 6 && level == 1) ? 3600 : 0;
        });
        // A tier equal to the group count lies above each group index, which keeps map locks out
        // of the purchase cases.
        PlayerData::prefs().latestTier = kBuyGroups;
        TutorialManager::step = kBuyTutorialDone;
        BuildPage();
    }

    // Builds the page by hand with the parts the tests read. The root stays inactive while its
    // references are linked, and Show activates it later, so a part added to the page has to be
    // linked here before that.
    void BuildPage() {
        engine::GameObject& root = engine::GameObject::Create("GunPage");
        root.SetActive(false);
        page = &root.AddComponent<GunSelectionController>();
        page->goldButton = Price("Gold");
        page->diamondButton = Price("Diamond");
        page->bg = engine::GameObject::Create("MarkerBG");
        page->Icon = engine::GameObject::Create("Marker");
        engine::GameObject& icon = engine::GameObject::Create("MarkerIcon");
        // The raw pointer is kept so that the fade test can read the colour the effect writes.
        importSprite = &icon.AddComponent<engine::SpriteRenderer>();
        auto& tint = icon.AddComponent<SpriteColorEffects>();
        // The effect reaches the sprite through this list; without the entry the icon would keep
        // its colour and the fade test would see no change.
        tint.spriteRenderers.emplace_back(*importSprite);
        page->importIcon = tint;
        page->actionLabel = engine::GameObject::Create("Action").AddComponent<StringLabel>();
        auto& bundles =
            engine::GameObject::Create("Bundles").AddComponent<Vexmo::AssetBundles::GunPageBundleManager>();
        // One bundle for each group, indexed from 0 but named from 1: group 3 has
        // "guns/gun4asset". They start as Available because the price buttons are off while a
        // model is still loading.
        for (int group = 0; group < kBuyGroups; ++group) {
            auto element = std::make_shared<Vexmo::AssetBundles::GunBundleElement>(nullptr);
            element->SetStatus(BundleStatus::Available);
            bundles.gunBundles.emplace_back("guns/gun" + std::to_string(group + 1) + "asset", element);
        }
        page->gunBundleManager = bundles;
        // Set for each fixture, so code that goes through the singleton finds the page of the
        // running test.
        GunSelectionController::instance = page;
    }
    // Makes one price button with its grey element, price label and fully upgraded label. Both
    // labels sit on objects that also have a TextMesh, and Shown reads the price from that mesh.
    static GunSelectionController::PriceButton Price(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name + "Button");
        GunSelectionController::PriceButton price;
        auto& button = object.AddComponent<BasicButton>();
        button.button = &object.AddComponent<engine::SpriteRenderer>();
        button.grayscaleElements.emplace_back(
            engine::GameObject::Create(name + "Grey").AddComponent<engine::SpriteRenderer>());
        price.button = button;
        engine::GameObject& text = engine::GameObject::Create(name + "Text");
        text.AddComponent<engine::TextMesh>();
        price.text = text.AddComponent<StringLabel>();
        engine::GameObject& fully = engine::GameObject::Create(name + "Fully");
        fully.AddComponent<engine::TextMesh>();
        price.fullyUpgradeLabel = fully.AddComponent<StringLabel>();
        return price;
    }

    // Level 0 forces NotOwned unless the group is importing, because a first level can be on its
    // way while nothing is owned yet. Own(3, 0) gives NotOwned, while Own(6, 0, Importing) keeps
    // Importing.
    static void Own(int group, int level, GunStatus status = GunStatus::Owned) {
        PlayerData::prefs().ownedGuns.at(group) = level;
        PlayerData::prefs().gunStatus.at(group) =
            level > 0 || status == GunStatus::Importing ? status : GunStatus::NotOwned;
    }
    // The page on the group, as a step to it leaves it.
    void Show(int group) {
        // The page is active before it changes group, and ChangeGun then fills the prices and
        // button states. Saved data set after Show is not yet on the buttons.
        page->gameObject().SetActive(true);
        page->ChangeGun(group);
    }
    // Reads the drawn text rather than the label's id, so an empty string means that no price is
    // shown.
    static std::string Shown(const GunSelectionController::PriceButton& price) {
        return price.text->GetComponent<engine::TextMesh>()->text;
    }
    static bool Enabled(const GunSelectionController::PriceButton& price) { return price.button->btnEnabled; }
    // Writes the saved balances directly and leaves the page's prices as they are.
    static void SetBalances(int gold, int diamonds) {
        PlayerData::prefs().gold = gold;
        PlayerData::prefs().diamonds = diamonds;
    }

    GunSelectionController* page = nullptr;
    engine::SpriteRenderer* importSprite = nullptr;
};

TEST_F(GunPurchaseTest, PriceButtonsShowTheLevelToBuyAndTheirStates) {
    struct Case {
        const char* name;
        int group;
        int ownedLevel;
        GunStatus status;
        TutorialStep step;
        BundleStatus bundle;
        const char* gold;
        bool goldEnabled;
        const char* diamonds;
        bool diamondsEnabled;
    };
    // Prices follow the level after the owned one: level 4 owned shows 5 * 100 = 500 gold and 5 *
    // 10 = 50 diamonds. During an import the diamonds show the skip price of the level on its way:
    // 5 * 6 = 30 over an owned level 5, and 5 * 1 = 5 for a first level.
    const Case cases[] = {
        {"a group not owned prices level 1", 3, 0, GunStatus::NotOwned, kBuyTutorialDone,
         BundleStatus::Available, "100", true, "10", true},
        {"an owned group prices its next level", 3, 4, GunStatus::Owned, kBuyTutorialDone,
         BundleStatus::Available, "500", true, "50", true},
        {"a running import: no gold, the diamonds skip the level imported", 4, 5, GunStatus::Importing,
         kBuyTutorialDone, BundleStatus::Available, "", false, "30", true},
        {"a level-1 import is skipped at the level-1 record's price", 6, 0, GunStatus::Importing,
         kBuyTutorialDone, BundleStatus::Available, "", false, "5", true},
        {"models not loaded: both off", 3, 4, GunStatus::Owned, kBuyTutorialDone, BundleStatus::Loading,
         "500", false, "50", false},
        {"before the first gun only the diamonds wait", 1, 0, GunStatus::NotOwned, TutorialStep::BuyFirstGun,
         BundleStatus::Available, "100", true, "10", false},
        {"after the first gun until the first contract both wait", 1, 1, GunStatus::Owned,
         TutorialStep::GoToMapMenu, BundleStatus::Available, "200", false, "20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Step, ownership and bundle status are set before Show, since the page works the button
        // states out when it changes group.
        TutorialManager::step = c.step;
        Own(c.group, c.ownedLevel, c.status);
        (*page->gunBundleManager)[c.group].SetStatus(c.bundle);
        Show(c.group);
        EXPECT_EQ(Shown(page->goldButton), c.gold);
        EXPECT_EQ(Enabled(page->goldButton), c.goldEnabled);
        EXPECT_EQ(Shown(page->diamondButton), c.diamonds);
        EXPECT_EQ(Enabled(page->diamondButton), c.diamondsEnabled);
        // The cases share one page and save, so the group and its bundle go back to their starting
        // state; otherwise a Loading bundle would switch the buttons off in a later case for that
        // group.
        Own(c.group, 0);
        (*page->gunBundleManager)[c.group].SetStatus(BundleStatus::Available);
    }
}

TEST_F(GunPurchaseTest, ZeroPricesAndTheTopLevel) {
    // Find returns a const record, and the cast lets the test edit the table in place. With level
    // 2 owned, the page prices level 3 of group 2, so that is the record to change.
    Gun* free = const_cast<Gun*>(GameDataHolder::guns.Find(2 * kBuyLevels + 3));
    free->cost1Quant = 0;
    free->cost2Quant = 0;
    Own(2, 2);
    Show(2);
    EXPECT_EQ(Shown(page->goldButton), "0");
    EXPECT_TRUE(Enabled(page->goldButton)) << "gold 0 is a price";
    EXPECT_EQ(Shown(page->diamondButton), "");
    EXPECT_FALSE(Enabled(page->diamondButton)) << "diamonds 0 is no price";

    // At the top level there is no next record to price. The message is split over the two
    // buttons, each showing half of it in its fully upgraded label, while the gold price text is
    // hidden.
    Own(2, kBuyLevels);
    Show(2);
    EXPECT_FALSE(Enabled(page->goldButton));
    EXPECT_FALSE(Enabled(page->diamondButton));
    EXPECT_EQ(page->goldButton.fullyUpgradeLabel->id, "gun_upgraded");
    EXPECT_EQ(page->diamondButton.fullyUpgradeLabel->id, "gun_fully");
    EXPECT_FALSE(page->goldButton.text->gameObject().activeSelf());
}

TEST_F(GunPurchaseTest, TheImportMarkerShowsForALevelThatTakesTime) {
    // The marker goes by the next level, not the owned one: level 5 owned leads to level 6, which
    // takes 3600 seconds, while level 4 owned leads to level 5, which takes none.
    Own(4, 5);
    Show(4);
    EXPECT_TRUE(page->Icon->activeSelf());
    Own(4, 4);
    Show(4);
    EXPECT_FALSE(page->Icon->activeSelf());
}

// The icon blends from the colour it shows to the new one over 0.4 s rather
// than jumping, and a later change starts from wherever the blend had got to.
TEST_F(GunPurchaseTest, TheImportIconFadesToGreyAndBack) {
    // The three colour channels must move together and alpha must stay at 1, so the icon turns
    // grey without becoming transparent.
    auto expectGrey = [this](float level, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(importSprite->color.r, level, 1e-4f);
        EXPECT_NEAR(importSprite->color.g, level, 1e-4f);
        EXPECT_NEAR(importSprite->color.b, level, 1e-4f);
        EXPECT_NEAR(importSprite->color.a, 1.0f, 1e-4f);
    };
    Own(4, 5);
    Show(4);
    // Three frames of 0.2 s make 0.6 s, longer than the 0.4 s blend, so the icon has settled
    // before the change under test.
    engine.RunFrames(3, 0.2f);
    expectGrey(1.0f, "the marker shown: white");

    Own(4, 4);
    Show(4);
    // No frame has run since Show, so the colour must still be the old one.
    expectGrey(1.0f, "the blend starts where the icon is");
    engine.RunFrame(0.2f);
    // After 0.2 of 0.4 s the value is the mean of both ends: (1 + 0.27) / 2 = 0.635.
    expectGrey(0.635f, "half way");
    engine.RunFrames(2, 0.2f);
    // The blend has been running for 0.6 s by now, so this also shows that it stops at its target
    // and does not overshoot.
    expectGrey(0.27f, "no marker: 0.27 grey");

    Own(4, 5);
    Show(4);
    engine.RunFrame(0.2f);
    // The same mean from the other side: 0.27 + 0.73 / 2 = 0.635.
    expectGrey(0.635f, "half way back");
    engine.RunFrames(2, 0.2f);
    expectGrey(1.0f, "white again");
}

TEST_F(GunPurchaseTest, TheTapsChoiceIsOneTable) {
    struct Case {
        CurrencyEnum currency;
        bool isShort;
        bool lock;
        bool importing;
        Kind kind;
        int layout;
    };
    // The choice starts from the currency, then asks whether the balance is short. The lock
    // matters for gold, but the last two rows differ only in it and give the same kind. Layout 1
    // serves both GoldBuyWithLock and Import, so a layout number does not identify a kind and both
    // are compared.
    const Case cases[] = {
        {CurrencyEnum::Gold, false, false, false, Kind::GoldBuy, 0},
        {CurrencyEnum::Gold, false, true, false, Kind::GoldBuyWithLock, 1},
        {CurrencyEnum::Gold, true, false, false, Kind::GoldBuyWithIAP, 5},
        {CurrencyEnum::Gold, true, true, false, Kind::GoldBuyWithIAPAndLock, 2},
        {CurrencyEnum::Diamond, false, false, false, Kind::Buy, 3},
        {CurrencyEnum::Diamond, true, false, false, Kind::BuyWithIAP, 6},
        {CurrencyEnum::Diamond, false, false, true, Kind::Import, 1},
        {CurrencyEnum::Diamond, true, false, true, Kind::ImportWithIAP, 10},
        {CurrencyEnum::Diamond, true, true, true, Kind::ImportWithIAP, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const Kind kind = GunPopups::Choose(c.currency, c.isShort, c.lock, c.importing);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(GunPopups::Describe(kind, true).layout, c.layout);
    }
}

TEST_F(GunPurchaseTest, EachRequestNamesItsTextsButtonsAndWindow) {
    struct Case {
        Kind kind;
        bool owned;
        const char* title;
        std::vector<std::string> buttons;
        bool importTime;
        bool pack;
        bool sign;
        bool closesWithImport;
    };
    // Ownership picks the verb of the title, buy or upgrade, except for the two import kinds
    // listed here. A kind that is short of money offers the pack and sends the player to the shop.
    // The sign goes with the pack except in GoldBuyWithIAPAndLock, and only the import kinds close
    // when the import ends.
    const Case cases[] = {
        {Kind::GoldBuy, false, "popup_do_you_want_buy_x", {"button_buy"}, false, false, false, false},
        {Kind::GoldBuy, true, "popup_do_you_want_upgrade_x", {"button_upgrade"}, false, false, false, false},
        {Kind::GoldBuyWithLock,
         true,
         "popup_do_you_want_upgrade_x",
         {"button_upgrade"},
         true,
         false,
         false,
         false},
        {Kind::GoldBuyWithIAP,
         false,
         "popup_you_dont_have_gold_to_buy_x",
         {"button_go_to_shop"},
         false,
         true,
         true,
         false},
        {Kind::GoldBuyWithIAPAndLock,
         true,
         "popup_you_dont_have_gold_to_upgrade_x",
         {"button_go_to_shop"},
         true,
         true,
         false,
         false},
        {Kind::Buy, true, "popup_do_you_want_upgrade_x", {"button_upgrade"}, false, false, false, false},
        {Kind::BuyWithIAP,
         false,
         "popup_you_dont_have_diamonds_to_buy_x",
         {"button_watch_video", "button_go_to_shop"},
         false,
         true,
         true,
         false},
        {Kind::Import, true, "popup_do_you_want_import_x", {"button_import"}, true, false, false, true},
        {Kind::ImportWithIAP,
         true,
         "popup_you_dont_have_diamonds_to_import_x",
         {"button_watch_video", "button_go_to_shop"},
         true,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const GunPopups::Description d = GunPopups::Describe(c.kind, c.owned);
        EXPECT_EQ(d.titleId, c.title);
        EXPECT_EQ(d.buttonIds, c.buttons);
        EXPECT_EQ(d.hasImportTime, c.importTime);
        EXPECT_EQ(d.offersPack, c.pack);
        EXPECT_EQ(d.hasSign, c.sign);
        EXPECT_EQ(d.closesWithImport, c.closesWithImport);
        // Derived from the button list instead of a column of its own; front() is valid because
        // each row names at least one button.
        EXPECT_EQ(d.hasVideoButton, c.buttons.front() == "button_watch_video");
    }
}

TEST_F(GunPurchaseTest, ReportsCarryTheAmountsAsText) {
    // The arguments are balance, price and gun id: 1500 - 1000 leaves 500, and the ratio is a
    // percentage, 100 * 1500 / 1000 = 150. It is compared through std::to_string of a float, which
    // writes six decimals.
    const GunPopups::Payload confirm = GunPopups::ConfirmPayload(1500, 1000, 47);
    EXPECT_EQ(confirm.at("moreThanEnoughAmount"), "500");
    EXPECT_EQ(confirm.at("gunID"), "47");
    EXPECT_EQ(confirm.at("haveToRequiredRatio"), std::to_string(150.0f));
    // 1000 - 250 = 750 is missing, and the last argument is the id of the purchase offered.
    const GunPopups::Payload shortOf = GunPopups::ShortPayload(250, 1000, 47, 12);
    EXPECT_EQ(shortOf.at("missingAmount"), "750");
    EXPECT_EQ(shortOf.at("purchaseID"), "12");
    // A purchase id of 0 means no pack, and the key is then left out rather than sent as "0".
    EXPECT_EQ(GunPopups::ShortPayload(250, 1000, 47, 0).count("purchaseID"), 0U);
}

TEST_F(GunPurchaseTest, ANormalUpgradePaysOnceAndRaisesTheLevel) {
    Own(3, 2);
    SetBalances(1000, 0);
    Show(3);
    ASSERT_EQ(page->GetGoldCost(), 300);
    // The argument selects the currency: 3 pays with gold, 1 with diamonds. Level 3 costs 300, so
    // 1000 gold becomes 700.
    EXPECT_TRUE(page->UpgradeGun(3));
    EXPECT_EQ(PlayerData::gold(), 700);
    EXPECT_EQ(PlayerData::GetOwnedGun(3), 3);
    EXPECT_EQ(PlayerData::GetGunStatus(3), GunStatus::Owned);
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 3 * kBuyLevels + 3) << "buying equips the group";
    // No frame has run since the purchase, so the upgrade show still holds at least one count.
    EXPECT_GE(Global::animationCounter(), 1);
}

TEST_F(GunPurchaseTest, ASecondConfirmThatTheBalanceNoLongerCoversIsRefused) {
    Own(3, 2);
    SetBalances(450, 0);
    Show(3);
    // Level 3 costs 300, so 450 gold pays once and leaves 150. Putting the old price back makes
    // the second call ask for 300 again, which 150 does not cover.
    const int price = page->GetGoldCost();
    ASSERT_TRUE(page->UpgradeGun(3));
    page->upgradeGoldCost = price;  // the second tap of the same popup, before the page refreshed
    EXPECT_FALSE(page->UpgradeGun(3));
    EXPECT_EQ(PlayerData::gold(), 150);
    EXPECT_EQ(PlayerData::GetOwnedGun(3), 3);
    // 5 diamonds cover neither level 3 at 30 nor level 4 at 40, so the refusal does not depend on
    // which price the page holds. A refused call must leave the balance alone.
    SetBalances(0, 5);
    EXPECT_FALSE(page->UpgradeGun(1));
    EXPECT_EQ(PlayerData::diamonds(), 5);
}

TEST_F(GunPurchaseTest, BuyingAGroupNotOwnedBuysItsFirstLevel) {
    // The balance equals the price of level 1 exactly, which shows that an equal amount is enough.
    SetBalances(100, 0);
    Show(8);
    EXPECT_TRUE(page->UpgradeGun(3));
    EXPECT_EQ(PlayerData::gold(), 0);
    EXPECT_EQ(PlayerData::GetOwnedGun(8), 1);
    EXPECT_EQ(PlayerData::prefs().selectedGunID, 8 * kBuyLevels + 1);
}

TEST_F(GunPurchaseTest, AGoldLevelWithTimeStartsATimedImport) {
    Own(4, 5);
    SetBalances(1000, 100);
    Show(4);
    ASSERT_TRUE(page->UpgradeGun(3));
    // Level 6 costs 600 gold, taken when the import starts: 1000 - 600 = 400.
    EXPECT_EQ(PlayerData::gold(), 400);
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 5) << "the level comes when the import ends";
    EXPECT_EQ(PlayerData::GetGunStatus(4), GunStatus::Importing);
    // A running import is saved under two keys for its group, one of which holds the length in
    // seconds. Both must be gone once it is over, or it would be found again later.
    EXPECT_EQ(engine::Prefs::GetInt(GunLockTimer::TimeKey(4)), 3600);
    EXPECT_TRUE(engine::Prefs::HasKey(GunLockTimer::DateKey(4)));
    EXPECT_EQ(page->actionLabel->id, "other_skip_time_lock");
    EXPECT_FALSE(Enabled(page->goldButton));
    EXPECT_EQ(page->GetDiamondCost(), 30) << "the skip of level 6";
    EXPECT_TRUE(GunLockTimer::gunLockTimerList.count(4));

    // Finishing with diamonds pays the skip and completes it once the popups are still.
    EXPECT_TRUE(page->FinishImportWithDiamonds());
    // The skip costs 5 * 6 = 30 and is paid in the call itself, while the level is read only after
    // some frames.
    EXPECT_EQ(PlayerData::diamonds(), 70);
    engine.RunFrames(3);
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 6);
    EXPECT_EQ(PlayerData::GetGunStatus(4), GunStatus::Owned);
    EXPECT_FALSE(engine::Prefs::HasKey(GunLockTimer::TimeKey(4)));
    // 4000 s is more than the 3600 s of the import, so a timer left running would have ended
    // within this time.
    engine.RunSeconds(4000);
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 6) << "the stopped timer does not complete it again";
}

TEST_F(GunPurchaseTest, ScopeLevelsAndDiamondImportsCompleteAtOnce) {
    struct Case {
        const char* name;
        int group;
        int ownedLevel;
        int currency;
        int gold;
        int diamonds;
    };
    // Each balance is exactly the price: level 5 of group 2 costs 500 gold, and level 6 of group 4
    // costs 60 diamonds. The other currency is 0, so a sum of 0 afterwards means the price was
    // taken in full.
    const Case cases[] = {
        {"a scope level for gold without time", 2, 4, 3, 500, 0},
        {"a level with time bought with diamonds", 4, 5, 1, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.group, c.ownedLevel);
        SetBalances(c.gold, c.diamonds);
        Show(c.group);
        ASSERT_TRUE(page->UpgradeGun(c.currency));
        EXPECT_EQ(PlayerData::gold() + PlayerData::diamonds(), 0);
        // The level is read after two frames, not straight after the call, because completion may
        // wait for the next update.
        engine.RunFrames(2);
        EXPECT_EQ(PlayerData::GetOwnedGun(c.group), c.ownedLevel + 1);
        // No time key means that no timed import was started, even for the level that takes an
        // hour when bought with gold.
        EXPECT_FALSE(engine::Prefs::HasKey(GunLockTimer::TimeKey(c.group)));
        EXPECT_TRUE(PlayerData::IsImported(c.group)) << "its scope animation is still to show";
    }
}

TEST_F(GunPurchaseTest, TheTutorialsFirstGunLeadsToTheMapStep) {
    TutorialManager::step = TutorialStep::BuyFirstGun;
    SetBalances(100, 0);
    Show(1);
    ASSERT_TRUE(page->UpgradeGun(3));
    // The two waits bracket the step's delay: unchanged 0.3 s after the purchase, moved on by 0.5
    // s.
    engine.RunSeconds(0.3);
    EXPECT_EQ(TutorialManager::step, TutorialStep::BuyFirstGun);
    engine.RunSeconds(0.2);
    EXPECT_EQ(TutorialManager::step, TutorialStep::GoToMapMenu);
    EXPECT_EQ(PlayerData::GetOwnedGun(1), 1);
}

TEST_F(GunPurchaseTest, ATapOnGoldWhileImportingOnlyStopsTheTurntable) {
    Own(4, 5, GunStatus::Importing);
    SetBalances(0, 0);
    Show(4);
    int stopped = 0;
    // The handler counts into a local variable and is bound to the page, whose own tap must raise
    // RotationOff once.
    GunSelectionRotation::RotationOff.Add(*page, [&stopped] { ++stopped; });
    // Called directly, because the gold button is off during an import and a tap through it would
    // not show what the method itself does.
    page->TryUpgradeGunWithGold();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(PlayerData::GetGunStatus(4), GunStatus::Importing);
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 5);
}

}  // namespace
