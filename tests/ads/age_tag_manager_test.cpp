// The age gate's single load of a run: offline the cache, else the built-in
// default; online the document at the age-tag address, cached as received;
// a download error, a silent server and a document that does not read keep
// what is in force (on the first load the cache, else the default). And the
// stored age, where only -1 means none.

#include "game/ads/age_tag_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_parameters.h"
#include "tests/ads/ads_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::WebAnswer;
using engine::WebAnswers;

constexpr const char* kAgeUrl = "https://ads.test/age-gate.json";
// The rating is a lower-case "t" so that the two uses of the download can be told apart: the
// configuration in force shows "T", while the cache file must still hold the text with "t".
const std::string kAgeRemote =
    R"({"SystemEnabled":true,"AutoComplete":true,"DefaultDate":"02.03.2004","ESRB":"t","Scenarios":{"Age<Rating":"User_Age"}})";
// Its rating differs from the remote document's T and the default's E, so the rating in force is
// enough to tell which source won.
const std::string kAgeCached = R"({"SYSTEMENABLED":true,"ESRB":"E10+","DefaultAge":30})";
const std::string kAgeGateOff = R"({"SystemEnabled":false,"TagForChildDirectedTreatment":13,"ESRB":"E"})";

// Gives each test its own data folder, cleared ad statics and a scripted web. A test sets up the
// cache file and the answer first, then calls Load, which plays one run of the game and collects
// the events that run raises.
class AgeTagManagerTest : public ::testing::Test {
protected:
    AgeTagManagerTest() {
        ads_testing::ResetAdsStatics();
        // The cache path hangs off this folder, so the path has to be in place before a manager
        // loads anything.
        EXPECT_TRUE(engine::Application::SetPersistentDataPath(data.path().string()));
        AdParameters::current.ageTagConfigUrl = kAgeUrl;
        WebAnswers::Answer("https://no.test/", WebAnswer::Never());  // keeps every request in the process
    }
    ~AgeTagManagerTest() override { ads_testing::ResetAdsStatics(); }

