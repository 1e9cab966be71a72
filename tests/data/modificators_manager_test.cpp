// The tuning values: the built-in table by platform short name, the stored
// copy that wins only with a higher content version, the "SM_" rule, the
// typed getters, and the stored copies that cannot be read.

#include "game/data/modificators_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/culture.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "tests/data/data_test_support.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;

// A tuning table text: the column names, the line that is never read, then rows.
std::string TableText(const std::string& rows, const std::string& columns = "key\tval\tval2\tval3") {
    return columns + "\nnot read\tx\tx\tx\n" + rows;
}

// Gives each test its own folders and a manager without an instance. The platform resource says
// "tst", which leads the manager to the table "Raw/modificators-tst". A test writes its table
// first and calls Instance() afterwards, because the instance holds on to what it has read.
class ModificatorsManagerTest : public ::testing::Test {
protected:
    // The folders member is already constructed when this body runs, although it is declared last.
    // Logging to standard error is turned off because some tests provoke error entries on purpose.
    ModificatorsManagerTest() {
        engine::SetLogToStandardError(false);
        ModificatorsManager::ResetForTesting();
        folders.Resource("modificators-current.txt", "tst");
    }
    // The culture is put back here and not in the test that changes it, so it is restored even
    // when an assertion leaves that test early.
    ~ModificatorsManagerTest() override {
        ModificatorsManager::ResetForTesting();
        engine::SetCurrentCulture(engine::InvariantCulture());
        engine::SetLogToStandardError(true);
    }
    // Wraps the rows in the default four columns. A test that needs other columns writes the
    // resource itself.
    void BuiltIn(const std::string& rows) const {
        folders.Resource("Raw/modificators-tst.txt", TableText(rows));
    }
    // Takes the whole text, unlike BuiltIn, so that a case can also spoil the header or the line
    // ends.
    void StoredCopy(const std::string& text) const { folders.Stored("modificators-and.txt", text); }

    data_testing::Folders folders;
};

// An "SM_" row puts val under its own key, val2 under the key plus "DmgChange" and val3 under the
// key plus "BonusGold". Derived keys count as occurrences: the first SM_ row already yields
// SM_AllHeartShotDmgChange with 1.5, so the later row of that name with 2 is ignored. The row with
// an empty key is skipped.
TEST_F(ModificatorsManagerTest, FirstOccurrenceWinsAndSmRowsDeriveTwoKeys) {
    BuiltIn(
        "MaximumEnergy\t20\t\t\nMaximumEnergy\t30\t\t\n\tskipped\t\t\n"
        "SM_AllHeartShot\t1\t1.5\t10\nSM_AllHeartShotDmgChange\t2\t\t");
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    EXPECT_EQ(tuning.Get("MaximumEnergy"), "20");
    EXPECT_EQ(tuning.Get("SM_AllHeartShot"), "1");
    EXPECT_EQ(tuning.Get("SM_AllHeartShotDmgChange"), "1.5");
    EXPECT_EQ(tuning.Get("SM_AllHeartShotBonusGold"), "10");
    // The ignored row still begins with "SM_", so it derives keys of its own.
    EXPECT_EQ(tuning.Get("SM_AllHeartShotDmgChangeDmgChange"), "");
    // The six are MaximumEnergy, SM_AllHeartShot with its two derived keys, and the two keys
    // derived from the ignored SM_AllHeartShotDmgChange row.
    EXPECT_EQ(tuning.GetAll([](const std::string&) { return true; }).size(), 6u);
    EXPECT_FALSE(tuning.currentConfig()->parameters.contains("not read"));  // line 1 is never data
    EXPECT_FALSE(tuning.currentConfig()->parameters.contains(""));
}

