// Declared tuning values: a value that is missing, does not parse or lies
// outside its range reads as the default and is logged once per declaration;
// the blanks and number spellings of hand-written tables still read.

#include "game/data/tuning_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/data/modificators_manager.h"
#include "tests/data/data_test_support.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;

// Each test gets its own temporary resource folders holding a small modificators table, so a case
// chooses the exact cell text a declaration reads. The manager's state outlives a single test,
// which is why the fixture resets it both when a table is replaced and at the end.
class TuningValueTest : public ::testing::Test {
protected:
    TuningValueTest() {
        engine::SetLogToStandardError(false);
        // This text selects the table by name: "tst" leads to Raw/modificators-tst.txt, the file
        // that Table writes.
        folders.Resource("modificators-current.txt", "tst");
    }
    // The destructor body runs before the members are destroyed, so the manager is reset while the
    // folders still exist.
    ~TuningValueTest() override {
        ModificatorsManager::ResetForTesting();
        engine::SetLogToStandardError(true);
    }
    // The built-in table holding "Value" with this text, or without the key.
    void Table(const std::optional<std::string>& value) const {
        // The trailing tabs give the row four cells, as many as the header has. An empty text
        // still writes the row with an empty cell, while nullopt leaves the whole row out, so the
        // two reach different warnings.
        const std::string row = value ? "Value\t" + *value + "\t\t\n" : "";
        folders.Resource(
            "Raw/modificators-tst.txt",
            "key\tval\tval2\tval3\nnot read\tx\tx\tx\nContentVersion\t1\t\t\n" + row + "Other\t1\t\t");
        ModificatorsManager::ResetForTesting();
    }

    data_testing::Folders folders;
};

// Shared by the three kinds of value: read holds an int, a float or, for truth values, 1 or 0, and
// each test converts it back.
struct Case {
    const char* name;
    std::optional<std::string> text;  // none: the key is missing
    double read;
    const char* logged;  // nullptr: nothing logged
};

// The count must match exactly, so a quiet case fails on any warning. The assertion leaves only
// this helper, and does so before front() could be reached with nothing logged.
void ExpectLogged(const engine::LogCapture& log, const char* logged) {
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), logged ? 1 : 0);
    if (!logged) return;
    EXPECT_TRUE(log.Contains(logged)) << log.Entries().front().text;
}

TEST_F(TuningValueTest, WholeNumbersReadInsideTheRangeAndFallBackToTheDefault) {
    const Case cases[] = {
        {"a whole number", "12", 12, nullptr},
        {"blanks around it", "  12 ", 12, nullptr},
        {"a negative number", "-3", -3, nullptr},
        {"the lower bound", "-10", -10, nullptr},
        {"the upper bound", "100", 100, nullptr},
        {"a whole number written with a point", "5.0", 5, nullptr},
        {"a fraction", "5.5", 7, "\"Value\" is not a whole number (\"5.5\"); using the default 7"},
        {"a word", "many", 7, "is not a whole number (\"many\")"},
        {"an empty cell", "", 7, "is not a whole number (\"\")"},
        {"below the range", "-11", 7, "\"Value\" is -11, outside -10..100; using the default 7"},
        {"above the range", "101", 7, "outside -10..100"},
        {"beyond the int range", "99999999999", 7, "using the default 7"},
        {"the key is missing", std::nullopt, 7, "\"Value\" is missing; using the default 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.text);
        // Declared anew for every case, because a declaration warns once and Table does not clear
        // that. A shared one would warn for "5.5" and then stay silent for "many", where one
        // warning is expected.
        const TuningInt value{"Value", 7, {-10, 100}};
        engine::LogCapture log;
        EXPECT_EQ(value.Get(), static_cast<int>(c.read));
        ExpectLogged(log, c.logged);
    }
}

TEST_F(TuningValueTest, NumbersAreFiniteAndInsideTheRange) {
    const Case cases[] = {
        {"a fraction", "2.5", 2.5, nullptr},
        {"a whole number with blanks", " 3 ", 3, nullptr},
        {"the upper bound", "60", 60, nullptr},
        {"above the range", "60.5", 5, "\"Value\" is 60.5, outside "},
        {"below the range", "-0.5", 5, "outside "},
        {"not a number", "nan", 5, "is not a number (\"nan\")"},
        {"infinite", "inf", 5, "is not a number (\"inf\")"},
        {"the key is missing", std::nullopt, 5, "\"Value\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.text);
        // Both bounds belong to the range: 60 reads as 60, while 60.5 falls back to 5.
        const TuningFloat value{"Value", 5.0f, {0.0f, 60.0f}};
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(value.Get(), static_cast<float>(c.read));
        ExpectLogged(log, c.logged);
    }
}

TEST_F(TuningValueTest, TruthValuesReadTheTablesWordsOnly) {
    const Case cases[] = {
        {"YES", "YES", 1, nullptr},
        {"true", "true", 1, nullptr},
        {"True", "True", 1, nullptr},
        {"NO", "NO", 0, nullptr},
        {"false", "false", 0, nullptr},
        {"False", "False", 0, nullptr},
        {"blanks around a word", " NO ", 0, nullptr},
        {"a number", "0", 1, "\"Value\" is not a truth value; using the default true"},
        {"a lower-case yes", "yes", 1, "is not a truth value"},
        {"the key is missing", std::nullopt, 1, "\"Value\" is missing; using the default true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.text);
        // With true as the default, the cell "0" tells a refusal from a reading: it gives true,
        // not false.
        const TuningBool value{"Value", true};
        engine::LogCapture log;
        EXPECT_EQ(value.Get(), c.read != 0);
        ExpectLogged(log, c.logged);
    }
}

TEST_F(TuningValueTest, AFaultIsLoggedOncePerDeclarationHoweverOftenItIsRead) {
    Table("garbage");
    const TuningInt first{"Value", 7, {0, 100}};
    // Same key but another default, so ten reads of one bad cell give 7 and 8 and two warnings,
    // one per declaration.
    const TuningInt second{"Value", 8, {0, 100}};
    engine::LogCapture log;
    for (int read = 0; read < 5; ++read) {
        EXPECT_EQ(first.Get(), 7);
        EXPECT_EQ(second.Get(), 8);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    // A table loaded again with a good value is read at once, still quietly.
    Table("42");
    EXPECT_EQ(first.Get(), 42);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    // The declarations live for the process; after the statics reset (the
    // next test) a fault is logged again, whatever an earlier test met.
    Table("garbage");
    // The good read of 42 in between does not make the declaration warn again; the count stays at
    // 2.
    EXPECT_EQ(first.Get(), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    ResetGameStatics();
    EXPECT_EQ(first.Get(), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(TuningValueTest, WithoutATableEveryValueReadsItsDefault) {
    // Replaces the constructor's "tst" with a name for which no table is written; the reset then
    // drops anything already loaded.
    folders.Resource("modificators-current.txt", "none");
    ModificatorsManager::ResetForTesting();
    const TuningInt whole{"Value", 7, {0, 100}};
    const TuningFloat number{"Value", 1.5f, {0.0f, 2.0f}};
    const TuningBool truth{"Value", false};
    EXPECT_EQ(whole.Get(), 7);
    EXPECT_FLOAT_EQ(number.Get(), 1.5f);
    EXPECT_FALSE(truth.Get());
}

}  // namespace
