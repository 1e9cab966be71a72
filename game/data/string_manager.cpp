/*
 * Holds the texts of the current language and of English, answers lookups by id, and switches
 * language together with its font. The first call to a public lookup runs Init, which reads the
 * stored choice, loads English and goes through SwitchTo. SwitchTo fills the tables, brings up the
 * font swapper of the language's family, stores the choice and starts a routine that renders the
 * language's characters into the font texture over several frames. The state is static and shared,
 * so the order matters: ids are set before tables are read, and the font before caching starts.
 */
#include "game/data/string_manager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/content_row.h"
#include "game/data/game_data_holder.h"
#include "game/data/lang_change_handler.h"

// ---- start

void StringManager::EnsureInitialized() {
    // The flag stays set after a failed Init, so a failure is logged once and the start is not
    // repeated on every lookup.
    if (isInitialized) return;
    // Marked first: the table holder reads the current id while Init runs.
    isInitialized = true;
    try {
        Init();
    } catch (const std::exception& failure) {
        // The store goes on with what it loaded; lookups fall back to the
        // "ARGH%" texts, which show the fault in the interface.
        engine::LogError(std::string(kLogTag) + "Init failed: " + failure.what());
    }
}

// The stored language is read before any table. English comes next, so that a start in English can
// copy that table instead of reading it a second time. The englishJustRead mark holds for this one
// switch and is cleared on failure too; otherwise a later switch to English would copy the table
// where it should read it.
void StringManager::Init() {
    EnsureInitialized();
    Load();
    GameDataHolder::LoadEnglishBackupTranslation();
    englishJustRead = true;
    try {
        SwitchTo(langId);
    } catch (...) {
        englishJustRead = false;
        throw;
    }
    englishJustRead = false;
}

void StringManager::Load() {
    forceEnglish = engine::Prefs::GetInt(kForcedEnKey, 0) == 1;
    // A stored language wins over the forced flag.
    langId = engine::Prefs::GetString(kLangKey, "");
    // With nothing stored, the forced flag gives English, and without it the device's language
    // decides.
    if (langId.empty()) langId = forceEnglish ? "en" : SystemLang();
}

void StringManager::Save() {
    engine::Prefs::SetString(kLangKey, langId);
    engine::Prefs::Save();
}

// ---- lookups

const StringData* StringManager::Find(const Table& table, std::string_view id) {
    const auto found = table.find(id);
    return found != table.end() ? &found->second : nullptr;
}

std::string StringManager::MissingText(std::string_view id) {
    return std::string(kMissingTextPrefix) + std::string(id) + std::string(kMissingTextSuffix);
}

// A current text that is missing or empty falls back to English. An English row is taken even when
// its text is empty, so the "ARGH%" marker appears only when neither table can answer. An empty id
// gives an empty text, not a marker.
std::string StringManager::Get(std::string_view id) {
    EnsureInitialized();
    if (id.empty()) return {};
    if (const StringData* current = Find(stringTable, id); current && !current->text.empty())
        return current->text;
    if (const StringData* english = Find(englishTable, id)) return english->text;
    return MissingText(id);
}

// Unlike the lookup without arguments, an English text that comes out empty also ends in the
// missing marker. A pattern that does not fit gives "#FOARGH", which is not empty and is therefore
// returned.
std::string StringManager::Get(std::string_view id, const std::vector<std::string>& args) {
    EnsureInitialized();
    if (id.empty()) return {};
    if (const StringData* current = Find(stringTable, id)) {
        std::string text = StringData::GetFormatedText(current->text, args);
        if (!text.empty()) return text;
    }
    if (const StringData* english = Find(englishTable, id)) {
        std::string text = StringData::GetFormatedText(english->text, args);
        if (!text.empty()) return text;
    }
    return MissingText(id);
}

