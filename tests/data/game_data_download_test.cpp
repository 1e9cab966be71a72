// The development download against a loopback server: one request at a time
// in the fixed order, each table stored under the persistent data folder, the
// tuning copy taken when its version is higher, and the failures that keep
// the older copy while the counters still end at zero.

#include "game/data/game_data_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/code/data/language_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/text_file.h"
#include "game/data/tsv_loader.h"
#include "game/tools/debug_menu.h"
#include "tests/data/content_tables_test_support.h"
#include "tests/data/remote_content_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using Vexmo::ProjectModificators::ModificatorsManager;

// An entry's position fixes its tab and its expected place in the fetch order: "guns" is at index
// 5, so it is fetched from tab 6. The tests with failing fetches address tables by these
// positions, so moving an entry means changing their offsets too. The names carry no extension;
// the settings add ".tsv" and the stored copies are looked up with ".txt".
const std::vector<std::string> kContentFiles = {"bounties",
                                                "dailymissions",
                                                "dailyquestsmodificators",
                                                "dailyrewards",
                                                "enemies",
                                                "guns",
                                                "enemiesonmap",
                                                "dailyhuntingmissions",
                                                "freelancehuntermissions",
                                                "freelancepreymissions",
                                                "bossmissions",
                                                "normalmissions",
                                                "playerranks",
                                                "shopitems",
                                                "specialoffers",
                                                "tutorialmissions",
                                                "sensitivities"};
// These are the complete keys of the settings, extension included, and position gives the tab here
// as well: index 12, German, is tab 213. English stands at index 1 and at index 16, and the suffix
// on the second key keeps the two apart, since both are members of one JSON object.
const std::vector<std::string> kTranslationKeys = {"language_characters.tsv",
                                                   "Translations - en.tsv",
                                                   "Translations - pl.tsv",
                                                   "Translations - es.tsv",
                                                   "Translations - id.tsv",
                                                   "Translations - th.tsv",
                                                   "Translations - pt.tsv",
                                                   "Translations - tr.tsv",
                                                   "Translations - vi.tsv",
                                                   "Translations - it.tsv",
                                                   "Translations - fr.tsv",
                                                   "Translations - zh.tsv",
                                                   "Translations - de.tsv",
                                                   "Translations - jp.tsv",
                                                   "Translations - ko.tsv",
                                                   "Translations - ru.tsv",
                                                   "Translations - en.tsv (second tab)",
                                                   "Translations - nl.tsv",
                                                   "Translations - ar.tsv"};

// The tuning table is served from the same sheet as the content tables, so its tab has to stay
// outside the range 1 to 17.
constexpr int kTuningTab = 100;
constexpr int kFirstContentTab = 1;        // 1 to 17, in the content order
constexpr int kFirstTranslationTab = 201;  // 201 to 219, in the translation order

// Has to agree with the address patterns in WriteSettings once {0} is replaced by the tab.
// Target("content", 6) gives "/content/pub?gid=6&single=true&output=tsv".
std::string Target(const std::string& sheet, int tab) {
    return "/" + sheet + "/pub?gid=" + std::to_string(tab) + "&single=true&output=tsv";
}

// Builds a tuning table of four cells a row. The empty cells after each value keep the rows as
// wide as the header, so the table is not rejected as one with a short line.
std::string Tuning(int version, const std::string& energy) {
    return "key\tval\tval2\tval3\nnot read\tx\tx\tx\nContentVersion\t" + std::to_string(version) +
           "\t\t\nMaximumEnergy\t" + energy + "\t\t";
}

// Three lines of two cells each: enough to be accepted and stored. Its rows never show up in the
// holder, because the reload reads the copied shipped tables.
const std::string kGoodContent = "w1\tw2\nid\tname\n1\tfetched";
// ServeEverything appends the entry's index to the last cell, so a stored text tells which fetch
// wrote it: "fetched16" is the second English tab.
const std::string kGoodTranslation = "id\ttext\nhello\tfetched";

