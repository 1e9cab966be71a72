// The shipped translation tables and characters table: every language loads
// through the store and caches its characters, English holds every text id
// the game asks for (those the code names and those the mission tables
// build), every translation fits its English text's arguments, and each
// language's characters row covers what its texts can show (English
// fallbacks included). A failure here is a fault of the content pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/data/language_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/utf8.h"
#include "game/data/string_manager.h"
#include "game/data/tsv_data.h"
#include "tests/data/translation_test_support.h"

namespace {

using Texts = std::map<std::string, std::string>;

// The text ids the game builds by name for the local reminders.
constexpr const char* kReminderNames[] = {"full_energy",    "new_daily",       "daily",
                                          "extra_cash",     "daily_reward",    "daily_reward_after6",
                                          "daily_reminder", "daily_missions",  "starter_pack",
                                          "special_pack",   "diamond_discount"};

const std::vector<std::string>& RequiredEnglishIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list = {
            "missionBossDescription", "missionBossDescription_length", "missionBossDescription_height",
            "shop_item_cost_diamonds", "shop_item_cost_gold", "shop_item_cost", "other_price", "button_buy",
            "button_buy_for_x_usd",
            // the popups' fixed texts
            "button_ok", "popup_connection_error", "popup_check_network", "popup_ingame_end_hunt",
            "popup_ingame_resume_game", "other_level_x_reached", "button_save_use_local",
            "button_save_use_cloud", "special_offer_expired"};
        // The description icon suffixes "1".."6" of the inline icons.
        for (int suffix = 1; suffix <= 6; ++suffix) {
            list.push_back("shopDescriptionText_3_" + std::to_string(suffix));
            list.push_back("dailyMissionRewards_" + std::to_string(suffix));
        }
        // The local reminders' titles and texts, also of features still to come.
        for (const char* reminder : kReminderNames) {
            list.push_back(std::string("notificationTitle_") + reminder);
            list.push_back(std::string("notificationDesc_") + reminder);
        }
        return list;
    }();
    return ids;
}

class ShippedTranslationsTest : public ::testing::Test {
protected:
    data_testing::ShippedContentScope shipped;

    static Texts TextsOf(std::string_view langId) {
        const TSVData table = TSVData::GetDataFromTSVFileTranslation(
            "Raw/Translations - " + std::string(langId) + ".txt", 0, 1);
        Texts texts;
        for (const TSVData::Row& row : table.list()) {
            const std::optional<std::string_view> id = row.Find("string_id");
            if (id && !id->empty()) texts.emplace(*id, row["string"]);
        }
        return texts;
    }

    // Characters a text shows: placeholders and rich-text tags are not shown.
    static std::u32string Shown(const std::string& text) {
        static const std::regex hidden(R"(\{\d+[^}]*\}|<[^>]*>)");
        std::string shown = std::regex_replace(text, hidden, "");
        std::u32string characters;
        for (char32_t c : engine::DecodeUtf8(shown))
            if (c >= U' ') characters += c;
        return characters;
    }

    // The highest placeholder number the text uses, -1 for none.
    static int HighestPlaceholder(const std::string& text) {
        static const std::regex placeholder(R"(\{(\d+))");
        int highest = -1;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            highest = std::max(highest, std::stoi((*it)[1].str()));
        return highest;
    }
};