// Spaces around a number are accepted, but trailing letters make the whole value 0: " 12 " gives
// 12 and "12abc" gives 0, not 12. A fraction is no whole number, so "0.5" is 0 as an int. For
// bool, "YES" and "true" count while "Yes" and "True" do not, so the match depends on case.
TEST_F(ModificatorsManagerTest, TypedGettersReadUnparsableValuesAsZero) {
    BuiltIn(
        "int\t 12 \t\t\nbad int\t12abc\t\t\nnegative\t-7\t\t\nfloat\t0.5\t\t\nbad float\t0,5x\t\t\n"
        "yes\tYES\t\t\ntrue\ttrue\t\t\nYes\tYes\t\t\nTrue\tTrue\t\t");
    // In this culture the point separates groups, so a reading that followed the culture would not
    // take "0.5" as one half. The destructor of the fixture sets the invariant culture again.
    engine::Culture comma;
    comma.name = "de-DE";
    comma.numbers.decimalSeparator = ",";
    comma.numbers.groupSeparator = ".";
    engine::SetCurrentCulture(comma);  // the point stays the decimal separator

    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"int", 12, 12.0f, false}, {"bad int", 0, 0.0f, false},   {"negative", -7, -7.0f, false},
        {"float", 0, 0.5f, false}, {"bad float", 0, 0.0f, false}, {"yes", 0, 0.0f, true},
        {"true", 0, 0.0f, true},   {"Yes", 0, 0.0f, false},       {"True", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(tuning.GetInt(c.key), c.asInt);
        // Exact comparison works because 12, -7, 0.5 and 0 have exact float forms.
        EXPECT_EQ(tuning.GetFloat(c.key), c.asFloat);
        EXPECT_EQ(tuning.GetBool(c.key), c.asBool);
    }
}

// A missing key throws, whereas a present value that cannot be parsed reads as 0 or false. Keys
// are compared with their case, so "stuntime" does not find "StunTime".
TEST_F(ModificatorsManagerTest, MissingKeysFailTheCallerAndGetAllFilters) {
    BuiltIn("StunTime\t4\t\t\nStunTimeBoss\t2\t\t\nSpeedBoostTime\t3\t\t");
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    EXPECT_THROW((void)tuning.GetInt("stuntime"), std::out_of_range);
    EXPECT_THROW((void)tuning.GetFloat("Missing"), std::out_of_range);
    EXPECT_THROW((void)tuning.GetBool("Missing"), std::out_of_range);
    // EXPECT_THROW checks just the type, so the message is compared in a handler.
    try {
        (void)tuning.Get("MaximumEnergy");
        // Reached only if Get returned, which must count as a failure.
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "The given key 'MaximumEnergy' was not present in the dictionary.");
    }
    const auto stun = tuning.GetAll([](const std::string& key) { return key.starts_with("StunTime"); });
    EXPECT_EQ(stun,
              (ModificatorsManager::ParameterConfig::Parameters{{"StunTime", "4"}, {"StunTimeBoss", "2"}}));
    // A null filter selects nothing; it does not mean every key.
    EXPECT_TRUE(tuning.GetAll(nullptr).empty());
}

