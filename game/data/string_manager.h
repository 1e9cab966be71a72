#pragma once
// The translation store behind every visible text. It chooses the language
// at start (the stored choice, else the device language, else English),
// holds the current language's table and the English backup, answers lookups
// with fallbacks and composite formatting, keeps the font family of the
// language under the persistent anchor, renders the language's characters
// into that font's texture over several frames, and then asks every
// registered text-bearing object to refresh.
//
// The first use of any member initialises the store (Init); a failure in
// that first Init is logged and absorbed, and the store keeps what it had
// loaded. Later failures reach the caller.
//
// Tables: "Raw/Translations - <id>" with the columns `string_id`, `string`
// and `size_mod`; "Raw/language_characters" with `short_name` and
// `unique_characters`. Both are read by GameDataHolder (header on line 0).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/font.h"
#include "game/data/font_swapper.h"
#include "game/data/string_data.h"
#include "game/data/tsv_data.h"

class StringManager {
public:
    using Table = std::map<std::string, StringData, std::less<>>;
    using CharactersTable = std::map<std::string, std::string, std::less<>>;

    struct DeviceLanguage {
        engine::SystemLanguage language;
        std::string_view id;
    };

    // "dk" (Danish) and "jp" (Japanese) are the game's ids, not ISO codes.
    static constexpr std::array<std::string_view, 18> supportedLangs{"en", "pl", "de", "dk", "es", "fr",
                                                                     "id", "it", "jp", "ko", "nl", "pt",
                                                                     "ru", "th", "tr", "zh", "ar", "vi"};
    // Languages drawn with the "main" family; "jp" has "fake-jp", the rest "fake".
    static constexpr std::array<std::string_view, 2> mainFontLangs{"en", "id"};
    // A device language outside the map gives "en".
    static constexpr std::array<DeviceLanguage, 20> langToIdMap{{
        {engine::SystemLanguage::English, "en"},
        {engine::SystemLanguage::Polish, "pl"},
        {engine::SystemLanguage::German, "de"},
        {engine::SystemLanguage::Danish, "dk"},
        {engine::SystemLanguage::Spanish, "es"},
        {engine::SystemLanguage::French, "fr"},
        {engine::SystemLanguage::Indonesian, "id"},
        {engine::SystemLanguage::Italian, "it"},
        {engine::SystemLanguage::Japanese, "jp"},
        {engine::SystemLanguage::Korean, "ko"},
        {engine::SystemLanguage::Dutch, "nl"},
        {engine::SystemLanguage::Portuguese, "pt"},
        {engine::SystemLanguage::Russian, "ru"},
        {engine::SystemLanguage::Thai, "th"},
        {engine::SystemLanguage::Turkish, "tr"},
        {engine::SystemLanguage::Chinese, "zh"},
        {engine::SystemLanguage::ChineseTraditional, "zh"},
        {engine::SystemLanguage::ChineseSimplified, "zh"},
        {engine::SystemLanguage::Arabic, "ar"},
        {engine::SystemLanguage::Vietnamese, "vi"},
    }};

