/*
 * Downloads the content and translation tables one at a time and puts each one that reads well in
 * place of its stored copy. A sequence looks up a table's tab id and starts a fetch on the loader
 * object; the fetch takes the shared request slot, leaves the response in `_WWW`, has it validated
 * and writes it to the persistent data folder. Content tables are reloaded one by one as they are
 * stored, translations together after the last fetch. Both sequences ask for the loader again
 * before each fetch and stop once it is gone. They only lower the debug menu's counter and clear
 * its flags; neither raises them.
 */
#include "game/data/tsv_loader.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "game/data/game_data_holder.h"
#include "game/data/remote_content_settings.h"
#include "game/data/stored_text_file.h"
#include "game/data/string_manager.h"
#include "game/data/tsv_data.h"
#include "game/tools/debug_menu.h"

namespace {

// `fileName` serves as the key of the tab id and as the base of the stored name; `load` runs only
// after that table's new text was stored.
struct ContentTable {
    std::string_view fileName;
    void (*load)();
};

// The array's size comes from the header's count: a surplus row does not compile, but a missing
// one would leave an entry with an empty name and a null `load`.
constexpr std::array<ContentTable, TSVLoader::kContentTableCount> kContentTables{{
    {"bounties.tsv", &GameDataHolder::LoadBounties},
    {"dailymissions.tsv", &GameDataHolder::LoadDailyMissions},
    {"dailyquestsmodificators.tsv", &GameDataHolder::LoadDailyQuestsModificators},
    {"dailyrewards.tsv", &GameDataHolder::LoadDailyRewards},
    {"enemies.tsv", &GameDataHolder::LoadEnemies},
    {"guns.tsv", &GameDataHolder::LoadGuns},
    {"enemiesonmap.tsv", &GameDataHolder::LoadEnemiesOnMap},
    {"dailyhuntingmissions.tsv", &GameDataHolder::LoadDailyHuntingMissions},
    {"freelancehuntermissions.tsv", &GameDataHolder::LoadFreelanceHunterMissions},
    {"freelancepreymissions.tsv", &GameDataHolder::LoadFreelancePreyMissions},
    {"bossmissions.tsv", &GameDataHolder::LoadBossMissions},
    {"normalmissions.tsv", &GameDataHolder::LoadNormalMissions},
    {"playerranks.tsv", &GameDataHolder::LoadPlayerRanks},
    {"shopitems.tsv", &GameDataHolder::LoadShopItems},
    {"specialoffers.tsv", &GameDataHolder::LoadSpecialOffers},
    {"tutorialmissions.tsv", &GameDataHolder::LoadTutorialMissions},
    {"sensitivities.tsv", &GameDataHolder::LoadSensitivities},
}};

// `tabKey` picks the sheet tab and `fileName` the stored file, so two tabs can be written to one
// file, the later one winning.
struct TranslationTable {
    std::string_view fileName;
    std::string_view tabKey;
};

// English twice: the second tab's copy replaces the first.
constexpr std::array<TranslationTable, TSVLoader::kTranslationTableCount> kTranslationTables{{
    {"language_characters.tsv", "language_characters.tsv"},
    {"Translations - en.tsv", "Translations - en.tsv"},
    {"Translations - pl.tsv", "Translations - pl.tsv"},
    {"Translations - es.tsv", "Translations - es.tsv"},
    {"Translations - id.tsv", "Translations - id.tsv"},
    {"Translations - th.tsv", "Translations - th.tsv"},
    {"Translations - pt.tsv", "Translations - pt.tsv"},
    {"Translations - tr.tsv", "Translations - tr.tsv"},
    {"Translations - vi.tsv", "Translations - vi.tsv"},
    {"Translations - it.tsv", "Translations - it.tsv"},
    {"Translations - fr.tsv", "Translations - fr.tsv"},
    {"Translations - zh.tsv", "Translations - zh.tsv"},
    {"Translations - de.tsv", "Translations - de.tsv"},
    {"Translations - jp.tsv", "Translations - jp.tsv"},
    {"Translations - ko.tsv", "Translations - ko.tsv"},
    {"Translations - ru.tsv", "Translations - ru.tsv"},
    {"Translations - en.tsv", RemoteContentSettings::kSecondEnglishTab},
    {"Translations - nl.tsv", "Translations - nl.tsv"},
    {"Translations - ar.tsv", "Translations - ar.tsv"},
}};

// The readers the game itself uses for these tables, so that a text they
// would refuse never replaces a good copy.
void ValidateContentTable(std::string_view text, std::string_view source) {
    (void)TSVData::GetDataFromTSVText(text, 1, 2, source);
}

void ValidateTranslationTable(std::string_view text, std::string_view source) {
    (void)TSVData::GetDataFromTSVTextTranslation(text, 0, 1, source);
}

// "guns.tsv" is stored as "guns.txt".
[[nodiscard]] std::string StoredName(std::string_view fileName) {
    return engine::Replace(fileName, ".tsv", ".txt");
}

// Lowers the counter for every fetch of a sequence that never ran and clears
// its flag, so that an ended sequence never leaves the menu "downloading".
void EndSequence(int fetchesLeft, bool& downloadingFlag) {
    // Fetches that ran were already taken off one by one. A content sequence that stops after its
    // third table takes off the other 17 - 3 = 14; a complete one takes off 0.
    DebugMenu::downloadsLeft -= fetchesLeft;
    downloadingFlag = false;
}

// Runs the fetch on the loader and waits until that run is over, however it
// ended: finished, stopped with its object, or ended by an exception. None
// when the loader was gone before the run ended.
engine::Routine RunOnLoader(TSVLoader& host, engine::Routine fetch, std::shared_ptr<bool> loaderSurvived) {
    // `host` may be destroyed during the wait, so afterwards only this Ref is asked, never `host`
    // itself. The result goes through a shared flag that starts false and stays so unless the wait
    // ends.
    engine::Ref<TSVLoader> loader(&host);
    host.StartRoutine(fetch);
    engine::WaitWhile running([fetch] { return engine::Engine::Current().routines().IsRunning(fetch); });
    co_await running;
    *loaderSurvived = static_cast<bool>(loader);
}

}  // namespace