    [[nodiscard]] std::filesystem::path Cache() const { return data.path() / "AgeConfig" / "AgeConfig.txt"; }
    void WriteCache(const std::optional<std::string>& text) const {
        // Removing the folder first wipes what an earlier table row left behind, and makes nullopt
        // mean that neither file nor folder exists.
        std::filesystem::remove_all(data.path() / "AgeConfig");
        if (!text) return;
        std::filesystem::create_directories(Cache().parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it. Binary mode keeps the bytes equal to the string they are later compared
        // with.
        std::ofstream(Cache(), std::ios::binary) << *text;
    }
    // Keeps a missing file (nullopt) apart from an empty one (an empty string), since several
    // cases expect that no cache was created.
    [[nodiscard]] std::optional<std::string> ReadCache() const {
        std::ifstream in(Cache(), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A new run: the manager on its object, loading with the given connectivity.
    void Load(bool connected, int frames = 10) {
        // The manager's state is static and outlives its object, so a second Load in one test
        // needs this to count as a new run. Handlers are added and the counters cleared before the
        // download starts, so finished and offlineReports describe this run alone.
        AgeTagManager::ResetForTesting();
        AgeTagManager::ConfigurationFinished.Add(finishedKey,
                                                 [this](bool inForce) { finished.push_back(inForce); });
        AgeTagManager::NoInternetConnection.Add(finishedKey, [this] { ++offlineReports; });
        finished.clear();
        offlineReports = 0;
        auto& manager = engine::GameObject::Create("AdManager").AddComponent<AgeTagManager>();
        // The flag is captured by value: the manager may ask for the connectivity in a later
        // frame, when this function's parameter is gone.
        manager.DownloadAndSetConfig([connected] { return connected; });
        // Ten frames suffice for an answer that comes without delay; tests with a slow or silent
        // server pass their own count and run further frames themselves.
        engine.RunFrames(frames);
    }

    engine::Engine engine;
    engine::testing::TempFolder data;
    int finishedKey = 0;
    std::vector<bool> finished;
    int offlineReports = 0;
};

TEST_F(AgeTagManagerTest, EachWayOfLoadingPutsItsConfigurationInForce) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<std::string> cache;
        WebAnswer answer;
        const char* rating;                     // of the configuration in force
        std::optional<std::string> cacheAfter;  // the cache file once loaded
        // Empty when offline or after a download error, {false} when a text arrived but did not
        // read, {true} when the downloaded document took effect.
        std::vector<bool> finished;             // ConfigurationFinished raises
        int offlineReports;
    };
    // The offline rows also script a good remote answer. If the manager asked the server in spite
    // of being offline, the rating would turn out T instead of E or E10+.
    const Case cases[] = {
        {"offline, no cache", false, std::nullopt, WebAnswer::Text(kAgeRemote), "E", std::nullopt, {}, 1},
        {"offline, a cache", false, kAgeCached, WebAnswer::Text(kAgeRemote), "E10+", kAgeCached, {}, 1},
        {"offline, a cache that does not read",
         false,
         "{oops",
         WebAnswer::Text(kAgeRemote),
         "E",
         "{oops",
         {},
         1},
        {"offline, a cache without a rating",
         false,
         R"({"DefaultAge":5})",
         WebAnswer::Text(kAgeRemote),
         "E",
         R"({"DefaultAge":5})",
         {},
         1},
        {"online, first download",
         true,
         std::nullopt,
         WebAnswer::Text(kAgeRemote),
         "T",
         kAgeRemote,
         {true},
         0},
        {"online, a download replaces the cache",
         true,
         kAgeCached,
         WebAnswer::Text(kAgeRemote),
         "T",
         kAgeRemote,
         {true},
         0},
        {"online, a 404 falls back to the cache",
         true,
         kAgeCached,
         WebAnswer::Text("<html/>", 404),
         "E10+",
         kAgeCached,
         {},
         0},
        {"online, a transport error falls back to the default",
         true,
         std::nullopt,
         WebAnswer::Error("Cannot connect to destination host"),
         "E",
         std::nullopt,
         {},
         0},
        {"online, no rating letter: unreadable, the cache stays",
         true,
         kAgeCached,
         WebAnswer::Text(R"({"SystemEnabled":false})"),
         "E10+",
         kAgeCached,
         {false},
         0},
        {"online, not JSON: the default, nothing cached",
         true,
         std::nullopt,
         WebAnswer::Text("<html/>"),
         "E",
         std::nullopt,
         {false},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cache and answer must both be in place before Load, which runs the whole start-up at
        // once.
        WriteCache(c.cache);
        WebAnswers::Answer(kAgeUrl, c.answer);
        Load(c.connected);
        // Holds for each row, failures included: whatever goes wrong, the load ends with some
        // configuration in force.
        EXPECT_TRUE(AgeTagManager::isConfigSet);
        EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, c.rating);
        // A cache that does not read is left on disk untouched, and a refused download does not
        // overwrite a good one.
        EXPECT_EQ(ReadCache(), c.cacheAfter);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(offlineReports, c.offlineReports);
    }
}

TEST_F(AgeTagManagerTest, OnlineTheDocumentIsFetchedOnceFromTheAgeTagAddress) {
    // With the 3 given here the answer is still missing after one frame and has arrived after five
    // more, which opens a gap in which isConfigSet can be seen false.
    WebAnswers::Answer(kAgeUrl, WebAnswer::Text(kAgeRemote, 200, 3));
    Load(true, 1);
    EXPECT_FALSE(AgeTagManager::isConfigSet) << "nothing is in force while the answer is on its way";
    engine.RunFrames(5);
    ASSERT_TRUE(AgeTagManager::isConfigSet);
    const AgeTagConfig& config = AgeTagManager::GetCurrentConfig();
    EXPECT_TRUE(config.AutoComplete);
    EXPECT_EQ(config.DefaultDate, "02.03.2004");
    EXPECT_EQ(config.ScenarioFor("age<rating"), "user_age");
    // A fatal check, because the next lines index the first request.
    ASSERT_EQ(WebAnswers::Sent().size(), 1u);
    EXPECT_EQ(WebAnswers::Sent()[0].method, "GET");
    EXPECT_EQ(WebAnswers::Sent()[0].url, kAgeUrl);
    // The answer is long in by now, so a retry or a periodic refresh would show up as a second
    // request.
    engine.RunFrames(600);
    EXPECT_EQ(WebAnswers::Sent().size(), 1u) << "never tried again in the run";
}

TEST_F(AgeTagManagerTest, ARemoteDocumentWithTheGateOffSwitchesItOff) {
    // The built-in default has the gate on, so a false SystemEnabled can only stem from this
    // document.
    WebAnswers::Answer(kAgeUrl, WebAnswer::Text(kAgeGateOff));
    Load(true);
    EXPECT_FALSE(AgeTagManager::GetCurrentConfig().SystemEnabled);
    EXPECT_EQ(ReadCache(), kAgeGateOff);
    // Cached, it also rules an offline start.
    Load(false);
    // This run was offline and the default would say true, so the value came out of the cache file
    // written by the first load.
    EXPECT_FALSE(AgeTagManager::GetCurrentConfig().SystemEnabled);
}

TEST_F(AgeTagManagerTest, ASilentServerIsADownloadErrorAfterItsRealTimeBound) {
    WriteCache(kAgeCached);
    WebAnswers::Answer(kAgeUrl, WebAnswer::Never());
    // Turns the time limit into frames at 60 a second. The two checks then sit five frames on
    // either side of the bound: a limit of 10 seconds would be 600 frames, checked at 595 and at
    // 605.
    const int boundFrames = static_cast<int>(AgeTagManager::kDownloadTimeoutSeconds * 60);
    Load(true, boundFrames - 5);
    EXPECT_FALSE(AgeTagManager::isConfigSet);
    engine.RunFrames(10);
    ASSERT_TRUE(AgeTagManager::isConfigSet)
        << "the start-up is not held until the loader gives up on the gate";
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "E10+");
    // Running out of time counts as a download error, not as a refused document, so
    // ConfigurationFinished is not raised even with false.
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(ReadCache(), kAgeCached);
}

