#pragma once
// A fixture for the content tables' tests: an engine, a content folder of the
// test's own (with the shipped tuning values and the font families the
// translation store spawns), a new player's saved record, and every static the
// tables touch back at its start value before and after each test.
// Fixture tables are read with the game's reader, so that rows carry their
// lines and errors name the table as the shipped ones do.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/language_templates.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/text_file.h"
#include "game/data/tsv_data.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/player/sensitivity_manager.h"
#include "game/ui/tutorial_manager.h"
#include "tests/data/data_test_support.h"
#include "tests/data/translation_test_support.h"

namespace data_testing {

// The statics of the tables and of the saved record that their load applies.
inline void ResetContentStatics() {
    ResetTranslationStatics();
    SensitivityManager::ResetForTesting();
    Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting();
    PlayerPrefsController::ResetForTesting();
    PlayerData::ResetForTesting();
    TutorialManager::ResetForTesting();
    GameStatusHolder::ResetForTesting();
    SoundManager::muteSound.Clear();
    Global::ResetForTesting();
}

// The templates a load makes objects from (fonts, the save controller) and a
// new player's saved record, which the end of a load applies.
inline void PrepareLoad() {
    content::RegisterLanguageTemplates();
    engine::Resources::RegisterTemplate("PlayerPrefsController", [](engine::GameObject& root) {
        root.AddComponent<PlayerPrefsController>();
    });
    PlayerPrefsController::prefsContainer.emplace().Init();
}

// A content table's text: the header doubles as the width line.
inline std::string ContentTable(std::string_view header, const std::vector<std::string>& rows) {
    std::string text = std::string(header) + "\n" + std::string(header);
    for (const std::string& row : rows) text += "\n" + row;
    return text;
}

inline TSVData ContentRows(std::string_view table, std::string_view header,
                           const std::vector<std::string>& rows) {
    return TSVData::GetDataFromTSVText(ContentTable(header, rows), 1, 2, table);
}

// The message of what the call throws; empty when it throws nothing.
template <class Call>
std::string ErrorOf(Call&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return {};
}

// A table whose rows hold a fault, and a part of the error that must name it.
struct BadTableCase {
    const char* name;
    const char* header;
    std::vector<std::string> rows;
    const char* error;
};

// Each case's header and rows through `load` must throw an error holding the
// case's text; `after` checks what the failed load left behind.
template <class Load>
void ExpectEachErrorNamesItsFault(std::span<const BadTableCase> cases, Load&& load,
                                  const std::function<void(const BadTableCase&)>& after = {}) {
    for (const BadTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { load(c.header, c.rows); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (after) after(c);
    }
}

class ContentTablesTest : public ::testing::Test {
protected:
    ContentTablesTest() {
        engine::SetLogToStandardError(false);
        ResetContentStatics();
        engine::Resources::ClearRegistrations();
        // The shipped tuning values, which a new player's record starts from.
        for (const char* tuning : {"modificators-current.txt", "Raw/modificators-and.txt"}) {
            folders.Resource(tuning, ReadTextFile(content::DefaultContentFolder() / tuning));
        }
        PrepareLoad();
    }
    ~ContentTablesTest() override {
        engine::Resources::ClearRegistrations();
        ResetContentStatics();
        engine::SetLogToStandardError(true);
    }

    // Writes "Raw/<name>.txt" into the test's content folder.
    void Resource(std::string_view name, std::string_view header,
                  const std::vector<std::string>& rows) const {
        folders.Resource("Raw/" + std::string(name) + ".txt", ContentTable(header, rows));
    }

    Folders folders;
    engine::Engine engine;
};

}  // namespace data_testing
