// The shipped translation tables against the English one, one case per
// language (run one with --gtest_filter='*/de'): each table holds every
// English id, nothing more, in the English order and in a well-formed row,
// with a text for every English text; each text keeps what the game fills in
// or renders (placeholders, rich-text tags, line breaks); and each language's
// characters fit the font texture of the family it is shown in. A failure
// here is a fault of the content pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/render/utf8.h"
#include "game/data/font_swapper.h"
#include "game/data/string_manager.h"
#include "game/data/tsv_data.h"
#include "tests/data/translation_test_support.h"

namespace {

// One line of a table file as written: the cells between its tabs.
using Cells = std::vector<std::string>;

struct TableFile {
    std::string bytes;
    std::vector<Cells> lines;  // split at "\n", a "\r" before it removed
};

TableFile ReadTableFile(std::string_view langId) {
    const auto path =
        content::DefaultContentFolder() / "Raw" / ("Translations - " + std::string(langId) + ".txt");
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    TableFile file{bytes.str(), {}};
    std::istringstream lines(file.bytes);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Cells cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        file.lines.push_back(std::move(cells));
    }
    return file;
}

// The texts of a table as the game's reader gives them (line breaks made).
std::map<std::string, std::string> TableTexts(std::string_view langId) {
    const TSVData table =
        TSVData::GetDataFromTSVFileTranslation("Raw/Translations - " + std::string(langId) + ".txt", 0, 1);
    std::map<std::string, std::string> texts;
    for (const TSVData::Row& row : table.list()) texts.emplace(row["string_id"], row["string"]);
    return texts;
}

