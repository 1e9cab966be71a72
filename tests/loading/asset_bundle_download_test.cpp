// The bundle-load routine as it works when driven: local and remote bundles,
// progress, a stall, a cancel, failures, and the clean-up of old versions.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundles/asset_bundle_request.h"
#include "engine/bundles/caching.h"
#include "engine/web/web_activity.h"
#include "game/loading/bundles/static_routine_anchor.h"
#include "tests/data/remote_content_test_support.h"
#include "tests/engine/web/loopback_server.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using engine::testing::LoopbackServer;
using engine::testing::Reply;
using engine::testing::SeenRequest;
using Vexmo::AssetBundles::AssetBundleInfo;
using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::StaticRoutineAnchor;

// Served for two ids, "guns/gun1asset" and "slow". The name inside matches only the first, yet the
// slow load is expected to end in OK, so the tests do not count a differing name as a failure.
const std::string kBundle = R"({"name": "guns/gun1asset", "assets": {"PostGameWeapon1": "rifle"}})";

// Serves the bundles from a loopback server and drives the load routine frame by frame. The
// catalogue also lists "missing", which has no route here and so ends in a 404.
class BundleDownloadTest : public bundles_testing::BundlesFixture {
protected:
    BundleDownloadTest() {
        server.Route("/b/guns/gun1asset",
                     [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", kBundle); });
        server.Route("/b/junk", [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", "<html>"); });
        // The full length is announced before the half body goes out, which lets the client work
        // out a progress of about 0.5 while the server holds. Both pieces are cut at the same
        // index, so together they make the whole bundle even when its size is odd.
        server.Route("/b/slow", [this](const SeenRequest&, Reply& reply) {
            // Half the body, then nothing until the test lets go.
            reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBundle.size()) + "\r\n\r\n");
            reply.Write(kBundle.substr(0, kBundle.size() / 2));
            server.HoldUntilReleased();
            reply.Write(kBundle.substr(kBundle.size() / 2));
        });
        // The addresses are built from the server's "/b" and the bundle's id, so an id here must
        // match its route above. The bundle "guns/gun1asset" stands at version 2, which the cache
        // and clean-up tests rely on.
        AssetBundleManager::SetConfig(Catalogue(1,
                                                {Entry("guns/gun1asset", 2, 40), Entry("junk", 1, 1),
                                                 Entry("slow", 1, 1), Entry("missing", 1, 1)},
                                                server.Url("/b")));
        AssetBundleManager::DownloadHangedEvent.Add(hangs,
                                                    [this](const std::string& id) { hangs.push_back(id); });
    }
    // A test that stops at a failed ASSERT may leave the slow handler holding. The destructor's
    // body runs before the members are destroyed, so the handler is let go while the server still
    // exists.
    ~BundleDownloadTest() override { server.Release(); }

    // Returns the catalogue's own shared entry, the one handed to the routine, so a test sees the
    // flags, the progress and the bundle change on it as the load goes on. The id must be in the
    // current catalogue.
    std::shared_ptr<AssetBundleInfo> Start(const std::string& id) {
        std::shared_ptr<AssetBundleInfo> entry = AssetBundleManager::GetConfig().Find(id);
        StaticRoutineAnchor::StartRoutine(AssetBundleManager::LoadAssetBundle(entry));
        return entry;
    }

    // Frames of real time until the condition holds.
    // Frames in lockstep with the transfer thread: after the first, a frame
    // waits while a request to the loopback server is running and nothing has
    // come since the frame before, so the frames a download counts as silent
    // are those in which the server really sent nothing, however busy the
    // machine. At most 30 s of wall time.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool first = true;
        engine::WebActivity seen = engine::CurrentWebActivity();
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!first && !data_testing::WaitForWebEvent(seen, deadline)) return false;
            first = false;
            // The snapshot is taken before the frame runs. Data that arrives during the frame then
            // counts as new for the next wait; a snapshot taken afterwards would swallow it and
            // the wait could last until the deadline.
            seen = engine::CurrentWebActivity();
            // Before the transfer thread has taken a request up there is
            // nothing to wait for: a frame then leaves it a millisecond.
            if (seen.running == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.RunFrame();
        }
        return true;
    }

