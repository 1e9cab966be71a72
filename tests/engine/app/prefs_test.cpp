/*
 * Exercises Prefs, a process-wide store of typed values that lives in memory and is kept as tagged
 * JSON in the persistent data folder. Setters and deletes change only the memory; Save takes a
 * snapshot for the writer thread and returns a ticket, and WaitFor tells whether that snapshot, or
 * a newer one, reached the disk. The tests then drop the memory with Restart, so the next read has
 * to come from the file, or they inspect the folder directly. Damage, leftovers and failing writes
 * are staged by placing files or folders under the names the store uses.
 */
#include "engine/app/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "tests/engine/app/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Value = std::variant<int, float, std::string>;

std::string ReadPrefsFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next call can read it.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A directory is iterated in no fixed order, so the names are sorted to compare with a literal
// list. Comparing the full list also catches temporaries or damaged copies that should not be
// there.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A variant holds one alternative at a time, so one setter runs and the type of the case's value
// decides the type stored.
void Put(const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
}

// Floats are compared by their bits, so -0, NaN and subnormals count.
void ExpectStored(const std::string& key, const Value& value) {
    // No case stores -7 or "-7", so a getter that falls back to its default shows up as a
    // mismatch. HasKey is checked as well because getters give the default for a wrong type
    // without telling it from a missing key.
    EXPECT_TRUE(Prefs::HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
        EXPECT_EQ(Prefs::GetInt(key, -7), *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat(key, -7)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(Prefs::GetString(key, "-7"), std::get<std::string>(value));
    }
}

// A save as these tests look at it: handed to the writer thread and finished;
// the answer is whether it reached the disk.
bool SaveAndWait() {
    return Prefs::WaitFor(Prefs::Save());
}

// Prefs and Application keep static state shared by all tests in the process, so it is reset on
// both sides of each test and nothing carries over in either direction.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTesting();
        Prefs::ResetForTesting();
        // Has to come before the test's first use of Prefs: the store binds to the folder in force
        // at that moment and stays with it until it is loaded again or reset.
        ASSERT_TRUE(Application::SetPersistentDataPath(folder.path().string()));
    }
    // Runs before the folder member is destroyed, so the store lets go of its state while the
    // folder still exists.
    void TearDown() override {
        Prefs::ResetForTesting();
        Application::ResetForTesting();
    }

    // A new run of the program: the memory is gone and the next call reads the file.
    static void Restart() { Prefs::ResetForTesting(); }
    [[nodiscard]] fs::path StoreFile() const { return folder.path() / Prefs::kFileName; }
    // Spelled out and not derived from kFileName; tests that block or plant the temporary file
    // depend on it being the name the save really uses.
    [[nodiscard]] fs::path TemporaryFile() const { return folder.path() / "prefs.json.tmp"; }
    // Clears the disk but not the memory. Callers write their own files next and then Restart, so
    // that the store reads those files and not its old values.
    void EmptyFolder() const {
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    }

    testing::TempFolder folder;
};

// ---- values