    static constexpr std::string_view kLogTag = "[StringManager] ";
    // The text of an id that neither table has: "ARGH%" + id + "%".
    static constexpr std::string_view kMissingTextPrefix = "ARGH%";
    static constexpr std::string_view kMissingTextSuffix = "%";
    static constexpr std::string_view kFontSwapperPrefix = "FontSwapper-";
    static constexpr std::string_view kLangKey = "Lang";          // stored language id
    static constexpr std::string_view kForcedEnKey = "ForcedEn";  // 1: English forced
    // Characters rendered into the font texture before the caching waits a frame.
    static constexpr int kCharactersPerFrame = 100;

public:  // start
    // Reads the stored choice and the English backup again, then switches to
    // the chosen language (nothing is reloaded when it is already loaded).
    static void Init();

public:  // lookups; an empty id gives "" or none
    [[nodiscard]] static std::string Get(std::string_view id);
    [[nodiscard]] static std::string Get(std::string_view id, const std::vector<std::string>& args);
    // A fresh record every call.
    [[nodiscard]] static std::shared_ptr<StringData> GetData(std::string_view id);
    [[nodiscard]] static std::shared_ptr<StringData> GetData(std::string_view id,
                                                             const std::vector<std::string>& args);
    // The current language's table has the id.
    [[nodiscard]] static bool Has(std::string_view id);
    [[nodiscard]] static bool HasLanguage(std::string_view langId);

public:  // the language
    // The id of the device language.
    [[nodiscard]] static std::string SystemLang();
    // Loads the language's table and font family, stores it as "Lang" and
    // starts caching its characters; the id already loaded does nothing, an
    // unsupported id loads English.
    static void SwitchTo(std::string_view langId);
    [[nodiscard]] static bool ForceEnglish();
    // A change switches to "en" (forced) or the device language (cleared) and
    // stores "ForcedEn".
    static void SetForceEnglish(bool value);
    // The current family's font, none before a family was loaded.
    [[nodiscard]] static std::shared_ptr<engine::Font> CurrentFont();
    // Puts the current family's font texture on its materials again.
    static void RefreshCurrentFont();

public:  // table fillers, called by GameDataHolder
    // A `size_mod` cell that is not a decimal number throws TSVDataError; the
    // rows before it stay in the table.
    static void LoadTranslation(const TSVData& table);
    static void LoadEnglishBackupTranslation(const TSVData& table);
    static void LoadCharacters(const TSVData& table);
    // Reads a translation table as LoadTranslation does, keeping nothing.
    static void CheckTranslation(const TSVData& table);
    // One row of that check: its line (from 0) and its size_mod cell, none
    // where the header does not name the column.
    static void CheckTranslationRow(int line, std::optional<std::string_view> size);
    // The only columns CheckTranslation reads: a table read for the check may hold just these.
    static constexpr std::array<std::string_view, 1> kCheckedColumns{"size_mod"};

public:  // state read by labels, the language toggle and the start-up loader
    [[nodiscard]] static const std::string& currentLangId();
    // Empty until the first language was loaded.
    [[nodiscard]] static const std::string& currentLoadedLangId();
    // The current language's characters are in the current font's texture.
    [[nodiscard]] static bool fontCached();
    // The current family's size factor.
    [[nodiscard]] static float sizeOverride();
    [[nodiscard]] static engine::Ref<FontSwapper> fontSwapper();
    [[nodiscard]] static const Table& strings();
    [[nodiscard]] static const Table& englishStrings();
    [[nodiscard]] static const CharactersTable& languageCharacters();
    [[nodiscard]] static std::string_view GetTag() noexcept { return kLogTag; }

    // Back to the state before the first use; the next use initialises again.
    static void ResetForTesting();

private:
    static void EnsureInitialized();
    static void Load();
    static void Save();
    static void LoadLang(const std::string& id);
    [[nodiscard]] static std::string_view FontFamilyOf(std::string_view id) noexcept;
    static void EnsureSwapperSpawned(std::string_view family);
    static void CreateSwapper(const std::string& name);
    static void CacheFontTex();
    static engine::Routine CacheFonts();
    static void FillTable(Table& table, const TSVData& source);
    // The value of `size`, the size_mod cell of the row on `line` (none when
    // empty or not there); a cell that is no number is the table's fault,
    // naming its line.
    [[nodiscard]] static std::optional<float> SizeModOf(int line, std::optional<std::string_view> size);
    [[nodiscard]] static const StringData* Find(const Table& table, std::string_view id);
    [[nodiscard]] static std::string MissingText(std::string_view id);

    static inline bool isInitialized = false;
    static inline Table stringTable;
    static inline Table englishTable;
    // The start-up has just filled the English table from the shipped file:
    // an English start takes its strings from it instead of reading the file again.
    static inline bool englishJustRead = false;
    static inline CharactersTable characters;
    static inline std::string langId = "en";
    static inline std::string loadedLangId;
    static inline bool isFontCached = false;
    static inline float familySizeOverride = 1.0f;
    static inline std::shared_ptr<engine::Font> currentFont;
    static inline engine::Ref<FontSwapper> swapper;
    static inline bool forceEnglish = true;
};
