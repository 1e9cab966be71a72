// The sprite manager's shop-pack icons: the id map of the diamond packs, the
// direct indexing of the gold and energy sets, and the shipped sets against
// every pack the shop table and the special offers show.

#include "game/ui/sprite_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/ui/ui_templates.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/ui/sprite_data.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_one_manager.h"
#include "game/ui/sprite_three_manager.h"

namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// Builds a sprite that a test can recognise by its name alone, with no art loaded. The rect covers
// the whole 4 by 4 texture and the pivot sits in its middle.
SpritePtr Named(const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    SpritePtr sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4}, engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// Game statics, template registrations and the content root outlive a single test, so the fixture
// clears or restores them on both sides. A test first registers its templates and only then asks
// for the manager.
class SpriteManagerTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the engine already exists while
    // the statics are reset, and the old content root has been noted.
    SpriteManagerTest() {
        ResetGameStatics();
        engine::Resources::ClearRegistrations();
    }
    // This body runs before the members are destroyed: the engine is still alive during the reset,
    // and previousRoot can still be read.
    ~SpriteManagerTest() override {
        engine::Resources::ClearRegistrations();
        // Tests that load shipped data move the root. Left there, it would decide where later
        // tests in the same process look for their files.
        engine::Resources::SetContentRoot(previousRoot);
        ResetGameStatics();
    }

    // Diamond map: id 0 → set 4 index 1, id 1 → set 3, id 2 → set 1, id 3 → set 4 index 0.
    static void RegisterSmallSets() {
        engine::Resources::RegisterTemplate("SpriteManager", [](engine::GameObject& root) {
            // The two entries for set 4 run against the order of their ids. A look-up that skipped
            // the map and used id 0 as the index would give diamond0 instead of diamond1, and the
            // test would fail.
            root.AddComponent<SpriteManager>().diamondIAPHashMap = {{4, 1}, {3, 0}, {1, 0}, {4, 0}};
        });
        engine::Resources::RegisterTemplate("SpriteFourManager", [](engine::GameObject& root) {
            SpriteFourManager& set = root.AddComponent<SpriteFourManager>();
            // Set 4 holds two lists of the same length. The name prefixes show which list was
            // read, and the digit shows which slot.
            set.goldIAP = {Named("gold0"), Named("gold1")};
            set.diamondIAP = {Named("diamond0"), Named("diamond1")};
        });
        engine::Resources::RegisterTemplate("SpriteThreeManager", [](engine::GameObject& root) {
            root.AddComponent<SpriteThreeManager>().energyIAP = {Named("energy0")};
        });
    }
    // Dereferences the instance unchecked, so a "SpriteManager" template has to be registered
    // before the first call, either by RegisterSmallSets or by the content pack.
    [[nodiscard]] static SpriteManager& manager() { return *SpriteManager::Instance(); }
    // Turns a null sprite into the word "none", so that the tables can state a missing sprite as
    // an ordinary expected name. No sprite made here may therefore be called "none".
    [[nodiscard]] static std::string NameOf(const SpritePtr& sprite) {
        return sprite ? sprite->name : "none";
    }

    // Declared ahead of the engine, so the root is noted before the engine is built and before any
    // test body can move it.
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Engine engine;
};

// The manager turns an id into a set and a slot, then answers only if the set is 4. Id 1 leads to
// slot 0 of set 3, which does hold energy0, yet the diamond look-up must give nothing.
TEST_F(SpriteManagerTest, DiamondPacksGoThroughTheirIdMapAndOnlySetFourAnswers) {
    RegisterSmallSets();
    struct Case {
        const char* name;
        int id;
        const char* sprite;
    };
    const Case cases[] = {{"no pack", -1, "none"},
                          {"mapped into set 4", 0, "diamond1"},
                          {"mapped into set 3", 1, "none"},
                          {"mapped into set 1", 2, "none"},
                          {"another index of set 4", 3, "diamond0"}};
    for (const Case& c : cases) {
        // Adds the row's name to a failure message. The check below is not fatal, so the remaining
        // rows still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOf(manager().GetDiamondIAPSprite(c.id)), c.sprite);
    }
}

// Here the id is the slot itself. Had gold gone through the diamond map, id 0 would become slot 1
// and give gold1 rather than gold0.
TEST_F(SpriteManagerTest, GoldAndEnergyPacksIndexTheirSetsDirectly) {
    RegisterSmallSets();
    EXPECT_EQ(NameOf(manager().GetGoldIAPSprite(0)), "gold0");
    EXPECT_EQ(NameOf(manager().GetGoldIAPSprite(1)), "gold1");
    EXPECT_EQ(NameOf(manager().GetEnergyIAPSprite(0)), "energy0");
}

