#pragma once
// The fixture of the tests that run the program inside the test process: each
// run starts as a new process does (no stored settings, the application's
// state, the outside services' stand-ins and the game's statics at their
// defaults) on a data folder of its own with the shipped content, and its log
// is captured instead of printed.

#include <gtest/gtest.h>

#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/sdk/sdk.h"
#include "engine/web/web_answers.h"
#include "game/core/static_reset.h"
#include "tests/engine/app/temp_folder.h"

class ProgramRunTest : public ::testing::Test {
protected:
    ProgramRunTest() {
        engine::WebAnswers::ResetForTesting();
        NewProcess();
        options.dataDir = folder.path() / "data";
        options.contentDir = HUNT_SOURCE_DIR "/content";
        engine::SetLogToStandardError(false);
    }
    ~ProgramRunTest() override {
        engine::SetLogToStandardError(true);
        NewProcess();
        engine::WebAnswers::ResetForTesting();
    }

    // What the next start of the program finds: only the data folder is left.
    // A web table a test put in place stays, as the network does.
    static void NewProcess() {
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        engine::Sdk::ResetForTesting();
        ResetGameStatics();
    }

    engine::testing::TempFolder folder;
    hunt::ProgramOptions options;
    engine::LogCapture log;
};
