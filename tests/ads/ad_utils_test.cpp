// The library's parameters before initialisation, its small helpers (the
// platform check, the switches, the tablet test) and its silent logger.

#include "game/ads/ad_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"
#include "game/ads/module_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

using engine::RuntimePlatform;

// The parameters, the test-mode switch, the mediation source and the platform are process-wide,
// and the tests write to them directly. Resetting on both sides keeps an earlier test's values out
// and leaves none behind for a later one.
class AdUtilsTest : public ::testing::Test {
protected:
    AdUtilsTest() { ads_testing::ResetAdsStatics(); }
    ~AdUtilsTest() override { ads_testing::ResetAdsStatics(); }
};

TEST_F(AdUtilsTest, ParametersBeforeInitialisationAnswerFalseEverywhere) {
    const AdParameters& current = AdParameters::current;
    EXPECT_TRUE(current.appId.empty() && current.entryInterstitialAdUnitId.empty() &&
                current.ingameInterstitialAdUnitId.empty() && current.rewardedVideoAdUnitId.empty() &&
                current.phoneBannerAdUnitId.empty() && current.tabletBannerAdUnitId.empty() &&
                current.ageTagConfigUrl.empty() && current.applicationContentRating.empty());
    EXPECT_FALSE(current.logsEnabled || current.debugAdsEnabled || current.delayInitialRequests ||
                 current.waitForConfigUrl || current.shouldWaitForAd || current.disableVideo);
    EXPECT_FALSE(AdHelper::IsConnected()) << "no connectivity test given";

    engine::Application::SetPlatform(RuntimePlatform::Android);
    // Set to true beforehand so that the false read below can only have been written by the call.
    // The platform has to be Android, because on iOS and in the editor the call leaves the switch
    // as it was.
    AdHelper::testModeEnabled = true;
    AdUtils::SetDebugAdsSettings();
    EXPECT_FALSE(AdHelper::testModeEnabled) << "the debug-advert switch reads false";
}

TEST_F(AdUtilsTest, TestAdvertsFollowTheParametersOnAndroidOnly) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        bool debugAdsEnabled;
        bool before;
        bool after;
    };
    // In every row the value before is the opposite of debugAdsEnabled, so copying the parameter
    // and leaving the switch alone give different results. Android on copies true over false; iOS
    // starts from the same pair and must stay false.
    const Case cases[] = {
        {"Android on", RuntimePlatform::Android, true, false, true},
        {"Android off", RuntimePlatform::Android, false, true, false},
        {"iOS leaves it", RuntimePlatform::IPhonePlayer, true, false, false},
        {"editor leaves it", RuntimePlatform::LinuxEditor, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        AdParameters::current.debugAdsEnabled = c.debugAdsEnabled;
        AdHelper::testModeEnabled = c.before;
        AdUtils::SetDebugAdsSettings();
        EXPECT_EQ(AdHelper::testModeEnabled, c.after);
    }
}

