// Bundles from bytes, the versioned cache and the bundle request over the
// loopback server.

#include "engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundles/asset_bundle_request.h"
#include "engine/bundles/caching.h"
#include "tests/engine/web/loopback_server.h"

namespace engine {
namespace {

using testing::LoopbackServer;
using testing::Reply;
using testing::SeenRequest;

const std::string kGunBundle =
    R"({"name": "guns/gun1asset", "assets": {"PostGameWeapon1": "rifle", "Scope": "x4"}})";
// The first hash mixes letter cases to show that its text comes back in lower case, and the second
// is 1 so that its low part is easy to check.
const std::string kManifestBundle =
    R"({"name": "manifest", "manifest": {"guns/common": "0123456789abcdef0123456789ABCDEF",
                                          "guns/gun1asset": "00000000000000000000000000000001"}})";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Polls until the request is done, and gives up after 30 seconds so that a stuck download fails
// its test and does not hang the run. The steady clock keeps the deadline independent of changes
// to the system time.
bool Finishes(const AssetBundleRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The cache is shared by the whole process. It is reset before each test for a known start, and
// again afterwards so that entries, a lowered size limit or a request count do not reach the next
// one.
class BundlesTest : public ::testing::Test {
protected:
    BundlesTest() { Caching::ResetForTesting(); }
    ~BundlesTest() override { Caching::ResetForTesting(); }
};

TEST_F(BundlesTest, BundleBytesGiveNamedAssetsOrSayWhyNot) {
    const auto bundle = AssetBundle::LoadFromMemory(Bytes(kGunBundle));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "guns/gun1asset");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"PostGameWeapon1", "Scope"}));
    ASSERT_NE(bundle->LoadAsset("PostGameWeapon1"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("PostGameWeapon1")->text(), "rifle");
    // An unknown name gives null and is not an error, unlike the damaged bundles below.
    EXPECT_EQ(bundle->LoadAsset("Missing"), nullptr);
    // This bundle has no manifest section, so even the manifest's own object name yields nothing.
    EXPECT_FALSE(bundle->LoadManifest(AssetBundle::kManifestObjectName).has_value());

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each row fails at a different stage: the JSON itself, the required name, the type of an
    // asset, and a hash far shorter than the 32 digits of a real one.
    const Case refused[] = {
        {"not JSON", "PK\x03\x04 zip"},
        {"no name", R"({"assets": {}})"},
        {"asset not text", R"({"name": "a", "assets": {"x": 3}})"},
        {"bad manifest hash", R"({"name": "m", "manifest": {"a": "12"}})"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string why;
        EXPECT_EQ(AssetBundle::LoadFromMemory(Bytes(c.bytes), &why), nullptr);
        EXPECT_NE(why, "");
    }
}

TEST_F(BundlesTest, UnloadKeepsOrDropsTheLoadedAssets) {
    for (const bool allObjects : {false, true}) {
        SCOPED_TRACE(allObjects ? "with its objects" : "without its objects");
        auto bundle = AssetBundle::LoadFromMemory(Bytes(kGunBundle));
        // Held across Unload to see what becomes of an asset already handed out.
        const auto model = bundle->LoadAsset("PostGameWeapon1");
        bundle->Unload(allObjects);
        EXPECT_TRUE(bundle->isUnloaded());
        EXPECT_EQ(bundle->LoadAsset("Scope"), nullptr);
        // The flag decides only the fate of loaded assets: with false the model keeps its text,
        // with true it stays a valid object but is emptied. Either way the bundle gives out
        // nothing more.
        EXPECT_EQ(model->isLoaded(), !allObjects);
        EXPECT_EQ(model->text(), allObjects ? "" : "rifle");
    }
}

TEST_F(BundlesTest, TheManifestListsBundlesInOrderWithTheirHashes) {
    const auto bundle = AssetBundle::LoadFromMemory(Bytes(kManifestBundle));
    ASSERT_NE(bundle, nullptr);
    const auto manifest = bundle->LoadManifest("assetbundlemanifest");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"guns/common", "guns/gun1asset"}));
    EXPECT_EQ(manifest->GetAssetBundleHash("guns/common").ToString(), "0123456789abcdef0123456789abcdef");
    // The last digits of the text form the low part.
    EXPECT_EQ(manifest->GetAssetBundleHash("guns/gun1asset").low, 1u);
    // An unknown bundle gives an invalid hash, so callers have to check isValid before they rely
    // on it.
    EXPECT_FALSE(manifest->GetAssetBundleHash("unknown").isValid());
}

TEST_F(BundlesTest, TheCacheKeepsVersionsWithinItsRoom) {
    EXPECT_TRUE(Caching::Store("https://cdn/a", 1, Bytes("1234")));
    EXPECT_TRUE(Caching::Store("https://cdn/a", 2, Bytes("12")));
    EXPECT_TRUE(Caching::IsVersionCached("https://cdn/a", 1));
    EXPECT_FALSE(Caching::IsVersionCached("https://cdn/a", 3));
    EXPECT_FALSE(Caching::IsVersionCached("https://cdn/b", 1));
    EXPECT_EQ(Caching::GetCachedVersions("https://cdn/a"), (std::vector<int>{1, 2}));
    // Versions of one address are kept side by side, and both count: 4 + 2 bytes.
    EXPECT_EQ(Caching::spaceOccupied(), 6);

    // Leaves 2 bytes free. The limit itself may be reached, and a replaced entry gives its bytes
    // back first: 6 - 4 + 6 = 8 fits, although 6 more bytes on top of 6 would not.
    Caching::SetMaximumAvailableDiskSpace(8);
    EXPECT_FALSE(Caching::Store("https://cdn/c", 1, Bytes("123")));    // 9 > 8
    EXPECT_TRUE(Caching::Store("https://cdn/a", 1, Bytes("123456")));  // replaces 4 bytes: 8

    EXPECT_TRUE(Caching::ClearCachedVersion("https://cdn/a", 1));
    // The entry is already gone, so there is nothing to clear.
    EXPECT_FALSE(Caching::ClearCachedVersion("https://cdn/a", 1));
    // Stands in for a running download. While one is counted the cache refuses to be cleared, so
    // each start needs its matching end.
    Caching::RequestStarted();
    EXPECT_FALSE(Caching::ClearCache());  // in use
    Caching::RequestEnded();
    EXPECT_TRUE(Caching::ClearCache());
    EXPECT_EQ(Caching::spaceOccupied(), 0);
}

