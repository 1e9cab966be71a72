// The loader's record reader: the third non-empty line names the entries,
// records need an integer first cell, empty cells and names get their
// stand-ins, and the accessors find entries ignoring letter case.

#include "game/data/tsv_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "game/data/game_data_holder.h"
#include "game/data/stored_text_file.h"
#include "game/data/text_file.h"
#include "game/data/tsv_data.h"
#include "tests/data/content_tables_test_support.h"
#include "tests/data/data_test_support.h"

namespace {

class TSVLoaderTest : public ::testing::Test {
protected:
    TSVLoaderTest() { engine::SetLogToStandardError(false); }
    ~TSVLoaderTest() override { engine::SetLogToStandardError(true); }

    std::vector<TSVLoader::TSVData> Read(const std::string& fileName) {
        std::vector<TSVLoader::TSVData> records;
        TSVLoader::Instance().LoadFromFile(fileName, records, [this] { ++finished; });
        return records;
    }

    data_testing::Folders folders;
    engine::Engine engine;
    int finished = 0;
};

TEST_F(TSVLoaderTest, ReadsRecordsFromTheThirdNonEmptyLine) {
    // Line breaks of all three kinds, an empty line, a header cell left
    // empty, an empty data cell and a line whose first cell is no number.
    folders.Resource(
        "sheet.txt",
        "title\r\n\r\nnotes\rid\tName\t\tcontent_ver\nnot a record\tx\n7\tbear\t\t3\n8\twolf\tb\t4");
    const std::vector<TSVLoader::TSVData> records = Read("sheet.tsv");

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(records[0].ID, 7);
    ASSERT_EQ(records[0].entries.size(), 3u);
    EXPECT_EQ(records[0].entries[1].name, "Name 2");
    EXPECT_EQ(records[0].entries[1].value, "0");
    EXPECT_EQ(records[0].GetString("NAME"), "bear");
    EXPECT_EQ(records[1].GetContenetVersion(0), 4);
    // The resource text is stored under the file name, and read from there next time.
    EXPECT_EQ(ReadTextFile(folders.DataFile("sheet.tsv")).substr(0, 5), "title");
    folders.Stored("sheet.tsv", "a\nb\nid\tName\n9\tstored");
    EXPECT_EQ(Read("sheet.tsv").at(0).GetString("name"), "stored");
}

TEST_F(TSVLoaderTest, SplitAccessorsClampTheIndex) {
    TSVLoader::TSVData record;
    record.ID = 1;
    record.entries = {
        {"parts", "a;b;c"}, {"numbers", "1;-2;3"}, {"decimals", "0.5;2"}, {"parts", "shadowed"}};
    struct Case {
        const char* name;
        int index;
        std::string part;
    };
    const Case cases[] = {{"first", 0, "a"}, {"past the end", 5, "c"}, {"below 0", -1, "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record.GetStringFromSplit("Parts", c.index, ';'), c.part);
    }
    EXPECT_EQ(record.GetValuesCount("parts", ';'), 3);
    EXPECT_EQ(record.GetInts("numbers", ';'), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(record.GetIntFromSplit("numbers", 1, ';'), -2);
    EXPECT_EQ(record.GetFloats("decimals", ';'), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_FLOAT_EQ(record.GetFloatFromSplit("decimals", 9, ';'), 2.0f);
    EXPECT_THROW((void)record.GetString("missing"), std::out_of_range);
}

TEST_F(TSVLoaderTest, FaultsNameTheFile) {
    struct Case {
        const char* name;
        std::string text;  // "" for a missing resource
        std::string error;
    };
    const Case cases[] = {
        {"missing resource", "", "no built-in resource \"broken\""},
        {"two lines only", "a\n\nb\n", "fewer than three non-empty lines"},
        {"record shorter than the header", "a\nb\nid\tx\ty\n1\tonly", "non-empty line 4 has 2 cells"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folders.DataFile("broken.tsv"));
        if (!c.text.empty()) folders.Resource("broken.txt", c.text);
        const std::string error = data_testing::ErrorOf([this] { (void)Read("broken.tsv"); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// File names reach these from tables and downloads; an absolute name or "../"
// would read or write outside the data folder.
TEST_F(TSVLoaderTest, StoredFilesTakeOnlyPlainNames) {
    const std::string outside = (folders.DataFile("..") / "outside.txt").string();
    const char* const names[] = {"", ".", "..", "../outside.txt", "sub/sheet.txt", "a\\b.txt"};
    std::vector<std::string> all(std::begin(names), std::end(names));
    all.push_back(outside);
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)Read(name), std::invalid_argument);
        EXPECT_THROW(GameDataHolder::SaveFile(name, "x"), std::invalid_argument);
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_NO_THROW(RequirePlainFileName("BOUNTIES.txt", "test"));
    EXPECT_NO_THROW(RequirePlainFileName("Translations - en.txt", "test"));
}

}  // namespace
