// The saved record's stored form and its own operations.

#include "game/data/prefs_container.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/culture.h"
#include "engine/base/json_fields.h"
#include "game/data/prefs_container_json.h"
#include "game/data/stored_date.h"
#include "tests/data/prefs_test_support.h"

namespace {

using engine::Json;

// Checks the saved player record from three sides: the JSON text it is stored as, what comes back
// when that text is read, and the operations that change it in memory. Tests of stored or loaded
// state start from LoadFresh, which runs the save controller; tests of a single operation use a
// bare PrefsContainer, which has the constructor's values but no loaded bounties. Played supplies
// the round trip, going through ToJson, FromJson and ToJson again. The date test at the end needs
// no record and works on the current culture instead.
class PrefsContainerTest : public prefs_testing::SavedStateTest {
protected:
    // A record whose members all differ from their fresh and constructor values.
    static PrefsContainer Played() {
        // LoadFresh returns a reference to the live record, and this takes a copy of it. Loading
        // has to come first, because the bounties, offers and pad configurations are dereferenced
        // below and a bare record has no bounties.
        PrefsContainer record = LoadFresh();
        record.xp = 4321;
        record.timeSpentInGame = 3600.5f;
        record.latestBossUnlockedID = 7;
        record.usableItems = {2, 0, 9};
        record.energy = 7;
        record.gold = 1'000'000;
        record.diamonds = 33;
        record.totalGoldGained = 2'000'000;
        record.timestamp = 1'600'000'000;
        record.ownedGuns[3] = 15;
        record.gunStatus[3] = GunStatus::FullyUpgraded;
        record.importedGunList = {5, 2};
        (*record.bountiesData)["Bounty2"] = {12, PrefsContainer::BountyState::kRewardClaimed};
        // Only one of the five entries is filled, so the text holds both null and a list, and the
        // round trip covers both. The daily missions below are set the same way.
        record.freelancePreyPlayedMissions[1] = std::vector<int>{4, 8};
        record.dailyHuntUnlockDate = "03/07/2021 14:05:09";
        record.specialOfferContainer->activeOffer = SpecialOfferManager::SpecialOfferType::ExtraCash;
        record.specialOfferContainer->offers[1].status = OfferStatus::Expired;
        DailyMissionData mission;
        mission.id = 3;
        mission.rewardQuantity = 25;
        mission.progress = 0.5f;
        record.dailyMissionData[1] = mission;
        (*record.padConfigurations)["Pad A"] = "fire=A";
        record.tutorialState = "80;1;2;3;0;5;6";
        record.dailyHuntForceState = 3;
        return record;
    }
};

TEST_F(PrefsContainerTest, AFreshRecordIsWrittenInTheStoredShape) {
    const Json json = engine::ParseJson(engine::ToJson(LoadFresh()));
    EXPECT_EQ(json["latestMissionsUnlocked"], Json::parse("[1,0,0,0,0]"));
    EXPECT_EQ(json["usableItems"], Json::parse("[1,1,1]"));
    // The round parentheses matter: they make fourteen zeros, while braces would make a list of
    // the two numbers 14 and 0.
    EXPECT_EQ(json["ownedGuns"], Json(std::vector<int>(14, 0)));
    EXPECT_EQ(json["gunStatus"], Json(std::vector<int>(14, 0)));
    // An unset entry is written as null rather than left out, so the other entries keep their
    // positions.
    EXPECT_EQ(json["dailyMissionData"], Json::parse("[null,null]"));
    EXPECT_EQ(json["freelancePreyPlayedMissions"], Json::parse("[null,null,null,null,null]"));
    EXPECT_EQ(json["currentDailyHuntingMission"], -1);
    // -1 stands for no count yet, since 0 is a real count; GetItemHelperPopupCnt tells the two
    // apart.
    EXPECT_EQ(json["itemHelperPopupCnt"], -1);
    EXPECT_EQ(json["rank"], 1);
    EXPECT_EQ(json["energy"], 10);
    EXPECT_EQ(json["gold"], 500);
    EXPECT_EQ(json["diamonds"], 20);
    EXPECT_EQ(json["bountiesData"], Json::parse(R"({"Bounty1":{"progress":0,"unlockState":0},)"
                                                R"("Bounty2":{"progress":0,"unlockState":0}})"));
    // The id is not the position: the offer at index 1 has id 2.
    EXPECT_EQ(json["specialOfferContainer"]["offers"][1]["id"], 2);
    EXPECT_EQ(json["specialOfferContainer"]["activeOffer"], 4);
    EXPECT_EQ(json["dailyHuntForceState"], 0);  // stored, so the first daily hunts do not start over
    // Members keep their written order. With keys sorted by name, bountiesData would come before
    // xp.
    EXPECT_EQ(json.begin().key(), "xp");
}

TEST_F(PrefsContainerTest, APlayedRecordReadsBackToTheSameText) {
    const PrefsContainer played = Played();
    const std::string text = engine::ToJson(played);
    const PrefsContainer read = engine::FromJson<PrefsContainer>(text, engine::JsonReading::Strict);
    // Comparing texts covers every member that is written, but a member missing from both texts
    // would go unnoticed. The checks below therefore look at values that differ from a fresh
    // record, such as energy 7 against 10.
    EXPECT_EQ(engine::ToJson(read), text);
    EXPECT_EQ(read.energy, 7);
    EXPECT_EQ(read.dailyHuntForceState, 3);
    // Asserted, not just expected, because the next line dereferences the entry.
    ASSERT_TRUE(read.dailyMissionData[1].has_value());
    EXPECT_EQ(read.dailyMissionData[1]->rewardQuantity, 25);
    // The member rewardQuantity is stored under the key diamonds, so renaming either one must
    // leave that key as it is for existing saves to be read.
    EXPECT_EQ(engine::ParseJson(text)["dailyMissionData"][1]["diamonds"], 25);
    EXPECT_FALSE(engine::ParseJson(text)["dailyMissionData"][1].contains("rewardQuantity"));
}

TEST_F(PrefsContainerTest, ReadingSkipsUnknownKeysAndKeepsMissingMembers) {
    // The unknown key holds an object nested in an array, so the reader has to skip a whole value,
    // even in strict reading.
    const auto read = engine::FromJson<PrefsContainer>(
        R"({"xp":5,"noSuchMember":[1,{"a":2}],"usableItems":[4,4]})", engine::JsonReading::Strict);
    EXPECT_EQ(read.xp, 5);
    EXPECT_EQ(read.usableItems, (std::vector<int>{4, 4}));  // the stored length, not the constructor's
    // ownedGuns is not in the text and keeps the constructor's 14 entries; the bounties are not in
    // it either and stay unset, as only loading fills them.
    EXPECT_EQ(read.ownedGuns.size(), 14u);
    EXPECT_FALSE(read.bountiesData.has_value());
}

TEST_F(PrefsContainerTest, InitResetsProgressAndKeepsCounters) {
    PrefsContainer& record = LoadFresh();
    record.xp = 900;
    record.totalZombieKilled = 41;
    record.tutorialEvents = "1;2";
    // Index 13 is the last of the 14 guns, so a reset that stopped short would show.
    record.ownedGuns[13] = 4;
    record.Init();
    EXPECT_EQ(record.xp, 0);
    EXPECT_EQ(record.ownedGuns[13], 0);
    EXPECT_EQ(record.totalZombieKilled, 41);
    EXPECT_EQ(record.tutorialEvents, "1;2");
}

TEST_F(PrefsContainerTest, BossProgressStaysWithinTheBosses) {
    struct Case {
        const char* name;
        int start;
        int progress;
        int expected;
    };
    // The result is held between 1 and 31: 29 + 5 = 34 becomes 31, 2 - 3 = -1 becomes 1, and 4 + 2
    // = 6 is kept.
    const Case cases[] = {
        {"past the last boss", 29, 5, 31}, {"below the first", 2, -3, 1}, {"inside", 4, 2, 6}};
    PrefsContainer record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.latestBossUnlockedID = c.start;
        record.AddBossProgress(c.progress);
        EXPECT_EQ(record.latestBossUnlockedID, c.expected);
    }
}

