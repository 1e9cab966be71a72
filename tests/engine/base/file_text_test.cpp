// A file's bytes as they are on disk, every byte kept, into a string that may
// hold an earlier file's text.

#include "engine/base/file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("file_text_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder;
};

// Larger than the step the reader takes past a file's stated size.
std::string Large() {
    std::string text;
    for (int i = 0; text.size() < 70000; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(FileTextTest, ReadsEveryByteOrFailsEmpty) {
    struct Case {
        const char* name;
        const char* file;  // none: a path with no file
        std::string bytes;
        bool isDirectory;
        bool read;
        engine::RegularFileRead regular;  // what the read of a regular file only says
    };
    using Regular = engine::RegularFileRead;
    const Case cases[] = {
        {"a short file", "short.json", "{\"a\": 1}\n", false, true, Regular::kRead},
        {"an empty file", "empty.json", "", false, true, Regular::kRead},
        {"zero bytes and line ends kept", "binary.bytes", std::string("a\0b\r\n\0", 6), false, true,
         Regular::kRead},
        {"a file larger than one step", "large.txt", Large(), false, true, Regular::kRead},
        {"no file", nullptr, "", false, false, Regular::kNoSuchFile},
        // Through the short file of the first case: the system says no folder, not no file.
        {"a path through a file", "short.json/inner.txt", "", false, false, Regular::kNoSuchFile},
        {"a directory", "folder", "", true, false, Regular::kNoSuchFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path path = folder / (c.file != nullptr ? c.file : "missing.txt");
        if (c.isDirectory) {
            fs::create_directories(path);
        } else if (c.file != nullptr && fs::is_directory(path.parent_path())) {
            path = Write(c.file, c.bytes);
        }
        std::string text = "what an earlier file held, longer than some of these";
        EXPECT_EQ(engine::ReadFileText(path, text), c.read);
        EXPECT_EQ(text, c.bytes);

        const std::size_t start = 5;
        std::string head = "earlier";
        EXPECT_EQ(engine::ReadFileStart(path, start, head), c.read);
        EXPECT_EQ(head, c.bytes.substr(0, start));

        std::string regular = "earlier";
        EXPECT_EQ(engine::ReadRegularFileText(path.c_str(), regular), c.regular);
        EXPECT_EQ(regular, c.bytes);
    }
}

// A pipe is no regular file: the read says so at once, where opening it for
// its text would wait for a writer that never comes.
TEST_F(FileTextTest, APipeIsNoRegularFile) {
    const fs::path pipe = folder / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text = "earlier";
    EXPECT_EQ(engine::ReadRegularFileText(pipe.c_str(), text), engine::RegularFileRead::kNoSuchFile);
    EXPECT_EQ(text, "");
}

// A regular file the program may not open is there but unreadable: the
// search for a resource ends at it, as at a file that does not read.
TEST_F(FileTextTest, AFileClosedToTheProgramIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads a file closed to everyone";
    const fs::path closed = Write("closed.txt", "secret");
    fs::permissions(closed, fs::perms::none);
    std::string text = "earlier";
    EXPECT_EQ(engine::ReadRegularFileText(closed.c_str(), text), engine::RegularFileRead::kUnreadable);
    EXPECT_EQ(text, "");
}

// A file the system lists with no size still reads to its end.
TEST_F(FileTextTest, AFileThatDoesNotTellItsSizeReadsToItsEnd) {
    std::string text;
    ASSERT_TRUE(engine::ReadFileText("/proc/self/status", text));
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