// Each case stops the load at the first use of the manager. The expected texts are beginnings of
// the message, which lets the short-line case leave out the end.
TEST_F(ModificatorsManagerTest, BuiltInTableFaultsFailTheLoad) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"no val column", TableText("a\tb", "key\tvalue"),
         "[TSVData] Raw/modificators-tst: line 3: The given key 'val' was not present in the dictionary."},
        {"an SM_ row without val2", TableText("SM_All\t1", "key\tval"),
         "[TSVData] Raw/modificators-tst: line 3: The given key 'val2' was not present in the dictionary."},
        {"a short line", TableText("a\t1\t\t\nb\t2"), "[TSVData] Raw/modificators-tst: line 4, column 3:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the next Instance() call could answer from an earlier load and the new
        // text would go unread.
        ModificatorsManager::ResetForTesting();
        folders.Resource("Raw/modificators-tst.txt", c.text);
        try {
            (void)ModificatorsManager::Instance();
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            // Searching backwards from position 0 can match only at the start, so the result is 0
            // exactly when the message begins with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
    ModificatorsManager::ResetForTesting();
    folders.Resource("Raw/modificators-tst.txt", TableText("a\t1", "key\tval"));  // no SM_ row needs val2
    EXPECT_EQ(ModificatorsManager::Instance().GetInt("a"), 1);
}

// No table is written here. The instance is still created, and the error is left to the getter,
// which names the resource it lacks.
TEST_F(ModificatorsManagerTest, MissingBuiltInTableLeavesNoConfig) {
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    EXPECT_FALSE(tuning.currentConfig().has_value());
    try {
        (void)tuning.Get("ContentVersion");
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        // std::out_of_range derives from std::logic_error, so the handler would catch a
        // missing-key error too; the text tells the two apart.
        EXPECT_STREQ(error.what(),
                     "[ModificatorsManager] the built-in tuning table \"Raw/modificators-tst\" is missing");
    }
    // The name is asked for again although the instance already exists, and it must follow the
    // removed resource.
    std::filesystem::remove(engine::Resources::ContentRoot() / "modificators-current.txt");
    EXPECT_EQ(ModificatorsManager::GetCurrentPlatformString(), "");
}

// A stored copy against a built-in table of "ContentVersion" 5 and "MaximumEnergy" 20.
struct StoredCopyCase {
    const char* name;
    const char* stored;  // nullptr: no stored file
    const char* energy;  // the "MaximumEnergy" that wins
};

// The instance is not reset between cases. After the first case the values of version 7 are in
// use, yet the second case, with version 5 stored, must give 20 again. The stored copy is
// therefore compared with the built-in table and not with the values currently in use.
TEST_F(ModificatorsManagerTest, StoredCopyWinsOnlyWithAHigherContentVersion) {
    const StoredCopyCase cases[] = {
        {"7 over 5 wins", "ContentVersion\t7\t\t\nMaximumEnergy\t40\t\t", "40"},
        {"5 over 5 keeps the built-in table", "ContentVersion\t5\t\t\nMaximumEnergy\t40\t\t", "20"},
        {"4 over 5 keeps the built-in table", "ContentVersion\t4\t\t\nMaximumEnergy\t40\t\t", "20"},
        {"no stored file keeps the built-in table", nullptr, "20"},
    };
    BuiltIn("ContentVersion\t5\t\t\nMaximumEnergy\t20\t\t");
    for (const StoredCopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy of the previous case, which the case without a stored file depends on.
        // Removing an absent file is no error.
        std::filesystem::remove(folders.DataFile("modificators-and.txt"));
        if (c.stored) StoredCopy(TableText(c.stored));
        ModificatorsManager::Instance().TryLoadLocalConfig();
        EXPECT_EQ(ModificatorsManager::Instance().Get("MaximumEnergy"), c.energy);
    }
}

// A table the caller has read starts the instance without a second read,
// and the stored copy is weighed against it as against the built-in table.
TEST_F(ModificatorsManagerTest, AnInstanceMadeFromATableReadDoesNotReadItAgain) {
    const StoredCopyCase cases[] = {
        {"the table read", nullptr, "20"},
        {"a stored copy with a higher version", "ContentVersion\t7\t\t\nMaximumEnergy\t40\t\t", "40"},
        {"a stored copy with a lower version", "ContentVersion\t4\t\t\nMaximumEnergy\t40\t\t", "20"},
    };
    BuiltIn("ContentVersion\t5\t\t\nMaximumEnergy\t20\t\t");
    for (const StoredCopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModificatorsManager::ResetForTesting();
        std::filesystem::remove(folders.DataFile("modificators-and.txt"));
        if (c.stored) StoredCopy(TableText(c.stored));
        std::optional<ModificatorsManager::ParameterConfig> read = ModificatorsManager::LoadConfig("tst");
        // The value is handed on below, so the case cannot continue without it.
        ASSERT_TRUE(read);
        // Counted after LoadConfig, so that the one intended read is left out and a further read
        // by InstanceFrom would show.
        const int loadsBefore = engine::Resources::LoadTextCalls();
        const ModificatorsManager& tuning = ModificatorsManager::InstanceFrom(std::move(read));
        EXPECT_EQ(engine::Resources::LoadTextCalls(), loadsBefore);
        // The stored copy has already been weighed at this point, with no call to
        // TryLoadLocalConfig in this test.
        EXPECT_EQ(tuning.Get("MaximumEnergy"), c.energy);
        // Equal addresses show that Instance() returns the object made here and does not build a
        // second one.
        EXPECT_EQ(&ModificatorsManager::Instance(), &tuning);
    }
}

// Most stored copies here carry version 9, which would beat the built-in 5 if they could be read.
// One bad line discards the whole copy, including the rows before it.
TEST_F(ModificatorsManagerTest, StoredCopyThatCannotBeReadIsLoggedAndLeftInPlace) {
    struct Case {
        const char* name;
        std::string stored;
        std::string logged;  // after the path
    };
    const Case cases[] = {
        {"a short line", TableText("ContentVersion\t9\t\t\nMaximumEnergy\t40"),
         ": line 4, column 3: the line has 2 cells"},
        {"a content version that is no number", TableText("MaximumEnergy\t40\t\t\nContentVersion\tnine\t\t"),
         ": line 4: \"ContentVersion\" is \"nine\", not a whole number"},
        {"no content version", TableText("MaximumEnergy\t40\t\t"), ": no \"ContentVersion\" row"},
        {"no val column", TableText("ContentVersion\t9", "key\tvalue"),
         ": line 3: The given key 'val' was not present in the dictionary."},
        {"two final line breaks", TableText("ContentVersion\t9\t\t\n\n"), ": line 4, column 2:"},
    };
    BuiltIn("ContentVersion\t5\t\t\nMaximumEnergy\t20\t\t");
    const std::string path = folders.DataFile("modificators-and.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredCopy(c.stored);
        // A new capture for each case, so the count of one error below does not include the cases
        // before it.
        engine::LogCapture log;
        ModificatorsManager::Instance().TryLoadLocalConfig();
        EXPECT_EQ(ModificatorsManager::Instance().Get("MaximumEnergy"), "20");
        // Exactly one entry per attempt; this also stops the test before front() is used on an
        // empty list.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path + c.logged)) << log.Entries().front().text;
        EXPECT_TRUE(log.Contains("[ModificatorsManager] ")) << log.Entries().front().text;
        EXPECT_TRUE(log.Contains("the built-in tuning table stays")) << log.Entries().front().text;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

TEST_F(ModificatorsManagerTest, WithoutADataFolderNoStoredCopyIsRead) {
    BuiltIn("ContentVersion\t5\t\t\nMaximumEnergy\t20\t\t");
    // Version 9 would win over 5, so a result of 20 shows that the copy was not read.
    StoredCopy(TableText("ContentVersion\t9\t\t\nMaximumEnergy\t40\t\t"));
    (void)engine::Application::SetPersistentDataPath("");
    EXPECT_FALSE(ModificatorsManager::StoredCopyPath().has_value());
    ModificatorsManager::Instance().TryLoadLocalConfig();
    EXPECT_EQ(ModificatorsManager::Instance().Get("MaximumEnergy"), "20");
}

// Unlike TryLoadLocalConfig, this call compares no versions: a file with version 1 replaces the
// table with version 5. An absent file changes nothing.
TEST_F(ModificatorsManagerTest, LoadLocalConfigReplacesTheMapWhenTheFileExists) {
    BuiltIn("ContentVersion\t5\t\t\nMaximumEnergy\t20\t\t");
    ModificatorsManager::LoadLocalConfig(folders.DataFile("absent.txt"));
    EXPECT_EQ(ModificatorsManager::Instance().Get("MaximumEnergy"), "20");

    StoredCopy(TableText("ContentVersion\t1\t\t\nStunTime\t4\t\t"));
    ModificatorsManager::LoadLocalConfig(folders.DataFile("modificators-and.txt"));
    EXPECT_EQ(ModificatorsManager::Instance().Get("StunTime"), "4");
    // The map is replaced and not merged, so a key that only the built-in table had is gone.
    EXPECT_THROW((void)ModificatorsManager::Instance().Get("MaximumEnergy"), std::out_of_range);
}

}  // namespace
