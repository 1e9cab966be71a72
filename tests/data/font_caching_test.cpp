// Caching a language's characters into its font texture: at most 100 a
// frame, one UTF-8 character per request at the font's own size, the flag
// and the refresh of registered labels when it ends, a language without a
// characters row, and a switch while an earlier caching still runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "game/data/lang_change_handler.h"
#include "game/data/string_manager.h"
#include "tests/data/translation_test_support.h"

namespace {

// n distinct characters of `width` UTF-8 bytes each (1: ASCII, 2: Cyrillic, 3: CJK).
std::string CharacterRun(int count, int width) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (width == 1) {
            text += static_cast<char>('!' + i % 90);
        } else if (width == 2) {
            const int point = 0x400 + i;  // Cyrillic block
            text += static_cast<char>(0xC0 | (point >> 6));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            const int point = 0x4E00 + i;  // CJK ideographs
            text += static_cast<char>(0xE0 | (point >> 12));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return text;
}

class RefreshCounter final : public ILangUpdatable {
public:
    void RefreshText() override { ++refreshes; }
    void OnActivated() override {}
    void OnDeactivated() override {}
    int refreshes = 0;
};

class FontCachingTest : public data_testing::TranslationTest {
protected:
    FontCachingTest() {
        for (const char* id : {"en", "ru", "zh", "jp", "pl"}) Table(id, {"a\tb\t"});
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    }

    // The requests made of the current font; every run has fresh fonts.
    static std::vector<std::string> Requests() {
        std::vector<std::string> texts;
        for (const engine::Font::Request& request : StringManager::CurrentFont()->Requests())
            texts.push_back(request.text);
        return texts;
    }
    // A first run in English, up to the start-up loader's first look at the
    // store; then the labels listen.
    void StartInEnglish() {
        StartFresh();
        ASSERT_TRUE(StringManager::fontCached());
        LangChangeHandler::Register(labels);
    }

    RefreshCounter labels;
};

TEST_F(FontCachingTest, AtMostAHundredCharactersAFrame) {
    struct Case {
        const char* name;
        int count;
        int width;
        std::vector<size_t> perFrame;  // rendered after the switch, then after each frame
    };
    const Case cases[] = {
        {"250 characters over three frames", 250, 2, {100, 200, 250}},
        {"a hundred pause once", 100, 3, {100, 100}},
        {"fewer end inside the switch", 7, 1, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string characters = CharacterRun(c.count, c.width);
        Characters({"en\tab", std::string("ru\t") + characters});
        labels.refreshes = 0;
        StartInEnglish();

        StringManager::SwitchTo("ru");
        for (size_t frame = 0; frame < c.perFrame.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame > 0) engine->RunFrame();
            const bool last = frame + 1 == c.perFrame.size();
            EXPECT_EQ(Requests().size(), c.perFrame[frame]);
            EXPECT_EQ(StringManager::fontCached(), last);
            EXPECT_EQ(labels.refreshes, last ? 1 : 0);
        }
        engine->RunFrames(2);
        EXPECT_EQ(labels.refreshes, 1) << "refreshed once, when the caching ends";

        // One request per character, in order, at the font's own size.
        std::string joined;
        for (const std::string& text : Requests()) joined += text;
        EXPECT_EQ(joined, characters);
        const engine::Font& font = *StringManager::CurrentFont();
        EXPECT_EQ(font.Requests().back().size, font.fontSize());
        EXPECT_EQ(font.Requests().back().style, engine::FontStyle::Normal);
        EXPECT_EQ(font.GlyphCount(), static_cast<size_t>(c.count));
        LangChangeHandler::Unregister(labels);
    }
}

TEST_F(FontCachingTest, ALanguageWithoutACharactersRowHasNothingToCache) {
    Characters({"en\tab", "ru\tабв"});
    StartInEnglish();
    StringManager::SwitchTo("pl");
    EXPECT_TRUE(StringManager::fontCached()) << "the start-up must not wait for ever";
    EXPECT_EQ(labels.refreshes, 1);
    EXPECT_TRUE(Requests().empty());
    LangChangeHandler::Unregister(labels);
}

TEST_F(FontCachingTest, AnEarlierCachingGoesOnIntoTheNewFamilysFont) {
    const std::string russian = CharacterRun(150, 2);
    Characters({"en\tab", "ru\t" + russian, "jp\tあい"});
    StartInEnglish();

    StringManager::SwitchTo("ru");
    const std::shared_ptr<engine::Font> fake = StringManager::CurrentFont();
    EXPECT_EQ(fake->Requests().size(), 100u);
    StringManager::SwitchTo("jp");  // its two characters are done inside the switch
    EXPECT_TRUE(StringManager::fontCached());
    EXPECT_EQ(labels.refreshes, 1);
    const std::shared_ptr<engine::Font> japanese = StringManager::CurrentFont();
    ASSERT_NE(japanese, fake);
    EXPECT_EQ(japanese->Requests().size(), 2u);

    engine->RunFrame();
    EXPECT_EQ(fake->Requests().size(), 100u);
    EXPECT_EQ(japanese->Requests().size(), 52u) << "the rest of the Russian characters";
    EXPECT_TRUE(StringManager::fontCached());
    EXPECT_EQ(labels.refreshes, 2) << "each caching refreshes when it ends";
    LangChangeHandler::Unregister(labels);
}

}  // namespace
