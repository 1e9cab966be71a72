/*
 * Checks that a preference set just before a pause or a quit can be read back from its file as
 * soon as that call returns. Each case gets its own folder and a reset of the static application
 * and preference state on both sides, so no value carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// A phone may kill a paused or quitting game at once: when the call returns,
// the store must be on disk, not merely handed to the writer thread.
TEST(PrefsFlushTest, PausingAndQuittingReturnWithTheStoreOnDisk) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> act;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& engine) { engine.Pause(true); }},
        {"quit", [](engine::Engine& engine) { engine.Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the engine's block, so the folder is still there while the engine is
        // destroyed.
        const engine::testing::TempFolder folder;
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ASSERT_TRUE(engine::Application::SetPersistentDataPath(folder.path().string()));
        {
            engine::Engine engine;
            engine.RunFrame();
            engine::Prefs::SetInt("totalQteWon", 7);
            c.act(engine);
            // Reads the file while the engine is still alive, so a write made during its
            // destruction cannot make the test pass.
            std::ifstream in(folder.path() / engine::Prefs::kFileName);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ASSERT_FALSE(text.empty());
            // An entry is a JSON object, with the number under "value".
            EXPECT_EQ(nlohmann::json::parse(text)["totalQteWon"]["value"], 7);
        }
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
    }
}

}  // namespace
