#pragma once
// The development download of every table from the two published
// spreadsheets: the tuning tab first, then, only when it was stored, the 17
// content tabs and the 19 translation tabs as two sequences that share the
// loader's single request slot. Progress is in DebugMenu's statics. Nothing in
// the game starts it; the sheet addresses and tab ids come from
// RemoteContentSettings.
//
// These are GameDataHolder's download entry points, kept in their own file
// pair beside the content tables.

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/data/tsv_loader.h"

class GameDataDownload {
public:
    // Sets the downloads to go and both flags, then fetches the tuning tab.
    static void DownloadAllData();
    static void DownloadModificators(const std::string& url);
    // The tuning copy was stored: count it, reload the tuning values (the
    // stored copy wins when its "ContentVersion" is higher) and start both
    // sequences at once.
    static void OnModificatorsLoaded();
    static void DownloadContent(const std::string& url);
    static void DownloadTranslations(const std::string& url);

    // Every fetch lowers the count once: the tuning tab and both sequences
    // (a count of 36 would end at -1).
    static constexpr int kDownloadCount =
        1 + TSVLoader::kContentTableCount + TSVLoader::kTranslationTableCount;
    static constexpr const char* kTuningFileName = "modificators-and.tsv";

    GameDataDownload() = delete;

private:
    static void ValidateTuningTable(std::string_view text, std::string_view source);
    static engine::Routine ModificatorsRoutine(std::string url, std::string tabId);
};