    LoopbackServer server;
    std::vector<std::string> hangs;
};

TEST_F(BundleDownloadTest, ARemoteBundleDownloadsIntoTheCacheAndTheRegistry) {
    std::vector<std::string> requested;
    AssetBundleManager::BundleDownloadRequestedEvent.Add(
        requested, [&](AssetBundleInfo& entry) { requested.push_back(entry.id); });
    const auto entry = Start("guns/gun1asset");
    // No frame has been run yet: starting the routine is enough to mark the entry as downloading
    // and to make it the manager's current item.
    EXPECT_TRUE(entry->isBeingDownloaded);
    EXPECT_EQ(AssetBundleManager::currentlyDownloadedItem, entry);
    ASSERT_TRUE(FramesUntil([&] { return !entry->isBeingDownloaded; }));

    EXPECT_EQ(requested, (std::vector<std::string>{"guns/gun1asset"}));
    EXPECT_EQ(AssetBundleManager::history, (std::vector<std::string>{"guns/gun1asset OK"}));
    ASSERT_NE(entry->assetBundle, nullptr);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle("guns/gun1asset", false), entry->assetBundle);
    // The catalogue's version is 2, and only that version counts as cached after the download, so
    // a later change of version would not find the old copy.
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("guns/gun1asset", 2));
    EXPECT_FALSE(AssetBundleManager::IsVersionCached("guns/gun1asset", 1));
    const auto registry = AssetBundleManager::GetDownloadedFiles();
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry[0].url, server.Url("/b/guns/gun1asset"));
    EXPECT_EQ(registry[0].versions, (std::vector<int>{2}));
    // The finished load lets go of its operation, while the bundle itself stays on the entry until
    // it is unloaded below.
    EXPECT_EQ(entry->loadOp, nullptr);

    std::vector<std::string> unloaded;
    AssetBundleManager::BundleUnloadedEvent.Add(unloaded,
                                                [&](const std::string& id) { unloaded.push_back(id); });
    AssetBundleManager::UnloadAll(true, true);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"guns/gun1asset"}));
    EXPECT_EQ(entry->assetBundle, nullptr);
}

TEST_F(BundleDownloadTest, ProgressAStallReportedOnceAndTheEnd) {
    const auto entry = Start("slow");
    // Waits until the server has sent the first half and stopped. The frames that follow then
    // carry the client's progress up to that half.
    ASSERT_TRUE(server.WaitUntilHolding());
    ASSERT_TRUE(FramesUntil([&] { return entry->DownloadProgress() > 0.4f; }));
    EXPECT_LT(entry->DownloadProgress(), 0.6f);
    EXPECT_NEAR(AssetBundleManager::CurrentItemProgress(), 0.5f, 0.1f);
    // The body is shorter than 100 bytes, so a figure above 0.4 cannot be the kilobytes received.
    // It has to come from the progress and the size the catalogue gives.
    EXPECT_GT(entry->KBDownloaded(), 0.4f);

    // Plain frames are needed here, because FramesUntil would wait for data that the held server
    // does not send. At a sixtieth of a second per frame, 290 frames are about 4.83 s and the 30
    // after them bring the silence to about 5.33 s, so the limit of 5 s falls between the two
    // checks.
    engine.RunFrames(290);  // under 5 s without progress
    EXPECT_TRUE(hangs.empty());
    engine.RunFrames(30);  // just over
    EXPECT_EQ(hangs, (std::vector<std::string>{"slow"}));
    // These frames last longer than the first stall did, so a timer that merely started again
    // would have reported a second time.
    engine.RunFrames(600);  // the same stall is reported once
    EXPECT_EQ(hangs.size(), 1u);

    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return !entry->isBeingDownloaded; }));
    EXPECT_EQ(AssetBundleManager::history, (std::vector<std::string>{"slow OK"}));
    EXPECT_NEAR(entry->DownloadProgress(), 0.5f, 0.1f);  // the last value read while it ran stays
}

