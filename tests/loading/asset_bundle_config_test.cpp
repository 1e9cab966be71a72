// The catalogue's copies (built-in, stored, downloaded, previous), the
// checks on a catalogue from outside, and the registry of downloaded versions.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "game/data/hudfps.h"
#include "game/loading/bundles/static_routine_anchor.h"
#include "tests/engine/web/loopback_server.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using engine::testing::LoopbackServer;
using engine::testing::Reply;
using engine::testing::SeenRequest;
using Vexmo::AssetBundles::AssetBundleConfig;
using Vexmo::AssetBundles::AssetBundleManager;

// Checks how the bundle catalogue and the registry of downloaded bundles are parsed, merged,
// compared by version and stored. The tests build small catalogues, put copies into the
// preferences, the previous-copy file or the built-in content, call AssetBundleManager and read
// the same places back. Downloads go to a loopback server that answers on its own thread, so those
// tests run frames against a real-time deadline and guard shared values with a mutex. The
// manager's state is static: a test first sets the catalogue it starts from, and later steps often
// build on what earlier ones left.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CatalogueTest : public bundles_testing::BundlesFixture {
protected:
    // Runs the catalogue download to its end, frame by frame.
    void Download() {
        // The routine advances only when frames run, while the answer arrives in real time from
        // the server's thread. The loop therefore alternates a frame with a sleep of 1 ms.
        const engine::Routine routine =
            Vexmo::AssetBundles::StaticRoutineAnchor::StartRoutine(AssetBundleManager::DownloadConfigFile());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!routine.IsDone()) {
            // A fatal assertion returns only from this helper, not from the test that called it.
            // It also requires the function to return void.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(CatalogueTest, TheDocumentReadsBackAsWritten) {
    auto config =
        Catalogue(7, {Entry("guns/common", 3, 1840, {"initial"}),
                      Entry("guns/gun1asset", 2, 2237, {}, std::vector<std::string>{"guns/common"})});
    config->minimalConfigVersion = 5;
    // Larger than 2147483647, the maximum of a signed 32-bit integer, so a reader or writer that
    // went through int would change the value.
    config->bundleInfos[1].second->crc = 4000000000u;
    config->bundleInfos[1].second->url = "https://other.example.com/g1";
    const std::string text = config->ToJson();
    EXPECT_NE(text.find("\n  \"bundleInfos\": {"), std::string::npos);  // pretty-printed

    const auto read = AssetBundleConfig::FromJson(text);
    ASSERT_NE(read, nullptr);
    // Comparing the two texts covers all the fields that are written, including the minimal
    // version that no check below reads singly.
    EXPECT_EQ(read->ToJson(), text);
    EXPECT_TRUE(read->bundlesByTag.empty());  // the index is the caller's to build
    // This entry has no address of its own, so one is put together from the catalogue's base and
    // the id. The second entry's own url is returned unchanged.
    EXPECT_EQ(read->GetUrl("guns/common"), "https://cdn.example.com/b/guns/common");
    EXPECT_EQ(read->GetUrl("guns/gun1asset"), "https://other.example.com/g1");
    EXPECT_EQ((*read)["guns/gun1asset"].crc, 4000000000u);
    // An unknown id throws instead of creating an entry, so callers check with IsBundleInfoValid
    // first or handle the exception. Text that does not parse, by contrast, is reported as null.
    EXPECT_THROW((void)(*read)["missing"], std::out_of_range);
    EXPECT_EQ(AssetBundleConfig::FromJson("not json"), nullptr);
}

TEST_F(CatalogueTest, AnEntryFoundByItsKeyIsIndexedByItsIdMember) {
    auto config = Catalogue(1, {});
    // The key and the entry's id differ on purpose. Lookup goes by the key, while the tag index,
    // present after SetConfig, lists the id stored in the entry.
    config->Add("key", Entry("member", 1, 1, {"initial"}));
    AssetBundleManager::SetConfig(config);
    EXPECT_TRUE(AssetBundleManager::IsBundleInfoValid("key"));
    EXPECT_EQ(AssetBundleManager::GetBundleIdsByTag("initial"), (std::vector<std::string>{"member"}));
}