TEST_F(ShippedTranslationsTest, EveryLanguageLoadsAndCachesItsCharacters) {
    for (const std::string_view langId : StringManager::supportedLangs) {
        SCOPED_TRACE(std::string(langId));
        data_testing::ResetTranslationStatics();
        engine::Prefs::ResetForTesting();
        engine::Prefs::SetString(StringManager::kLangKey, langId);
        engine::Engine engine;
        engine::LogCapture log;
        ASSERT_EQ(StringManager::currentLoadedLangId(), langId);
        // The caching pauses a frame after every hundredth character, so the
        // scripts with hundreds of characters take several frames.
        const auto row = StringManager::languageCharacters().find(std::string(langId));
        const size_t characters =
            row != StringManager::languageCharacters().end() ? engine::DecodeUtf8(row->second).size() : 0;
        engine.RunFrames(static_cast<int>(characters / StringManager::kCharactersPerFrame) + 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
            << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_TRUE(StringManager::fontCached());
        EXPECT_TRUE(StringManager::languageCharacters().contains(langId))
            << "a characters row for every language";
        EXPECT_FALSE(StringManager::strings().empty());
        EXPECT_FALSE(StringManager::englishStrings().empty());
    }
}

TEST_F(ShippedTranslationsTest, EnglishHoldsEveryIdTheGameAsksFor) {
    const Texts english = TextsOf("en");
    for (const std::string& id : RequiredEnglishIds()) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(english.contains(id));
        EXPECT_FALSE(english.at(id).empty());
    }
    EXPECT_EQ(HighestPlaceholder(english.at("missionBossDescription")), 1) << "{0} height, {1} length";
    EXPECT_EQ(HighestPlaceholder(english.at("dailyMissionRewards_1")), 1) << "{0} colour, {1} amount";
    for (const char* offer : {"starter_pack", "special_pack", "diamond_discount"})
        EXPECT_EQ(HighestPlaceholder(english.at(std::string("notificationDesc_") + offer)), 0)
            << offer << ": {0} hours left";
}

// Every text id written whole in the game's code: a literal of a text family,
// apart from the content tables' column names, which share the shape.
TEST_F(ShippedTranslationsTest, EnglishHoldsEveryTextIdTheCodeNames) {
    static const std::regex literal(
        R"re("((?:button|popup|postgame|pregame|ingame|other|tutorial|hint|hit|notificationTitle|)re"
        R"re(notificationDesc|special|shop|shopText|shopDescriptionText|missionDescription|missionBossDescription|)re"
        R"re(gameplay|dailyMissionRewards|enemyName)_[A-Za-z0-9_]*[A-Za-z0-9])")re");
    std::set<std::string> columns;
    for (const auto& entry : std::filesystem::directory_iterator(content::DefaultContentFolder() / "Raw")) {
        if (entry.path().filename().string().starts_with("Translations")) continue;
        std::ifstream table(entry.path());
        std::string line;
        std::getline(table, line);  // the descriptions
        std::getline(table, line);
        std::istringstream names(line);
        for (std::string name; std::getline(names, name, '\t');) columns.insert(name);
    }
    const Texts english = TextsOf("en");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HUNT_SOURCE_DIR "/game")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        // The ads library's sample is an application of its own, without the
        // game's texts: its names ("gameplay_enter") are advert triggers.
        if (entry.path().parent_path().filename() == "ads" &&
            entry.path().parent_path().parent_path().filename() == "tools")
            continue;
        std::ifstream source(entry.path());
        std::ostringstream text;
        text << source.rdbuf();
        const std::string code = text.str();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator();
             ++it) {
            const std::string id = (*it)[1].str();
            if (columns.contains(id)) continue;
            named.insert(id);
            EXPECT_TRUE(english.contains(id) && !english.at(id).empty())
                << id << " named in " << entry.path().filename().string();
        }
    }
    for (const char* id : {"other_on", "other_off", "popup_you_need", "postgame_boss_objective"})
        EXPECT_TRUE(named.contains(id)) << id << ": the scan reads the code";
}

// The mission texts are built from the tables' text suffixes; each must exist
// and take no more arguments than the code passes it.
TEST_F(ShippedTranslationsTest, EnglishHoldsEveryMissionTextTheTablesBuild) {
    struct Built {
        const char* prefix;
        const char* column;
        int arguments;
    };
    struct Table {
        const char* name;
        std::vector<Built> texts;
    };
    // Objectives take the count, the target's name, the colour and the kills;
    // descriptions the count and the name.
    const std::vector<Built> hunt = {{"missionDescription_", "descr_no", 2},
                                     {"gameplay_objective_", "descr_no", 4}};
    // A boss names itself before the shots on its page, takes the shots alone
    // in its preview and loading texts, and the shots, colour, hits and name in play.
    const std::vector<Built> boss = {{"missionDescription_", "descr_no", 2},
                                     {"missionDescription_", "descr_preview_no", 1},
                                     {"missionDescription_", "descr_loading_no", 1},
                                     {"gameplay_objective_", "descr_loading_no", 4}};
    const Table tables[] = {{"normalmissions", hunt},        {"bossmissions", boss},
                            {"freelancepreymissions", hunt}, {"freelancehuntermissions", hunt},
                            {"dailyhuntingmissions", hunt},  {"tutorialmissions", hunt}};
    const Texts english = TextsOf("en");
    for (const Table& table : tables) {
        const TSVData rows = TSVData::GetDataFromTSVFile(std::string("Raw/") + table.name);
        ASSERT_FALSE(rows.list().empty()) << table.name;
        for (const TSVData::Row& row : rows.list()) {
            for (const Built& built : table.texts) {
                const std::string id = built.prefix + std::string(row[built.column]);
                SCOPED_TRACE(std::string(table.name) + " " + id);
                ASSERT_TRUE(english.contains(id));
                EXPECT_LE(HighestPlaceholder(english.at(id)) + 1, built.arguments);
            }
        }
    }
}