// What the game fills in or renders in a text: composite-format placeholders,
// rich-text tags and line breaks, as a multiset.
std::multiset<std::string> Markup(const std::string& text) {
    static const std::regex markup(R"(\{\d+[^}]*\}|<[^>]*>|\n)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), markup); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// A text that shows nothing but markup and blanks ("{0} <icon_gold>").
bool OnlyMarkup(const std::string& text) {
    static const std::regex markup(R"(\{\d+[^}]*\}|<[^>]*>|\s)");
    return std::regex_replace(text, markup, "").empty();
}

std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
    return joined;
}

std::vector<std::string> TranslatedLanguages() {
    std::vector<std::string> ids;
    for (const std::string_view id : StringManager::supportedLangs)
        if (id != "en") ids.emplace_back(id);
    return ids;
}

std::vector<std::string> AllLanguages() {
    return {StringManager::supportedLangs.begin(), StringManager::supportedLangs.end()};
}

class ShippedTablesTest : public ::testing::TestWithParam<std::string> {
protected:
    data_testing::ShippedContentScope shipped;
};

using ShippedTranslationTableTest = ShippedTablesTest;
using ShippedLanguageFontTest = ShippedTablesTest;

// A text should shrink to fit its label, never below half its size.
constexpr float kSmallestSizeMod = 0.5f;

TEST_P(ShippedTranslationTableTest, HoldsEveryEnglishIdInTheEnglishOrderInAWellFormedRow) {
    const std::string& langId = GetParam();
    const TableFile english = ReadTableFile("en");
    const TableFile table = ReadTableFile(langId);
    ASSERT_FALSE(table.lines.empty()) << "no table";
    ASSERT_EQ(table.lines.front(), english.lines.front()) << "the header";

    // The file's conventions follow the English one's.
    EXPECT_EQ(table.bytes.find('\r') == std::string::npos, english.bytes.find('\r') == std::string::npos)
        << "line endings";
    EXPECT_EQ(table.bytes.ends_with('\n'), english.bytes.ends_with('\n')) << "final line break";

    std::vector<std::string> ids;
    const std::map<std::string, std::string> englishTexts = TableTexts("en");
    for (std::size_t line = 1; line < table.lines.size(); ++line) {
        const Cells& cells = table.lines[line];
        SCOPED_TRACE("line " + std::to_string(line + 1));
        ASSERT_EQ(cells.size(), english.lines.front().size()) << "one cell a column";
        ids.push_back(cells[0]);
        const auto base = englishTexts.find(cells[0]);
        if (base != englishTexts.end() && !base->second.empty()) {
            EXPECT_FALSE(cells[1].empty()) << cells[0] << " has no text";
        }
    }
    std::vector<std::string> englishIds;
    for (std::size_t line = 1; line < english.lines.size(); ++line)
        englishIds.push_back(english.lines[line][0]);

    const std::set<std::string> have(ids.begin(), ids.end());
    const std::set<std::string> want(englishIds.begin(), englishIds.end());
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
    std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << missing.size() << " ids missing: " << Join(missing);
    EXPECT_TRUE(extra.empty()) << extra.size() << " ids English lacks: " << Join(extra);
    EXPECT_EQ(ids.size(), have.size()) << "an id twice";
    if (missing.empty() && extra.empty()) {
        EXPECT_EQ(ids, englishIds) << "the English order";
    }

    // The store reads it whole, each size modifier a number that shrinks a text.
    engine::Engine engine;
    const TSVData rows =
        TSVData::GetDataFromTSVFileTranslation("Raw/Translations - " + langId + ".txt", 0, 1);
    ASSERT_NO_THROW(StringManager::LoadTranslation(rows));
    EXPECT_EQ(StringManager::strings().size(), want.size());
    for (const auto& [id, data] : StringManager::strings()) {
        EXPECT_GE(data.sizeMod(), kSmallestSizeMod) << id;
        EXPECT_LE(data.sizeMod(), 1.0f) << id;
    }
}

TEST_P(ShippedTranslationTableTest, KeepsThePlaceholdersTagsAndLineBreaksOfEachEnglishText) {
    const std::map<std::string, std::string> english = TableTexts("en");
    for (const auto& [id, text] : TableTexts(GetParam())) {
        const auto base = english.find(id);
        if (base == english.end()) continue;  // the table test names it
        SCOPED_TRACE(id);
        EXPECT_EQ(Markup(text), Markup(base->second)) << "\"" << text << "\" for \"" << base->second << "\"";
        if (OnlyMarkup(base->second)) {
            EXPECT_EQ(text, base->second) << "a text of markup alone stays as it is";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslationTableTest, ::testing::ValuesIn(TranslatedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The store renders a language's characters into its family's font texture
// before the first screen: the texture must hold them all, and the font must
// have each of them.
TEST_P(ShippedLanguageFontTest, CharactersFitTheTextureOfTheLanguagesFontFamily) {
    const std::string& langId = GetParam();
    engine::Prefs::SetString(StringManager::kLangKey, langId);
    engine::Engine engine;
    ASSERT_EQ(StringManager::currentLoadedLangId(), langId);
    for (int frame = 0; frame < 100 && !StringManager::fontCached(); ++frame) engine.RunFrames(1);
    ASSERT_TRUE(StringManager::fontCached());
    ASSERT_TRUE(StringManager::languageCharacters().contains(langId));
    const std::string& characters = StringManager::languageCharacters().find(langId)->second;

    const auto swapper = StringManager::fontSwapper();
    ASSERT_TRUE(swapper);
    SCOPED_TRACE(swapper->gameObject().name());
    const std::shared_ptr<engine::Font> font = StringManager::CurrentFont();
    ASSERT_TRUE(font && swapper->fontTexture);
    for (char32_t c : engine::DecodeUtf8(characters))
        EXPECT_TRUE(font->HasCharacter(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    engine::CharacterInfo glyph;
    ASSERT_TRUE(font->GetCharacterInfo(U'0', glyph, font->fontSize())) << "the digits are cached";
    const int texture = swapper->fontTexture->width();
    const auto cells = static_cast<std::size_t>((texture / glyph.advance) *
                                                (swapper->fontTexture->height() / glyph.glyphHeight));
    EXPECT_LE(font->GlyphCount(), cells) << "glyphs of " << glyph.advance << " x " << glyph.glyphHeight
                                         << " pixels in a texture " << texture << " pixels wide";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFontTest, ::testing::ValuesIn(AllLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