TEST_F(CatalogueTest, AnEntryMergesOnlyFromAnEqualOrNewerVersion) {
    auto mine = Entry("a", 3, 100, {"initial"}, std::vector<std::string>{"b"});
    mine.crc = 11;
    auto older = Entry("a", 2, 999, {});
    older.url = "https://old";
    // Version 2 against 3: the whole merge is skipped, so the size stays at 100.
    mine.MergeWith(older);
    EXPECT_EQ(mine.sizeInKB, 100);

    auto equal = Entry("a", 3, 555, {"other"});
    equal.url = "https://new";
    equal.isLocal = true;
    equal.crc = 22;
    // With equal versions the size, the address and the local flag are taken over. The checksum,
    // the tags and the dependencies remain those of the receiving entry.
    mine.MergeWith(equal);
    EXPECT_EQ(mine.sizeInKB, 555);
    EXPECT_EQ(mine.url, "https://new");
    EXPECT_TRUE(mine.isLocal);
    EXPECT_EQ(mine.crc, 11u);
    EXPECT_EQ(mine.tags, (std::vector<std::string>{"initial"}));
    EXPECT_TRUE(mine.HasDependencies());
}

TEST_F(CatalogueTest, OnlyPlainIdsAndHttpsAddressesAreSafe) {
    struct Case {
        const char* name;
        std::string key;
        std::string url;
        std::string mainUrl;
        bool isSafe;
    };
    // Ids are allowed as one name or as two names joined by one slash; parent folders, absolute
    // paths, back slashes and deeper paths are refused. Addresses must be https, whether they
    // stand on the entry or on the catalogue's base.
    const Case cases[] = {
        {"catalogue form a/b", "guns/gun1asset", "", "https://cdn.example.com", true},
        {"one plain name", "manifest", "https://cdn.example.com/m", "", true},
        {"parent folder", "../prefs", "", "https://cdn.example.com", false},
        {"parent inside", "guns/../../x", "", "https://cdn.example.com", false},
        {"absolute path", "/etc/passwd", "", "https://cdn.example.com", false},
        {"a second separator", "a/b/c", "", "https://cdn.example.com", false},
        {"a back slash", "a\\b", "", "https://cdn.example.com", false},
        {"empty id", "", "", "https://cdn.example.com", false},
        {"plain http entry", "guns/common", "http://cdn.example.com/x", "", false},
        {"file address", "guns/common", "file:///data/x", "", false},
        {"plain http base", "guns/common", "", "http://cdn.example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = Catalogue(1, {}, c.mainUrl);
        // The entry's id is the same valid one in every row and only the key varies, so a refusal
        // because of the id shows that the key itself is examined.
        auto entry = Entry("guns/common", 1, 1);
        entry.url = c.url;
        config->Add(c.key, entry);
        // The result is an optional that names an offending entry; no value means that the
        // catalogue passes.
        EXPECT_EQ(!config->FindUnsafeEntry().has_value(), c.isSafe);
    }
}

TEST_F(CatalogueTest, ADownloadedCatalogueIsAdoptedOnlyWhenNewerAndSafe) {
    LoopbackServer server;
    // The server answers on its own thread while the cases below change the reply.
    std::mutex replyLock;
    std::string served;
    int code = 200;
    // The handler holds references to the reply values, so one route serves all the cases and each
    // case only swaps the contents.
    server.Route("/config", [&](const SeenRequest&, Reply& reply) {
        const std::lock_guard<std::mutex> hold(replyLock);
        reply.Respond(code, "OK", served);
    });
    AssetBundleManager::SetConfigURL(server.Url("/config"));

    struct Case {
        const char* name;
        int code;
        std::string served;
        bool isOK;
        int versionAfter;
        bool isAdopted;
    };
    const std::string same = Catalogue(5, {Entry("guns/common", 9, 1)})->ToJson();
    // Its version 9 is higher than the current 5, so the refusal cannot be explained by the
    // version and must come from the id.
    const std::string unsafe = Catalogue(9, {Entry("../../prefs", 1, 1)})->ToJson();
    const std::string newer = Catalogue(6, {Entry("guns/common", 4, 1)})->ToJson();
    // Being kept out and being a failure are different results: the same version leaves the
    // catalogue at 5 but still reports success. The adopted case has to stay last, because
    // HUDFPS::assetsVersion keeps the 6 it sets, and a refused case after it would fail its check.
    const Case cases[] = {
        {"a failed request is a failure", 404, "", false, 5, false},
        {"text that is no catalogue", 200, "<html>", false, 5, false},
        {"an unsafe catalogue is refused", 200, unsafe, false, 5, false},
        {"the same version is kept out", 200, same, true, 5, false},
        {"a newer one is adopted", 200, newer, true, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from version 5 with no preferences and no previous copy, so whatever
        // is found afterwards was written by this download.
        AssetBundleManager::SetConfig(Catalogue(5, {Entry("guns/common", 3, 1)}));
        engine::Prefs::DeleteAll();
        std::filesystem::remove(AssetBundleManager::OldConfigURL());
        {
            // The lock is released at the end of this block, before Download(). If it were held
            // on, the server's thread would wait for it in the handler and the download would run
            // into its deadline.
            const std::lock_guard<std::mutex> hold(replyLock);
            code = c.code;
            served = c.served;
        }
        Download();
        EXPECT_EQ(AssetBundleManager::IsConfigFileOK(), c.isOK);
        EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, c.versionAfter);
        EXPECT_EQ(HUDFPS::assetsVersion != 6, !c.isAdopted);
        EXPECT_EQ(engine::Prefs::GetInt("AssetBundleNewConfig"), c.isAdopted ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(AssetBundleManager::OldConfigURL()), c.isAdopted);
        // Adoption moves the replaced catalogue, version 5, into both previous copies, the file
        // and the setting, with identical text. The new one becomes the current catalogue and the
        // stored setting.
        if (c.isAdopted) {
            EXPECT_EQ(AssetBundleManager::GetConfig()["guns/common"].version, 4);
            EXPECT_EQ(
                AssetBundleConfig::FromJson(ReadText(AssetBundleManager::OldConfigURL()))->configVersion, 5);
            EXPECT_EQ(engine::Prefs::GetString("AssetBundleConfigOld"),
                      ReadText(AssetBundleManager::OldConfigURL()));
            EXPECT_EQ(engine::Prefs::GetString("AssetBundleConfig"),
                      AssetBundleManager::GetConfig().ToJson());
        }
    }
    AssetBundleManager::SetConfigURL("");
    Download();
    EXPECT_TRUE(AssetBundleManager::IsConfigFileOK());
}

TEST_F(CatalogueTest, LoadingTheCatalogueAsksTheServerOnlyWhenOnline) {
    LoopbackServer server;
    std::mutex askedLock;
    int asked = 0;
    server.Route("/config", [&](const SeenRequest&, Reply& reply) {
        const std::lock_guard<std::mutex> hold(askedLock);
        ++asked;
        reply.Respond(503, "Service Unavailable", "");
    });
    AssetBundleManager::SetConfigURL(server.Url("/config"));
    AssetBundleManager::SetConfig(Catalogue(5, {}));

    // Reachability is set by hand, so the result does not depend on the network of the machine
    // that runs the test.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // This overload with an argument returns a routine to be run, unlike GetConfig() without one,
    // which returns the current catalogue.
    const engine::Routine offline =
        Vexmo::AssetBundles::StaticRoutineAnchor::StartRoutine(AssetBundleManager::GetConfig(true));
    // The routine is done as soon as it has been started, with no frame run, so nothing was waited
    // for.
    EXPECT_TRUE(offline.IsDone());
    {
        const std::lock_guard<std::mutex> hold(askedLock);
        EXPECT_EQ(asked, 0);
    }

    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    const engine::Routine online =
        Vexmo::AssetBundles::StaticRoutineAnchor::StartRoutine(AssetBundleManager::GetConfig(true));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Leaves the loop on the deadline without a failure of its own; a routine that hangs shows in
    // the checks that follow.
    while (!online.IsDone() && std::chrono::steady_clock::now() < deadline) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        const std::lock_guard<std::mutex> hold(askedLock);
        // Exactly one request: the 503 reply is not followed by another attempt within this
        // routine. It marks the catalogue as not OK but keeps version 5 in use.
        EXPECT_EQ(asked, 1);
    }
    EXPECT_FALSE(AssetBundleManager::IsConfigFileOK());
    EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, 5);
}

