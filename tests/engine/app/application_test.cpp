/*
 * Checks the process-wide settings behind Application and Screen: their defaults, their reset, the
 * values derived from them and the handling of the data folder. The settings are static, so the
 * fixture resets them around a test, and a snapshot of them can be compared as one value before
 * and after. The data folder tests work on real files and permission bits inside temporary
 * folders. They look at the returned answer, the stored path, the state of the disk and the
 * captured log together, because a refusal has to show in more than one of these.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "tests/engine/app/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Everything Application and Screen answer, so that one comparison covers every setting.
struct Snapshot {
    std::string persistentDataPath;
    RuntimePlatform platform;
    SystemLanguage systemLanguage;
    NetworkReachability internetReachability;
    std::string deviceModel;
    std::string version;
    bool supportsShadows;
    std::vector<std::string> openedUrls;
    bool quitRequested;
    bool isQuitting;
    int targetFrameRate;
    int sleepTimeout;
    bool runInBackground;
    LoadingPriority backgroundLoadingPriority;
    int qualityLevel;
    int width;
    int height;
    float dpi;
    ScreenOrientation orientation;

    // The defaulted comparison takes in a newly added field by itself, but that field still has to
    // be filled in Take().
    bool operator==(const Snapshot&) const = default;
};

// Copies the current settings into a value of its own, so later setter calls leave it unchanged.
// The initialisers match the fields of Snapshot by position: swapping two neighbours of one type,
// such as width and height, would still compile and put wrong values under both names.
Snapshot Take() {
    return {Application::persistentDataPath(),
            Application::platform(),
            Application::systemLanguage(),
            Application::internetReachability(),
            Application::deviceModel(),
            Application::version(),
            Application::supportsShadows(),
            Application::OpenedUrls(),
            Application::quitRequested(),
            Application::isQuitting(),
            Application::targetFrameRate(),
            Application::sleepTimeout(),
            Application::runInBackground(),
            Application::backgroundLoadingPriority(),
            Application::qualityLevel(),
            Screen::width(),
            Screen::height(),
            Screen::dpi(),
            Screen::orientation()};
}

// Resets on both sides of a test: before it, so that settings left by other code in the process do
// not count, and after it, so that a changed platform or path does not reach the next test.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTesting(); }
    void TearDown() override { Application::ResetForTesting(); }
};

TEST_F(ApplicationTest, DefaultsAnswerAsTheAndroidPhoneWithoutANetwork) {
    const Snapshot defaults = Take();
    EXPECT_EQ(defaults.persistentDataPath, "");
    EXPECT_EQ(defaults.platform, RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(defaults.systemLanguage, SystemLanguage::English);
    EXPECT_EQ(defaults.internetReachability, NetworkReachability::NotReachable);
    EXPECT_FALSE(defaults.deviceModel.empty());
    // The game ranks models with these in their name as weak hardware.
    EXPECT_EQ(defaults.deviceModel.find("iPhone"), std::string::npos);
    EXPECT_EQ(defaults.version, "1.0");
    EXPECT_TRUE(defaults.supportsShadows);
    EXPECT_EQ(defaults.targetFrameRate, -1);
    EXPECT_EQ(defaults.sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_FALSE(defaults.runInBackground);
    EXPECT_EQ(defaults.backgroundLoadingPriority, LoadingPriority::BelowNormal);
    EXPECT_EQ(defaults.qualityLevel, 0);
    EXPECT_GT(defaults.width, defaults.height) << "the game is played in landscape";
    EXPECT_EQ(defaults.orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_GT(defaults.dpi, 0.0f);
    EXPECT_GT(Screen::diagonalInches(), 4.0f);
    EXPECT_LT(Screen::diagonalInches(), 7.0f) << "a phone, not a tablet";
}

// Gives the settings values that differ from the defaults, then expects one reset to undo them. A
// new setting belongs in this list with a non-default value; otherwise a reset that forgets it
// would go unnoticed.
TEST_F(ApplicationTest, ResetForTestingRestoresEverySetting) {
    const Snapshot defaults = Take();
    testing::TempFolder folder;
    ASSERT_TRUE(Application::SetPersistentDataPath(folder.path().string()));
    Application::SetPlatform(RuntimePlatform::OSXEditor);
    Application::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetDeviceModel("iPhone3,1");
    Application::SetVersion("2.5");
    Application::SetSupportsShadows(false);
    Application::OpenURL("https://example.org/privacy");
    Application::Quit();
    Application::SetQuitting(true);
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::SetRunInBackground(true);
    Application::SetBackgroundLoadingPriority(LoadingPriority::Low);
    Application::SetQualityLevel(3);
    Screen::SetResolution(800, 1280);
    Screen::SetDpi(0);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // Without this check the test could pass because nothing had changed. A single differing field
    // is enough to satisfy it.
    ASSERT_FALSE(Take() == defaults);

    Application::ResetForTesting();
    EXPECT_TRUE(Take() == defaults);
}

// Editor and mobile are separate answers derived from the platform. No row has both, and the
// desktop players have neither.
TEST_F(ApplicationTest, PlatformsAreEditorsOrMobileOrNeither) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        bool isEditor;
        bool isMobile;
    };
    const Case cases[] = {
        {"Android", RuntimePlatform::Android, false, true},
        {"iPhone", RuntimePlatform::IPhonePlayer, false, true},
        {"Linux player", RuntimePlatform::LinuxPlayer, false, false},
        {"Windows player", RuntimePlatform::WindowsPlayer, false, false},
        {"OSX player", RuntimePlatform::OSXPlayer, false, false},
        {"Linux editor", RuntimePlatform::LinuxEditor, true, false},
        {"Windows editor", RuntimePlatform::WindowsEditor, true, false},
        {"OSX editor", RuntimePlatform::OSXEditor, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::isEditor(), c.isEditor);
        EXPECT_EQ(Application::isMobilePlatform(), c.isMobile);
    }
}

TEST_F(ApplicationTest, EnglishDisplayNamesOfLanguages) {
    struct Case {
        SystemLanguage language;
        const char* name;
    };
    const Case cases[] = {
        {SystemLanguage::English, "English"},
        {SystemLanguage::German, "German"},
        {SystemLanguage::Chinese, "Chinese"},
        {SystemLanguage::ChineseSimplified, "Chinese (Simplified)"},
        {SystemLanguage::ChineseTraditional, "Chinese (Traditional)"},
        {SystemLanguage::SerboCroatian, "Serbo-Croatian"},
        {SystemLanguage::Hungarian, "Hungarian"},
        {SystemLanguage::Unknown, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnglishDisplayName(c.language), c.name);
    }

    // A language left out of the table would fall through to "Unknown" and share it.
    std::set<std::string_view> names;
    // Casting the counter needs the enumerators to run from 0 without gaps, with Unknown as the
    // last one. A language added after Unknown would not be visited.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const std::string_view name = EnglishDisplayName(static_cast<SystemLanguage>(i));
        EXPECT_FALSE(name.empty()) << i;
        // The insertion reports false for a name already in the set. Unknown comes last, so even a
        // single language missing from the table collides: it takes the name first and the final
        // round fails. The set holds views, so the names must outlive it.
        EXPECT_TRUE(names.insert(name).second) << "repeated name " << name;
    }
}

TEST_F(ApplicationTest, QuitAndOpenUrlOnlyRecordTheRequests) {
    Application::OpenURL("market://details?id=x");
    Application::OpenURL("https://example.org/privacy");
    Application::OpenURL("market://details?id=x");
    Application::Quit();
    // Order and repeats both count: the address opened twice is listed twice, in first and third
    // place.
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"market://details?id=x", "https://example.org/privacy",
                                        "market://details?id=x"}));
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::isQuitting()) << "only the frame driver starts the shutdown";
}

TEST_F(ApplicationTest, SettingThePersistentDataPathCreatesTheFolder) {
    testing::TempFolder root;
    const fs::path nested = root.path() / "a" / "b";
    // Neither "a" nor "b" exists yet, so one call has to create two levels.
    ASSERT_TRUE(Application::SetPersistentDataPath(nested.string()));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(Application::persistentDataPath(), nested.string());
    // The folders made hold the player's age and tokens: the owner's only.
    for (const fs::path& made : {root.path() / "a", nested}) {
        // An exact comparison with mode 0700: a missing owner right fails it just as an extra
        // group or other bit does. The parent level is checked too, not only the last folder.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::mask, fs::perms::owner_all) << made;
    }
}

TEST_F(ApplicationTest, AnUnusablePersistentDataPathIsRefusedAndTheOldOneKept) {
    testing::TempFolder root;
    // A usable path is set first, so that there is an old value to keep when the cases below are
    // refused.
    ASSERT_TRUE(Application::SetPersistentDataPath(root.path().string()));
    const fs::path file = root.path() / "file";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // cases use it.
    std::ofstream(file) << "x";

    struct Case {
        const char* name;
        fs::path path;
    };
    const Case cases[] = {
        {"an existing file", file},
        {"below an existing file", file / "sub"},
        // The kernel's folder refuses new files even to root, whom permission bits do not stop.
        {"a folder that takes no files", "/sys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that the single error expected below belongs to this path
        // alone.
        LogCapture log;
        SetLogToStandardError(false);
        // The expected error is kept off the console only during this call. EXPECT rather than
        // ASSERT matters here: an early return would skip the next line and leave console logging
        // off for later tests.
        EXPECT_FALSE(Application::SetPersistentDataPath(c.path.string()));
        SetLogToStandardError(true);
        EXPECT_EQ(Application::persistentDataPath(), root.path().string());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.path.string()));
    }
}

// The start's probe of the folder never writes through a link planted under
// its name: the link's target, anywhere on the disk, keeps its content.
TEST_F(ApplicationTest, TheWriteProbeFollowsNoLinkAndLeavesNothingBehind) {
    testing::TempFolder root;
    const fs::path data = root.path() / "data";
    const fs::path target = root.path() / "elsewhere.txt";
    // Written without a line break, so the single line read back later is the whole content.
    std::ofstream(target) << "keep me";
    fs::create_directories(data);
    // The mode of a new folder depends on the umask. Setting it outright keeps the tightening of
    // open folders out of this test.
    fs::permissions(data, fs::perms::owner_all);
    // The name must be the one the probe picks, including the process id, which is the same here
    // because the probe runs in this process.
    fs::create_symlink(target, data / (".write-probe-" + std::to_string(::getpid())));

    ASSERT_TRUE(Application::SetPersistentDataPath(data.string()));
    std::ifstream in(target);
    std::string text;
    // A target that was emptied or overwritten through the link gives another text here.
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(fs::is_empty(data)) << "the probe and the planted link are gone";
}

// A data folder others may write is made the owner's only, with a line that
// says so; a shared folder (sticky, as /tmp is) is refused rather than closed.
TEST_F(ApplicationTest, ADataFolderOthersCanWriteIsMadePrivateOrRefused) {
    struct Case {
        const char* name;
        fs::perms mode;
        bool accepted;
        fs::perms after;
        bool told;
    };
    const fs::perms open = fs::perms::all;
    // In octal, 0777 and 0770 both become 0700 with a log line, 0744 stays as it is without one,
    // and 01777 is refused and left unchanged. Write access for others decides, not read access.
    const Case cases[] = {
        {"anyone may write", open, true, fs::perms::owner_all, true},
        {"the group may write", fs::perms::owner_all | fs::perms::group_all, true, fs::perms::owner_all,
         true},
        {"others may only read", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, true,
         fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, false},
        {"a shared sticky folder", open | fs::perms::sticky_bit, false, open | fs::perms::sticky_bit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder root;
        const fs::path data = root.path() / "data";
        fs::create_directories(data);
        // Set after creation, because the umask would otherwise strip bits such as write access
        // for others and the case would test a different mode.
        fs::permissions(data, c.mode);
        LogCapture log;
        SetLogToStandardError(false);
        EXPECT_EQ(Application::SetPersistentDataPath(data.string()), c.accepted);
        SetLogToStandardError(true);
        // The sticky bit is part of the comparison, so a refused shared folder must come out
        // exactly as it went in.
        EXPECT_EQ(fs::status(data).permissions() & (fs::perms::mask | fs::perms::sticky_bit), c.after);
        EXPECT_EQ(log.Contains("could be written by others"), c.told);
        // Closing an open folder is reported below or beside the error level: the first two cases
        // log their line and still count no errors. Only the refusal counts one.
        EXPECT_EQ(log.Count(LogLevel::Error), c.accepted ? 0 : 1);
    }
}

}  // namespace
}  // namespace engine