TEST_F(PrefsContainerTest, CurrencySumsSaturate) {
    struct Case {
        const char* name;
        int start;
        int amount;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The last two sums do not fit in an int, and signed overflow is undefined in C++, so the
    // limit has to be applied without first adding in int. A negative amount is spending.
    const Case cases[] = {{"spend", 50, -20, 30},
                          {"over the top", kMax - 1, 10, kMax},
                          {"under the floor", kMin + 1, -10, kMin}};
    PrefsContainer record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.gold = c.start;
        record.diamonds = c.start;
        record.AddGold(c.amount);
        record.AddDiamond(c.amount);
        EXPECT_EQ(record.gold, c.expected);
        EXPECT_EQ(record.diamonds, c.expected);
    }
}

TEST_F(PrefsContainerTest, QueriesWithDefaults) {
    PrefsContainer record;
    record.itemHelperPopupCnt = -1;
    EXPECT_EQ(record.GetItemHelperPopupCnt(3), 3);
    record.itemHelperPopupCnt = 0;
    EXPECT_EQ(record.GetItemHelperPopupCnt(3), 0);

    // With no stored date the getter still returns text that parses, and it leaves the stored
    // member empty.
    record.lastDailyHuntDate = "";
    EXPECT_TRUE(StoredDate::Parse(record.GetLastDailyHuntDate()).has_value());
    EXPECT_EQ(record.lastDailyHuntDate, "");

    EXPECT_EQ(record.GetPadConfiguration("absent"), "");
    PrefsContainer::BountyState state;
    // Bounty1 is in the fixture's table, but this record was never loaded, so the lookup fails.
    // state has no value at this point and must not be read.
    EXPECT_FALSE(record.TryGetBounty("Bounty1", state));
}