// The whole download against a server of the test's own, with the shipped
// content (the reloads read it) copied into a content folder of the test.
class GameDataDownloadTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the folders can be filled and the server
    // can give its address to the settings.
    GameDataDownloadTest() {
        engine::SetLogToStandardError(false);
        data_testing::ResetContentStatics();
        // A copy is used because WriteSettings puts its own remote-content-settings.json into the
        // content folder, which must not happen in the source tree.
        std::filesystem::copy(std::string(HUNT_SOURCE_DIR) + "/content", content.path(),
                              std::filesystem::copy_options::recursive);
        // Read before the root is replaced, since the destructor has to put this value back.
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(content.path());
        // Clearing comes before the language templates are registered; the other way round would
        // drop them again.
        engine::Resources::ClearRegistrations();
        content::RegisterLanguageTemplates();
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        WriteSettings();
        ServeEverything();
    }
    // This body runs before the members are destroyed, so the content root no longer points into
    // the test's folder when that folder object goes.
    ~GameDataDownloadTest() override {
        engine::Resources::ClearRegistrations();
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        data_testing::ResetContentStatics();
        engine::SetLogToStandardError(true);
    }

    // Without the tuning tab only that one id is left out; all the content and translation ids are
    // still written.
    void WriteSettings(bool withTuningTab = true) const {
        std::string tabs;
        if (withTuningTab) tabs += "\"modificators-and.tsv\": \"" + std::to_string(kTuningTab) + "\"";
        for (std::size_t i = 0; i < kContentFiles.size(); ++i) {
            // The comma depends on whether anything was written before: with no tuning tab the
            // first content entry opens the list. The translation entries can take a comma
            // unconditionally, because content entries always precede them.
            tabs += std::string(tabs.empty() ? "" : ", ") + "\"" + kContentFiles[i] + ".tsv\": \"" +
                    std::to_string(kFirstContentTab + static_cast<int>(i)) + "\"";
        }
        for (std::size_t i = 0; i < kTranslationKeys.size(); ++i) {
            tabs += ", \"" + kTranslationKeys[i] + "\": \"" +
                    std::to_string(kFirstTranslationTab + static_cast<int>(i)) + "\"";
        }
        data_testing::WriteFile(content.path() / "remote-content-settings.json",
                                "{\"contentSheetUrl\": \"" +
                                    server.Url("/content/pub?gid={0}&single=true&output=tsv") +
                                    "\", \"translationSheetUrl\": \"" +
                                    server.Url("/translations/pub?gid={0}&single=true&output=tsv") +
                                    "\", \"tabIds\": {" + tabs + "}}");
    }

    // Gives each tab a good answer. A test then serves a single target again to replace just that
    // answer.
    void ServeEverything() {
        server.Serve(Target("content", kTuningTab), 200, Tuning(99, "77"));
        for (std::size_t i = 0; i < kContentFiles.size(); ++i) {
            server.Serve(Target("content", kFirstContentTab + static_cast<int>(i)), 200, kGoodContent);
        }
        for (std::size_t i = 0; i < kTranslationKeys.size(); ++i) {
            server.Serve(Target("translations", kFirstTranslationTab + static_cast<int>(i)), 200,
                         kGoodTranslation + std::to_string(i));
        }
    }

    // Runs the download from the holder's entry point until both sequences are over.
    void Download() {
        GameDataHolder::DownloadAllData();
        // The end is seen by polling between frames. A failed ASSERT returns from this helper
        // only, so the checks in the calling test still run.
        ASSERT_TRUE(data_testing::RunFramesUntil(engine, [] { return !DebugMenu::isDownloading(); }));
    }

    // A missing file reads as "(none)", which keeps it distinct from a file that exists but is
    // empty.
    [[nodiscard]] std::string Stored(const std::string& name) const {
        const std::filesystem::path path = data.path() / name;
        if (!std::filesystem::exists(path)) return "(none)";
        return ReadTextFile(path);
    }
    void Store(const std::string& name, const std::string& text) const {
        data_testing::WriteFile(data.path() / name, text);
    }

    // Members are destroyed in reverse order: the engine goes first, while the server and both
    // folders still exist.
    engine::testing::TempFolder content;
    engine::testing::TempFolder data;
    std::filesystem::path previousRoot;
    data_testing::RecordingServer server;
    engine::Engine engine;
};