TEST_F(BundleDownloadTest, ACancelEndsTheLoadAsAFailureAndASecondLoadWaitsForTheFirst) {
    // A finished load comes first, so that the cancel below can be seen to leave its history line
    // and its registry entry alone.
    const auto first = Start("guns/gun1asset");
    ASSERT_TRUE(FramesUntil([&] { return !first->isBeingDownloaded; }));

    const auto entry = Start("slow");
    Start("slow");  // joins the first: no second request, no second line
    ASSERT_TRUE(server.WaitUntilHolding());
    engine.RunFrames(2);
    AssetBundleManager::CancelAllDownloads();
    // The entry is checked before another frame runs: the cancel itself clears the flag and the
    // operation.
    EXPECT_FALSE(entry->isBeingDownloaded);
    EXPECT_EQ(entry->loadOp, nullptr);
    // The routines get a few frames to notice the cancel before the history is read. Two loads of
    // "slow" were started, yet one line is expected for both.
    engine.RunFrames(3);
    EXPECT_EQ(AssetBundleManager::history,
              (std::vector<std::string>{"guns/gun1asset OK", "slow ERROR: Cancelled"}));
    EXPECT_EQ(entry->assetBundle, nullptr);
    EXPECT_EQ(AssetBundleManager::GetDownloadedFiles().size(), 1u);
    AssetBundleManager::CancelDownload("slow");  // no longer downloading: nothing
    AssetBundleManager::CancelDownload("unknown");
    EXPECT_EQ(AssetBundleManager::history.size(), 2u);
    EXPECT_TRUE(engine::Caching::ClearCache());  // the request was let go
}

TEST_F(BundleDownloadTest, EachFailureIsReportedAsAFailure) {
    // A local bundle is looked up by its id under this folder with the ending ".bytes". No content
    // is written for "local/none", which gives the case of a bundle that is not there.
    WriteContent("AssetBundles/LocalBundles/local/empty.bytes", "");
    WriteContent("AssetBundles/LocalBundles/local/good.bytes", kBundle);
    auto config =
        Catalogue(1,
                  {Entry("guns/gun1asset", 1, 1), Entry("junk", 1, 1), Entry("missing", 1, 1),
                   Entry("local/none", 1, 1), Entry("local/empty", 1, 1), Entry("local/good", 1, 1)},
                  server.Url("/b"));
    // The bundle the server sends does not have this checksum, so the download arrives whole and
    // is refused only when it is checked.
    config->Find("guns/gun1asset")->crc = 77;
    for (const char* id : {"local/none", "local/empty", "local/good"}) config->Find(id)->isLocal = true;
    AssetBundleManager::SetConfig(config);

    struct Case {
        const char* name;
        std::string id;
        std::string line;
    };
    const Case cases[] = {
        {"wrong checksum", "guns/gun1asset", "guns/gun1asset ERROR: CRC Mismatch"},
        {"not a bundle", "junk", "junk ERROR: The data is not an asset bundle: not a JSON object"},
        {"not on the server", "missing", "missing ERROR: HTTP/1.1 404 Not Found"},
        {"no local bundle", "local/none", "local/none ERROR: No local bundle"},
        {"empty local data", "local/empty", "local/empty ERROR: Empty local data"},
        {"a good local bundle", "local/good", "local/good OK"},
    };
    // The cases run one after another on the same manager, so the last history line belongs to the
    // load just ended. The history and the registry are not reset in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = Start(c.id);
        ASSERT_TRUE(FramesUntil([&] { return !entry->isBeingDownloaded; }));
        EXPECT_EQ(AssetBundleManager::history.back(), c.line);
        // The expected line also decides the other two checks: a load that ends in OK leaves a
        // bundle and a registry entry, a failed one leaves neither. A local bundle is registered
        // just like a downloaded one.
        const bool isGood = c.line.ends_with(" OK");
        EXPECT_EQ(entry->assetBundle != nullptr, isGood);
        const auto registry = AssetBundleManager::GetDownloadedFiles();
        EXPECT_EQ(std::ranges::find(registry, c.id, &Vexmo::AssetBundles::DownloadedBundleInfo::bundleName) !=
                      registry.end(),
                  isGood);
    }
    // Neither the version asked for, 7 against the catalogue's 1, nor the failed load above makes
    // a difference to the answer.
    EXPECT_TRUE(AssetBundleManager::IsVersionCached("local/none", 7));  // local counts as cached
}