// The reference holds only while the scene object lives, so do not keep it across a wait that may
// span a scene change.
TSVLoader& TSVLoader::Instance() {
    if (!instance) {
        engine::GameObject& object = engine::CurrentWorld().CreateObject(std::string(kObjectName));
        instance = engine::Ref<TSVLoader>(&object.AddComponent<TSVLoader>());
    }
    return *instance;
}

// ---- fetches

engine::Routine TSVLoader::LoadURL(std::string url) {
    while (!_URLs.empty()) co_await engine::NextFrame{};
    // Nothing suspends between the loop's last check and this line, so two routines waiting for
    // the slot cannot both take it.
    _URLs.push_back(url);
    // Assigning `_WWW` destroys the previous request together with its response, which can be read
    // only until then.
    _WWW = engine::WebRequest::Get(url);
    _WWW->Send();
    const engine::WebRequest& request = *_WWW;
    co_await request;
    // Frees the slot but keeps `_WWW`, from which the caller still reads the error and the text.
    _URLs.clear();
}

engine::Routine TSVLoader::LoadFromWWW(std::string url, std::string id, std::string fileName,
                                       OnFinished onComplete, Validator validate) {
    // A table without a tab id arrives here with an empty id. Its run simply ends, so the sequence
    // counts it and goes on to the next table.
    if (url.empty() || id.empty()) {
        engine::LogWarning(std::string(kLogTag) + fileName + ": no sheet address or tab id is set up");
        co_return;
    }
    engine::Routine request = LoadURL(engine::Replace(url, "{0}", id));
    co_await request;
    if (!_WWW->error().empty()) {
        engine::LogWarning(std::string(kLogTag) + fileName + ": " + _WWW->error());
        co_return;
    }
    // `onComplete` runs only when the text was really stored, which is how the content sequence
    // tells a new copy from a failed fetch.
    if (LoadFromWWW(fileName, validate) && onComplete) onComplete();
}

