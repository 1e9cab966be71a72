// Where the advert configuration comes from: the stored copy, else the shipped
// one, then the remote copy, adopted only before the time-out and otherwise
// stored for the next start; each failure reported and absorbed.

#include "game/ads/ad_config_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"
#include "tests/ads/ads_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::WebAnswer;
using engine::WebAnswers;
using Source = AdConfigDownloader::ConfigSource;

// Runs the configuration downloader in a real frame loop against scripted web answers and checks
// which copy it ends up with, what it stores and what it logs. The fixture puts a shipped copy in
// a temporary content root; a test then scripts the answers it needs, creates a downloader and
// steps frames until the wait is over. Preferences, web answers and advert parameters are static
// state, so they have to be set before a downloader starts. Looped cases destroy their downloader
// before the next case begins.
constexpr const char* kRemoteUrl = "https://ads.test/AdConfig.json";
// Gives no remoteTimeout, so the default of 5 seconds applies. Its address has to equal
// kRemoteUrl, because the scripted answers are found by address.
const std::string kLocal = R"({"id":"local","remoteConfigUrl":"https://ads.test/AdConfig.json"})";
const std::string kRemote = R"({"id":"remote","remoteTimeout":2,"comment":"dropped when stored"})";
// Parsed and written back, so the expected text has the defaults filled in. It has to stand below
// kRemote, since constants in one file are initialised from top to bottom.
const std::string kRemoteStored = AdConfig::FromJson(kRemote).ToJson(false);

class AdConfigDownloaderTest : public ::testing::Test {
protected:
    AdConfigDownloaderTest() {
        ads_testing::ResetAdsStatics();
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(content.path());
        AdParameters::current.isConnected = [] { return true; };
        ShipLocal(kLocal);
        WebAnswers::Answer("https://no.test/", WebAnswer::Never());  // keeps every request in the process
    }
    ~AdConfigDownloaderTest() override {
        engine::Resources::SetContentRoot(previousRoot);
        ads_testing::ResetAdsStatics();
    }

    // The shipped copy; none removes it.
    void ShipLocal(const std::optional<std::string>& text) const {
        const std::filesystem::path file = content.path() / "AdConfig.txt";
        // Removing a file that does not exist is no error, so this also works on the first call.
        // Without it std::nullopt would leave the copy of an earlier case in place.
        std::filesystem::remove(file);
        if (!text) return;
        // Opening creates the file even when the text is empty, which keeps an empty shipped copy
        // apart from a missing one; binary mode writes the bytes unchanged.
        std::ofstream out(file, std::ios::binary);
        out << *text;
    }
    AdConfigDownloader& Started() {
        AdConfigDownloader& downloader = AdConfigDownloader::Create();
        // Init loads the copy at hand and goes on to the download, so answers, parameters and the
        // shipped copy have to be in place before this call.
        downloader.Init();
        return downloader;
    }
    // Frames of 1/60 s until the start-up stops waiting; false after `frames`.
    bool FinishesWithin(const AdConfigDownloader& downloader, int frames) {
        // The state is checked before each frame, so a downloader that has already finished costs
        // no frame, and the check after the loop still counts an end reached in the last one.
        for (int i = 0; i < frames && !downloader.IsFinished(); ++i) engine.RunFrame();
        return downloader.IsFinished();
    }
    static std::string Stored() { return engine::Prefs::GetString(AdConfigDownloader::ConfigKey); }
    static std::string CurrentId(const AdConfigDownloader& downloader) {
        // The configuration is dereferenced without a check: it has to exist even after every copy
        // failed, when it merely has no id.
        return downloader.currentConfig->id.value_or("none");
    }

    engine::Engine engine;
    engine::testing::TempFolder content;
    std::filesystem::path previousRoot;
};