// A missing icon must not take a menu down: no sprite, and an error in the log.
TEST_F(SpriteManagerTest, AnIdOutsideAMapOrASetGivesNoSpriteAndALoggedError) {
    RegisterSmallSets();
    struct Case {
        const char* name;
        // Held as a function, not as a result, because the look-up has to run inside the loop,
        // after the log capture is open. Called while the table is built, its error would be
        // missed and the count would be 0.
        std::function<SpritePtr()> lookUp;
    };
    // The ids sit right at the edges of the small sets: the diamond map has entries 0 to 3, the
    // gold set 0 and 1, the energy set only 0. For diamonds -1 means no pack and is no error, so
    // the row below the map uses -2.
    const Case cases[] = {
        {"past the diamond map", [] { return manager().GetDiamondIAPSprite(4); }},
        {"below the diamond map", [] { return manager().GetDiamondIAPSprite(-2); }},
        {"past the gold set", [] { return manager().GetGoldIAPSprite(2); }},
        {"only diamonds take -1", [] { return manager().GetGoldIAPSprite(-1); }},
        {"past the energy set", [] { return manager().GetEnergyIAPSprite(1); }},
        {"past the item map", [] { return manager().GetUsableItem(40); }},
        {"mapped past the set",
         [] {
             // Id 0 is inside this one-entry map, but slot 7 lies past the two diamonds of set 4,
             // so the set's own bound is what fails. The new map stays in the manager, which is
             // harmless in the last row.
             manager().diamondIAPHashMap = {{4, 7}};
             return manager().GetDiamondIAPSprite(0);
         }},
    };
    for (const Case& c : cases) {
        // A new capture for each row makes the count start at zero. Exactly one error is expected,
        // so a look-up that reports the same miss twice fails as well.
        engine::LogCapture log;
        EXPECT_EQ(c.lookUp(), nullptr) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    }
}