TEST_F(BundleDownloadTest, TheCleanUpRemovesEveryStaleVersionFromTheCacheAndTheRegistry) {
    // The cache files its versions under the bundle's address, not its id, so the address has to
    // come from the same catalogue that the clean-up reads.
    const std::string url = AssetBundleManager::GetConfig().GetUrl("guns/gun1asset");  // now at version 2
    // Stale means different from the catalogue's version, not just older: with the catalogue at 2,
    // both 1 and 3 have to go.
    for (const int version : {1, 2, 3}) engine::Caching::Store(url, version, {1, 2, 3});
    AssetBundleManager::AddDownloadedFileVersions("guns/gun1asset", {0, 1, 2, 3}, url);  // 0 is not cached
    AssetBundleManager::AddDownloadedFileVersions("junk", {5}, "x");
    engine::Caching::Store(AssetBundleManager::GetConfig().GetUrl("junk"), 5, {1});

    engine::Prefs::SetInt("AssetBundleNewConfig", 1);
    // Driven by hand to its end, without the anchor. With false passed and the preference at 1 the
    // routine removes nothing, which version 1 still being cached shows.
    engine::Routine skipped = AssetBundleManager::DestroyOldAssets(false);
    while (skipped.MoveNext()) {
    }
    EXPECT_TRUE(engine::Caching::IsVersionCached(url, 1));

    StaticRoutineAnchor::StartRoutine(AssetBundleManager::DestroyOldAssets(true));
    engine.RunFrames(10);
    EXPECT_EQ(engine::Caching::GetCachedVersions(url), (std::vector<int>{2}));
    const auto registry = AssetBundleManager::GetDownloadedFiles();
    ASSERT_EQ(registry.size(), 1u);  // junk's only version went, and so did its entry
    // Versions 1 and 3 left the list together with their cached copies. Version 0 had no copy to
    // remove and stays listed, although it is not the catalogue's version.
    EXPECT_EQ(registry[0].versions, (std::vector<int>{0, 2}));
    // The stored preference must match the registry in memory, or the next start would read back
    // versions that are already gone.
    EXPECT_EQ(engine::Prefs::GetString("AssetBundleDownloadedFiles"),
              AssetBundleManager::GetDownloadedBundleString());

    AssetBundleManager::SetConfig(Catalogue(1, {Entry("guns/gun1asset", 2, 1)}, server.Url("/b")));
    // Unlike the clean-up, this removes the version that the catalogue still names, so the cache
    // holds nothing more for the address. Version 0 again stays in the registry.
    StaticRoutineAnchor::StartRoutine(AssetBundleManager::DeleteAssetBundle("guns/gun1asset"));
    engine.RunFrames(3);
    EXPECT_TRUE(engine::Caching::GetCachedVersions(url).empty());
    EXPECT_EQ(AssetBundleManager::GetDownloadedFiles()[0].versions, (std::vector<int>{0}));
}

TEST_F(BundleDownloadTest, ClearingTheCacheUnloadsAndTellsOnlyWhenItWorked) {
    // The counter rises only through the event, so it tells a clearing that was announced from a
    // call that did nothing.
    int cleared = 0;
    AssetBundleManager::CacheClearedEvent.Add(cleared, [&] { ++cleared; });
    const auto entry = Start("slow");
    ASSERT_TRUE(server.WaitUntilHolding());
    AssetBundleManager::ClearCache();  // a request is running
    EXPECT_EQ(cleared, 0);
    // No frame runs between the cancel and the second attempt, so the cancel has to let go of the
    // request at once for the clearing to work.
    AssetBundleManager::CancelDownload(*entry);
    AssetBundleManager::ClearCache();
    EXPECT_EQ(cleared, 1);
}

}  // namespace