TEST_F(CatalogueTest, TheStoredCopyReplacesAnOlderOrEqualCurrentOne) {
    struct Case {
        const char* name;
        int storedVersion;
        int versionAfter;
    };
    // On equal versions the stored copy wins, so the stored version only has to reach the current
    // one. A stored 4 loses to 5 and is itself overwritten with the current catalogue.
    const Case cases[] = {
        {"equal keeps the stored copy", 5, 5}, {"lower is overwritten", 4, 5}, {"higher", 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry names tell the two catalogues apart where the versions cannot, as in the case
        // 5 against 5.
        AssetBundleManager::SetConfig(Catalogue(5, {Entry("current", 1, 1)}));
        engine::Prefs::SetString("AssetBundleConfig",
                                 Catalogue(c.storedVersion, {Entry("stored", 1, 1)})->ToJson());
        AssetBundleManager::LoadSavedConfig();
        EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, c.versionAfter);
        EXPECT_EQ(AssetBundleManager::IsBundleInfoValid("stored"), c.storedVersion >= 5);
        // After loading, the setting and the catalogue in memory agree on the version, whichever
        // of them won.
        EXPECT_EQ(AssetBundleConfig::FromJson(engine::Prefs::GetString("AssetBundleConfig"))->configVersion,
                  c.versionAfter);
    }
    // Passed as text, not as a catalogue as elsewhere. Text that does not parse leaves the 8 from
    // the last case above in place.
    AssetBundleManager::SaveNewConfig(std::string("{broken"));  // changes nothing
    EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, 8);
}

