// The direct read against its oracle, the document read (ParseJson, then
// Strict FromJsonValue, then for every key the rule every content builder
// applies): where the direct read answers, its record is the oracle's; where
// the oracle fails, it declines; and plain texts are taken, not declined.

#include "engine/base/json_direct_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

enum class Kind { None = 0, Boss = 3 };

struct Point {
    float x = 0;
    std::optional<int> tag;  // written as null: never required
    bool operator==(const Point&) const = default;
};

struct Route {
    std::string name = "route";
    bool loop = false;
    std::int64_t stamp = 0;
    std::uint32_t crc = 0;
    double length = 0;
    Kind kind = Kind::None;
    engine::DateTime made;
    std::vector<Point> points;
    std::optional<Point> first;
    std::map<std::string, int> counts;
    Point start;  // a nested record: its keys are required too
    bool operator==(const Route&) const = default;
};

// Defaults that write as null or as a record decide the keys as their written form does.
struct Defaulted {
    float gain = std::numeric_limits<float>::quiet_NaN();  // written as null: never required
    std::optional<Point> anchor = Point{};                 // written as a record: its keys are required
};

struct Seeded {
    std::map<std::string, int> counts{{"a", 1}};  // a default entry asks for its key
    bool operator==(const Seeded&) const = default;
};

}  // namespace

template <>
struct engine::JsonFields<Point> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("x", &Point::x), engine::Field("tag", &Point::tag));
};

template <>
struct engine::JsonFields<Route> {
    using R = Route;
    static constexpr auto fields = std::make_tuple(
        engine::Field("name", &R::name), engine::Field("loop", &R::loop), engine::Field("stamp", &R::stamp),
        engine::Field("crc", &R::crc), engine::Field("length", &R::length), engine::Field("kind", &R::kind),
        engine::Field("made", &R::made), engine::Field("points", &R::points),
        engine::Field("first", &R::first), engine::Field("counts", &R::counts),
        engine::Field("start", &R::start));
};

template <>
struct engine::JsonFields<Defaulted> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("gain", &Defaulted::gain), engine::Field("anchor", &Defaulted::anchor));
};

template <>
struct engine::JsonFields<Seeded> {
    static constexpr auto fields = std::make_tuple(engine::Field("counts", &Seeded::counts));
};

namespace {

// Every key `expected` writes as other than null is in `found`, into nested objects.
bool HasEveryKey(const engine::Json& expected, const engine::Json& found) {
    if (!expected.is_object() || !found.is_object()) return true;
    for (const auto& [key, value] : expected.items()) {
        if (value.is_null()) continue;
        if (!found.contains(key) || !HasEveryKey(value, found.at(key))) return false;
    }
    return true;
}

template <class T>
std::optional<T> DocumentRead(const std::string& text, engine::JsonKeys keys) {
    try {
        const engine::Json document = engine::ParseJson(text);
        T value{};
        engine::FromJsonValue(document, value, engine::JsonReading::Strict);
        if (keys == engine::JsonKeys::Every && !HasEveryKey(engine::ToJsonValue(T{}), document))
            return std::nullopt;
        return value;
    } catch (const engine::JsonError&) {
        return std::nullopt;
    }
}

const std::string kFull =
    R"({"name":"a\"b\\c\/d\n","loop":true,"stamp":-9007199254740993,"crc":4294967295,"length":1e-3,)"
    R"("kind":3,"made":"12/31/2026 23:59:58","points":[{"x":1.5,"tag":null},{"x":-0,"tag":7}],)"
    R"("first":{"x":2},"counts":{"b":2,"a":1},"start":{"x":0.1,"tag":2}})";

struct Case {
    const char* name;
    std::string text;
    bool isTaken;  // the direct read must answer (the text is plain and reads)
};

