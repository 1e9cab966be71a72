#pragma once
// A fixture for the translation store's tests: a content folder of the
// test's own with small translation tables, the font-family templates, and
// every static the store touches back at its start value before and after
// each test. The engine is made by Start, so that a test can restart the
// program with other stored settings or another device language.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/data/language_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/core/persistent_anchor.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/lang_change_handler.h"
#include "game/data/string_manager.h"
#include "game/tools/debug_menu.h"
#include "tests/data/data_test_support.h"

namespace data_testing {

inline void ResetTranslationStatics() {
    ResetGameStatics();
}

// One translation table: "string_id\tstring\tsize_mod" and its rows.
inline std::string TranslationTable(const std::vector<std::string>& rows) {
    std::string text = "string_id\tstring\tsize_mod";
    for (const std::string& row : rows) text += "\n" + row;
    return text;
}

// The shipped content pack as the resources' root, with fresh font-family
// templates, store statics and settings; everything put back at its end.
class ShippedContentScope {
public:
    ShippedContentScope() {
        engine::SetLogToStandardError(false);
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        engine::Resources::ClearRegistrations();
        content::RegisterLanguageTemplates();
        ResetTranslationStatics();
        engine::Prefs::ResetForTesting();
    }
    ~ShippedContentScope() {
        ResetTranslationStatics();
        engine::Resources::ClearRegistrations();
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine::SetLogToStandardError(true);
    }
    ShippedContentScope(const ShippedContentScope&) = delete;
    ShippedContentScope& operator=(const ShippedContentScope&) = delete;

private:
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
};

class TranslationTest : public ::testing::Test {
protected:
    TranslationTest() {
        engine::SetLogToStandardError(false);
        ResetTranslationStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterLanguageTemplates();
    }
    ~TranslationTest() override {
        engine.reset();
        engine::Resources::ClearRegistrations();
        ResetTranslationStatics();
        engine::SetLogToStandardError(true);
    }

    void Table(std::string_view langId, const std::vector<std::string>& rows) const {
        folders.Resource("Raw/Translations - " + std::string(langId) + ".txt", TranslationTable(rows));
    }
    void Characters(const std::vector<std::string>& rows) const {
        std::string text = "short_name\tunique_characters";
        for (const std::string& row : rows) text += "\n" + row;
        folders.Resource("Raw/language_characters.txt", text);
    }
    // A program run on a device that never ran the game.
    void StartFresh() {
        engine::Prefs::ResetForTesting();
        engine::Prefs::DeleteAll();
        engine::Prefs::Save();
        Start();
    }
    // A new program run: a fresh engine, fresh font families, the store not
    // yet used. The stored settings stay on disk and are read again.
    void Start() {
        engine.reset();
        ResetTranslationStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterLanguageTemplates();
        engine::Prefs::ResetForTesting();
        engine.emplace();
        engine::Prefs::Load();
    }

    Folders folders;
    std::optional<engine::Engine> engine;
};

}  // namespace data_testing
