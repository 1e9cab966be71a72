// The translation store: the language chosen from the stored and device
// settings, lookups in the current and English tables with their fallbacks
// and formatting, the table fillers, switching language and font family, the
// forced-English switch, and the first initialisation's absorbed failure.

#include "game/data/string_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/persistent_anchor.h"
#include "tests/data/translation_test_support.h"

namespace {

using engine::SystemLanguage;

// Each test restarts the program through StartWith on tables that differ by language, so the text
// a lookup returns tells which table answered it. A German start is the usual setting for
// fallbacks, because the German table has gaps the English one fills.
class StringManagerTest : public data_testing::TranslationTest {
protected:
    StringManagerTest() {
        // The rows are pairs with the German table: "only_en" is absent there, "empty_cur" is
        // present but empty, "both_empty" is empty in both, and "en_empty_fmt" exists only here,
        // with no text. The third cell is the size modifier; left empty it counts as 1.
        Table("en",
              {"greet\tHello\t", "only_en\tEnglish only\t0.5", "empty_cur\tFallback\t", "both_empty\t\t",
               "fmt\t{0} of {1}\t", "bad_cur\t{0} fine\t", "en_empty_fmt\t\t", "sized\tBig\t1.5"});
        // "bad_cur" asks for a second argument while its English partner uses only the first, so a
        // call with one argument fails in German although English could have answered.
        Table("de", {"greet\tHallo\t0.8", "empty_cur\t\t", "both_empty\t\t", "fmt\t{0} von {1}\t",
                     "bad_cur\t{1} kaputt\t0.7", "de_only\tNur Deutsch\t"});
        // These four tables hold nothing but "greet", so "Hi jp" proves the Japanese table is
        // loaded and another id can only come from English.
        for (const char* id : {"jp", "id", "ru", "zh"}) Table(id, {"greet\tHi " + std::string(id) + "\t"});
        Characters({"en\tabc", "de\tabcä", "jp\tあい", "id\tabc", "ru\tабв", "zh\t你好"});
    }

    // The program started on a device in `device` with these stored settings,
    // up to the start-up loader's first look at the store.
    void StartWith(SystemLanguage device, std::optional<std::string> lang = {},
                   std::optional<int> forcedEn = {}) {
        engine::Application::SetSystemLanguage(device);
        engine::Prefs::ResetForTesting();
        // Clears what an earlier case of the same loop stored; otherwise a case with no stored
        // language would pick up the previous one's choice.
        engine::Prefs::DeleteAll();
        if (lang) engine::Prefs::SetString(StringManager::kLangKey, *lang);
        if (forcedEn) engine::Prefs::SetInt(StringManager::kForcedEnKey, *forcedEn);
        // Start drops the settings in memory and loads them from disk, so values set above but not
        // saved here would not reach the new run.
        engine::Prefs::Save();
        // Start leaves the store unused. The fontCached call after it is the first use, which runs
        // the initialisation, so the language, tables and font family are in place when StartWith
        // returns.
        Start();
        (void)StringManager::fontCached();
    }