// Returns a copy of the table's record, so a caller's changes do not reach the table. An empty id
// gives null, which callers have to check.
std::shared_ptr<StringData> StringManager::GetData(std::string_view id) {
    EnsureInitialized();
    if (id.empty()) return nullptr;
    if (const StringData* current = Find(stringTable, id); current && !current->text.empty())
        return std::make_shared<StringData>(*current);
    if (const StringData* english = Find(englishTable, id)) return std::make_shared<StringData>(*english);
    return std::make_shared<StringData>(MissingText(id), 1.0f);
}

std::shared_ptr<StringData> StringManager::GetData(std::string_view id,
                                                   const std::vector<std::string>& args) {
    EnsureInitialized();
    if (id.empty()) return nullptr;
    if (const StringData* current = Find(stringTable, id)) {
        // "#FOARGH" is not empty: a current text that does not fit its
        // arguments shows the marker rather than the English text.
        auto formatted = std::make_shared<StringData>(*current, args);
        if (!formatted->text.empty()) return formatted;
    }
    if (const StringData* english = Find(englishTable, id))
        return std::make_shared<StringData>(*english, args);
    return std::make_shared<StringData>(MissingText(id), 1.0f);
}

bool StringManager::Has(std::string_view id) {
    EnsureInitialized();
    // Asks the current language alone: an id found only in English answers false, although Get
    // still returns its English text.
    return stringTable.contains(id);
}

bool StringManager::HasLanguage(std::string_view id) {
    EnsureInitialized();
    return std::find(supportedLangs.begin(), supportedLangs.end(), id) != supportedLangs.end();
}

// ---- the language

std::string StringManager::SystemLang() {
    EnsureInitialized();
    const engine::SystemLanguage device = engine::Application::systemLanguage();
    // The first entry for the device's language wins; a device language without an entry gives
    // English.
    const auto found =
        std::find_if(langToIdMap.begin(), langToIdMap.end(),
                     [device](const DeviceLanguage& entry) { return entry.language == device; });
    return std::string(found != langToIdMap.end() ? found->id : "en");
}

// An unsupported id becomes "en". The id is set before LoadLang, since table reading depends on
// it, and saved afterwards, so a load that throws leaves the stored language as it was. Caching
// comes last because it needs the new characters and font.
void StringManager::SwitchTo(std::string_view id) {
    EnsureInitialized();
    if (id == loadedLangId) return;
    langId = HasLanguage(id) ? std::string(id) : std::string("en");
    LoadLang(langId);
    Save();
    CacheFontTex();
}

bool StringManager::ForceEnglish() {
    EnsureInitialized();
    return forceEnglish;
}

// Turning the flag off goes to the device's language, not to the one used before it was turned on.
// The flag is stored after the switch, so an exception from the switch leaves the stored flag
// unchanged.
void StringManager::SetForceEnglish(bool value) {
    EnsureInitialized();
    if (value == forceEnglish) return;
    forceEnglish = value;
    SwitchTo(value ? std::string("en") : SystemLang());
    engine::Prefs::SetInt(kForcedEnKey, value ? 1 : 0);
    engine::Prefs::Save();
}

std::shared_ptr<engine::Font> StringManager::CurrentFont() {
    EnsureInitialized();
    return currentFont;
}

void StringManager::RefreshCurrentFont() {
    EnsureInitialized();
    if (swapper) swapper->SwapMatsToCurrent();
}

void StringManager::LoadLang(const std::string& id) {
    // Recorded before the tables are read: the holder reads the current id.
    loadedLangId = id;
    GameDataHolder::LoadCharacters();
    // During the start the English table has just been filled, so a copy spares a second read; at
    // any other time the translation is loaded anew.
    if (englishJustRead && id == "en") {
        stringTable = englishTable;
    } else {
        GameDataHolder::LoadTranslation();
    }
    // The swapper has to exist before the next lines read its size and font. A family without a
    // usable resource throws here, before either is changed.
    EnsureSwapperSpawned(FontFamilyOf(id));
    familySizeOverride = swapper->sizeOverride;
    currentFont = swapper->font;
    swapper->SwapMatsToCurrent();
}

