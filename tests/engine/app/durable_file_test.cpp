#include "engine/app/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/app/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DurableFile, ReplacesWholeOrLeavesTheOldFile) {
    const testing::TempFolder folder;
    const fs::path file = folder.path() / "BOUNTIES.txt";
    struct Case {
        const char* name;
        bool blockTemporary;  // a folder where the temporary file must go
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"a new file", false, "first", "first"},
        {"a replacement", false, "second", "second"},
        {"an empty text", false, "", ""},
        {"a write that fails", true, "lost", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockTemporary) fs::create_directory(folder.path() / "BOUNTIES.txt.tmp");
        const std::string failure = ReplaceFileDurably(file, c.text);
        EXPECT_EQ(failure.empty(), !c.blockTemporary) << failure;
        if (c.blockTemporary) {
            EXPECT_NE(failure.find("BOUNTIES.txt.tmp"), std::string::npos) << failure;
        } else {
            EXPECT_FALSE(fs::exists(folder.path() / "BOUNTIES.txt.tmp"));
        }
        EXPECT_EQ(ReadFile(file), c.left);
    }
}

}  // namespace
}  // namespace engine