bool TSVLoader::LoadFromWWW(std::string_view fileName, const Validator& validate) const {
    const std::string& text = _WWW->text();
    if (text.empty()) return false;
    const std::filesystem::path path = engine::Application::persistentDataPath() + "/" + StoredName(fileName);
    // The one place where a bad download is absorbed: logged, and the older
    // copy stays.
    try {
        // Validation must come before the write: its exception skips StoreTextFile, so the older
        // copy is not touched.
        if (validate) validate(text, std::string(fileName) + " (downloaded)");
        StoreTextFile(path, text);
    } catch (const std::exception& failure) {
        engine::LogError(std::string(kLogTag) + failure.what() + "; " + path.string() + " is kept as it was");
        return false;
    }
    return true;
}

// ---- the sequences

engine::Routine TSVLoader::LoadContent(std::string url) {
    // Read once per sequence, so tab ids changed while it runs count only from the next one.
    const RemoteContentSettings settings = RemoteContentSettings::Load();
    int fetchesLeft = kContentTableCount;
    for (const ContentTable& table : kContentTables) {
        // Both flags are made anew for each table, so a success never carries over to the next.
        // They are shared because the fetch and its wait are routines of their own.
        auto stored = std::make_shared<bool>(false);
        auto loaderSurvived = std::make_shared<bool>(false);
        TSVLoader& loader = Instance();
        engine::Routine fetch = loader.LoadFromWWW(
            url, settings.TabId(table.fileName).value_or(""), std::string(table.fileName),
            [stored] { *stored = true; }, &ValidateContentTable);
        engine::Routine run = RunOnLoader(loader, fetch, loaderSurvived);
        co_await run;
        // Lowered whatever the outcome and before any `break`, so that EndSequence takes off only
        // the fetches that never ran.
        --DebugMenu::downloadsLeft;
        --fetchesLeft;
        if (!*loaderSurvived) break;
        // A failed download costs only its own table; the next one is still fetched.
        if (!*stored) continue;
        try {
            table.load();
        } catch (const std::exception& failure) {
            // The reload reads the built-in table, whose faults end the sequence.
            engine::LogError(std::string(kLogTag) + "reloading after " + std::string(table.fileName) + ": " +
                             failure.what());
            break;
        }
    }
    EndSequence(fetchesLeft, DebugMenu::isDownloadingContent);
}

engine::Routine TSVLoader::LoadTranslations(std::string url) {
    const RemoteContentSettings settings = RemoteContentSettings::Load();
    int fetchesLeft = kTranslationTableCount;
    for (const TranslationTable& table : kTranslationTables) {
        auto loaderSurvived = std::make_shared<bool>(false);
        TSVLoader& loader = Instance();
        engine::Routine fetch =
            loader.LoadFromWWW(url, settings.TabId(table.tabKey).value_or(""), std::string(table.fileName),
                               {}, &ValidateTranslationTable);
        engine::Routine run = RunOnLoader(loader, fetch, loaderSurvived);
        co_await run;
        --DebugMenu::downloadsLeft;
        --fetchesLeft;
        if (!*loaderSurvived) break;
    }
    // Zero means that every fetch had its turn, not that every one stored a text; tables that
    // failed are reloaded from their older copies. A sequence cut short earlier skips the reload.
    if (fetchesLeft == 0) {
        try {
            StringManager::Init();
        } catch (const std::exception& failure) {
            engine::LogError(std::string(kLogTag) + "reloading the translations: " + failure.what());
        }
    }
    // Comes after the reload, so the flag stays set until the new translations have been read or
    // have failed.
    EndSequence(fetchesLeft, DebugMenu::isDownloadingTranslations);
}
