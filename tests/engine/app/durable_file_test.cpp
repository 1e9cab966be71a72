/*
 * Checks that replacing a file either puts the whole new text in place or leaves the old file as
 * it was, and that folders are created for their owner alone. Each test works inside its own
 * TempFolder, and the table-driven ones run their cases in order against one target file, so a
 * case starts from what the previous one left there. Results are read back from the disk as bytes,
 * link status and permission bits.
 */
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

// A file that cannot be opened reads as "", the same as an empty one, since the stream's iterator
// is then at its end from the start.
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
        // What the file holds after the call. The failing case expects "" because the case before
        // it stored an empty text, so the order of the table matters.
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
        // A folder cannot be opened for writing as a file, so this makes the write fail before the
        // target is touched.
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

// Looks at the entry itself and not through a link, so a link left at the path would not pass with
// its target's mode.
fs::perms ModeOf(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// A link planted at the temporary name must not carry the write out of the
// folder, whatever it points at; the file made in its place is the owner's.
TEST(DurableFile, ALinkAtTheTemporaryNameIsReplacedNotFollowed) {
    const testing::TempFolder folder;
    const fs::path outside = folder.path() / "outside";
    fs::create_directory(outside);
    const fs::path file = folder.path() / "prefs.json";
    struct Case {
        const char* name;
        fs::path target;
        bool targetExists;
    };
    const Case cases[] = {
        {"a link to a file elsewhere", outside / "victim.txt", true},
        {"a dangling link", outside / "absent.txt", false},
        {"a link to a folder", outside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path victim = outside / "victim.txt";
        std::ofstream(victim, std::ios::trunc) << "keep me";
        // Removes a link and not its target; create_symlink would throw if the name were still
        // taken.
        fs::remove(folder.path() / "prefs.json.tmp");
        fs::create_symlink(c.target, folder.path() / "prefs.json.tmp");

        const std::string failure = ReplaceFileDurably(file, "the store");
        EXPECT_TRUE(failure.empty()) << failure;
        EXPECT_EQ(ReadFile(file), "the store");
        EXPECT_FALSE(fs::is_symlink(file));
        // Asks about the link itself: a plain exists() follows it and would call a dangling link
        // absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "prefs.json.tmp")));
        EXPECT_EQ(ReadFile(victim), "keep me");
        // Had the write followed the dangling link, absent.txt would now exist.
        EXPECT_EQ(fs::exists(c.target), c.targetExists);
        EXPECT_EQ(ModeOf(file), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(DurableFile, FoldersAreMadeForTheOwnerOnly) {
    const testing::TempFolder folder;
    const fs::path nested = folder.path() / "data" / "AgeConfig";
    std::error_code error;
    ASSERT_TRUE(CreatePrivateFolders(nested, error)) << error.message();
    EXPECT_EQ(ModeOf(folder.path() / "data"), fs::perms::owner_all);
    EXPECT_EQ(ModeOf(nested), fs::perms::owner_all);
    EXPECT_TRUE(CreatePrivateFolders(nested, error)) << "an existing folder is fine";

    // A regular file can be neither the folder asked for nor a parent of it.
    std::ofstream(folder.path() / "file") << "x";
    EXPECT_FALSE(CreatePrivateFolders(folder.path() / "file", error));
    EXPECT_FALSE(CreatePrivateFolders(folder.path() / "file" / "below", error));
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace engine