TEST_F(GameDataDownloadTest, FetchesOneAtATimeInOrderAndStoresEveryTable) {
    Download();

    const std::vector<std::string> targets = server.Targets();
    // One tuning table, 17 content tables and 19 translation tables make 37 requests.
    ASSERT_EQ(targets.size(), 37u);
    EXPECT_EQ(server.MaxInFlight(), 1);
    EXPECT_EQ(targets.front(), Target("content", kTuningTab));
    // Each sequence keeps its own order; the two take turns through the one slot.
    std::vector<std::string> content;
    std::vector<std::string> translations;
    std::size_t lastContent = 0;
    // Starts past the last index so that std::min takes the first translation found; with none
    // found, the interleaving check below fails.
    std::size_t firstTranslation = targets.size();
    // Index 0 is skipped because the tuning request is also a "/content/" target and would be
    // counted as an eighteenth content table.
    for (std::size_t i = 1; i < targets.size(); ++i) {
        if (targets[i].rfind("/content/", 0) == 0) {
            content.push_back(targets[i]);
            lastContent = i;
        } else {
            translations.push_back(targets[i]);
            firstTranslation = std::min(firstTranslation, i);
        }
    }
    ASSERT_EQ(content.size(), 17u);
    ASSERT_EQ(translations.size(), 19u);
    for (std::size_t i = 0; i < content.size(); ++i) {
        EXPECT_EQ(content[i], Target("content", kFirstContentTab + static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < translations.size(); ++i) {
        EXPECT_EQ(translations[i], Target("translations", kFirstTranslationTab + static_cast<int>(i)));
    }
    // Had all content been fetched before the translations, the last content request would be at
    // 17 and the first translation at 18, and this would fail.
    EXPECT_LT(firstTranslation, lastContent) << "the sequences did not interleave";

    EXPECT_EQ(Stored("modificators-and.txt"), Tuning(99, "77"));
    for (const std::string& name : kContentFiles) EXPECT_EQ(Stored(name + ".txt"), kGoodContent) << name;
    EXPECT_EQ(Stored("language_characters.txt"), kGoodTranslation + "0");
    EXPECT_EQ(Stored("Translations - pl.txt"), kGoodTranslation + "2");
    // The second English tab (17th translation fetch) replaces the first copy.
    EXPECT_EQ(Stored("Translations - en.txt"), kGoodTranslation + "16");
    EXPECT_EQ(Stored("Translations - ar.txt"), kGoodTranslation + "18");

    EXPECT_EQ(DebugMenu::downloadsLeft, 0);
    EXPECT_FALSE(DebugMenu::isDownloadingContent);
    EXPECT_FALSE(DebugMenu::isDownloadingTranslations);
    // Every stored table was followed by its reload from the built-in tables.
    EXPECT_FALSE(GameDataHolder::guns.Count() == 0);
    EXPECT_FALSE(GameDataHolder::sensitivities.Count() == 0);
}

TEST_F(GameDataDownloadTest, TuningCopyIsTakenOnlyWithAHigherContentVersion) {
    // Both values are read before the first download, because a copy with a higher version changes
    // what the manager returns.
    const int builtIn = ModificatorsManager::Instance().GetInt("ContentVersion");
    const std::string builtInEnergy = ModificatorsManager::Instance().Get("MaximumEnergy");
    struct Case {
        const char* name;
        int version;
        std::string energy;
    };
    // The order matters: after the first case the manager holds 77, so the next case passes only
    // if the built-in energy comes back. The version is therefore compared with the built-in
    // table, not with the copy taken last.
    const Case cases[] = {{"higher version wins", builtIn + 1, "77"},
                          {"equal version keeps the built-in table", builtIn, builtInEnergy},
                          {"lower version keeps the built-in table", builtIn - 1, builtInEnergy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugMenu::ResetForTesting();
        server.Serve(Target("content", kTuningTab), 200, Tuning(c.version, "77"));
        Download();
        // The copy is stored in all three cases; the version decides only whether its values are
        // used.
        EXPECT_EQ(Stored("modificators-and.txt"), Tuning(c.version, "77"));
        EXPECT_EQ(ModificatorsManager::Instance().Get("MaximumEnergy"), c.energy);
    }
}

TEST_F(GameDataDownloadTest, FailedContentFetchesKeepTheOlderCopyAndAreNotReloaded) {
    Store("guns.txt", "old guns");
    Store("bounties.txt", "old bounties");
    Store("enemies.txt", "old enemies");
    Store("Translations - de.txt", "old de");
    server.Serve(Target("content", kFirstContentTab + 5), 404, "no such tab");       // guns
    // The first line has two cells and the second only one, so the table is refused although the
    // status is 200.
    server.Serve(Target("content", kFirstContentTab + 0), 200, "w1\tw2\nid\n1\tx");  // bounties: short line
    server.Serve(Target("content", kFirstContentTab + 4), 200, "");                  // enemies: empty
    server.Serve(Target("translations", kFirstTranslationTab + 12), 404, "");        // de

    Download();

    EXPECT_EQ(Stored("guns.txt"), "old guns");
    EXPECT_EQ(Stored("bounties.txt"), "old bounties");
    EXPECT_EQ(Stored("enemies.txt"), "old enemies");
    EXPECT_EQ(Stored("Translations - de.txt"), "old de");
    EXPECT_EQ(Stored("playerranks.txt"), kGoodContent);
    // The statics start empty and a refused table gets no reload, so the count stays 0, while the
    // player ranks below were stored and reloaded.
    EXPECT_EQ(GameDataHolder::guns.Count(), 0);
    EXPECT_EQ(GameDataHolder::bounties.Count(), 0);
    EXPECT_FALSE(GameDataHolder::playerRanks.Count() == 0);
    // A failed table does not end its sequence: the remaining tabs are still requested.
    EXPECT_EQ(server.Targets().size(), 37u);
    EXPECT_EQ(DebugMenu::downloadsLeft, 0);
    EXPECT_FALSE(DebugMenu::isDownloading());
}

TEST_F(GameDataDownloadTest, FailedTuningFetchEndsTheDownloadWithCountersAtZero) {
    struct Case {
        const char* name;
        int code;
        std::string body;
        bool tabSetUp;
    };
    // The last case serves a table that would be accepted, so the missing tab id alone is what
    // stops it.
    const Case cases[] = {{"error status", 404, "gone", true},
                          {"empty response", 200, "", true},
                          {"table without ContentVersion", 200,
                           "key\tval\tval2\tval3\nnot read\tx\tx\tx\nMaximumEnergy\t1\t\t", true},
                          {"table that does not read", 200, "key\tval\tval2\tval3\nshort", true},
                          {"no tab id set up", 200, Tuning(99, "77"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store("modificators-and.txt", "old tuning");
        WriteSettings(c.tabSetUp);
        server.Serve(Target("content", kTuningTab), c.code, c.body);
        // The server keeps its list of requests over all the cases, so each case is measured
        // against the count before it.
        const std::size_t before = server.Targets().size();

        Download();

        EXPECT_EQ(Stored("modificators-and.txt"), "old tuning");
        // One new request at most, the tuning table itself; without a tab id there may be none.
        EXPECT_LE(server.Targets().size(), before + 1) << "a sequence started after the tuning fetch failed";
        EXPECT_EQ(DebugMenu::downloadsLeft, 0);
        EXPECT_FALSE(DebugMenu::isDownloading());
    }
}

TEST_F(GameDataDownloadTest, LoaderGoneWithASceneChangeEndsBothSequencesWithCountersAtZero) {
    GameDataDownload::DownloadAllData();
    // Five requests mean that the tuning fetch is over and table fetches have begun, so the loader
    // disappears in the middle of the work.
    ASSERT_TRUE(data_testing::RunFramesUntil(engine, [this] { return server.Targets().size() >= 5; }));
    engine::Destroy(TSVLoader::instance->gameObject());

    ASSERT_TRUE(data_testing::RunFramesUntil(engine, [] { return !DebugMenu::isDownloading(); }));
    // Fewer than 37 requests show that the sequences were cut short and did not simply finish.
    EXPECT_LT(server.Targets().size(), 37u);
    EXPECT_EQ(DebugMenu::downloadsLeft, 0);
}

}  // namespace