TEST_F(CatalogueTest, ThePreviousCopyRestoresAndBlocks) {
    AssetBundleManager::SetConfig(Catalogue(3, {Entry("old", 1, 1)}));
    EXPECT_FALSE(AssetBundleManager::IsBlockConfig());  // no previous copy
    auto current = Catalogue(5, {Entry("new", 1, 1)});
    current->minimalConfigVersion = 4;
    // The catalogue of version 3 becomes the previous copy and version 5 the current one. The
    // block compares the previous version with the minimum that the current one demands, here 4.
    AssetBundleManager::CheckNewConfigVersion(current);
    EXPECT_TRUE(AssetBundleManager::IsBlockConfig());  // 3 < 4

    // Now the setting holds version 2 while the file holds 3. Since the two disagree, neither is
    // used and the current 5 stays.
    engine::Prefs::SetString("AssetBundleConfigOld", Catalogue(2, {})->ToJson());
    EXPECT_FALSE(AssetBundleManager::LoadOldConfig());  // two different copies
    EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, 5);
    // With the setting gone the file is the only previous copy left, and one copy alone is enough
    // to restore version 3.
    engine::Prefs::DeleteKey("AssetBundleConfigOld");
    EXPECT_TRUE(AssetBundleManager::UseOldConfg());
    EXPECT_EQ(AssetBundleManager::GetConfig().configVersion, 3);
    EXPECT_TRUE(AssetBundleManager::IsBundleInfoValid("old"));

    AssetBundleManager::DeleteOldConfig();
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::OldConfigURL()));
    // Both previous copies are absent by now, so the load falls through to the catalogue in the
    // built-in content and still reports success.
    WriteContent("AssetBundles/config.json", Catalogue(1, {Entry("builtin", 1, 1)})->ToJson());
    EXPECT_TRUE(AssetBundleManager::LoadOldConfig());  // nothing usable: the built-in copy
    EXPECT_TRUE(AssetBundleManager::IsBundleInfoValid("builtin"));
}