// The main list is asked first; of the languages outside it, "jp" has a family of its own and the
// rest share "fake".
std::string_view StringManager::FontFamilyOf(std::string_view id) noexcept {
    if (std::find(mainFontLangs.begin(), mainFontLangs.end(), id) != mainFontLangs.end()) return "main";
    return id == "jp" ? "fake-jp" : "fake";
}

void StringManager::EnsureSwapperSpawned(std::string_view family) {
    const std::string wanted = std::string(kFontSwapperPrefix) + std::string(family);
    // Languages of one family keep the same swapper; the object's name tells which family it
    // serves.
    if (swapper && swapper->gameObject().name() == wanted) return;
    if (swapper) engine::Destroy(swapper->gameObject());
    CreateSwapper(wanted);
}

void StringManager::CreateSwapper(const std::string& name) {
    // Emptied first, so a failure below leaves no reference to the object of the former family.
    swapper.Reset();
    engine::GameObject* made =
        GlobalHelper::SpawnLocal(name, &PersistentAnchor::Get(), engine::Vector3::zero());
    if (made == nullptr)
        throw std::runtime_error(std::string(kLogTag) + "There is no resource \"" + name + "\"");
    FontSwapper* found = made->GetComponent<FontSwapper>();
    if (found == nullptr) {
        // The spawned object is destroyed before the throw, or it would stay under the anchor with
        // nothing referring to it.
        engine::Destroy(*made);
        throw std::runtime_error(std::string(kLogTag) + "The resource \"" + name + "\" has no FontSwapper");
    }
    // EnsureSwapperSpawned compares this name with the wanted one; another name would make it
    // spawn the swapper again on each language load.
    made->SetName(name);
    swapper = found;
}

// ---- caching the characters

void StringManager::CacheFontTex() {
    // Cleared before the routine starts, so fontCached answers false until the characters of the
    // new language are done.
    isFontCached = false;
    RoutineManager::LaunchRoutine(CacheFonts());
}

engine::Routine StringManager::CacheFonts() {
    // A language without a row has nothing to cache; waiting for a row that
    // never comes would hold the start-up for ever.
    const auto row = characters.find(langId);
    // A copy, because the routine pauses between frames and a language load in that time clears
    // the characters table.
    const std::string text = row != characters.end() ? row->second : std::string();
    int counted = 0;
    for (size_t at = 0; at < text.size();) {
        // A stray byte counts as one character, so a damaged table still caches to its end.
        const size_t length = engine::Utf8CharacterLength(text, at);
        // The font is read again for each character: a switch during the
        // caching renders the rest into the new family's texture.
        if (const std::shared_ptr<engine::Font> font = currentFont)
            font->RequestCharactersInTexture(std::string_view(text).substr(at, length), font->fontSize(),
                                             engine::FontStyle::Normal);
        at += length;
        // Spreads the work over frames: after every kCharactersPerFrame characters the routine
        // waits for the next one.
        if (++counted % kCharactersPerFrame == 0) co_await engine::NextFrame{};
    }
    isFontCached = true;
    // The flag is set first, so whatever the refresh runs already sees the font as cached.
    LangChangeHandler::RefreshUI();
}

// ---- table fillers

std::optional<float> StringManager::SizeModOf(int line, std::optional<std::string_view> size) {
    // A missing or empty cell is no error: the record then keeps its default modifier of 1.
    if (!size || size->empty()) return std::nullopt;
    const std::optional<float> value = engine::TryParseFloat(*size);
    if (!value)
        throw TSVDataError(std::string(kLogTag) + "line " + std::to_string(line + 1) +
                           ", column size_mod: \"" + std::string(*size) + "\" is not a decimal number");
    return value;
}