TEST_F(BundlesTest, ARequestDownloadsChecksStoresAndThenLoadsFromTheCache) {
    LoopbackServer server;
    int served = 0;
    // Counts the requests that reach the server, which is how the test knows that the second load
    // did not use the network.
    server.Route("/gun1", [&](const SeenRequest&, Reply& reply) {
        ++served;
        reply.Respond(200, "OK", kGunBundle);
    });
    const std::string url = server.Url("/gun1");
    // Taken over the very bytes the server sends, so the download passes its check.
    const std::uint32_t crc =
        Crc32(reinterpret_cast<const std::uint8_t*>(kGunBundle.data()), kGunBundle.size());

    auto first = AssetBundleRequest::GetAssetBundle(url, 3, crc);
    ASSERT_TRUE(Finishes(*first));
    EXPECT_EQ(first->error(), "");
    EXPECT_FALSE(first->isFromCache());
    EXPECT_EQ(first->progress(), 1.0f);
    ASSERT_NE(first->assetBundle(), nullptr);
    EXPECT_EQ(first->assetBundle()->name(), "guns/gun1asset");
    EXPECT_TRUE(Caching::IsVersionCached(url, 3));

    auto again = AssetBundleRequest::GetAssetBundle(url, 3, crc);
    // There is no wait here: a cached version is complete by the time the call returns.
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(again->isFromCache());
    ASSERT_NE(again->assetBundle(), nullptr);
    EXPECT_EQ(served, 1);
}

TEST_F(BundlesTest, EachFailureIsReportedAndNothingIsCached) {
    LoopbackServer server;
    server.Route("/gun1", [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", kGunBundle); });
    server.Route("/junk", [](const SeenRequest&, Reply& reply) { reply.Respond(200, "OK", "<html>"); });
    server.Route("/cut", [](const SeenRequest&, Reply& reply) {
        // Promises 1000 bytes and sends only the start of the body, as a connection lost halfway
        // would.
        reply.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"name\":");
    });

    struct Case {
        const char* name;
        std::string path;
        std::uint32_t crc;
        std::int64_t room;
        std::string error;  // a prefix
    };
    // A checksum of 0 turns the check off, which lets the later failures show: "/junk" gets as far
    // as the bundle parser, and "/gun1" with room for 10 bytes gets as far as the store. That last
    // bundle is well formed, but the request still fails and hands out no bundle.
    const Case cases[] = {
        {"missing", "/none", 0, Caching::kDefaultMaximumBytes, "HTTP/1.1 404 Not Found"},
        {"wrong checksum", "/gun1", 12345, Caching::kDefaultMaximumBytes, "CRC Mismatch"},
        {"not a bundle", "/junk", 0, Caching::kDefaultMaximumBytes, "The data is not an asset bundle"},
        {"cut short", "/cut", 0, Caching::kDefaultMaximumBytes, "Failed to receive data"},
        {"no room in the cache", "/gun1", 0, 10, "Cache is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, so the tiny limit of one row cannot affect another.
        Caching::SetMaximumAvailableDiskSpace(c.room);
        auto request = AssetBundleRequest::GetAssetBundle(server.Url(c.path), 1, c.crc);
        ASSERT_TRUE(Finishes(*request));
        // If the error is shorter than the prefix, substr returns what there is and the comparison
        // fails without throwing.
        EXPECT_EQ(request->error().substr(0, c.error.size()), c.error);
        EXPECT_EQ(request->assetBundle(), nullptr);
        EXPECT_FALSE(Caching::IsVersionCached(server.Url(c.path), 1));
    }
    EXPECT_TRUE(Caching::ClearCache());  // no request is left counted as running
}

TEST_F(BundlesTest, ReleaseEndsAHeldDownload) {
    LoopbackServer server;
    server.Route("/slow", [&](const SeenRequest&, Reply& reply) {
        // One byte out of 100000 arrives, so the download has started but cannot finish by itself.
        reply.Write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{");
        server.HoldUntilReleased();
    });
    auto request = AssetBundleRequest::GetAssetBundle(server.Url("/slow"), 1, 0);
    // Waits for the handler to be holding, so the checks below see a request that is certainly
    // under way.
    ASSERT_TRUE(server.WaitUntilHolding());
    EXPECT_FALSE(request->isDone());
    // A running download counts as use of the cache. Release has to end that use too, which the
    // second ClearCache below confirms.
    EXPECT_FALSE(Caching::ClearCache());
    request->Release();
    // Checked without waiting: the request must be finished when Release returns, even though the
    // server is still holding its reply.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_TRUE(Caching::ClearCache());
    // Lets the held handler go on before the server leaves scope.
    server.Release();
}

}  // namespace
}  // namespace engine