// A download the cache already holds leaves the file as it is (the same file,
// not a rewrite of it); any other text replaces it.
TEST_F(AgeTagManagerTest, ACacheIsRewrittenOnlyWhenTheDownloadDiffers) {
    struct Case {
        const char* name;
        std::string cached;
        bool isSameFile;
    };
    // The comparison is between raw texts. Both rows end with the same file content and the same
    // rating, so only the file's identity can tell them apart.
    const Case cases[] = {{"the same text", kAgeRemote, true}, {"another text", kAgeCached, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(c.cached);
        struct stat before {};
        // The inode number identifies the file itself, which its content cannot do here.
        ASSERT_EQ(::stat(Cache().c_str(), &before), 0);
        WebAnswers::Answer(kAgeUrl, WebAnswer::Text(kAgeRemote));
        Load(true);
        EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "T");
        EXPECT_EQ(ReadCache(), kAgeRemote);
        struct stat after {};
        ASSERT_EQ(::stat(Cache().c_str(), &after), 0);
        // The second row asks for a different inode, so writing into the existing file would fail
        // it: the new text has to go to a file of its own that then takes the old one's place.
        EXPECT_EQ(after.st_ino == before.st_ino, c.isSameFile);
    }
}

TEST_F(AgeTagManagerTest, ADownloadThatCannotBeCachedStaysInForceUncached) {
    WriteCache(std::nullopt);
    // A plain file under the folder's name makes it impossible to create the folder, and with it
    // the cache file.
    std::ofstream(data.path() / "AgeConfig") << "a file where the folder goes";
    WebAnswers::Answer(kAgeUrl, WebAnswer::Text(kAgeRemote));
    Load(true);
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "T");
    // The event reports that the document was read and put in force; a failed cache write does not
    // turn it into false.
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "AgeConfig")) << "nothing written over it";
}

TEST_F(AgeTagManagerTest, WithoutADataFolderNothingIsCachedAndTheDefaultRules) {
    // Takes back the folder the fixture set, after which CacheFile() has no path to offer.
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(""));
    WebAnswers::Answer(kAgeUrl, WebAnswer::Text(kAgeRemote));
    Load(true);
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "T") << "in force, only uncached";
    EXPECT_EQ(AgeTagManager::CacheFile(), std::nullopt);
    // The offline run finds no trace of the T loaded a moment ago, because there was nowhere to
    // keep it.
    Load(false);
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "E");
}

TEST_F(AgeTagManagerTest, TheStoredAgeIsMinusOneUntilSetAndZeroIsAnAge) {
    EXPECT_EQ(AgeTagManager::GetAge(), -1);
    // The count is compared relative to this point, so saves made earlier do not matter.
    const int saves = engine::Prefs::SaveCount();
    AgeTagManager::SetAge(0);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1) << "flushed at once";
    EXPECT_EQ(AgeTagManager::GetAge(), 0);
    // The fallback -7 is neither the stored 0 nor the -1 for "none", so reading 0 proves the value
    // really is under "UserAge".
    EXPECT_EQ(engine::Prefs::GetInt("UserAge", -7), 0);
    AgeTagManager::SetAge(42);
    auto& manager = engine::GameObject::Create("AdManager").AddComponent<AgeTagManager>();
    // The member function on a fresh manager reads the same stored value that the static SetAge
    // wrote.
    EXPECT_EQ(manager.GetAgeFromPrefs(), 42);
}

}  // namespace