TEST_F(PrefsContainerTest, ClearPlayedFreelanceStartsANewCycle) {
    PrefsContainer& record = LoadFresh();
    // This is a static of PlayerData, not part of the record, so clearing has to reach beyond the
    // record's own lists.
    PlayerData::latestRandomedFreelancePrey[2] = 9;
    record.ClearPlayedFreelance();
    EXPECT_EQ(PlayerData::latestRandomedFreelancePrey[2], -1);
    EXPECT_EQ(PlayerData::latestRandomedFreelanceHunter[0], -1);
    // Cleared lists are written as empty arrays, not as the nulls a fresh record has for its prey
    // missions.
    EXPECT_EQ(engine::ParseJson(engine::ToJson(record))["freelanceHunterPlayedMissions"],
              Json::parse("[[],[],[],[],[]]"));
}

TEST(StoredDateTest, WrittenInvariantAndReadInBothForms) {
    const std::shared_ptr<const engine::Culture> previous = engine::CurrentCulture();
    engine::Culture german;
    german.name = "de-DE";
    // Day first, the reverse of the invariant form, so the two readings can be told apart.
    german.dates.shortDatePattern = "dd.MM.yyyy";
    german.dates.dateSeparator = ".";
    engine::SetCurrentCulture(german);

    const engine::DateTime date(2021, 3, 7, 14, 5, 9);
    EXPECT_EQ(StoredDate::ToText(date), "03/07/2021 14:05:09");
    struct Case {
        const char* name;
        const char* text;
    };
    // Both texts mean 7 March 2021. Reading the first one day first would give 3 July, which the
    // tick comparison would catch.
    const Case cases[] = {{"invariant", "03/07/2021 14:05:09"},
                          {"legacy, device culture", "07.03.2021 14:05:09"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::DateTime> read = StoredDate::Parse(c.text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Ticks(), date.Ticks());
    }
    EXPECT_FALSE(StoredDate::Parse("yesterday").has_value());
    engine::SetCurrentCulture(*previous);
}

}  // namespace
