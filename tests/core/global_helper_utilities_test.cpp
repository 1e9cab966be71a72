/*
 * Checks the helpers of GlobalHelper that turn values into text, measure angles and ranges, probe
 * the terrain and read stored data. Most are pure and are tested with tables of inputs and
 * results. The rest depend on shared state: the preferences, which the fixture clears around every
 * test, the shop table, which its test resets itself, and the colliders in the scene. For stored
 * data the rule is that the low-level reader throws on damaged text, while the readers the game
 * calls log the damage and carry on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/base64.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/game_data_holder.h"
#include "game/economy/shop_item_data.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using engine::CappedBoolQueue;
using engine::GameObject;
using engine::Int32Dictionary;
using engine::Vector3;

// Clears the preferences before and after each test, since they are static and a stored value
// would reach the next test.
class GlobalHelperUtilitiesTest : public CoreTest {
protected:
    GlobalHelperUtilitiesTest() { engine::Prefs::ResetForTesting(); }
    ~GlobalHelperUtilitiesTest() override { engine::Prefs::ResetForTesting(); }

    // A flat terrain slab whose top is at height 0, from x -50 to 50, on `layer`.
    static void MakeGround(int layer, Vector3 center = Vector3(0, -0.5F, 0)) {
        GameObject& ground = GameObject::Create("ground");
        ground.SetLayer(layer);
        ground.transform().SetPosition(center);
        // The box is 1 high around its centre, so a centre at −0.5 puts the top at 0 and one at
        // 4.5 puts it at 5.
        ground.AddComponent<engine::BoxCollider>().size = Vector3(100, 1, 100);
    }
};

TEST_F(GlobalHelperUtilitiesTest, TimeTextsCutFractionsAndSwitchShapeAtOneHour) {
    struct Case {
        const char* name;
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 3599.5 stays at 59:59. From 3600 an hours part is added;
    // it does not wrap into days, so 360000 gives 100 hours. A negative time reads as zero.
    const Case formatTime[] = {
        {"just under a minute", 59.999F, "00:59"},
        {"ten minutes", 600, "10:00"},
        {"just under an hour", 3599.5F, "59:59"},
        {"one hour", 3600, "01:00:00"},
        {"negative", -5, "00:00"},
        {"hundred hours", 360000, "100:00:00"},
    };
    for (const Case& c : formatTime) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalHelper::FormatTime(c.seconds), c.text);
    }
    const Case formatSeconds[] = {
        {"just under a minute", 59.9F, "00:59"},
        {"one hour", 3600, "01:00:00"},
        {"ten hours", 36000, "10:00:00"},
        {"minutes and seconds", 605, "10:05"},
    };
    for (const Case& c : formatSeconds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalHelper::FormatSeconds(c.seconds), c.text);
    }
}

TEST_F(GlobalHelperUtilitiesTest, ByteCountsTakeTheUnitOfTheirSystem) {
    struct Case {
        const char* name;
        std::int64_t bytes;
        // True divides by 1000 and writes a small k; false divides by 1024 and writes a capital K.
        // So 1536 / 1024 gives 1.50KB. Below one unit, and for negative counts, the plain number
        // of bytes is kept.
        bool si;
        const char* text;
    };
    const Case cases[] = {
        {"below the si unit", 999, true, "999 B"},
        {"one si kilo", 1000, true, "1.00kB"},
        {"one and a half kibi", 1536, false, "1.50KB"},
        {"below the binary unit", 1023, false, "1023 B"},
        {"negative", -5, false, "-5 B"},
        {"mebi", 3 * 1024 * 1024, false, "3.00MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalHelper::HumanReadableByteCount(c.bytes, c.si), c.text);
    }
}

TEST_F(GlobalHelperUtilitiesTest, UnixTimeStampsCountMilliseconds) {
    // 1e12 milliseconds are 1e9 seconds after 1970, which is this moment in UTC. The result is
    // local time, so the expectation is converted too and holds in any time zone.
    const engine::DateTime expected =
        engine::DateTime(2001, 9, 9, 1, 46, 40, engine::DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(GlobalHelper::UnixTimeStampToDateTime(1e12), expected);
}

TEST_F(GlobalHelperUtilitiesTest, BoostsMinPriceIsTheCheapestSpecialItem) {
    GameDataHolder::ResetForTesting();
    // With no item the largest float comes back, so a caller must not show the result as a price
    // without checking for it.
    EXPECT_EQ(GlobalHelper::GetBoostsMinPrice(), std::numeric_limits<float>::max()) << "empty table";
    for (const float cost : {4.99F, 0.99F, 2.5F}) {
        auto item = std::make_shared<ShopItemData>();
        item->shopItemCost = cost;
        // The current count serves as the key, giving 0, 1 and 2 without a clash.
        GameDataHolder::shopSpecialItems.Add(GameDataHolder::shopSpecialItems.Count(), item);
    }
    EXPECT_FLOAT_EQ(GlobalHelper::GetBoostsMinPrice(), 0.99F);
    GameDataHolder::ResetForTesting();
}

TEST_F(GlobalHelperUtilitiesTest, FirstBuyReadsTheStoredItemNumbers) {
    EXPECT_TRUE(GlobalHelper::IsFirstBuy(5)) << "empty store";
    // The item numbers are stored as one text with a semicolon after each. An item found there was
    // bought before.
    engine::Prefs::SetString("Bounty1ItemProgress", "3;5;");
    EXPECT_FALSE(GlobalHelper::IsFirstBuy(5));
    EXPECT_FALSE(GlobalHelper::IsFirstBuy(3));
    EXPECT_TRUE(GlobalHelper::IsFirstBuy(4));
}

// A damaged piece must not stop the shop: it is logged and skipped.
TEST_F(GlobalHelperUtilitiesTest, FirstBuySkipsAnUnreadablePiece) {
    engine::Prefs::SetString("Bounty1ItemProgress", "3;x7;5;");
    engine::LogCapture log;
    // Item 5 stands after the damaged piece, so it is found only if reading goes on past it.
    EXPECT_FALSE(GlobalHelper::IsFirstBuy(5));
    // The piece x7 is dropped whole and not read as 7.
    EXPECT_TRUE(GlobalHelper::IsFirstBuy(7));
    // Each of the two calls reads the text anew and warns once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(GlobalHelperUtilitiesTest, AnglesAndRanges) {
    engine::Transform& hunter = GameObject::Create("hunter").transform();
    hunter.SetPosition(Vector3(1, 0, 1));
    // Facing +x, the hunter has −z on the right, so the target at z = −3 is at +90 and the one at
    // z = 4 at −90.
    hunter.SetEulerAngles(Vector3(0, 90, 0));  // facing +x
    struct Case {
        const char* name;
        Vector3 target;
        // Degrees from the hunter's facing, positive to the right. The target (3, 0, −1) lies 2
        // ahead and 2 to the right, which gives 45.
        float degrees;
    };
    const Case cases[] = {
        {"ahead", Vector3(5, 0, 1), 0},         {"right", Vector3(1, 0, -3), 90},
        {"left", Vector3(1, 0, 4), -90},        {"behind", Vector3(-3, 0, 1), 180},
        {"ahead right", Vector3(3, 0, -1), 45},
    };
    engine::Transform& target = GameObject::Create("target").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.SetPosition(c.target);
        EXPECT_NEAR(std::abs(GlobalHelper::AngleDir(hunter, target)), std::abs(c.degrees), 1e-3F);
        // Straight behind, +180 and −180 are the same direction and rounding may give either, so
        // only the size is checked there.
        if (c.degrees != 180) {
            EXPECT_NEAR(GlobalHelper::AngleDir(hunter, target), c.degrees, 1e-3F);
        }
    }
    // Projection on the forward-up plane: full ahead or above, none to the side.
    EXPECT_NEAR(GlobalHelper::AngleDir(hunter, Vector3(5, 0, 1)), 1, 1e-5F);
    EXPECT_NEAR(GlobalHelper::AngleDir(hunter, Vector3(1, 3, 1)), 1, 1e-5F);
    EXPECT_NEAR(GlobalHelper::AngleDir(hunter, Vector3(1, 0, 4)), 0, 1e-5F);

    // Height is ignored: the sides 3 and 4 give 5 in spite of the 107 between the heights.
    EXPECT_FLOAT_EQ(GlobalHelper::GetDistanceXZ(Vector3(0, 100, 0), Vector3(3, -7, 4)), 5);
    // The angle is first brought back by a full turn, −400 + 360 = −40, and only then limited.
    // Limiting first would give −90.
    EXPECT_FLOAT_EQ(GlobalHelper::ClampAngle(-400, -90, 90), -40);
    EXPECT_FLOAT_EQ(GlobalHelper::ClampAngle(370, -90, 90), 10);
    EXPECT_FLOAT_EQ(GlobalHelper::ClampAngle(200, -90, 90), 90);
    // 2.5 is a quarter of the way from 0 to 10, and a quarter of the way from 100 to 200 is 125.
    EXPECT_FLOAT_EQ(GlobalHelper::ConvertRange(0, 10, 100, 200, 2.5F), 125);
    EXPECT_FLOAT_EQ(GlobalHelper::ConvertRange(0, 10, 100, 200, 20), 300) << "not clamped";
}

TEST_F(GlobalHelperUtilitiesTest, TerrainFloorFindsOnlyTheTerrainLayer) {
    MakeGround(Constants::terrainLayer);
    MakeGround(0, Vector3(0, 4.5F, 0));  // a roof on another layer is looked through
    const Vector3 above(2, 3, 2);
    EXPECT_TRUE(GlobalHelper::PositionOnTerrain(above));
    // The probe starts above the roof, whose top is at 5, yet answers from the ground at 0 plus
    // the default offset of 0.1.
    EXPECT_NEAR(GlobalHelper::TerrainFloor(above).y, 0.1F, 1e-4F);
    EXPECT_NEAR(GlobalHelper::TerrainFloor(above, 2).y, 2, 1e-4F);

    // Over a hole: the raised start point plus the offset.
    const Vector3 hole(500, 3, 0);
    EXPECT_FALSE(GlobalHelper::PositionOnTerrain(hole));
    EXPECT_NEAR(GlobalHelper::TerrainFloor(hole).y, 13.1F, 1e-4F);
    // The form with an offset starts 100 higher instead of 10, so a miss gives 3 + 100 + 2 here
    // and 3 + 10 + 0.1 above.
    EXPECT_NEAR(GlobalHelper::TerrainFloor(hole, 2).y, 105, 1e-4F);
}

TEST_F(GlobalHelperUtilitiesTest, StoredObjectsRoundTripWithTheirPadding) {
    const Int32Dictionary spent{{{3, 12}, {1, 40}, {7, 0}}};
    const std::string text = GlobalHelper::ObjectToStr(spent);
    // The text holds the whole buffer with its unused tail, so its decoded size is a multiple of
    // 256 and the reader has to ignore the padding.
    EXPECT_EQ(engine::FromBase64(text)->size() % 256, 0U) << "the stream's whole buffer";
    EXPECT_EQ(GlobalHelper::StrToObject<Int32Dictionary>(text), spent);

    CappedBoolQueue results{{true, false, true}, 10};
    EXPECT_EQ(GlobalHelper::StrToObject<CappedBoolQueue>(GlobalHelper::ObjectToStr(results)), results);

    // Empty text and a well-formed object of another type give no value. Text that cannot be read
    // at all throws, so a caller has both outcomes to handle.
    EXPECT_EQ(GlobalHelper::StrToObject<Int32Dictionary>(""), std::nullopt);
    EXPECT_EQ(GlobalHelper::StrToObject<CappedBoolQueue>(text), std::nullopt) << "another shape";
    EXPECT_THROW((void)GlobalHelper::StrToObject<Int32Dictionary>("not base64!"), std::runtime_error);
    EXPECT_THROW((void)GlobalHelper::StrToObject<Int32Dictionary>("AAECAwQF"), std::runtime_error);
}

// One damaged statistic must not stop the content load: it is logged and empty.
TEST_F(GlobalHelperUtilitiesTest, AnUnreadableStoredStatisticReadsAsEmpty) {
    const Int32Dictionary spent{{{2, 5}}};
    engine::Prefs::SetString("EnergySpentOnMaps", GlobalHelper::ObjectToStr(spent));
    engine::Prefs::SetString("EnergySpentOnFreelanceMaps", "@@@@");
    engine::Prefs::SetString("LastMissionsSuccessRate", "AAECAwQF");
    // Captures only the reads below.
    engine::LogCapture log;
    EXPECT_EQ(GlobalHelper::ReadStoredObject<Int32Dictionary>("EnergySpentOnMaps"), spent);
    EXPECT_EQ(GlobalHelper::ReadStoredObject<Int32Dictionary>("EnergySpentOnFreelanceMaps"),
              Int32Dictionary{});
    EXPECT_EQ(GlobalHelper::ReadStoredObject<CappedBoolQueue>("LastMissionsSuccessRate"), CappedBoolQueue{});
    EXPECT_EQ(GlobalHelper::ReadStoredObject<CappedBoolQueue>("absent"), CappedBoolQueue{});
    // One error for each of the two damaged texts. The absent key also reads as empty, but logs
    // nothing, as it is the normal state of a new player.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace coretest