TEST_F(AdUtilsTest, OnlyAndroidAndIosAreSupported) {
    struct Case {
        RuntimePlatform platform;
        const char* reported;  // empty: nothing
    };
    const Case cases[] = {
        {RuntimePlatform::Android, ""},
        {RuntimePlatform::IPhonePlayer, ""},
        {RuntimePlatform::LinuxEditor,
         "[AdUtils] Running platform: LinuxEditor is not supported in this version of AdsLib"},
        {RuntimePlatform::WindowsPlayer,
         "[AdUtils] Running platform: WindowsPlayer is not supported in this version of AdsLib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        engine::Application::SetPlatform(c.platform);
        // Begun afresh in each row, so a report from an earlier platform is not counted again.
        const Logger::Capture capture;
        AdUtils::CheckPlatform();
        if (*c.reported == '\0') {
            EXPECT_TRUE(capture.Entries().empty());
        } else {
            // Stops the test if the count is wrong, because the next lines read entry 0 and need
            // it to exist.
            ASSERT_EQ(capture.Entries().size(), 1U);
            EXPECT_EQ(capture.Entries()[0].level, Logger::Level::Error);
            EXPECT_EQ(capture.Entries()[0].Text(), c.reported);
        }
    }
}

// A tablet needs both a diagonal above 6 inches and a wide enough screen. The diagonal in pixels
// is divided by the dpi: 1536 by 1152 gives 1920 pixels, and 1920 / 320 is exactly 6.0, which is
// not above the limit.
TEST_F(AdUtilsTest, TabletIsAWideScreenAboveSixInches) {
    struct Case {
        const char* name;
        int width;
        int height;
        float dpi;
        float inches;
        bool tablet;
    };
    // A dpi of 0 means no density is known, and 170 is used in its place: 800 by 1280 has a
    // diagonal of about 1509.4 pixels, and 1509.4 / 170 is 8.879. In the two 7-inch rows the dpi
    // rises from 209.8 to 210.434 to keep the diagonal the same, so the 9 extra pixels of width
    // decide. The last row has width to spare and fails on size.
    const Case cases[] = {
        {"no density is measured at 170 dpi", 800, 1280, 0.0F, 8.879F, true},
        {"exactly 6 in is a phone however wide", 1536, 1152, 320.0F, 6.0F, false},
        {"7 in at 720 px is a phone", 720, 1280, 209.8F, 7.0F, false},
        {"7 in at 729 px is a tablet", 729, 1280, 210.434F, 7.0F, true},
        {"a small wide phone", 1920, 1080, 440.0F, 5.007F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        // The inches in the table are rounded, hence the tolerance; the limit itself is tested by
        // the yes or no of IsTablet.
        EXPECT_NEAR(AdUtils::GetScreenInchSize(), c.inches, 0.01F);
        EXPECT_EQ(AdUtils::IsTablet(), c.tablet);
    }
}

TEST_F(AdUtilsTest, TheLogSwitchReachesTheMediationModuleOnlyWhenAllThreeHold) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        bool logsEnabled;
        AdHelper::MediationSource source;
        int invokes;
    };
    // The first row meets all three conditions and each later row breaks exactly one, so dropping
    // a condition from the code makes one row fail. Where all hold, SetLogSettings tries the
    // module twice.
    const Case cases[] = {
        {"Android, logs, heyzap", RuntimePlatform::Android, true, AdHelper::MediationSource::heyzap, 2},
        {"AdMob source", RuntimePlatform::Android, true, AdHelper::MediationSource::adMob, 0},
        {"logs off", RuntimePlatform::Android, false, AdHelper::MediationSource::heyzap, 0},
        {"not Android", RuntimePlatform::IPhonePlayer, true, AdHelper::MediationSource::heyzap, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        AdParameters::current.logsEnabled = c.logsEnabled;
        AdHelper::SetMediationSrc(c.source);
        // Begun after the source is set, so only lookups made by SetLogSettings are counted.
        const Logger::Capture capture;
        AdUtils::SetLogSettings();
        // The module is absent from this build, so each try ends in the lookup.
        EXPECT_EQ(capture.Count("Type for class name Vexmo.Ads.Internal.HeyzapSdk not found"), c.invokes);
    }
}

TEST_F(AdUtilsTest, TheLoggerWritesNothing) {
    // Listens to the engine's log, whereas Logger::Capture in the tests above sees what is handed
    // to Logger.
    const engine::LogCapture engineLog;
    Logger::Log("[AdUtils] ", "info");
    Logger::LogWarning("[AdUtils] ", "warning");
    Logger::LogError("[AdUtils] ", "error");
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    // The editor is not a supported platform, so this call does report an error to Logger, and the
    // check below shows that even a real report does not reach the engine's log.
    AdUtils::CheckPlatform();
    EXPECT_TRUE(engineLog.Entries().empty());
}

}  // namespace

TEST(AdUtilsAddressTest, OnlyWellFormedAbsoluteWebAddressesPass) {
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
    };
    // The accepted rows show that the scheme may be in upper case and that a path is not required.
    // An escape needs both its digits: %2F passes, %2 at the end does not. Once its colon is
    // written a port must be a number: 8080 passes, while 80a and an empty port fail. Nothing is
    // trimmed, so a line break at the very end is enough for a refusal.
    const Case cases[] = {
        {"https with a path", "https://ads.example.com/config/AdConfig.json", true},
        {"http with a port, query and fragment", "http://10.0.0.2:8080/a?b=c&d=%2F#top", true},
        {"an upper-case scheme", "HTTPS://Example.com", true},
        {"colons alone", "::bad::", false},
        {"empty", "", false},
        {"a relative path", "config/AdConfig.json", false},
        {"another scheme", "ftp://example.com/AdConfig.json", false},
        {"no host", "https://", false},
        {"no host before the path", "https:///AdConfig.json", false},
        {"a blank in the host", "https://exa mple.com/", false},
        {"a blank in the path", "https://example.com/Ad Config.json", false},
        {"a port that is not a number", "https://example.com:80a/", false},
        {"an empty port", "https://example.com:/", false},
        {"a broken escape", "https://example.com/%2", false},
        {"a line break", "https://example.com/\n", false},
        {"a scheme without its slashes", "https:example.com", false},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the check itself would show only true against
        // false.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdUtils::IsWebAddress(c.text), c.accepted);
    }
}
