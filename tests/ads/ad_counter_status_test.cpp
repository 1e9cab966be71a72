// The advert counters as a set: the stored JSON text in creation order, the
// scope that a counter keeps, and the shared records of the lifetime clone.

#include "game/ads/ad_counter_status.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/logger.h"

namespace {

// FromJson followed by ToJson must give back the same bytes, so member order, spacing and field
// order are all part of the format. The second text lists zeta before alpha, which storage sorted
// by name would swap. It also shows that parsing alone keeps a negative value and a session-only
// count as they are: -3 is neither raised to 0 nor cleared.
TEST(AdCounterStatusTest, StoredTextRoundTripsByteForByteInItsOwnOrder) {
    const std::string texts[] = {
        R"({"counters":{"session":{"name":"session","value":2,"sessionOnly":false},)"
        R"("session_time":{"name":"session_time","value":75,"sessionOnly":false}}})",
        R"({"counters":{"zeta":{"name":"zeta","value":-3,"sessionOnly":true},)"
        R"("alpha":{"name":"alpha","value":0,"sessionOnly":false}}})",
        R"({"counters":{}})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::optional<AdCounterStatus> status = AdCounterStatus::FromJson(text);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->ToJson(), text);
    }

    // Three different calls each make a missing counter, and the names come back in call order. A
    // decrement of the missing beta starts from 0 and so ends at -2.
    AdCounterStatus made;
    made.IncrementCounter("zeta", 1);
    made.EnsureCounterCreated("alpha", true);
    made.DecrementCounter("beta", 2);
    EXPECT_EQ(made.GetAllCounterNames(), (std::vector<std::string>{"zeta", "alpha", "beta"}));
    EXPECT_EQ(made.ToJson(), R"({"counters":{"zeta":{"name":"zeta","value":1,"sessionOnly":false},)"
                             R"("alpha":{"name":"alpha","value":0,"sessionOnly":true},)"
                             R"("beta":{"name":"beta","value":-2,"sessionOnly":false}}})");
    // The debug text writes True and False with a capital, unlike the JSON, and ends the last line
    // with a newline too.
    EXPECT_EQ(made.GetDebugString(),
              "[AdCounter: name=zeta, value=1, sessionOnly=False]\n"
              "[AdCounter: name=alpha, value=0, sessionOnly=True]\n"
              "[AdCounter: name=beta, value=-2, sessionOnly=False]\n");
}

// A stored count at the int bound (an edited or damaged file) stays there: a
// wrap would be undefined and would fail every "at least n" rule at once.
TEST(AdCounterStatusTest, CountsStopAtTheIntBoundsInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int stored;
        bool increment;
        int amount;
        int expected;
    };
    // The bounds must hold for the sum and for the sign of the step. Taking -1 away from the
    // maximum is really adding 1, so DecrementCounter has to guard the upper bound as well as the
    // lower one. The second row starts 5 below the maximum and adds the maximum, far past the
    // bound in one step.
    const Case cases[] = {
        {"one more than the maximum", kMax, true, 1, kMax},
        {"a large step past the maximum", kMax - 5, true, kMax, kMax},
        {"one short of the maximum", kMax - 1, true, 1, kMax},
        {"one less than the minimum", kMin, false, 1, kMin},
        {"a negative step down past the maximum", kMax, false, -1, kMax},
        {"an ordinary step", 2, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value goes in through the JSON text, so the parser has to accept both int
        // bounds exactly before the step is tried.
        std::optional<AdCounterStatus> status =
            AdCounterStatus::FromJson(R"({"counters":{"session":{"name":"session","value":)" +
                                      std::to_string(c.stored) + R"(,"sessionOnly":false}}})");
        ASSERT_TRUE(status.has_value());
        if (c.increment) {
            status->IncrementCounter("session", c.amount);
        } else {
            status->DecrementCounter("session", c.amount);
        }
        EXPECT_EQ(status->GetCounterValue("session"), c.expected);
    }
}

// Nothing stored and damaged text are separate results: the first is an empty optional, the second
// an exception, so a caller has to handle both.
TEST(AdCounterStatusTest, AnEmptyTextIsNoStatusAndABadOneThrows) {
    EXPECT_FALSE(AdCounterStatus::FromJson("").has_value());
    // The rows go inwards: text cut off, a root of the wrong type, a counter list that is an
    // array, a counter that is no object, and a value that is no number.
    const char* bad[] = {
        R"({"counters":)",
        "[]",
        "null",
        R"({"counters":[1]})",
        R"({"counters":{"a":5}})",
        R"({"counters":{"a":{"name":"a","value":"many","sessionOnly":false}}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)AdCounterStatus::FromJson(text), AdCounterStatusError);
    }
}

TEST(AdCounterStatusTest, ACounterKeepsTheScopeItWasMadeWith) {
    struct Case {
        bool stored;
        bool asked;
        const char* message;  // empty: no error
    };
    // The four rows are all the pairs of stored and asked scope. The message doubles as the switch
    // for the checks below: an empty one means that the scopes agree and nothing may be thrown.
    const Case cases[] = {
        {false, false, ""},
        {true, true, ""},
        {true, false,
         "Ad config exception! Attempting to change scope of a counter: session from True to False"},
        {false, true,
         "Ad config exception! Attempting to change scope of a counter: session from False to True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AdCounterStatus status;
        status.EnsureCounterCreated("session", c.stored);
        // A count of 4 makes damage visible: a refused call that made the counter afresh would
        // leave 0 here.
        status.IncrementCounter("session", 4);
        // CounterExistsOrCanBeCreated gives the same verdict as EnsureCounterCreated but as a
        // bool, without throwing. A name not yet in use is free in either scope.
        EXPECT_EQ(status.CounterExistsOrCanBeCreated("session", c.asked), *c.message == '\0');
        EXPECT_TRUE(status.CounterExistsOrCanBeCreated("other", c.asked));
        if (*c.message == '\0') {
            EXPECT_NO_THROW(status.EnsureCounterCreated("session", c.asked));
        } else {
            // The text of the exception is compared as well as its type, so it is caught by hand;
            // without ADD_FAILURE a call that throws nothing would pass.
            try {
                status.EnsureCounterCreated("session", c.asked);
                ADD_FAILURE() << "no scope error";
            } catch (const AdCounterScopeError& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        EXPECT_EQ(status.GetCounterValue("session"), 4) << "the counter is left as it was";
        EXPECT_EQ(status.GetCounter("session", false)->sessionOnly, c.stored);
    }
}

TEST(AdCounterStatusTest, ChangesMakeMissingCountersGlobalAndLookupsMakeNone) {
    AdCounterStatus status;
    EXPECT_EQ(status.GetCounter("missing", false), nullptr);
    EXPECT_FALSE(status.HasAnyCounters());
    {
        // The capture has to exist before the reset, since the creation message is logged during
        // that call.
        const Logger::Capture capture;
        status.ResetCounter("reset");
        EXPECT_TRUE(capture.Holds("[AdCounterStatus]Creating counter: reset"));
    }
    status.SetCounterValue("set", 7);
    // A reset of a missing counter leaves a real entry behind, so the reset and the set together
    // make two.
    EXPECT_EQ(status.GetCounterCount(), 2);
    for (const char* name : {"reset", "set"})
        EXPECT_FALSE(status.GetCounter(name, false)->sessionOnly) << name;
    EXPECT_EQ(status.GetCounterValue("set"), 7);
}

TEST(AdCounterStatusTest, TheLifetimeCloneSharesTheGlobalRecordsAndSessionOnesReset) {
    AdCounterStatus status;
    status.EnsureCounterCreated("run", true);
    status.SetCounterValue("run", 5);
    status.SetCounterValue("games", 3);
    AdCounterStatus clone = status.GetCloneWithLifetimeValues();
    // The clone leaves out session-only counters, so only games is in it although run was made
    // first.
    EXPECT_EQ(clone.GetAllCounterNames(), std::vector<std::string>{"games"});
    // An increment through the clone takes the original from 3 to 4. Code that needs an
    // independent snapshot cannot use this clone.
    clone.IncrementCounter("games", 1);
    EXPECT_EQ(status.GetCounterValue("games"), 4) << "the records are shared, not copied";

    status.ResetAllSessionCounters();
    EXPECT_EQ(status.GetCounterValue("run"), 0);
    EXPECT_EQ(status.GetCounterValue("games"), 4);

    AdCounterStatus other;
    other.SetCounterValue("games", 9);
    other.EnsureCounterCreated("fresh", true);
    other.SetCounterValue("fresh", 2);
    // SetValuesFrom carries over values but not scopes: games goes from 4 to 9, and fresh arrives
    // with its 2 but as a global counter, although it is session-only in the source.
    status.SetValuesFrom(other);
    EXPECT_EQ(status.GetCounterValue("games"), 9);
    EXPECT_EQ(status.GetCounterValue("fresh"), 2);
    EXPECT_FALSE(status.GetCounter("fresh", false)->sessionOnly) << "made here, so global";
}

}  // namespace