TEST_F(ShippedTranslationsTest, EveryEnemyOfThePackHasAName) {
    const auto enemies = engine::Resources::LoadText("Raw/enemies");
    if (!enemies) GTEST_SKIP() << "the pack has no enemies table yet";
    const TSVData table = TSVData::GetDataFromTSVFile("Raw/enemies");
    const Texts english = TextsOf("en");
    for (const TSVData::Row& row : table.list()) {
        const std::string id = "enemyName_" + std::string(row["id"]);
        SCOPED_TRACE(id);
        EXPECT_TRUE(english.contains(id) && !english.at(id).empty());
    }
}

TEST_F(ShippedTranslationsTest, EveryTranslationFitsTheArgumentsOfItsEnglishText) {
    const Texts english = TextsOf("en");
    for (const std::string_view langId : StringManager::supportedLangs) {
        for (const auto& [id, text] : TextsOf(langId)) {
            SCOPED_TRACE(std::string(langId) + " " + id);
            const auto base = english.find(id);
            ASSERT_NE(base, english.end()) << "an id that English lacks has no fallback";
            const int arguments = HighestPlaceholder(base->second) + 1;
            EXPECT_LE(HighestPlaceholder(text) + 1, arguments);
            const std::vector<std::string> args(static_cast<size_t>(arguments), "7");
            EXPECT_NE(StringData::GetFormatedText(text, args), StringData::kFormatFailedText);
        }
    }
}

TEST_F(ShippedTranslationsTest, EachCharactersRowCoversWhatItsLanguageShows) {
    const TSVData table = TSVData::GetDataFromTSVFileTranslation("Raw/language_characters.txt", 0, 1);
    std::map<std::string, std::u32string> rows;
    for (const TSVData::Row& row : table.list())
        rows.emplace(row["short_name"], engine::DecodeUtf8(row["unique_characters"]));
    const Texts english = TextsOf("en");
    for (const std::string_view langId : StringManager::supportedLangs) {
        SCOPED_TRACE(std::string(langId));
        ASSERT_TRUE(rows.contains(std::string(langId)));
        const std::u32string& cached = rows.at(std::string(langId));
        const std::set<char32_t> available(cached.begin(), cached.end());
        // Its own texts, and the English ones that stand in for its missing ids.
        for (const Texts& texts : {TextsOf(langId), english}) {
            for (const auto& [id, text] : texts) {
                for (char32_t c : Shown(text)) {
                    EXPECT_TRUE(available.contains(c))
                        << id << " shows U+" << std::hex << static_cast<unsigned>(c)
                        << ": run content/tools/language_characters.py after changing a translation table";
                }
            }
        }
    }
}

TEST_F(ShippedTranslationsTest, EveryFamilyTemplateCarriesAFont) {
    engine::Engine engine;
    for (const char* path : {"FontSwapper-main", "FontSwapper-fake", "FontSwapper-fake-jp"}) {
        SCOPED_TRACE(path);
        const engine::Template* source = engine::Resources::LoadTemplate(path);
        ASSERT_NE(source, nullptr);
        const FontSwapper* swapper = engine::Instantiate(*source).GetComponent<FontSwapper>();
        ASSERT_NE(swapper, nullptr);
        ASSERT_TRUE(swapper->font);
        EXPECT_TRUE(swapper->fontTexture);
        EXPECT_FALSE(swapper->mats.empty());
        EXPECT_GT(swapper->sizeOverride, 0.0f);
    }
}

}  // namespace