const Case kCases[] = {
    {"every member", kFull, true},
    {"white space everywhere", " \n{\t\"name\" : \"x\" ,\r\n\"start\":{ \"x\" : 1 } }\n", true},
    {"unknown keys of any shape are skipped",
     R"({"start":{"x":1},"other":[{"a":[1,{"b":null}]},true,"s",-2.5e3]})", true},
    {"a repeated member: the last counts", R"({"name":"first","name":"last","start":{"x":1}})", true},
    {"members in another order",
     R"({"start":{"tag":4,"x":3},"counts":{"c":1},"made":"01/02/2026 03:04:05","name":"z","loop":true,)"
     R"("points":[{"tag":1,"x":2},{"x":5}],"name":"again","kind":3})",
     true},
    {"an integer into a float", R"({"start":{"x":16777217},"length":18446744073709551615})", true},
    {"empty lists and maps", R"({"points":[],"counts":{},"first":null,"start":{"x":0}})", true},
    {"missing keys of a record", R"({"name":"x"})", true},
    {"a missing nested key", R"({"start":{}})", true},
    // Left to the document read, which may or may not accept them.
    {"a \\u escape", R"({"name":"\u00e9","start":{"x":1}})", false},
    {"a byte beyond ASCII", "{\"name\":\"\xc3\xa9\",\"start\":{\"x\":1}}", false},
    {"a byte order mark", "\xef\xbb\xbf{\"start\":{\"x\":1}}", false},
    {"an integer beyond 64 bits", R"({"length":18446744073709551616,"start":{"x":1}})", false},
    {"a repeated map key", R"({"counts":{"a":1,"a":2},"start":{"x":1}})", false},
    // Faults: the document read fails, so must the direct one.
    {"a float where an integer goes", R"({"stamp":1.0})", false},
    {"an exponent where an integer goes", R"({"crc":1e2})", false},
    {"a negative unsigned", R"({"crc":-1})", false},
    {"beyond the unsigned range", R"({"crc":4294967296})", false},
    {"beyond the float range", R"({"start":{"x":1e39}})", false},
    {"beyond the double range", R"({"length":1e400})", false},
    {"null for a string", R"({"name":null})", false},
    {"a string for a boolean", R"({"loop":"true"})", false},
    {"a date that is no date", R"({"made":"yesterday"})", false},
    {"an enumeration as text", R"({"kind":"Boss"})", false},
    {"a record that is a list", R"({"start":[1]})", false},
    {"a list element of the wrong type", R"({"points":[{"x":"1"}]})", false},
    {"a trailing comma in an object", R"({"name":"x",})", false},
    {"a trailing comma in a list", R"({"points":[{"x":1},]})", false},
    {"a leading zero", R"({"length":01})", false},
    {"a bare fraction", R"({"length":.5})", false},
    {"a fraction without digits", R"({"length":1.})", false},
    {"a control character in a string", "{\"name\":\"a\tb\"}", false},
    {"an unknown escape", R"({"name":"\q"})", false},
    {"an unclosed string", R"({"name":"x)", false},
    {"an unclosed object", R"({"name":"x")", false},
    {"text after the value", R"({"name":"x"} x)", false},
    {"two values", R"({} {})", false},
    {"a misspelt literal", R"({"loop":tru})", false},
    {"an unknown key's value broken", R"({"other":[1,}})", false},
    {"not an object", R"([1,2])", false},
    {"nothing", "", false},
    {"a comment", "{/* no */}", false},
};

TEST(JsonDirectRead, AnswersAsTheDocumentReadOrLeavesTheTextToIt) {
    for (const engine::JsonKeys keys : {engine::JsonKeys::Present, engine::JsonKeys::Every}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (keys == engine::JsonKeys::Every ? ", every key" : ""));
            const std::optional<Route> oracle = DocumentRead<Route>(c.text, keys);
            // A plain text is one the document read takes, keys aside.
            if (c.isTaken && keys == engine::JsonKeys::Present) {
                ASSERT_TRUE(oracle.has_value());
            }
            Route direct;
            direct.name = "untouched";
            const bool isRead = engine::TryReadJsonDirect(c.text, direct, keys);
            if (isRead) {
                ASSERT_TRUE(oracle.has_value()) << "read a text the document read refuses";
                EXPECT_EQ(direct, *oracle);
                EXPECT_EQ(engine::ToJson(direct), engine::ToJson(*oracle));  // -0 and +0 apart
            } else {
                EXPECT_EQ(direct.name, "untouched");
            }
            if (c.isTaken && oracle) {
                EXPECT_TRUE(isRead) << "a plain text declined";
            }
        }
    }
}

