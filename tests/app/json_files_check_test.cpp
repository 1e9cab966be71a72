// The start-up's JSON check walks the whole pack: every JSON file in every
// folder, linked folders too, but not the builders' sources, and names a
// broken file by its path within the pack.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/lib/content_check.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(JsonFilesCheckTest, WalksEveryFolderOfThePackAndNamesTheBrokenFile) {
    struct Case {
        const char* name;
        const char* brokenFile;    // relative to the pack; "" for none
        const char* linkedFolder;  // a folder outside the pack linked in under this name; "" for none
        const char* message;       // "" for a pack that passes
    };
    const std::vector<Case> cases = {
        {"a broken file deep in the pack", "a/b/c/deep.json", "", "a/b/c/deep.json: "},
        {"an empty object at the top", "top.json", "",
         "top.json: an empty object, where its reader needs its keys"},
        {"the builders' sources are skipped", "code/builder.json", "", ""},
        {"a folder named code deeper down is content", "a/code/inner.json", "", "a/code/inner.json: "},
        {"a file named only .json has no extension", "a/.json", "", ""},
        {"a file of another kind is not read", "a/notes.txt", "", ""},
        {"a folder linked in from elsewhere is walked", "", "linked", "linked/outside.json: "},
        // Its registration parses it whole and names it in the same words.
        {"the popups' layouts are left to their reader", "Popups/PopupDataSO.json", "", ""},
        {"a popups' layout file elsewhere is looked at", "a/Popups/PopupDataSO.json", "",
         "a/Popups/PopupDataSO.json: "},
    };
    const fs::path root = fs::temp_directory_path() / ("json_files_check_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        const fs::path pack = root / "pack";
        Write(pack / "fine.json", R"({"a": [1, 2]})");
        Write(pack / "a" / "fine.json", "[1]");
        const std::string broken = std::string(c.brokenFile) == "top.json" ? " { } " : "{\"a\": ";
        if (*c.brokenFile != '\0') Write(pack / c.brokenFile, broken);
        if (*c.linkedFolder != '\0') {
            Write(root / "outside" / "outside.json", "[1,");
            fs::create_directory_symlink(root / "outside", pack / c.linkedFolder);
        }
        std::string message;
        try {
            hunt::CheckJsonFiles(pack);
        } catch (const std::exception& error) {
            message = error.what();
        }
        if (*c.message == '\0') {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(message.rfind(c.message, 0), 0U) << message;
        }
    }
    fs::remove_all(root);
}

}  // namespace
