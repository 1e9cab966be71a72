/*
 * Checks how C++ records become JSON text and come back, driven by tables that pair a key with a
 * member pointer. Container gathers the kinds of member under test, with the three smaller records
 * nested in it, and defaulted equality lets one comparison cover a whole record. Filled() supplies
 * the record for the round trip, the written forms and the untouched-target test. Reading runs in
 * two modes: strict throws a JsonError that names the path of the mismatch, while lenient passes
 * over the mismatch and reads on. Text that does not parse is an error in both.
 */
#include "engine/base/json_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A small save-record family: every member rule appears once.
enum class OfferKind { None = 0, Starter = 1, Special = 7 };

// Equality is defaulted, so a member added here but not to the JsonFields list below makes the
// round trip fail as soon as Filled() gives it a value other than its default.
struct OfferHistory {
    int id = 0;
    engine::DateTime startTime;
    engine::DateTime endTime;
    bool operator==(const OfferHistory&) const = default;
};

// Container holds this record only through std::optional, so an absent mission is written as null
// and differs from one whose members are all zero.
struct MissionData {
    int id = 0;
    float progress = 0;
    bool claimed = false;
    bool operator==(const MissionData&) const = default;
};

struct BountyData {
    float progress = 0;
    int unlockState = 0;
    bool operator==(const BountyData&) const = default;
};

// Several defaults are deliberately not zero or empty (rank 1, name "hunter", three guns, two
// empty missions), so a reader that cleared absent members would be noticed.
struct Container {
    int RankSave = 1;  // written as "rank"
    std::int64_t timestamp = 0;
    std::uint32_t crc = 0;
    float lastAppVersion = 1.0f;
    double timeSpentInGame = 0;
    std::string name = "hunter";
    OfferKind kind = OfferKind::None;
    engine::DateTime starterPackEndTime;
    // Starts filled so that replacing can be told from appending or overwriting in place: reading
    // [9] must give {9}, not {1,2,3,9} or {9,2,3}.
    std::vector<int> ownedGuns{1, 2, 3};
    std::vector<OfferHistory> history;
    std::vector<std::optional<MissionData>> missions{std::nullopt, std::nullopt};
    std::optional<MissionData> current;
    // Keeps insertion order, whereas the std::map below sorts its keys; the tests rely on that
    // order both in the written text and after reading.
    nlohmann::ordered_map<std::string, BountyData> bounties;
    std::map<std::string, int> counts;
    std::optional<std::string> note;
    // Still takes part in operator==, so a test that compares a record with its round-tripped copy
    // has to level this member first.
    int dailyHuntForceState = 5;  // never written or read
    bool operator==(const Container&) const = default;
};

}  // namespace

// The specialisations stand outside the unnamed namespace because a template can only be
// specialised in a namespace that encloses it, and they come before the tests because they must be
// declared before their first use.
template <>
struct engine::JsonFields<OfferHistory> {
    // The order of the tuple is the order of the keys in the written text, which the exact-text
    // tests depend on.
    static constexpr auto fields =
        std::make_tuple(Field("id", &OfferHistory::id), Field("startTime", &OfferHistory::startTime),
                        Field("endTime", &OfferHistory::endTime));
};

template <>
struct engine::JsonFields<MissionData> {
    static constexpr auto fields =
        std::make_tuple(Field("id", &MissionData::id), Field("progress", &MissionData::progress),
                        Field("claimed", &MissionData::claimed));
};

template <>
struct engine::JsonFields<BountyData> {
    static constexpr auto fields = std::make_tuple(Field("progress", &BountyData::progress),
                                                   Field("unlockState", &BountyData::unlockState));
};

// The key is independent of the member's name: RankSave goes by "rank", and the text "RankSave"
// counts as an unknown key. dailyHuntForceState is left out, which is all it takes to keep it out
// of the JSON.
template <>
struct engine::JsonFields<Container> {
    static constexpr auto fields = std::make_tuple(
        Field("rank", &Container::RankSave), Field("timestamp", &Container::timestamp),
        Field("crc", &Container::crc), Field("lastAppVersion", &Container::lastAppVersion),
        Field("timeSpentInGame", &Container::timeSpentInGame), Field("name", &Container::name),
        Field("kind", &Container::kind), Field("starterPackEndTime", &Container::starterPackEndTime),
        Field("ownedGuns", &Container::ownedGuns), Field("history", &Container::history),
        Field("missions", &Container::missions), Field("current", &Container::current),
        Field("bounties", &Container::bounties), Field("counts", &Container::counts),
        Field("note", &Container::note));
};