TEST_F(AdConfigDownloaderTest, StartsFromTheStoredCopyElseTheShippedOne) {
    struct Case {
        const char* name;
        const char* stored;  // empty: none
        std::optional<std::string> local;
        Source source;
        const char* id;
        const char* report;
    };
    // The bad copies fail for different reasons: one is cut off, while [1] and null are
    // well-formed JSON but no object. With null stored and no file shipped, the source stays
    // Unspecified although both places were tried.
    const Case cases[] = {
        {"no stored copy", "", kLocal, Source::Local, "local", "No saved config"},
        {"a stored copy", R"({"id":"saved"})", kLocal, Source::Saved, "saved", ""},
        {"a bad stored copy falls back", R"({"id":)", kLocal, Source::Local, "local",
         "Loaded config is invalid: "},
        {"no shipped copy", "", std::nullopt, Source::Unspecified, "none",
         "Fatal error, local config [AdConfig] not found"},
        {"an empty shipped copy", "", "", Source::Unspecified, "none", "Local config is invalid: Empty"},
        {"a bad shipped copy", "", "[1]", Source::Unspecified, "none", "Local config is invalid: "},
        {"bad copies everywhere", "null", std::nullopt, Source::Unspecified, "none",
         "Loaded config is invalid: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        if (*c.stored != '\0') engine::Prefs::SetString(AdConfigDownloader::ConfigKey, c.stored);
        ShipLocal(c.local);
        const Logger::Capture capture;
        AdConfigDownloader& downloader = AdConfigDownloader::Create();
        downloader.LoadConfig();
        EXPECT_EQ(downloader.CurrentConfigSource(), c.source);
        EXPECT_EQ(downloader.IsConfigValid(), c.source != Source::Unspecified);
        EXPECT_EQ(CurrentId(downloader), c.id);
        if (*c.report != '\0') {
            EXPECT_TRUE(capture.Holds(std::string("[AdConfigDownloader] ") + c.report));
        }
        engine::CurrentWorld().DestroyImmediate(downloader.gameObject());
    }
}

TEST_F(AdConfigDownloaderTest, ABadStoredCopyIsSetAsideSoOnlyOneStartFails) {
    // Well-formed JSON with a text where a number belongs, so the read fails as a whole. The text
    // then moves to kInvalidConfigKey unchanged, and the next start finds no stored copy to fail
    // on.
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, R"({"remoteTimeout":"soon"})");
    {
        const Logger::Capture capture;
        AdConfigDownloader::Create().LoadConfig();
        EXPECT_EQ(capture.Count("Loaded config is invalid: "), 1);
    }
    EXPECT_FALSE(engine::Prefs::HasKey(AdConfigDownloader::ConfigKey));
    EXPECT_EQ(engine::Prefs::GetString(AdConfigDownloader::kInvalidConfigKey), R"({"remoteTimeout":"soon"})");

    const Logger::Capture next;
    AdConfigDownloader& again = AdConfigDownloader::Create();
    again.LoadConfig();
    EXPECT_EQ(again.CurrentConfigSource(), Source::Local);
    EXPECT_EQ(next.Count("invalid"), 0) << "the next start reads the shipped copy quietly";
}

