/*
 * Runs the download of the game's tables as a chain of routines. The tuning table is fetched first
 * and waited for; once it is stored and loaded, the content and translation sequences are launched
 * without waiting for each other. Progress lives in DebugMenu's static count and flags, which a
 * failed tuning fetch resets.
 */
#include "game/data/game_data_download.h"

#include <memory>
#include <stdexcept>

#include "engine/base/parse.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/remote_content_settings.h"
#include "game/data/tsv_data.h"
#include "game/data/tsv_loader.h"
#include "game/tools/debug_menu.h"

using Vexmo::ProjectModificators::ModificatorsManager;

void GameDataHolder::DownloadAllData() {
    GameDataDownload::DownloadAllData();
}

void GameDataDownload::DownloadAllData() {
    // Set before the launch, because the routine lowers the count or clears all three.
    DebugMenu::downloadsLeft = kDownloadCount;
    DebugMenu::isDownloadingContent = true;
    DebugMenu::isDownloadingTranslations = true;
    DownloadModificators(RemoteContentSettings::Load().contentSheetUrl);
}

void GameDataDownload::DownloadModificators(const std::string& url) {
    const std::string tabId = RemoteContentSettings::Load().TabId(kTuningFileName).value_or("");
    RoutineManager::LaunchRoutine(ModificatorsRoutine(url, tabId));
}

// A tuning fetch that stores nothing ends the whole download: the two
// sequences never start, so their counts and flags are settled here.
engine::Routine GameDataDownload::ModificatorsRoutine(std::string url, std::string tabId) {
    // Shared between this routine and the callback, so the flag stays valid whichever of them is
    // destroyed first.
    auto stored = std::make_shared<bool>(false);
    TSVLoader& loader = TSVLoader::Instance();
    engine::Ref<TSVLoader> host(&loader);
    engine::Routine fetch = loader.LoadFromWWW(
        url, tabId, kTuningFileName, [stored] { *stored = true; }, &ValidateTuningTable);
    loader.StartRoutine(fetch);
    engine::WaitWhile running([fetch] { return engine::Engine::Current().routines().IsRunning(fetch); });
    co_await running;
    // The flag is read only after the fetch has stopped running; if it is still false, the
    // callback never ran and nothing was stored.
    if (*stored) {
        OnModificatorsLoaded();
        co_return;
    }
    DebugMenu::downloadsLeft = 0;
    DebugMenu::isDownloadingContent = false;
    DebugMenu::isDownloadingTranslations = false;
}

void GameDataDownload::OnModificatorsLoaded() {
    --DebugMenu::downloadsLeft;
    // The new tuning values are loaded before the other two downloads start.
    ModificatorsManager::Instance().TryLoadLocalConfig();
    const RemoteContentSettings settings = RemoteContentSettings::Load();
    DownloadContent(settings.contentSheetUrl);
    DownloadTranslations(settings.translationSheetUrl);
}

void GameDataDownload::DownloadContent(const std::string& url) {
    RoutineManager::LaunchRoutine(TSVLoader::LoadContent(url));
}

void GameDataDownload::DownloadTranslations(const std::string& url) {
    RoutineManager::LaunchRoutine(TSVLoader::LoadTranslations(url));
}

// The rules the tuning reader applies to a stored copy: a copy it would pass
// over must not replace one it can read.
void GameDataDownload::ValidateTuningTable(std::string_view text, std::string_view source) {
    const TSVData table = TSVData::GetDataFromTSVText(text, 0, 2, source);
    const auto parameters = Vexmo::ProjectModificators::ModificatorsOf(table);
    const auto version = parameters.find("ContentVersion");
    // A missing "ContentVersion" and one that is no whole number, such as "abc", are both refused
    // by throwing.
    if (version == parameters.end() || !engine::TryParseInt(version->second)) {
        throw TSVDataError(std::string(source) + ": no whole-number \"ContentVersion\"");
    }
}
