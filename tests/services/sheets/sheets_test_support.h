#pragma once
// A fixture for the sheet-access module: an engine, a content folder of its
// own holding a throw-away service-account key (made here, per test program,
// never a real account's) and no settings resource, stored settings and the
// in-process web answers, a virtual wall clock, and the device online.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/web/web_answers.h"
#include "game/core/static_reset.h"
#include "game/services/sheets/sheet_access_settings.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/services/sheets/throwaway_key.h"

namespace sheets_testing {

inline constexpr const char* kApiHost = "https://api.sheets.test";
inline constexpr const char* kServiceAccount = "reader@sheets.test";

class SheetsTest : public ::testing::Test {
protected:
    SheetsTest() : previousRoot(engine::Resources::ContentRoot()) {
        engine::SetLogToStandardError(false);
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::WebAnswers::ResetForTesting();
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Resources::SetContentRoot(content.path());
        WriteBytes(content.path() / "key.bytes", ThrowawayKey::Get().Pkcs12(kKeyPassword));
        Vexmo::GoogleDriveAccess::SheetAccessSettings settings;
        settings.serviceAccount = kServiceAccount;
        settings.apiHost = kApiHost;
        settings.testSpreadsheetId = "test-document";
        Vexmo::GoogleDriveAccess::SheetAccessSettings::SetCurrent(settings);
        Vexmo::GoogleDriveAccess::SheetAccessSettings::SetCertificatePassword(kKeyPassword);
        engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    ~SheetsTest() override {
        engine::WebAnswers::ResetForTesting();
        ResetGameStatics();
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine::SetLogToStandardError(true);
    }

    [[nodiscard]] static std::string TokenUrl() { return std::string(kApiHost) + "/oauth2/v3/token"; }
    [[nodiscard]] static std::string FilesUrl() { return std::string(kApiHost) + "/drive/v2/files"; }
    // Requests sent to that address so far.
    [[nodiscard]] static std::vector<engine::SentWebRequest> SentTo(const std::string& url) {
        std::vector<engine::SentWebRequest> sent;
        for (engine::SentWebRequest& each : engine::WebAnswers::Sent())
            if (each.url == url) sent.push_back(std::move(each));
        return sent;
    }
    // Runs frames of `step` real seconds until `seconds` have passed.
    void RunSeconds(double seconds, float step = 0.25f) {
        for (double passed = 0; passed + 1e-6 < seconds; passed += step) engine.RunFrame(step);
    }

    engine::testing::TempFolder content;
    engine::testing::TempFolder data;
    std::filesystem::path previousRoot;
    engine::Engine engine;
};

}  // namespace sheets_testing