TEST_F(AdConfigDownloaderTest, EachDownloadFailureIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<std::string> local;
        WebAnswer answer;
        const char* report;
        // True where no request is sent: the wait is then over after one frame and the debug text
        // calls it timed out. Where a request fails, the wait ends by the failure and the same
        // line says False.
        bool timedOut;
    };
    // A delay of 2 holds the failed answers back past the first frame. For the 404 the check after
    // one frame finds the downloader unfinished, matching timedOut false, and the report comes
    // within the 10 frames after it.
    const Case cases[] = {
        {"offline", false, kLocal, WebAnswer::Text(kRemote), "Couldnt download config: No internet", true},
        {"no address", true, R"({"id":"local"})", WebAnswer::Text(kRemote), "Couldnt download config: No url",
         true},
        {"a transport error", true, kLocal, WebAnswer::Error("Cannot connect to destination host", 2),
         "Error downloading config: Cannot connect to destination host", false},
        {"a 404", true, kLocal, WebAnswer::Text("<html/>", 404, 2),
         "Error downloading config: HTTP/1.1 404 Not Found", false},
        {"an empty body", true, kLocal, WebAnswer::Text("", 200, 2), "Config downloaded, but it's empty!",
         false},
        {"a body that does not parse", true, kLocal, WebAnswer::Text(R"({"countryGroups":5})", 200, 2),
         "Config downloaded, but it's invalid: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        ShipLocal(c.local);
        AdParameters::current.isConnected = [&c] { return c.connected; };
        WebAnswers::Answer(kRemoteUrl, c.answer);
        const Logger::Capture capture;
        AdConfigDownloader& downloader = Started();
        engine.RunFrame();
        EXPECT_EQ(downloader.IsFinished(), c.timedOut) << "offline and without an address it ends at once";
        ASSERT_TRUE(FinishesWithin(downloader, 10));
        EXPECT_TRUE(capture.Holds(std::string("[AdConfigDownloader] ") + c.report));
        EXPECT_EQ(downloader.CurrentConfigSource(), Source::Local);
        EXPECT_EQ(Stored(), "") << "nothing stored";
        EXPECT_NE(downloader.GetDebugString(false).find(std::string("\nDownload timed out: ") +
                                                        (c.timedOut ? "True" : "False")),
                  std::string::npos);
        engine::CurrentWorld().DestroyImmediate(downloader.gameObject());
    }
}

TEST_F(AdConfigDownloaderTest, ACopyBeforeTheTimeOutIsAdoptedAndStoredWithoutUnknownKeys) {
    // 30 frames are half a second, well inside the default time-out of 5 seconds, so the answer
    // ends the wait and not the clock.
    WebAnswers::Answer(kRemoteUrl, WebAnswer::Text(kRemote, 200, 30));
    AdConfigDownloader& downloader = Started();
    ASSERT_TRUE(FinishesWithin(downloader, 60));
    EXPECT_EQ(downloader.CurrentConfigSource(), Source::Remote);
    EXPECT_EQ(CurrentId(downloader), "remote");
    EXPECT_EQ(Stored(), kRemoteStored);
    EXPECT_EQ(Stored().find("comment"), std::string::npos);
    EXPECT_EQ(engine::Prefs::SaveCount(), 0) << "storing does not flush";
    ASSERT_EQ(WebAnswers::Sent().size(), 1U);
    EXPECT_EQ(WebAnswers::Sent()[0].method, "GET");
}