// The key rule the content builders apply: a text that lacks one is left to
// the document read (which names the key), one that has all is taken.
TEST(JsonDirectRead, EveryKeyDeclinesATextThatLacksOne) {
    struct KeyCase {
        const char* name;
        const char* text;
        bool isTaken;
    };
    const std::string full = kFull;
    const KeyCase cases[] = {
        {"every key", full.c_str(), true},
        {"an optional member may be missing",
         R"({"name":"a","loop":true,"stamp":0,"crc":0,"length":0,"kind":0,)"
         R"("made":"01/01/2026 00:00:00","points":[],"counts":{},)"
         R"("start":{"x":1}})",
         true},
        {"a missing member", R"({"name":"a","start":{"x":1}})", false},
        {"a missing key of a nested record",
         R"({"name":"a","loop":true,"stamp":0,"crc":0,"length":0,"kind":0,)"
         R"("made":"01/01/2026 00:00:00","points":[],"counts":{},)"
         R"("start":{}})",
         false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Route route;
        EXPECT_EQ(engine::TryReadJsonDirect(c.text, route, engine::JsonKeys::Every), c.isTaken);
        EXPECT_EQ(DocumentRead<Route>(c.text, engine::JsonKeys::Every).has_value(), c.isTaken);
    }
    const KeyCase defaultedCases[] = {
        {"a default written as null may be missing", R"({"anchor":{"x":1}})", true},
        {"a default record in an optional is asked for", R"({"gain":1})", false},
        {"a missing key of a default optional record", R"({"gain":1,"anchor":{}})", false},
        {"an absent optional record asks for nothing", R"({"anchor":null})", true},
    };
    for (const KeyCase& c : defaultedCases) {
        SCOPED_TRACE(c.name);
        Defaulted read;
        EXPECT_EQ(engine::TryReadJsonDirect(c.text, read, engine::JsonKeys::Every), c.isTaken);
        EXPECT_EQ(DocumentRead<Defaulted>(c.text, engine::JsonKeys::Every).has_value(), c.isTaken);
    }
    // A default map entry asks for its key: left to the document read, which checks it.
    Seeded seeded;
    EXPECT_FALSE(engine::TryReadJsonDirect(R"({"counts":{"a":2}})", seeded, engine::JsonKeys::Every));
    EXPECT_TRUE(engine::TryReadJsonDirect(R"({"counts":{"a":2}})", seeded, engine::JsonKeys::Present));
    EXPECT_EQ(seeded.counts, (std::map<std::string, int>{{"a", 2}}));
}

}  // namespace

namespace {

// A decimal's value is the correctly rounded double, bit for bit, whichever
// way the cursor reaches it (the short form by one division, the rest by a
// full conversion).
TEST(JsonTextCursorNumber, DecimalsReadAsTheirCorrectlyRoundedDouble) {
    const char* const decimals[] = {"0.1",
                                    "-0.0",
                                    "1.5",
                                    "0.3",
                                    "3.14159265358979",
                                    "12345678901234.5",
                                    "99999999999999.9",
                                    "-0.007",
                                    "0.000000000000001",
                                    "123456789012345.6",
                                    "0.30000000000000004",
                                    "2.5e-3",
                                    "17.0"};
    for (const char* decimal : decimals) {
        SCOPED_TRACE(decimal);
        const std::string_view text = decimal;
        double expected = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc());
        engine::JsonTextCursor cursor(text);
        engine::JsonNumber number;
        ASSERT_TRUE(cursor.Number(number));
        EXPECT_EQ(number.kind, engine::JsonNumber::Kind::Float);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(number.floatValue), std::bit_cast<std::uint64_t>(expected));
        EXPECT_TRUE(cursor.AtEnd());
    }
}

}  // namespace