TEST_F(CatalogueTest, TheRegistryIsTheUnionOfTheSettingAndTheFile) {
    engine::Prefs::SetString("AssetBundleDownloadedFiles",
                             R"([{"url":"https://s/a","bundleName":"a","versionsArray":[1]}])");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. The entry c has no versions list at all, which is a form the
    // reader must accept.
    std::ofstream(AssetBundleManager::DownloadedFilesURL())
        << R"([{"url":"https://f/a","bundleName":"a","versionsArray":[1,2]},{"url":"https://f/b","bundleName":"b","versionsArray":[3]},{"url":"https://f/c","bundleName":"c"}])";
    AssetBundleManager::LoadDownloadedBundles();

    // The setting is read first, so the address of a comes from there, while its versions 1 and 1,
    // 2 join into 1, 2 without a duplicate. The entries b and c are known only to the file and
    // follow in its order.
    const auto registry = AssetBundleManager::GetDownloadedFiles();
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0].bundleName, "a");
    EXPECT_EQ(registry[0].url, "https://s/a");  // the first occurrence's
    EXPECT_EQ(registry[0].versions, (std::vector<int>{1, 2}));
    EXPECT_EQ(registry[1].versions, (std::vector<int>{3}));
    EXPECT_TRUE(registry[2].versions.empty());

    // Extends the existing entry b from 3 to 3, 4 instead of adding a second entry of the same
    // name.
    AssetBundleManager::AddDownloadedFile("b", 4, "https://f/b");
    const std::string stored =
        R"([{"url":"https://s/a","bundleName":"a","versionsArray":[1,2]},{"url":"https://f/b","bundleName":"b","versionsArray":[3,4]},{"url":"https://f/c","bundleName":"c","versionsArray":[]}])";
    // The setting and the file receive the same text, and c, read without a list, is written with
    // an empty one. Deleting the registry below has to clear both places, since either one alone
    // would bring the entries back at the next load.
    EXPECT_EQ(engine::Prefs::GetString("AssetBundleDownloadedFiles"), stored);
    EXPECT_EQ(ReadText(AssetBundleManager::DownloadedFilesURL()), stored);

    AssetBundleManager::DeleteDownloadedList();
    EXPECT_TRUE(AssetBundleManager::GetDownloadedFiles().empty());
    EXPECT_FALSE(engine::Prefs::HasKey("AssetBundleDownloadedFiles"));
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::DownloadedFilesURL()));
}

// The registry and the previous catalogue are written as the record is:
// never through a link planted under their names (whose target, anywhere on
// the disk, would be truncated), and the owner's only.
TEST_F(CatalogueTest, TheRegistryAndThePreviousCatalogueAreWrittenFreshNeverThroughALink) {
    // Gives the second case a version 3 to push out: saving version 4 is what makes the manager
    // write the previous catalogue.
    AssetBundleManager::SetConfig(Catalogue(3, {Entry("a", 1, 1)}));
    const struct {
        const char* name;
        std::string file;
        std::function<void()> write;
    } cases[] = {
        {"the registry of downloads", AssetBundleManager::DownloadedFilesURL(),
         [] { AssetBundleManager::AddDownloadedFile("a", 2, "https://f/a"); }},
        {"the previous catalogue", AssetBundleManager::OldConfigURL(),
         [] { AssetBundleManager::SaveNewConfig(Catalogue(4, {Entry("a", 2, 1)})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path target = content.path() / "outside.txt";
        std::ofstream(target) << "keep me";
        // create_symlink fails if the name is already taken, so a file from an earlier step is
        // removed first; removing a name that does not exist is no error.
        std::filesystem::remove(c.file);
        std::filesystem::create_symlink(target, c.file);
        c.write();
        // Opening the link for writing would have emptied its target, so the untouched text shows
        // that the write did not follow it.
        EXPECT_EQ(ReadText(target.string()), "keep me");
        // The link has been replaced by an ordinary file. This is checked first because status()
        // below follows links and would otherwise describe the target.
        EXPECT_FALSE(std::filesystem::is_symlink(c.file));
        EXPECT_FALSE(ReadText(c.file).empty());
        // Masked to the permission bits, the mode must be exactly read and write for the owner;
        // any bit for the group or others fails the comparison.
        EXPECT_EQ(std::filesystem::status(c.file).permissions() & std::filesystem::perms::mask,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

}  // namespace