TEST_F(PrefsTest, ValuesSurviveASaveAndARestart) {
    struct Case {
        const char* name;
        std::string key;
        Value value;
    };
    // The s suffix on the escapes case keeps the text after the embedded NUL; built from a plain
    // literal, the string would end there and the case would test less than it says.
    const Case cases[] = {
        {"int zero", "bossCompleted", 0},
        {"int lowest", "low", std::numeric_limits<int>::min()},
        {"int highest", "high", std::numeric_limits<int>::max()},
        {"float tenth", "Sensitivity", 0.1f},
        {"float negative zero", "negativeZero", -0.0f},
        {"float subnormal", "subnormal", std::numeric_limits<float>::denorm_min()},
        {"float highest", "floatHigh", std::numeric_limits<float>::max()},
        {"float NaN", "nan", std::numeric_limits<float>::quiet_NaN()},
        {"float infinity", "inf", std::numeric_limits<float>::infinity()},
        {"float minus infinity", "minusInf", -std::numeric_limits<float>::infinity()},
        {"string empty", "RefillStartTimePrefs", std::string()},
        {"string non-ASCII", "city", std::string("Zürich 東京 🦌")},
        {"string escapes and NUL", "escapes", "q\" b\\ n\n t\t \0end"s},
        {"string holding JSON", "pad", std::string(R"({"pad":[1,2],"name":"x"})")},
        {"empty key", "", 7},
        {"key with separators", "gunImportDatePrefs/12.ü", std::string("03/04/2024 10:00:00")},
    };
    // All cases go into one store and one save, so their keys must differ: a repeated key would
    // overwrite the earlier value and fail that case.
    for (const Case& c : cases) Put(c.key, c.value);
    ASSERT_TRUE(SaveAndWait());
    Restart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectStored(c.key, c.value);
    }
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "text");
    const char* const phases[] = {"in memory", "after a restart"};
    // The first pass checks the values in memory; the save and restart at the end of the body make
    // the second pass check the same values as read from the file.
    for (const char* phase : phases) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(Prefs::GetFloat("int", 4.25f), 4.25f);
        EXPECT_EQ(Prefs::GetString("int", "fallback"), "fallback");
        EXPECT_EQ(Prefs::GetInt("float", 42), 42);
        EXPECT_EQ(Prefs::GetString("float", "fallback"), "fallback");
        EXPECT_EQ(Prefs::GetInt("string", 42), 42);
        EXPECT_EQ(Prefs::GetFloat("string", 4.25f), 4.25f);
        // A read with the wrong type must not convert, drop or overwrite the entry, so the key is
        // still there after the mismatched reads.
        for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
        ASSERT_TRUE(SaveAndWait());
        Restart();
    }
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::SetInt("UserAge", 12);
    Prefs::SetString("UserAge", "12");
    // A key holds one value of one type: the string "12" displaces the int 12, and reading an int
    // gives the default -1, neither the old number nor the parsed text.
    EXPECT_EQ(Prefs::GetInt("UserAge", -1), -1);
    EXPECT_EQ(Prefs::GetString("UserAge"), "12");
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(Prefs::HasKey("CanAutoLogGPS"));
    EXPECT_EQ(Prefs::GetInt("CanAutoLogGPS", 1), 1);
    EXPECT_EQ(Prefs::GetInt("CanAutoLogGPS"), 0);
    EXPECT_EQ(Prefs::GetFloat("Sensitivity", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("AccessToken"), "");
}

TEST_F(PrefsTest, DeleteKeyRemovesOnlyThatKeyAndSaveMakesItLast) {
    Prefs::SetString("AccessToken", "abc");
    Prefs::SetString("AccessTokenExp", "tomorrow");
    ASSERT_TRUE(SaveAndWait());
    // The deleted key is a prefix of AccessTokenExp, which shows that whole keys are matched.
    // Deleting a key that was never set, as in the next line, does nothing.
    Prefs::DeleteKey("AccessToken");
    Prefs::DeleteKey("neverSet");
    EXPECT_FALSE(Prefs::HasKey("AccessToken"));
    EXPECT_EQ(Prefs::GetString("AccessTokenExp"), "tomorrow");

    ASSERT_TRUE(SaveAndWait());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("AccessToken"));
    EXPECT_EQ(Prefs::GetString("AccessTokenExp"), "tomorrow");
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreButOnlySaveEmptiesTheFile) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2);
    ASSERT_TRUE(SaveAndWait());

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    // The count rises with each call to Save, so a value of 1 shows that DeleteAll did not save on
    // its own.
    EXPECT_EQ(Prefs::SaveCount(), 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 1) << "DeleteAll must not flush by itself";

    // As the first call of a run, DeleteAll must not let the later first read bring the keys back.
    Restart();
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(SaveAndWait());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
}

// ---- the flush