    // Objects alive under the anchor named as a font family's object.
    static int SwapperObjects() {
        int count = 0;
        engine::World& world = engine::CurrentWorld();
        for (size_t i = 0; i < world.ObjectCount(); ++i) {
            const engine::GameObject* object = world.ObjectAt(i);
            // The match is by name prefix over the whole world, so "FontSwapper-main" and
            // "FontSwapper-fake-jp" both count. Tests use it to see that an old family object does
            // not remain beside the new one.
            if (object->IsAlive() && object->name().starts_with(StringManager::kFontSwapperPrefix)) ++count;
        }
        return count;
    }
};

// Each case is a complete restart, and the order of precedence shows in the results: a non-empty
// stored language, then the forced flag if it is exactly 1, then the device language, and English
// for a device language that has no mapping.
TEST_F(StringManagerTest, TheLanguageComesFromTheStoredChoiceThenTheDevice) {
    struct Case {
        const char* name;
        SystemLanguage device;
        std::optional<std::string> lang;
        std::optional<int> forcedEn;
        const char* langId;
        const char* family;
    };
    // The last case separates "unsupported" from "none": with "xx" stored on a German device the
    // result is "en", not "de", so the device is not asked again once a stored language exists. An
    // empty stored string does fall through to the device.
    const Case cases[] = {
        {"Traditional Chinese device, nothing stored",
         SystemLanguage::ChineseTraditional,
         {},
         {},
         "zh",
         "FontSwapper-fake"},
        {"device language outside the map", SystemLanguage::Greek, {}, {}, "en", "FontSwapper-main"},
        {"Japanese device", SystemLanguage::Japanese, {}, {}, "jp", "FontSwapper-fake-jp"},
        {"Indonesian device", SystemLanguage::Indonesian, {}, {}, "id", "FontSwapper-main"},
        {"forced English and no stored language", SystemLanguage::German, {}, 1, "en", "FontSwapper-main"},
        {"a stored language wins over forced English", SystemLanguage::Japanese, "de", 1, "de",
         "FontSwapper-fake"},
        {"a forced flag other than 1 is not forced", SystemLanguage::German, {}, 2, "de", "FontSwapper-fake"},
        {"an empty stored language counts as none",
         SystemLanguage::Russian,
         "",
         {},
         "ru",
         "FontSwapper-fake"},
        {"an unsupported stored language loads English",
         SystemLanguage::German,
         "xx",
         {},
         "en",
         "FontSwapper-main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.device, c.lang, c.forcedEn);
        EXPECT_EQ(StringManager::currentLangId(), c.langId);
        EXPECT_EQ(StringManager::currentLoadedLangId(), c.langId);
        // A missing swapper has to stop the test here, because the next line dereferences it.
        ASSERT_TRUE(StringManager::fontSwapper());
        const FontSwapper& swapper = *StringManager::fontSwapper();
        EXPECT_EQ(swapper.gameObject().name(), c.family);
        EXPECT_EQ(&swapper.transform().parent()->gameObject(), &PersistentAnchor::Get().gameObject());
        EXPECT_EQ(StringManager::CurrentFont(), swapper.font);
        EXPECT_EQ(StringManager::sizeOverride(), swapper.sizeOverride);
        // The choice is written to disk at once: a new run reads it back.
        engine::Prefs::ResetForTesting();
        // With "xx" stored at the start this reads "en": the fallback language replaces the
        // unsupported choice on disk as well.
        EXPECT_EQ(engine::Prefs::GetString(StringManager::kLangKey), c.langId);
    }
}

TEST_F(StringManagerTest, LookupsFallBackToEnglishThenToTheMarkedId) {
    StartWith(SystemLanguage::German);
    struct Case {
        const char* id;
        const char* text;
    };
    // The plain lookup goes through German, then English, then the marker. A German row with empty
    // text is passed over like a missing one, but an English row with empty text ends the search,
    // so "both_empty" gives "" and not a marker. An empty id gives "" with no marker either.
    const Case cases[] = {
        {"greet", "Hallo"},
        {"only_en", "English only"},
        {"empty_cur", "Fallback"},  // an empty current text falls back
        {"both_empty", ""},         // an empty English text is the answer
        {"de_only", "Nur Deutsch"},
        {"missing", "ARGH%missing%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(StringManager::Get(c.id), c.text);
    }
    EXPECT_TRUE(StringManager::Has("de_only"));
    // Has looks at the current table alone and only for the row. "empty_cur" is present though its
    // text is empty, and "only_en" is absent though Get finds a text for it.
    EXPECT_TRUE(StringManager::Has("empty_cur"));
    EXPECT_FALSE(StringManager::Has("only_en"));
}

TEST_F(StringManagerTest, FormattedLookupsFallBackOnlyOnAnEmptyResult) {
    StartWith(SystemLanguage::German);
    struct Case {
        const char* id;
        std::vector<std::string> args;
        const char* text;
    };
    // Here it is the formatted result that decides the fallback, not the presence of a row. The
    // one outcome that differs from the plain lookup is "both_empty": an empty English result is
    // not accepted and ends in the marker. Surplus arguments do no harm, as "only_en" shows.
    const Case cases[] = {
        {"fmt", {"3", "5"}, "3 von 5"},
        {"only_en", {"x"}, "English only"},
        // A current text that does not fit its arguments shows the marker;
        // the marker is not empty, so English is not tried.
        {"bad_cur", {"1"}, "#FOARGH"},
        {"empty_cur", {}, "Fallback"},
        // Both formats give "": the formatted lookup marks the id.
        {"both_empty", {}, "ARGH%both_empty%"},
        {"en_empty_fmt", {}, "ARGH%en_empty_fmt%"},
        {"missing", {"1"}, "ARGH%missing%"},
        {"", {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(StringManager::Get(c.id, c.args), c.text);
    }
}

TEST_F(StringManagerTest, RecordLookupsCarryTheirSizeModifierAndAreFresh) {
    StartWith(SystemLanguage::German);
    struct Case {
        const char* id;
        // No value selects the GetData overload without arguments, while an empty list selects the
        // formatted one. The two are separate paths, which is why "only_en" and "both_empty"
        // appear in both forms.
        std::optional<std::vector<std::string>> args;
        const char* text;
        float sizeMod;
    };
    // The modifier comes from the row that supplied the text: "only_en" brings 0.5 from English,
    // and "bad_cur" keeps the German 0.7 even though its text became the error marker. A marker
    // for an unknown id has no row and gets 1.
    const Case cases[] = {
        {"greet", {}, "Hallo", 0.8f},
        {"only_en", {}, "English only", 0.5f},
        {"empty_cur", {}, "Fallback", 1.0f},
        {"both_empty", {}, "", 1.0f},
        {"missing", {}, "ARGH%missing%", 1.0f},
        {"fmt", std::vector<std::string>{"1", "2"}, "1 von 2", 1.0f},
        {"bad_cur", std::vector<std::string>{"1"}, "#FOARGH", 0.7f},
        {"only_en", std::vector<std::string>{}, "English only", 0.5f},
        // The formatted record lookup takes the English copy as it is, even empty.
        {"both_empty", std::vector<std::string>{}, "", 1.0f},
        {"missing", std::vector<std::string>{"{0}"}, "ARGH%missing%", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.args ? " with arguments" : ""));
        const std::shared_ptr<StringData> data =
            c.args ? StringManager::GetData(c.id, *c.args) : StringManager::GetData(c.id);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->text, c.text);
        EXPECT_FLOAT_EQ(data->sizeMod(), c.sizeMod);
    }
    // A record lookup answers an empty id with null, unlike the string lookups, which return "".
    // Callers must check before they use the record.
    EXPECT_EQ(StringManager::GetData(""), nullptr);
    EXPECT_EQ(StringManager::GetData("", {"a"}), nullptr);

    // The caller may change the record it gets. If GetData handed out the stored one, the new text
    // and the size 3 would show up in the next two lookups.
    const std::shared_ptr<StringData> kept = StringManager::GetData("greet");
    kept->text = "changed";
    kept->SetSizeMod(3.0f);
    EXPECT_EQ(StringManager::GetData("greet")->text, "Hallo");
    EXPECT_FLOAT_EQ(StringManager::GetData("greet")->sizeMod(), 0.8f);
}

TEST_F(StringManagerTest, TheDebugTextSizeScalesEveryLookedUpText) {
    StartWith(SystemLanguage::German);
    DebugMenu::forceTextSize = 1.5f;
    // Once, however often the record was copied on its way out.
    EXPECT_FLOAT_EQ(StringManager::GetData("greet")->sizeMod(), 1.2f);
    EXPECT_FLOAT_EQ(StringManager::GetData("fmt", {"1", "2"})->sizeMod(), 1.5f);
}

TEST_F(StringManagerTest, TranslationFillerRules) {
    StartWith(SystemLanguage::English);
    struct Case {
        const char* name;
        std::string table;
        const char* id;
        std::optional<std::string> text;  // none: the id is not stored
        float sizeMod;
    };
    // Missing columns are not equal: without the size column the modifier is 1, without the text
    // column the row is kept with an empty text, but without the id column nothing can be stored.
    const Case cases[] = {
        {"the first of two rows with one id counts",
         data_testing::TranslationTable({"a\tfirst\t2", "a\tsecond\t3"}), "a", "first", 2.0f},
        {"an empty size cell is 1", data_testing::TranslationTable({"a\tx\t"}), "a", "x", 1.0f},
        {"a table without the size column", "string_id\tstring\na\tx", "a", "x", 1.0f},
        {"a table without the text column", "string_id\tsize_mod\na\t0.5", "a", "", 0.5f},
        {"a row with an empty id is not stored", data_testing::TranslationTable({"\tx\t"}), "", std::nullopt,
         1.0f},
        {"a table without the id column loads empty", "key\tstring\tsize_mod\na\tx\t", "a", std::nullopt,
         1.0f},
        {"a line break escape", data_testing::TranslationTable({"a\tone\\ntwo\t"}), "a", "one\ntwo", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSVData table = TSVData::GetDataFromTSVTextTranslation(c.table, 0, 1);
        // Both fillers must obey the same rules, so each table goes through the current-language
        // one and then the English one. The case without an id column also shows that a load
        // empties its table first: an earlier case stored "a", and it must be gone.
        for (const bool english : {false, true}) {
            english ? StringManager::LoadEnglishBackupTranslation(table)
                    : StringManager::LoadTranslation(table);
            const StringManager::Table& filled =
                english ? StringManager::englishStrings() : StringManager::strings();
            const auto found = filled.find(c.id);
            // An assertion and not an expectation, since the code below dereferences the iterator
            // when a text is expected.
            ASSERT_EQ(found != filled.end(), c.text.has_value());
            if (!c.text) continue;
            EXPECT_EQ(found->second.text, *c.text);
            EXPECT_FLOAT_EQ(found->second.sizeMod(), c.sizeMod);
        }
    }
}

TEST_F(StringManagerTest, ASizeThatIsNoNumberFailsTheLoadAndKeepsTheRowsBeforeIt) {
    StartWith(SystemLanguage::English);
    const TSVData table = TSVData::GetDataFromTSVTextTranslation(
        data_testing::TranslationTable({"a\tx\t", "b\ty\tbig", "c\tz\t"}), 0, 1);
    // Written as a try block because the message is checked too, which a plain check for a throw
    // would not do.
    try {
        StringManager::LoadTranslation(table);
        FAIL() << "a size that is not a number must fail the load";
    } catch (const TSVDataError& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("size_mod"), std::string::npos) << error.what();
    }
    // Rows are stored one at a time, so a failure in the middle leaves a partly filled table: "a"
    // is in, the failing "b" is not, and "c" was not reached.
    EXPECT_TRUE(StringManager::Has("a"));
    EXPECT_FALSE(StringManager::Has("b"));
    EXPECT_FALSE(StringManager::Has("c"));
}

TEST_F(StringManagerTest, CharacterRowsTakeTheNearestFilledRowAbove) {
    StartWith(SystemLanguage::English);
    // The row without a name cannot be looked up, yet it still serves as a source for the empty
    // rows under it.
    const TSVData table = TSVData::GetDataFromTSVTextTranslation(
        "short_name\tunique_characters\nxx\t\npl\tąę\ndk\t\n\tøå\nfr\t\npl\tzzz\nru\tбв", 0, 1);
    StringManager::LoadCharacters(table);
    // "xx" has no filled row above it and stays empty, "dk" takes the text of "pl", and "fr" takes
    // "øå" from the unnamed row, which is nearer than "pl". The second "pl" row is ignored: the
    // first one counts.
    const StringManager::CharactersTable expected{
        {"xx", ""}, {"pl", "ąę"}, {"dk", "ąę"}, {"fr", "øå"}, {"ru", "бв"}};
    EXPECT_EQ(StringManager::languageCharacters(), expected);
}

TEST_F(StringManagerTest, SwitchingReplacesTheFamilyObjectOnlyWhenTheFamilyChanges) {
    StartWith(SystemLanguage::English);
    // This reference does not keep the object alive; it turns false once the object is destroyed,
    // which is what the check after the Japanese switch relies on.
    const engine::Ref<FontSwapper> main = StringManager::fontSwapper();

    StringManager::SwitchTo("id");
    EXPECT_EQ(StringManager::fontSwapper(), main) << "English and Indonesian share the main family";
    EXPECT_EQ(StringManager::Get("greet"), "Hi id");

    StringManager::SwitchTo("jp");
    // The frame lets the destruction of the old family object finish before the reference and the
    // object count are checked.
    engine->RunFrame();
    EXPECT_FALSE(main) << "the main family's object is destroyed";
    ASSERT_TRUE(StringManager::fontSwapper());
    EXPECT_EQ(StringManager::fontSwapper()->gameObject().name(), "FontSwapper-fake-jp");
    EXPECT_EQ(SwapperObjects(), 1);
    EXPECT_EQ(StringManager::Get("greet"), "Hi jp");
    EXPECT_EQ(StringManager::Get("only_en"), "English only");
}

TEST_F(StringManagerTest, SwitchingPutsTheFamilyTextureOnItsMaterials) {
    StartWith(SystemLanguage::English);
    StringManager::SwitchTo("ru");
    const FontSwapper& swapper = *StringManager::fontSwapper();
    ASSERT_FALSE(swapper.mats.empty());
    EXPECT_EQ(swapper.mats[0]->mainTexture(), swapper.fontTexture);

    // Takes the texture away without changing the language, so only RefreshCurrentFont can have
    // put it back.
    swapper.mats[0]->SetMainTexture(nullptr);
    StringManager::RefreshCurrentFont();
    EXPECT_EQ(swapper.mats[0]->mainTexture(), swapper.fontTexture);
}

TEST_F(StringManagerTest, SwitchingToTheLoadedLanguageDoesNothing) {
    StartWith(SystemLanguage::German);
    // A switch that did any work would leave a trace in one of three places: a save of the
    // settings, a character request to the font, or a refresh of the registered labels. The first
    // two are compared with these starting counts.
    const int saves = engine::Prefs::SaveCount();
    const size_t requests = StringManager::CurrentFont()->Requests().size();
    int refreshes = 0;
    struct Counter final : ILangUpdatable {
        int* count;
        explicit Counter(int* c) : count(c) {}
        void RefreshText() override { ++*count; }
        void OnActivated() override {}
        void OnDeactivated() override {}
    } counter(&refreshes);
    // The handler is given a local object, so it has to be unregistered before the test ends. The
    // checks in between are expectations, which carry on after a failure and so still reach that
    // call.
    LangChangeHandler::Register(counter);

    StringManager::SwitchTo("de");
    EXPECT_EQ(engine::Prefs::SaveCount(), saves);
    EXPECT_EQ(StringManager::CurrentFont()->Requests().size(), requests);
    EXPECT_EQ(refreshes, 0);
    LangChangeHandler::Unregister(counter);
}

TEST_F(StringManagerTest, AnUnsupportedLanguageLoadsEnglish) {
    StartWith(SystemLanguage::German);
    StringManager::SwitchTo("xx");
    // The fallback reaches the chosen id, the loaded id and the stored setting alike; "xx" does
    // not survive in one of them while English is shown.
    EXPECT_EQ(StringManager::currentLangId(), "en");
    EXPECT_EQ(StringManager::currentLoadedLangId(), "en");
    EXPECT_EQ(engine::Prefs::GetString(StringManager::kLangKey), "en");
    EXPECT_EQ(StringManager::Get("greet"), "Hello");
    EXPECT_EQ(StringManager::fontSwapper()->gameObject().name(), "FontSwapper-main");
}

TEST_F(StringManagerTest, ForcingEnglishSwitchesAndStoresTheFlag) {
    StartWith(SystemLanguage::German);
    ASSERT_FALSE(StringManager::ForceEnglish());

    StringManager::SetForceEnglish(true);
    EXPECT_EQ(StringManager::currentLangId(), "en");
    engine::Prefs::ResetForTesting();  // read back what reached the disk
    EXPECT_EQ(engine::Prefs::GetInt(StringManager::kForcedEnKey), 1);
    EXPECT_EQ(engine::Prefs::GetString(StringManager::kLangKey), "en");

    // Counted only after the first call has saved, so a repeated call that saved again would show
    // as a difference.
    const int saves = engine::Prefs::SaveCount();
    StringManager::SetForceEnglish(true);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves) << "the same value changes nothing";

    StringManager::SetForceEnglish(false);
    // The stored language is "en" at this point, yet releasing the switch brings back German, the
    // language of the device this run was started on.
    EXPECT_EQ(StringManager::currentLangId(), "de");
    EXPECT_EQ(engine::Prefs::GetInt(StringManager::kForcedEnKey), 0);
    EXPECT_FALSE(StringManager::ForceEnglish());
}

TEST_F(StringManagerTest, InitAgainRereadsEnglishButReloadsTheCurrentTableOnlyOnAChange) {
    StartWith(SystemLanguage::German);
    // The files change under a running program. Init takes the new English table every time, but
    // "greet" stays "Hallo" and does not become "Neu", because the language id is the same as the
    // loaded one.
    Table("en", {"greet\tHello again\t", "only_en\tNew English\t"});
    Table("de", {"greet\tNeu\t"});
    StringManager::Init();
    EXPECT_EQ(StringManager::Get("only_en"), "New English");
    EXPECT_EQ(StringManager::Get("greet"), "Hallo") << "German is loaded already";

    // No save is needed here: Init chooses the language again from the settings in memory, and the
    // changed id makes it load the Japanese table and family.
    engine::Prefs::SetString(StringManager::kLangKey, "jp");
    StringManager::Init();
    EXPECT_EQ(StringManager::currentLangId(), "jp");
    EXPECT_EQ(StringManager::fontSwapper()->gameObject().name(), "FontSwapper-fake-jp");
}

TEST_F(StringManagerTest, TheFirstUseAbsorbsAFailedInitAndLaterInitsRaise) {
    std::filesystem::remove(engine::Resources::ContentRoot() / "Raw/Translations - en.txt");
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    // Start is called directly because StartWith would itself make the first use, and the error
    // would be logged before the capture below exists.
    Start();
    engine::LogCapture log;
    // This lookup triggers the initialisation, which fails on the removed file. The error goes to
    // the log, and with no text loaded the lookup still answers with the marker. An explicit Init,
    // as below, passes the error on.
    EXPECT_EQ(StringManager::Get("greet"), "ARGH%greet%");
    EXPECT_TRUE(log.Contains("[StringManager] "));
    EXPECT_THROW(StringManager::Init(), TSVDataError);
}

TEST_F(StringManagerTest, AFamilyTemplateWithoutItsComponentFailsTheSwitch) {
    StartWith(SystemLanguage::English);
    // Has to come after StartWith, since Start clears the registrations and registers the standard
    // templates again. The replacement builds an object with no component on it, and "ru" uses
    // this family.
    engine::Resources::RegisterTemplate("FontSwapper-fake", [](engine::GameObject&) {});
    EXPECT_THROW(StringManager::SwitchTo("ru"), std::runtime_error);
    engine->RunFrame();
    // The count includes the main family, so zero also means that the English family object is
    // gone after the failed switch.
    EXPECT_EQ(SwapperObjects(), 0) << "the object without a swapper is not left behind";
}

}  // namespace