namespace engine {
namespace {

// Gives each listed member a value other than its default, so one that is lost in writing or
// reading cannot pass the comparison by chance.
Container Filled() {
    Container c;
    c.RankSave = 12;
    // Needs more than 32 bits, so a narrowing anywhere on the way would change it.
    c.timestamp = 1'700'000'000'123;
    c.crc = std::numeric_limits<std::uint32_t>::max();
    // Has no exact binary form: widened to double it would print as 1.0299999713897705, while the
    // float's own shortest text is 1.03.
    c.lastAppVersion = 1.03f;
    c.timeSpentInGame = 12345.678;
    // Covers quotes that must be escaped and a two-byte UTF-8 character.
    c.name = "Ann \"The Hunter\" \xC3\xA9";
    c.kind = OfferKind::Special;
    c.starterPackEndTime = DateTime(2021, 3, 7, 14, 5, 9);
    c.ownedGuns = {4, 8};
    c.history = {{1, DateTime(2021, 3, 1), DateTime(2021, 3, 8)},
                 {2, DateTime(2021, 4, 1, 9, 0, 0), DateTime()}};
    c.missions = {MissionData{3, 0.1f, true}, std::nullopt};
    c.current = MissionData{4, 0.75f, false};
    // "zeta" goes in before "alpha" so that a sorted map would give a different text.
    c.bounties.emplace("zeta", BountyData{0.5f, 1});
    c.bounties.emplace("alpha", BountyData{1.0f, 2});
    c.counts = {{"b", 2}, {"a", 1}};
    c.note = "hi";
    // Differs from the default 5, which lets the round trip show that the value does not travel.
    c.dailyHuntForceState = 9;
    return c;
}

// Pins the whole text, including the less obvious forms: whole floats keep ".0", empty optionals
// are null, and a default DateTime is the first day of year 1.
TEST(JsonFields, ExactCompactTextOfAFreshRecord) {
    EXPECT_EQ(ToJson(Container{}),
              R"({"rank":1,"timestamp":0,"crc":0,"lastAppVersion":1.0,"timeSpentInGame":0.0,"name":"hunter",)"
              R"("kind":0,"starterPackEndTime":"01/01/0001 00:00:00","ownedGuns":[1,2,3],"history":[],)"
              R"("missions":[null,null],"current":null,"bounties":{},"counts":{},"note":null})");
    const OfferHistory offer{3, DateTime(2021, 3, 7, 14, 5, 9), DateTime(2021, 3, 14)};
    EXPECT_EQ(ToJson(offer), R"({"id":3,"startTime":"03/07/2021 14:05:09","endTime":"03/14/2021 00:00:00"})");
}

TEST(JsonFields, PrettyTextIndentsByTwo) {
    const BountyData bounty{0.5f, 2};
    EXPECT_EQ(ToJson(bounty, JsonStyle::Pretty), "{\n  \"progress\": 0.5,\n  \"unlockState\": 2\n}");
    EXPECT_EQ(ToJson(std::vector<int>{1, 2}, JsonStyle::Pretty), "[\n  1,\n  2\n]");
}

TEST(JsonFields, RoundTripKeepsEveryListedMember) {
    const Container written = Filled();
    for (const JsonStyle style : {JsonStyle::Compact, JsonStyle::Pretty}) {
        // Strict, so that a member written in a form its own reader does not take would throw here
        // instead of quietly keeping its default.
        auto read = FromJson<Container>(ToJson(written, style), JsonReading::Strict);
        EXPECT_EQ(read.dailyHuntForceState, 5) << "an unlisted member is never read";
        // Levels the one unlisted member, after which whole-record equality speaks for all the
        // listed ones.
        read.dailyHuntForceState = written.dailyHuntForceState;
        EXPECT_EQ(read, written);
    }
}

TEST(JsonFields, WrittenFormOfEachRule) {
    const Json json = ToJsonValue(Filled());
    EXPECT_EQ(json["rank"], 12) << "alias";
    EXPECT_FALSE(json.contains("RankSave"));
    EXPECT_FALSE(json.contains("dailyHuntForceState"));
    EXPECT_EQ(json["kind"], 7) << "enumerations are numbers";
    EXPECT_EQ(json["timestamp"], 1'700'000'000'123) << "int64";
    EXPECT_EQ(json["missions"].dump(), R"([{"id":3,"progress":0.1,"claimed":true},null])");
    EXPECT_EQ(json["lastAppVersion"].dump(), "1.03") << "shortest digits of the float";
    EXPECT_EQ(json["bounties"].dump(),
              R"({"zeta":{"progress":0.5,"unlockState":1},"alpha":{"progress":1.0,"unlockState":2}})")
        << "insertion order kept";
    EXPECT_EQ(json["starterPackEndTime"], "03/07/2021 14:05:09");
}

TEST(JsonFields, AwkwardFloatsReadBackEqual) {
    // Includes the largest finite float, the smallest subnormal, 2^24 - 1 and values that need
    // eight or nine digits. The comparison is exact, because rounding in the text must not move a
    // value to a neighbouring float.
    const float values[] = {1.03f,  0.1f,        1.0f / 3.0f, 3.4028235e38f,
                            1e-45f, 16777215.0f, -2.5e-7f,    123456.79f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        MissionData mission;
        mission.progress = value;
        EXPECT_EQ(FromJson<MissionData>(ToJson(mission)).progress, value);
    }
}

TEST(JsonFields, ReadingFillsOnlyThePresentKeys) {
    struct Case {
        const char* name;
        const char* text;
        Container expected;
    };
    // Each expected record starts from the constructor's values and changes only what its text
    // names, so a row also proves that nothing else moved.
    Container renamed;
    renamed.name = "x";
    Container unknownSkipped;
    unknownSkipped.RankSave = 4;
    Container listReplaced;
    listReplaced.ownedGuns = {9};
    Container listEmptied;
    listEmptied.ownedGuns.clear();
    Container absentRecords;
    absentRecords.missions = {std::nullopt, MissionData{2, 0, false}, std::nullopt};
    Container ordered;
    // ordered_map is built on a vector, so its equality compares the order of the entries as well.
    ordered.bounties.emplace("b", BountyData{0, 1});
    ordered.bounties.emplace("a", BountyData{0, 2});
    Container undefinedEnum;
    // 3 lies between the enumerators 1 and 7. The cast is well defined because an enum class has a
    // fixed underlying type, int here.
    undefinedEnum.kind = static_cast<OfferKind>(3);
    Container nestedDefaults;
    nestedDefaults.current = MissionData{0, 0, true};
    const Case cases[] = {
        {"empty object keeps the constructor's values", "{}", Container{}},
        {"one key", R"({"name":"x"})", renamed},
        {"unknown keys, the member's own name and unlisted members are skipped",
         R"({"unknown":[1,{"a":2}],"RankSave":3,"dailyHuntForceState":9,"rank":4})", unknownSkipped},
        {"an array takes the stored length", R"({"ownedGuns":[9]})", listReplaced},
        {"an empty array empties the list", R"({"ownedGuns":[]})", listEmptied},
        {"absent records as null", R"({"missions":[null,{"id":2},null]})", absentRecords},
        {"map keeps the text's order", R"({"bounties":{"b":{"unlockState":1},"a":{"unlockState":2}}})",
         ordered},
        {"undefined enumeration numbers are taken", R"({"kind":3})", undefinedEnum},
        {"a nested record starts from its defaults", R"({"current":{"claimed":true}})", nestedDefaults},
        {"keys match exactly", R"({"Name":"x","RANK":4})", Container{}},
    };
    // No row holds a value of the wrong type, so both modes must agree; unknown keys are not an
    // error even in strict mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromJson<Container>(c.text, JsonReading::Strict), c.expected);
        EXPECT_EQ(FromJson<Container>(c.text, JsonReading::Lenient), c.expected);
    }
}

// Each row has exactly one mismatch, seen three ways: the strict read throws, TryFromJson gives
// nullopt, and the listing read returns one message with the same path.
TEST(JsonFields, WrongTypesAreKeptWhenLenientAndThrowWhenStrict) {
    struct Case {
        const char* name;
        const char* text;
        // "$" is the root, ".key" steps into a member or map entry, and "[1]" is the second
        // element, as indices count from zero.
        const char* path;  // in the strict error
    };
    const Case cases[] = {
        {"text for an integer", R"({"rank":"5"})", "$.rank"},
        {"float for an integer", R"({"rank":1.5})", "$.rank"},
        {"null for an integer", R"({"rank":null})", "$.rank"},
        {"negative for unsigned", R"({"crc":-1})", "$.crc"},
        {"beyond uint32", R"({"crc":4294967296})", "$.crc"},
        {"number for a text", R"({"name":5})", "$.name"},
        {"object for a list", R"({"ownedGuns":{}})", "$.ownedGuns"},
        {"text for a bool inside a list of records", R"({"missions":[null,{"claimed":"yes"}]})",
         "$.missions[1].claimed"},
        {"inside a map", R"({"bounties":{"k":{"unlockState":false}}})", "$.bounties.k.unlockState"},
        {"date-time that does not parse", R"({"starterPackEndTime":"yesterday"})", "$.starterPackEndTime"},
        {"number for a date-time", R"({"starterPackEndTime":0})", "$.starterPackEndTime"},
        {"float beyond the float range", R"({"lastAppVersion":1e39})", "$.lastAppVersion"},
        {"top-level null", "null", "$"},
        {"top-level array", "[1]", "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)FromJson<Container>(c.text, JsonReading::Strict);
            // Without this a strict read that wrongly succeeds would pass unnoticed, since the
            // checks on the error sit in the catch block.
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            // The words around the path pin both its ends: a message that stopped at "$.missions"
            // would not match "at $.missions[1].claimed is".
            EXPECT_NE(std::string(error.what()).find(std::string("at ") + c.path + " is"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(TryFromJson<Container>(c.text, JsonReading::Strict), std::nullopt);
        Container listed;
        const std::vector<std::string> mismatches = FromJsonValueListingMismatches(ParseJson(c.text), listed);
        // Must be an ASSERT, because the next check indexes the first message.
        ASSERT_EQ(mismatches.size(), 1u);
        EXPECT_NE(mismatches[0].find(std::string("at ") + c.path + " is"), std::string::npos)
            << mismatches[0];
    }
    // Listing: the members that read are taken, only the wrong ones are named.
    Container listed;
    const auto mismatches = FromJsonValueListingMismatches(
        ParseJson(R"({"rank":"5","name":"kept","ownedGuns":[1,"x",3]})"), listed);
    // One for rank and one for the middle gun; the two good guns are not reported.
    EXPECT_EQ(mismatches.size(), 2u);
    EXPECT_EQ(listed.name, "kept");
    // The element that cannot be read becomes int's 0 and keeps its place, so the 3 after it stays
    // at index 2.
    EXPECT_EQ(listed.ownedGuns, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(FromJsonValueListingMismatches(ToJsonValue(Filled()), listed).empty());
    // Lenient: the member keeps its value; a list keeps the stored length.
    EXPECT_EQ(FromJson<Container>(R"({"rank":"5","name":"kept"})").RankSave, 1);
    EXPECT_EQ(FromJson<Container>(R"({"rank":"5","name":"kept"})").name, "kept");
    const auto lenientList = FromJson<Container>(R"({"ownedGuns":[1,"x",3]})");
    EXPECT_EQ(lenientList.ownedGuns, (std::vector<int>{1, 0, 3}));
    // The same text is an error at "$" when strict; lenient treats it as a mismatch of the whole
    // record and leaves the defaults.
    EXPECT_EQ(FromJson<Container>("null"), Container{});
}

TEST(JsonFields, StrictFailureLeavesTheTargetUntouched) {
    Container target = Filled();
    const Container before = target;
    // "name" is valid and "crc" is not. The valid one must not be taken either, so a caller that
    // catches the error still holds the record it had.
    EXPECT_THROW(FromJsonValue(ParseJson(R"({"name":"changed","crc":"bad"})"), target, JsonReading::Strict),
                 JsonError);
    EXPECT_EQ(target, before);
    FromJsonValue(ParseJson(R"({"name":"changed"})"), target);
    EXPECT_EQ(target.name, "changed");
    EXPECT_EQ(target.RankSave, before.RankSave) << "reading into a value keeps the absent members";
}

// Lenient reading forgives wrong types, not broken syntax, so both modes must throw and both Try
// functions must give nullopt.
TEST(JsonFields, TextThatIsNotJsonIsAnErrorInBothModes) {
    // Numbers beyond the double range are an error of another kind in the library.
    const char* texts[] = {"", "{", "{\"rank\":}", "not json", "{} trailing", "{\"rank\":1e400}", "-1e400"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)FromJson<Container>(text), JsonError);
        EXPECT_THROW((void)FromJson<Container>(text, JsonReading::Strict), JsonError);
        EXPECT_EQ(TryFromJson<Container>(text), std::nullopt);
        EXPECT_EQ(TryParseJson(text), std::nullopt);
    }
    try {
        (void)ParseJson("{\n\"a\": ]");
    } catch (const JsonError& error) {
        // Positions count from 1: on the second line the quoted key takes columns 1 to 3, the
        // colon 4 and the space 5, which puts the stray bracket at 6.
        EXPECT_NE(std::string(error.what()).find("line 2, column 6"), std::string::npos) << error.what();
    }
}

TEST(JsonFields, TopLevelArraysAndInvalidUtf8) {
    const std::vector<OfferHistory> registry{{1, DateTime(2021, 3, 1), DateTime(2021, 3, 2)}};
    const std::string text = ToJson(registry);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(FromJson<std::vector<OfferHistory>>(text, JsonReading::Strict), registry);
    // 0xFF never occurs in UTF-8. The writer puts the three bytes of the replacement character in
    // its place instead of failing, so such a string does not read back equal.
    EXPECT_EQ(ToJson(std::string("a\xFF")), "\"a\xEF\xBF\xBD\"") << "bad bytes become U+FFFD";
}

}  // namespace
}  // namespace engine