TEST_F(PrefsTest, NothingReachesTheFileUntilSave) {
    Prefs::SetInt("dontAskMe1", 1);
    EXPECT_FALSE(fs::exists(StoreFile())) << "a write alone created the file";
    EXPECT_EQ(Prefs::SaveCount(), 0);

    ASSERT_TRUE(SaveAndWait());
    const std::string saved = ReadPrefsFile(StoreFile());
    // Each kind of change is made once after the save: overwrite, new key, delete and delete all.
    // The file must still match byte for byte, and the count must not move.
    Prefs::SetInt("dontAskMe1", 2);
    Prefs::SetString("Lang", "de");
    Prefs::DeleteKey("dontAskMe1");
    Prefs::DeleteAll();
    EXPECT_EQ(ReadPrefsFile(StoreFile()), saved);
    EXPECT_EQ(Prefs::SaveCount(), 1);

    // Set again because DeleteAll has just emptied the memory; this is the only key the second
    // save holds, so dontAskMe1 is gone after the restart.
    Prefs::SetString("Lang", "de");
    ASSERT_TRUE(SaveAndWait());
    EXPECT_NE(ReadPrefsFile(StoreFile()), saved);
    EXPECT_EQ(Prefs::SaveCount(), 2);
    Restart();
    // The count belongs to one run and starts again from 0 when the memory is dropped.
    EXPECT_EQ(Prefs::SaveCount(), 0);
    EXPECT_EQ(Prefs::GetString("Lang"), "de");
    EXPECT_FALSE(Prefs::HasKey("dontAskMe1"));
}