// The columns are found once a table: its rows share their header, and a
// language's table has hundreds of rows, every one of them read here.
void StringManager::FillTable(Table& table, const TSVData& source) {
    table.clear();
    ColumnPositions positions;
    for (const TSVData::Row& row : source.list()) {
        positions.StartRow(row);
        const std::optional<std::string_view> id = positions.Find(row, "string_id");
        // Read before the id is checked, so a bad size cell fails the table even in a row without
        // an id. CheckTranslation relies on this, since it tests sizes without looking at ids.
        const std::optional<float> size = SizeModOf(row.line(), positions.Find(row, "size_mod"));
        if (!id || id->empty()) continue;
        // A repeated id keeps its first row.
        const auto place = table.lower_bound(*id);
        if (place != table.end() && place->first == *id) continue;
        StringData record;
        if (const std::optional<std::string_view> text = positions.Find(row, "string")) record.text = *text;
        if (size) record.SetSizeMod(*size);
        // The position found by lower_bound serves as the hint, which saves a second search of the
        // map.
        table.emplace_hint(place, *id, std::move(record));
    }
}

void StringManager::CheckTranslation(const TSVData& table) {
    // A size cell is all that can fail the fill: the check reads those alone,
    // row by row as the fill does, without building the table.
    ColumnPositions positions;
    for (const TSVData::Row& row : table.list()) {
        positions.StartRow(row);
        CheckTranslationRow(row.line(), positions.Find(row, "size_mod"));
    }
}

void StringManager::CheckTranslationRow(int line, std::optional<std::string_view> size) {
    (void)SizeModOf(line, size);
}

void StringManager::LoadTranslation(const TSVData& table) {
    EnsureInitialized();
    FillTable(stringTable, table);
}

void StringManager::LoadEnglishBackupTranslation(const TSVData& table) {
    EnsureInitialized();
    FillTable(englishTable, table);
}

void StringManager::LoadCharacters(const TSVData& table) {
    EnsureInitialized();
    characters.clear();
    // An empty characters cell takes the characters of the nearest row above
    // with a filled one.
    std::string_view runningCharacters;
    // With rows "en" holding "abc" and "de" holding nothing, "de" also gets "abc". A row without a
    // short name is not stored, yet its characters still pass to the rows below. A repeated name
    // keeps its first entry.
    for (const TSVData::Row& row : table.list()) {
        const std::string_view runningId = row.Find("short_name").value_or(std::string_view());
        if (const std::optional<std::string_view> unique = row.Find("unique_characters");
            unique && !unique->empty())
            runningCharacters = *unique;
        if (!runningId.empty() && !characters.contains(runningId))
            characters.emplace(runningId, runningCharacters);
    }
}

// ---- state

const std::string& StringManager::currentLangId() {
    EnsureInitialized();
    return langId;
}

const std::string& StringManager::currentLoadedLangId() {
    EnsureInitialized();
    return loadedLangId;
}

bool StringManager::fontCached() {
    EnsureInitialized();
    return isFontCached;
}

float StringManager::sizeOverride() {
    EnsureInitialized();
    return familySizeOverride;
}

engine::Ref<FontSwapper> StringManager::fontSwapper() {
    EnsureInitialized();
    return swapper;
}

const StringManager::Table& StringManager::strings() {
    EnsureInitialized();
    return stringTable;
}

const StringManager::Table& StringManager::englishStrings() {
    EnsureInitialized();
    return englishTable;
}

const StringManager::CharactersTable& StringManager::languageCharacters() {
    EnsureInitialized();
    return characters;
}

// Clearing isInitialized makes the next lookup run Init again, which reads the stored settings
// over the values set here. The swapper reference is dropped without destroying its object.
void StringManager::ResetForTesting() {
    isInitialized = false;
    stringTable.clear();
    englishTable.clear();
    englishJustRead = false;
    characters.clear();
    langId = "en";
    loadedLangId.clear();
    isFontCached = false;
    familySizeOverride = 1.0f;
    currentFont.reset();
    swapper.Reset();
    forceEnglish = true;
}

static const StaticReset kReset{"StringManager", &StringManager::ResetForTesting};