TEST_F(AdConfigDownloaderTest, ALateCopyIsStoredForTheNextStartOnly) {
    ShipLocal(R"({"id":"local","remoteConfigUrl":"https://ads.test/AdConfig.json","remoteTimeout":0})");
    // Arrives after about 60 frames. The wait is over at frame 6, five frames plus the one after
    // the mark, and the 60 frames run afterwards reach 66, past the answer.
    WebAnswers::Answer(kRemoteUrl, WebAnswer::Text(kRemote, 200, 60));
    AdConfigDownloader& downloader = Started();
    engine.RunFrames(5);
    EXPECT_FALSE(downloader.IsFinished());
    // Without this mark the wait would go on for its floor of 3 seconds, which is why the
    // downloader is still unfinished after five frames.
    downloader.StartRemoteTimeout();
    engine.RunFrame();
    ASSERT_TRUE(downloader.IsFinished()) << "a time-out of 0 ends the wait at the next step";
    engine.RunFrames(60);
    EXPECT_EQ(CurrentId(downloader), "local");
    EXPECT_EQ(downloader.CurrentConfigSource(), Source::Local);
    EXPECT_EQ(Stored(), kRemoteStored);

    AdConfigDownloader& nextStart = AdConfigDownloader::Create();
    nextStart.LoadConfig();
    EXPECT_EQ(nextStart.CurrentConfigSource(), Source::Saved);
    EXPECT_EQ(CurrentId(nextStart), "remote");
}

TEST_F(AdConfigDownloaderTest, WithoutTheSceneMarkTheWaitEndsInRealTimeFromTheSend) {
    struct Case {
        const char* name;
        int remoteTimeout;
        // The time-out times 60, but with a floor of 3 seconds under a time-out of 0: 5 gives 300
        // frames and 0 gives 180 instead of none.
        int boundFrames;  // at 60 frames a second
    };
    const Case cases[] = {{"the configuration's time-out", 5, 300},
                          {"a floor under a time-out of 0", 0, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        ShipLocal(R"({"id":"local","remoteConfigUrl":"https://ads.test/AdConfig.json","remoteTimeout":)" +
                  std::to_string(c.remoteTimeout) + "}");
        WebAnswers::Answer(kRemoteUrl, WebAnswer::Never());
        AdConfigDownloader& downloader = Started();
        // Stops 5 frames short of the bound and allows 10 more, so for 300 the end has to fall
        // between frame 295 and 305.
        engine.RunFrames(c.boundFrames - 5);
        EXPECT_FALSE(downloader.IsFinished());
        ASSERT_TRUE(FinishesWithin(downloader, 10));
        EXPECT_NE(downloader.GetDebugString(false).find("\nIs downloading config: True"), std::string::npos)
            << "the request goes on";
        engine::CurrentWorld().DestroyImmediate(downloader.gameObject());
        engine.RunFrame();
    }
}

TEST_F(AdConfigDownloaderTest, AnAddressOverrideWinsAndTheWaitForItHoldsTheDownload) {
    struct Case {
        const char* name;
        std::string local;
    };
    const Case cases[] = {{"over the configuration's address", kLocal}, {"without an address", "{}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also empties the list of sent requests, so the count of one below holds for this case
        // alone.
        WebAnswers::Clear();
        WebAnswers::Answer("https://override.test/c", WebAnswer::Text(kRemote));
        ShipLocal(c.local);
        AdParameters::current.waitForConfigUrl = true;
        AdConfigDownloader& downloader = Started();
        engine.RunFrames(3);
        EXPECT_TRUE(WebAnswers::Sent().empty()) << "waiting for an address";
        downloader.configUrl = "https://override.test/c";
        downloader.StartDownloadNewConfig();
        ASSERT_TRUE(FinishesWithin(downloader, 5));
        ASSERT_EQ(WebAnswers::Sent().size(), 1U);
        EXPECT_EQ(WebAnswers::Sent()[0].url, "https://override.test/c");
        EXPECT_EQ(CurrentId(downloader), "remote");
        engine::CurrentWorld().DestroyImmediate(downloader.gameObject());
    }
}

TEST_F(AdConfigDownloaderTest, TheRemoteTimeOutStartsOnceAndTheDebugTextShowsTheState) {
    WebAnswers::Answer(kRemoteUrl, WebAnswer::Never());
    AdConfigDownloader& downloader = Started();
    // Init has already sent the request to the configuration's address, so here the override only
    // shows in the debug text.
    downloader.configUrl = "https://o.test/";
    downloader.StartRemoteTimeout();
    EXPECT_EQ(downloader.RemoteTimeoutLeft(), 5.0F);
    engine.RunFrames(2);
    {
        const Logger::Capture capture;
        downloader.StartRemoteTimeout();
        EXPECT_TRUE(capture.Holds("Trying to start remote timeout again"));
    }
    // Two frames take 2/60 off 5, about 4.967; a second start that reset the clock would read 5
    // here.
    EXPECT_NEAR(downloader.RemoteTimeoutLeft(), 5.0F - 2.0F / 60.0F, 1e-4F)
        << "counted down each frame, not restarted";
    EXPECT_EQ(downloader.GetDebugString(false),
              "\nIs waiting for url: False\nUrl override: https://o.test/\nIs downloading config: True"
              "\nHas downloaded config: False\nDownload timed out: False\nCurrent config source: Local"
              "\nIs finished: False\nIs valid: True\nCurrent config id: local");
    EXPECT_NE(downloader.GetDebugString(true).find("\n\nCurrent config:\n{\n"), std::string::npos);
}

}  // namespace