// Both maps name sets that hold a sprite in the given slot, so a "none" comes from the look-up
// refusing the set and not from an empty slot.
TEST_F(SpriteManagerTest, ItemsGoThroughTheirMapsAndEachLookUpAnswersOnlyItsSets) {
    RegisterSmallSets();
    engine::Resources::RegisterTemplate("SpriteOneManager", [](engine::GameObject& root) {
        auto& set = root.AddComponent<SpriteOneManager>();
        set.usableItems = {Named("one0")};
        set.yellowButtonBG = Named("yellow");
        set.greenButtonBG = Named("green");
    });
    // Usable id 0 leads to slot 0 of set 1 and gives one0. Id 2 leads to slot 0 of set 3, where
    // energy0 is, and still gives nothing.
    manager().itemHashMap = {{1, 0}, {4, 0}, {3, 0}};
    // Set 4 keeps gold and diamonds in separate lists, and the item id decides between them: id 1
    // reads slot 1 of the diamonds, id 3 reads slot 0 of the gold. Here set 3 answers and set 1
    // does not, the reverse of the usable items.
    manager().highResItemMap = {{1, 0}, {4, 1}, {3, 0}, {4, 0}};
    struct Case {
        const char* name;
        // A finished result this time: every look-up runs while the table is being built, so the
        // templates and both maps must be in place above it.
        SpritePtr sprite;
        const char* expected;
    };
    const Case cases[] = {
        {"usable -1", manager().GetUsableItem(-1), "none"},
        {"usable from set 1", manager().GetUsableItem(0), "one0"},
        {"usable from set 3", manager().GetUsableItem(2), "none"},
        {"high-res -1", manager().GetHighResItem(-1), "none"},
        {"high-res diamond of set 4", manager().GetHighResItem(1), "diamond1"},
        {"high-res from set 3", manager().GetHighResItem(2), "energy0"},
        {"high-res from set 1", manager().GetHighResItem(0), "none"},
        {"high-res gold by its own id", manager().GetHighResItem(3), "gold0"},
        {"normal background", SpriteManager::GetButtonBG(Button::ButtonType::Normal), "yellow"},
        {"video background", SpriteManager::GetButtonBG(Button::ButtonType::Video), "yellow"},
        {"green background", SpriteManager::GetButtonBG(Button::ButtonType::Green), "green"},
        {"share has none", SpriteManager::GetButtonBG(Button::ButtonType::Share), "none"},
        {"absent name", SpriteManager::GetSprite("Nothing"), "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(c.sprite), c.expected) << c.name;
}

TEST_F(SpriteManagerTest, SetDataPlacesARendererButKeepsItsSpriteAndState) {
    engine::GameObject& object = engine::GameObject::Create("Icon");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Named("kept"));
    // Switched off first, so that the flag tells the two calls apart: SetData leaves it off, while
    // SetSprite turns the renderer on.
    renderer.SetEnabled(false);
    // The data carries a sprite of its own, "other", which must not reach the renderer. The three
    // coordinates differ, so a mixed-up axis would show in the y check.
    SpriteRendererExtensions::SetData(renderer, SpriteData(Named("other"), {1, 2, 3}, {2, 2, 1}));
    EXPECT_EQ(NameOf(renderer.sprite()), "kept");
    EXPECT_FALSE(renderer.enabled());
    EXPECT_EQ(object.transform().localPosition().y, 2);
    EXPECT_EQ(object.transform().localScale().x, 2);
    SpriteData(Named("shown"), {0, 0, 0}, {1, 1, 1}).SetSprite(renderer);
    EXPECT_EQ(NameOf(renderer.sprite()), "shown");
    EXPECT_TRUE(renderer.enabled());
}

TEST_F(SpriteManagerTest, TheShippedPackResolvesTheFixedPictures) {
    // Has to come before the table, whose rows call the look-ups as they are built and need the
    // shipped templates by then.
    content::RegisterContent();
    struct Case {
        const char* name;
        SpritePtr sprite;
    };
    const Case cases[] = {
        {"diamonds", manager().GetDiamondSprite()},
        {"gold", manager().GetGoldSprite()},
        {"energy", manager().GetEnergySprite()},
        {"large diamond reward", manager().GetLargeDiamondReward()},
        {"extra cash", SpriteManager::GetExtraCash()},
        {"prey mark", SpriteManager::GetEnemyMark(TypesOfEnemies::Prey)},
        {"hunter mark", SpriteManager::GetEnemyMark(TypesOfEnemies::Hunter)},
        {"water drop", manager().GetWaterDrop()},
        {"water drop background", manager().GetWaterDropBG()},
        {"normal button", SpriteManager::GetButtonBG(Button::ButtonType::Normal)},
        {"green button", SpriteManager::GetButtonBG(Button::ButtonType::Green)},
        {"facebook button", SpriteManager::GetButtonBG(Button::ButtonType::FB)},
        {"twitter button", SpriteManager::GetButtonBG(Button::ButtonType::Twitter)},
        {"boost pack", SpriteManager::GetBoostPackSprite()},
        {"promotion", SpriteManager::GetPromoPercent()},
        {"first daily mission", SpriteManager::GetDailyMissionSprite(0)},
        {"usable item 4", manager().GetUsableItem(4)},
        {"high-res energy", manager().GetHighResItem(7)},
    };
    for (const Case& c : cases) EXPECT_NE(c.sprite, nullptr) << c.name;
    // The table only proves that a sprite exists. The name also proves that the prey mark was not
    // swapped for another picture.
    EXPECT_EQ(NameOf(SpriteManager::GetEnemyMark(TypesOfEnemies::Prey)), "PreyMark");
}

TEST_F(SpriteManagerTest, TheShippedSetsHoldTheIconOfEveryPackTheShopAndTheOffersShow) {
    // The shipped folder must be the root before anything is loaded from it, so this precedes the
    // templates and both tables.
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    content::RegisterUiTemplates();
    GameDataHolder::LoadShopItems();
    GameDataHolder::LoadSpecialOffers();
    int packs = 0;
    for (const auto& [id, item] : GameDataHolder::shopItems) {
        // The list may be absent or empty. Both are ruled out before front() is called, which is
        // undefined on an empty vector.
        if (!item->shopItemPurchaseItemIDs || item->shopItemPurchaseItemIDs->empty()) continue;
        const int purchaseItem = item->shopItemPurchaseItemIDs->front();
        // Only the row's first item decides whether it counts as a pack here. Rows that start with
        // any other id are passed over and not counted.
        if (purchaseItem != 1 && purchaseItem != 3 && purchaseItem != 7) continue;
        SCOPED_TRACE("shop row " + std::to_string(id));
        EXPECT_NE(GlobalHelper::GetIAPSprite(purchaseItem, item->imageSpriteID), nullptr);
        ++packs;
    }
    for (const auto& [id, offer] : GameDataHolder::specialOffers) {
        if (!offer.offerItems) continue;
        for (const SpecialOffer::OfferItem& good : *offer.offerItems) {
            // The gun flag is tested first, so a gun whose id happens to be 1, 3 or 7 is not taken
            // for a pack. Unlike a shop row, an offer has all its goods looked at.
            if (good.isGun || (good.itemID != 1 && good.itemID != 3 && good.itemID != 7)) continue;
            SCOPED_TRACE("offer " + std::to_string(id));
            EXPECT_NE(GlobalHelper::GetIAPSprite(good.itemID, good.spriteID), nullptr);
            ++packs;
        }
    }
    // Guards against an empty pass: if the tables failed to load, neither loop would check
    // anything and the test would still succeed. The count covers shop rows and offer goods
    // together.
    EXPECT_GT(packs, 20);
    // The fixed pictures: the large diamond reward and the extra-cash pack.
    EXPECT_NE(manager().GetDiamondIAPSprite(0), nullptr);
    EXPECT_NE(manager().GetGoldIAPSprite(3), nullptr);
}

TEST_F(SpriteManagerTest, TheShippedSetHoldsThePictureOfEveryDailyMission) {
    // Opened before the loading, so errors from the templates and the mission table count too, not
    // only those from the picture look-ups.
    engine::LogCapture log;
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    content::RegisterUiTemplates();
    GameDataHolder::LoadDailyMissions();
    // Stops the test here, since the loop over an empty table would check nothing and pass.
    ASSERT_FALSE(GameDataHolder::dailyMissions.empty());
    for (const auto& [id, mission] : GameDataHolder::dailyMissions) {
        SCOPED_TRACE("daily mission " + std::to_string(id));
        // The picture is chosen by the mission's imageNo. The mission's id serves only to name the
        // row in a failure.
        EXPECT_NE(SpriteManager::GetDailyMissionSprite(mission.imageNo), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