TEST_F(PrefsTest, TheFileIsTaggedJsonThatAnotherReaderUnderstands) {
    // No Restart is needed: SetUp left the store unread, so the first getter below loads this
    // text.
    WriteFile(StoreFile(), R"({
        "GamePadEnabled": {"type": "int", "value": 1},
        "Sensitivity": {"type": "float", "value": 0.75},
        "Lang": {"type": "string", "value": "pl"},
        "bad": {"type": "float", "value": "NaN"}
    })");
    EXPECT_EQ(Prefs::GetInt("GamePadEnabled"), 1);
    EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.75f);
    EXPECT_EQ(Prefs::GetString("Lang"), "pl");
    // JSON has no number for NaN, so a float entry carries it as the string "NaN" while its type
    // tag stays "float".
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("bad")));

    Prefs::SetFloat("Sensitivity", 0.1f);
    ASSERT_TRUE(SaveAndWait());
    const auto document = nlohmann::json::parse(ReadPrefsFile(StoreFile()));
    // A save writes the whole store, so entries this run only loaded and never changed must come
    // out again beside the one it set.
    EXPECT_EQ(document.size(), 4u);
    EXPECT_EQ(document["GamePadEnabled"], nlohmann::json({{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(document["Lang"], nlohmann::json({{"type", "string"}, {"value", "pl"}}));
    EXPECT_EQ(document["Sensitivity"]["type"], "float");
    // Read as a float because the parser holds doubles: the double nearest to 0.1 differs from
    // 0.1f until it is narrowed.
    EXPECT_EQ(document["Sensitivity"]["value"].get<float>(), 0.1f);
    EXPECT_EQ(document["bad"]["value"], "NaN");
}

// The file is printed as the JSON library prints the document it holds, with
// an indent of two, whatever the values: escapes, control characters, text
// beyond ASCII or not UTF-8 at all, and floats of every kind.
TEST_F(PrefsTest, TheFileIsPrintedAsTheJsonLibraryPrintsItsDocument) {
    using FloatJson =
        nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Value>> values;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    // Strings with a broken sequence or a NUL are built with an explicit length or count.
    const Case cases[] = {
        {"an empty store", {}},
        {"plain values", {{"b", 1}, {"a", -2147483647 - 1}, {"c", "text"}, {"d", 0.1f}}},
        {"quotes and backslashes", {{"k\"ey", R"({"x":"a\"b\\c"})"}}},
        {"control characters", {{"c", std::string("\b\f\n\r\t\x01\x1f\x7f/")}, {"z", std::string(1, '\0')}}},
        {"beyond ASCII", {{"lang", "\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x82\xAC"}, {"\xC3\xA9", 3}}},
        {"not UTF-8", {{"broken", std::string("ok\xff\"", 4)}, {"cut", std::string("\xE2\x82", 2)}}},
        {"floats",
         {{"nan", std::numeric_limits<float>::quiet_NaN()},
          {"inf", std::numeric_limits<float>::infinity()},
          {"-inf", -std::numeric_limits<float>::infinity()},
          {"big", 1e20f},
          {"tiny", 1e-40f},
          {"negative zero", -0.0f},
          {"whole", 3.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one run, so the store is emptied first; otherwise the earlier keys would
        // be saved too and the entry count below would be wrong.
        Prefs::DeleteAll();
        for (const auto& [key, value] : c.values) Put(key, value);
        ASSERT_TRUE(SaveAndWait());
        const std::string text = ReadPrefsFile(StoreFile());
        // Reads the file back and prints it again with an indent of 2 and non-ASCII text left as
        // it is; dump ends without a newline, so one is added. Objects are kept in a std::map, so
        // keys must come out sorted: "b" is set before "a" but printed after it. Parsing throws on
        // bytes that are not UTF-8, so they must have been replaced already.
        const std::string printed =
            FloatJson::parse(text).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        EXPECT_EQ(text, printed);
        // The comparison above checks the file only against itself, so a save that lost an entry
        // would still pass it; the count catches that.
        EXPECT_EQ(FloatJson::parse(text).size(), c.values.size());
    }
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    Prefs::SetString("broken", std::string("ok\xff", 3));
    EXPECT_EQ(Prefs::GetString("broken"), std::string("ok\xff", 3)) << "memory keeps the bytes";
    ASSERT_TRUE(SaveAndWait());
    Restart();
    // The invalid byte FF comes back as U+FFFD, the three bytes EF BF BD, so a string of 3 bytes
    // returns as one of 5. The replacement is seen only after a restart, since memory keeps the
    // original.
    EXPECT_EQ(Prefs::GetString("broken"), "ok\xEF\xBF\xBD");
}

// ---- binding to the persistent data folder

TEST_F(PrefsTest, ExplicitLoadDropsUnsavedWrites) {
    Prefs::SetInt("saved", 1);
    ASSERT_TRUE(SaveAndWait());
    Prefs::SetInt("unsaved", 2);
    // Load reads the file again even when the store is already in use, replacing the memory as a
    // whole and not merging into it.
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, TheStoreStaysWithTheFolderItWasReadFrom) {
    testing::TempFolder other;
    Prefs::SetInt("first", 1);
    // The store was bound to the first folder by the SetInt above, so the save that follows still
    // goes there and the new folder stays empty.
    ASSERT_TRUE(Application::SetPersistentDataPath(other.path().string()));
    ASSERT_TRUE(SaveAndWait());
    EXPECT_TRUE(fs::exists(StoreFile()));
    EXPECT_TRUE(FileNames(other.path()).empty());

    // An explicit Load is what moves the store to the new folder. That folder has no file yet, so
    // the store starts empty and "first" stays behind in the old one.
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("first"));
    Prefs::SetInt("second", 2);
    ASSERT_TRUE(SaveAndWait());
    EXPECT_EQ(FileNames(other.path()), std::vector<std::string>{"prefs.json"});
}

// A save with nowhere to go fails: a caller must not take its change for kept.
TEST_F(PrefsTest, WithoutAFolderTheStoreLivesInMemoryOnly) {
    ASSERT_TRUE(Application::SetPersistentDataPath(""));
    Prefs::SetInt("ContentMileStoneVersion", 3);
    const SaveTicket ticket = Prefs::Save();
    // With no folder there is nothing for the writer to do, so the ticket has failed as soon as
    // Save returns, without a wait. The call still counts in SaveCount, which tells of saves asked
    // for and not of saves that landed.
    EXPECT_EQ(Prefs::StateOf(ticket), SaveState::failed);
    EXPECT_FALSE(Prefs::WaitFor(ticket));
    EXPECT_EQ(Prefs::SaveCount(), 1);
    EXPECT_EQ(Prefs::GetInt("ContentMileStoneVersion"), 3);
    EXPECT_TRUE(FileNames(folder.path()).empty());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("ContentMileStoneVersion"));
}

// ---- crashes and damage

TEST_F(PrefsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The 200 characters make up more than half of the saved file, so the cut at half its size
    // falls inside this string and leaves JSON that cannot be parsed.
    Prefs::SetString("FullSnapShot", std::string(200, 'x'));
    Prefs::SetInt("bossCompleted", 4);
    ASSERT_TRUE(SaveAndWait());
    const std::string good = ReadPrefsFile(StoreFile());

    struct Case {
        const char* name;
        std::string text;
    };
    // Well-formed JSON counts as damage too when an entry breaks the format, and one bad entry
    // condemns the whole file. The numbers sit just outside their types: 2147483648 is one above
    // the highest int, and 1e39 is above the float maximum of about 3.4e38.
    const Case cases[] = {
        {"empty file", ""},
        {"save cut in half", good.substr(0, good.size() / 2)},
        {"binary garbage", "\x00\xff\x13garbage"s},
        {"not an object", "[1, 2]"},
        {"entry without a type", R"({"a": {"value": 1}})"},
        {"entry with an unknown type", R"({"a": {"type": "bool", "value": true}})"},
        {"entry with a stray member", R"({"a": {"type": "int", "value": 1, "x": 0}})"},
        {"int out of range", R"({"a": {"type": "int", "value": 2147483648}})"},
        {"int written as a fraction", R"({"a": {"type": "int", "value": 1.5}})"},
        {"float written as other text", R"({"a": {"type": "float", "value": "0.5"}})"},
        {"string written as a number", R"({"a": {"type": "string", "value": 5}})"},
        {"float beyond the float range", R"({"a": {"type": "float", "value": 1e39}})"},
        {"integer of 40 digits",
         R"({"a": {"type": "int", "value": 1234567890123456789012345678901234567890}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: clearing the folder removes the last case's corrupt-1 so numbering
        // starts again at 1, and Restart makes the next read take the new file.
        EmptyFolder();
        WriteFile(StoreFile(), c.text);
        Restart();
        LogCapture log;
        SetLogToStandardError(false);

        // This first read loads the file, so moving it aside and logging happen here; the checks
        // on the folder and the log depend on it having run.
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_FALSE(Prefs::HasKey("bossCompleted"));
        EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"prefs.json.corrupt-1"});
        EXPECT_EQ(ReadPrefsFile(folder.path() / "prefs.json.corrupt-1"), c.text);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-1"));

        Prefs::SetInt("a", 1);
        ASSERT_TRUE(SaveAndWait());
        EXPECT_EQ(ReadPrefsFile(folder.path() / "prefs.json.corrupt-1"), c.text)
            << "Save destroyed the evidence";
        Restart();
        EXPECT_EQ(Prefs::GetInt("a"), 1);
        SetLogToStandardError(true);
    }
}

TEST_F(PrefsTest, EachDamagedFileKeepsItsOwnName) {
    LogCapture log;
    SetLogToStandardError(false);
    WriteFile(StoreFile(), "first");
    // Load is called directly because a plain read would not look at the file again once the store
    // is loaded. The second damaged file finds corrupt-1 taken and gets the next number.
    Prefs::Load();
    WriteFile(StoreFile(), "second");
    Prefs::Load();
    SetLogToStandardError(true);
    EXPECT_EQ(ReadPrefsFile(folder.path() / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(ReadPrefsFile(folder.path() / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PrefsTest, ALeftoverTemporaryFileNeverReplacesTheStore) {
    Prefs::SetInt("shotsInTarget", 10);
    ASSERT_TRUE(SaveAndWait());
    const std::string good = ReadPrefsFile(StoreFile());
    // A valid store with a value of its own, so a 99 read back would show that the temporary file
    // had been adopted.
    const std::string otherStore = R"({"shotsInTarget": {"type": "int", "value": 99}})";

    struct Case {
        const char* name;
        bool hasStore;
        std::string temporary;
        int expected;  // shotsInTarget after the restart, -1 for absent
    };
    // The rename is what makes a save count. Even a complete temporary with no store beside it is
    // ignored, so the last case reads the default -1 and not 99.
    const Case cases[] = {
        {"complete temporary beside the store", true, otherStore, 10},
        {"half-written temporary beside the store", true, otherStore.substr(0, 20), 10},
        {"complete temporary and no store", false, otherStore, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFolder();
        if (c.hasStore) WriteFile(StoreFile(), good);
        WriteFile(TemporaryFile(), c.temporary);
        Restart();
        LogCapture log;

        EXPECT_EQ(Prefs::GetInt("shotsInTarget", -1), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_TRUE(SaveAndWait());
        // The save reuses the temporary name, so the leftover is gone in every case. A store that
        // was in place is kept as prefs.json.last; where there was none, there is nothing to keep.
        const std::vector<std::string> left = c.hasStore
                                                  ? std::vector<std::string>{"prefs.json", "prefs.json.last"}
                                                  : std::vector<std::string>{"prefs.json"};
        EXPECT_EQ(FileNames(folder.path()), left);
    }
}

// A store found damaged falls back to the one its last save replaced, until a save
// writes a good one again; a kill before that save still finds the fallback.
TEST_F(PrefsTest, ADamagedStoreFallsBackToTheStoreItsLastSaveReplaced) {
    // Two saves are needed: the first puts 100 in the store, and the second writes 250 and keeps
    // the 100 as prefs.json.last.
    Prefs::SetInt("gold", 100);
    ASSERT_TRUE(SaveAndWait());
    Prefs::SetInt("gold", 250);
    ASSERT_TRUE(SaveAndWait());
    WriteFile(StoreFile(),
              R"({"gold": {"type": "int", "value": 250}, "bad": {"type": "int", "value": 1e39}})");
    Restart();
    LogCapture log;
    SetLogToStandardError(false);
    // The damaged file has a valid gold of 250, but the entry "bad" is not an int, so nothing is
    // taken from it and the answer is the 100 of the previous store.
    EXPECT_EQ(Prefs::GetInt("gold"), 100);
    SetLogToStandardError(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("prefs.json.last"));

    Restart();  // killed before any save
    // The damaged file was moved aside by the earlier read, so there is no prefs.json now; the
    // fallback must be found when the store is missing as well as when it is damaged.
    EXPECT_EQ(Prefs::GetInt("gold"), 100);
    Prefs::SetInt("gold", 300);
    ASSERT_TRUE(SaveAndWait());
    Restart();
    EXPECT_EQ(Prefs::GetInt("gold"), 300);
    EXPECT_EQ(FileNames(folder.path()),
              (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1", "prefs.json.last"}));
}

TEST_F(PrefsTest, AFailedSaveLeavesTheOldFileWhole) {
    Prefs::SetInt("totalQteWon", 1);
    ASSERT_TRUE(SaveAndWait());
    const std::string saved = ReadPrefsFile(StoreFile());

    // A folder where the temporary file must go makes the write fail before the rename.
    fs::create_directory(TemporaryFile());
    Prefs::SetInt("totalQteWon", 2);
    LogCapture log;
    SetLogToStandardError(false);
    EXPECT_FALSE(SaveAndWait());
    SetLogToStandardError(true);
    // A failed save is counted like any other: one that landed and one that did not make 2.
    EXPECT_EQ(Prefs::SaveCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("prefs.json.tmp"));
    EXPECT_EQ(ReadPrefsFile(StoreFile()), saved);
    EXPECT_EQ(Prefs::GetInt("totalQteWon"), 2) << "the memory keeps the write for the next Save";

    fs::remove(TemporaryFile());
    // Nothing is set again before this save: the 2 is still in memory from before the failure, and
    // this writes it.
    ASSERT_TRUE(SaveAndWait());
    Restart();
    EXPECT_EQ(Prefs::GetInt("totalQteWon"), 2);
}

TEST_F(PrefsTest, ARunOfFailedSavesIsLoggedOnce) {
    LogCapture log;
    SetLogToStandardError(false);
    fs::create_directory(TemporaryFile());
    // Nothing has been set, yet each save is still attempted and fails: an unchanged or empty
    // store does not skip the write.
    EXPECT_FALSE(SaveAndWait());
    EXPECT_FALSE(SaveAndWait());
    EXPECT_FALSE(SaveAndWait());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    fs::remove(TemporaryFile());
    // The success ends the run of failures. Three failures, a success and one more failure
    // therefore give two logged errors and not four.
    EXPECT_TRUE(SaveAndWait());
    fs::create_directory(TemporaryFile());
    EXPECT_FALSE(SaveAndWait());
    SetLogToStandardError(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a new run of failures after a success is logged again";
}

// ---- the writer thread

// Save takes the store as it is when called; the disk work is the writer's,
// and of saves waiting only the newest is written.
TEST_F(PrefsTest, ASaveTakesTheStoreAtOnceAndOnlyTheNewestWaitingSaveIsWritten) {
    // Holding the writer keeps both saves waiting, so the result does not depend on how fast the
    // disk is. Gold is 1 in the first snapshot, 2 in the second and 3 in memory only, which tells
    // the three apart below.
    Prefs::HoldWritesForTesting(true);
    Prefs::SetInt("gold", 1);
    const SaveTicket first = Prefs::Save();
    Prefs::SetInt("gold", 2);
    Prefs::SetString("SWRVEtotalWins", "1");
    const SaveTicket second = Prefs::Save();
    Prefs::SetInt("gold", 3);  // after the last save: memory only
    EXPECT_TRUE(FileNames(folder.path()).empty()) << "the caller's thread wrote";
    EXPECT_EQ(Prefs::SaveCount(), 2);
    EXPECT_EQ(Prefs::StateOf(first), SaveState::pending);
    EXPECT_EQ(Prefs::StateOf(second), SaveState::pending);

    Prefs::HoldWritesForTesting(false);
    // The first snapshot is never written itself; its ticket succeeds because the newer text that
    // replaced it landed.
    EXPECT_TRUE(Prefs::WaitFor(first)) << "the newer save holds the first";
    EXPECT_TRUE(Prefs::WaitForWrites());
    EXPECT_EQ(Prefs::StateOf(second), SaveState::written);
    // Two writes would have kept the first file as the previous store.
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"prefs.json"});
    const auto document = nlohmann::json::parse(ReadPrefsFile(StoreFile()));
    EXPECT_EQ(document["gold"]["value"], 2);
    EXPECT_EQ(document["SWRVEtotalWins"]["value"], "1");
    EXPECT_EQ(Prefs::GetInt("gold"), 3);
    Restart();
    EXPECT_EQ(Prefs::GetInt("gold"), 2);
}

// A save is reported written only once its own text (or a newer one) is in
// place: never the result of the write before it.
TEST_F(PrefsTest, ATicketTellsOfItsOwnWriteNotThePreviousOne) {
    LogCapture log;
    SetLogToStandardError(false);
    Prefs::SetInt("gold", 1);
    const SaveTicket landed = Prefs::Save();
    ASSERT_TRUE(Prefs::WaitFor(landed));

    // The writer is held, as a slow disk holds it: nothing handed over is in place yet.
    Prefs::HoldWritesForTesting(true);
    Prefs::SetInt("gold", 2);
    const SaveTicket waiting = Prefs::Save();
    EXPECT_EQ(Prefs::StateOf(waiting), SaveState::pending) << "reported before it is on disk";
    EXPECT_EQ(nlohmann::json::parse(ReadPrefsFile(StoreFile()))["gold"]["value"], 1);
    EXPECT_TRUE(Prefs::WaitFor(waiting)) << "waiting has the held writer write it";
    EXPECT_EQ(nlohmann::json::parse(ReadPrefsFile(StoreFile()))["gold"]["value"], 2);

    // Writes failing from here on: the save before the failures stays written,
    // the failed one says so until a newer one lands.
    fs::create_directory(TemporaryFile());
    // The writer is still held, so it is the WaitFor below that has this save tried and sees it
    // fail.
    Prefs::SetInt("gold", 3);
    const SaveTicket failing = Prefs::Save();
    EXPECT_FALSE(Prefs::WaitFor(failing));
    EXPECT_EQ(Prefs::StateOf(failing), SaveState::failed);
    EXPECT_EQ(Prefs::StateOf(waiting), SaveState::written);
    EXPECT_TRUE(Prefs::IsFailing());
    fs::remove(TemporaryFile());
    // Saves again without a new change, so the text that lands has the gold of 3 the failed save
    // had; the read after the restart relies on this.
    const SaveTicket mended = Prefs::Save();
    EXPECT_TRUE(Prefs::WaitFor(mended));
    EXPECT_EQ(Prefs::StateOf(failing), SaveState::written) << "the newer text holds it";
    Prefs::HoldWritesForTesting(false);
    SetLogToStandardError(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("gold"), 3);
}

// The observer sees the disk between two writes: each rename, in order, with
// the file holding exactly the save it put in place.
TEST_F(PrefsTest, TheRenameObserverSeesEachSaveInPlace) {
    // Filled by the observer without a lock, so it is read only after the last wait has returned
    // and the observer has been taken away.
    std::vector<int> seen;
    Prefs::SetRenameObserverForTesting([&](const fs::path& file) {
        seen.push_back(nlohmann::json::parse(ReadPrefsFile(file))["gold"]["value"].get<int>());
    });
    Prefs::HoldWritesForTesting(true);
    // Waiting has the held writer write that save. The 1 is written, the 2 is left waiting, and
    // the 3 takes its place before its own wait, so the observer sees 1 and then 3.
    for (int gold : {1, 2, 3}) {
        Prefs::SetInt("gold", gold);
        const SaveTicket ticket = Prefs::Save();
        if (gold != 2) {
            EXPECT_TRUE(Prefs::WaitFor(ticket));
        }
    }
    Prefs::HoldWritesForTesting(false);
    // The observer refers to the local vector, so it has to be removed before the test returns.
    Prefs::SetRenameObserverForTesting({});
    EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "the save nobody waited for was folded into the next";
}

TEST_F(PrefsTest, CallsFromSeveralThreadsDoNotTearTheStore) {
    constexpr int kThreads = 4;
    constexpr int kWrites = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            const std::string prefix = "SWRVE" + std::to_string(t) + "_";
            for (int i = 0; i < kWrites; ++i) {
                Prefs::SetInt(prefix + std::to_string(i % 10), i);
                // Reading and then setting are two separate calls, so another thread could come
                // between them. The count is exact only because each thread uses a prefix of its
                // own.
                Prefs::SetInt(prefix + "count", Prefs::GetInt(prefix + "count") + 1);
                if (i % 100 == 0) Prefs::Save();
            }
        });
    }
    // All threads must have ended before the final save, or its snapshot could miss their last
    // writes.
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(SaveAndWait());
    Restart();
    for (int t = 0; t < kThreads; ++t) {
        const std::string prefix = "SWRVE" + std::to_string(t) + "_";
        EXPECT_EQ(Prefs::GetInt(prefix + "count"), kWrites) << prefix;
        // Each key ending in a digit is rewritten every tenth step; the last i with i % 10 == 9 is
        // 299, which is kWrites - 1.
        EXPECT_EQ(Prefs::GetInt(prefix + "9"), kWrites - 1) << prefix;
    }
}

}  // namespace
}  // namespace engine
