// The per-pair bundle state machines and the free-space rule behind them.

#include "game/loading/bundles/asset_bundle_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/loading/bundles/free_space_check.h"
#include "game/loading/bundles/static_routine_anchor.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using Vexmo::AssetBundles::AssetBundleElement;
using Vexmo::AssetBundles::AssetBundleLoader;
using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::CheckFreeSpace;
using Vexmo::AssetBundles::FreeSpaceVerdict;
using Vexmo::AssetBundles::StaticRoutineAnchor;
using Status = AssetBundleElement::BundleStatus;
using Loading = AssetBundleLoader::LoadingStatus;

// The empty CheckStatus leaves the status alone, so the tests below move the element from state to
// state only through the calls they make themselves.
class PlainElement final : public AssetBundleElement {
public:
    using AssetBundleElement::AssetBundleElement;
    void CheckStatus(bool, Vexmo::AssetBundles::DownloadAssistantBase*) override {}
};

class ElementTest : public bundles_testing::BundlesFixture {
protected:
    // The catalogue holds a single bundle, version 1 and 300 KB in size. The index of 2 is neither
    // zero nor a count used elsewhere, so when OnLoaded later reports 2 it must have come from
    // this element.
    ElementTest() {
        AssetBundleManager::SetConfig(Catalogue(1, {Entry("guns/gun3asset", 1, 300)}));
        // The lambda reads element when it is called, not when it is made. It must therefore not
        // run during construction, since make_shared has not yet returned and element is still
        // null at that point.
        element = std::make_shared<PlainElement>([this](Loading status) {
            heard.push_back(status);
            statusWhenHeard.push_back(element->status());
        });
        element->bundleName_ = "guns/gun3asset";
        element->assetName = "PostGameWeapon3";
        element->index_ = 2;
    }

    std::shared_ptr<PlainElement> element;
    std::vector<Loading> heard;
    // Grows in step with heard: entry i is the status the element still had when outcome i was
    // reported.
    std::vector<Status> statusWhenHeard;
};

TEST_F(ElementTest, EachOutcomeLeadsToItsStatus) {
    struct Case {
        Loading outcome;
        Status status;
    };
    // Three outcomes have a status of their own; the other eight all end in DownloadFailed. The
    // status alone cannot tell those eight apart, so an owner that needs the reason has to take it
    // from the callback.
    const Case cases[] = {
        {Loading::UserCancel, Status::UserCanceled},
        {Loading::Downloaded, Status::LoadedBundle},
        {Loading::Loaded, Status::Available},
        {Loading::NoSpace, Status::DownloadFailed},
        {Loading::NoInternet, Status::DownloadFailed},
        {Loading::BadConfig, Status::DownloadFailed},
        {Loading::NoCelluarAgreement, Status::DownloadFailed},
        {Loading::DownloadError, Status::DownloadFailed},
        {Loading::BundleNotFound, Status::DownloadFailed},
        {Loading::AssetNotFound, Status::DownloadFailed},
        {Loading::AssetNotDownloaded, Status::DownloadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Vexmo::AssetBundles::ToString(c.outcome));
        // Going back to Loading each round keeps the status left by the previous case from
        // satisfying this one. It also gives the statusWhenHeard check a known value that differs
        // from every expected end status.
        element->SetStatus(Status::Loading);
        element->Complete(c.outcome);
        EXPECT_EQ(element->status(), c.status);
        EXPECT_EQ(statusWhenHeard.back(), Status::Loading);  // the owner hears first
    }
}

TEST_F(ElementTest, TheCachedPathEndsAsALoadedBundleWithoutADownload) {
    element->SetStatus(Status::NotAvailable);
    StaticRoutineAnchor::StartRoutine(element->AutoDownload());
    // Checked before any frame is run: AutoDownload has to show its status at once, not from the
    // next frame on.
    EXPECT_EQ(element->status(), Status::AutoDownloading);
    RunFrames(3);
    EXPECT_EQ(heard, (std::vector<Loading>{Loading::Downloaded}));
    EXPECT_EQ(element->status(), Status::LoadedBundle);
    EXPECT_TRUE(element->IsReady());
    // The Downloaded report reads the same with or without a real transfer. The empty history is
    // what shows that no download was recorded.
    EXPECT_TRUE(AssetBundleManager::history.empty());
}

TEST_F(ElementTest, CancellingOnlyActsOnADownload) {
    // A bundle that is already loaded has nothing to cancel, so the call must neither report an
    // outcome nor touch the status.
    element->SetStatus(Status::LoadedBundle);
    element->UserCancel();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(element->status(), Status::LoadedBundle);

    element->SetStatus(Status::UserDownloading);
    element->UserCancel();
    EXPECT_EQ(heard, (std::vector<Loading>{Loading::UserCancel}));
    EXPECT_EQ(element->status(), Status::UserCanceled);

    // StopDownloading reports the same UserCancel outcome as UserCancel does, but the element ends
    // as DownloadFailed instead of UserCanceled. Only the final status separates the two ways of
    // stopping.
    element->SetStatus(Status::AutoDownloading);
    element->StopDownloading();
    EXPECT_EQ(heard.back(), Loading::UserCancel);
    EXPECT_EQ(element->status(), Status::DownloadFailed);
}

TEST_F(ElementTest, LoadingTheAssetHandsOneCopyToTheOwner) {
    int built = 0;
    // The count is read once, after both loads of this name. A total of 1 therefore also shows
    // that the refused first load built nothing.
    engine::Resources::RegisterTemplate("PostGameWeapon3", [&](engine::GameObject&) { ++built; });
    std::vector<std::pair<int, engine::Ref<engine::GameObject>>> loaded;
    // The handler keeps a Ref and not just the address, so the checks after the frames can ask
    // whether the object is still there.
    element->OnLoaded.emplace_back(
        [&](int index, engine::GameObject& made) { loaded.emplace_back(index, &made); });

    // Without a loaded bundle the request is refused as AssetNotDownloaded and OnLoaded stays
    // silent. That outcome leads to DownloadFailed, which is why the status is set by hand again
    // before the second try.
    element->SetStatus(Status::NotAvailable);
    StaticRoutineAnchor::StartRoutine(element->LoadAsset("PostGameWeapon3"));
    RunFrames(2);
    EXPECT_EQ(heard, (std::vector<Loading>{Loading::AssetNotDownloaded}));
    EXPECT_TRUE(loaded.empty());

    element->SetStatus(Status::LoadedBundle);
    StaticRoutineAnchor::StartRoutine(element->LoadAsset("PostGameWeapon3"));
    EXPECT_EQ(element->status(), Status::Loading);
    RunFrames(5);
    EXPECT_EQ(heard.back(), Loading::Loaded);
    EXPECT_EQ(element->status(), Status::Available);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, 2);
    ASSERT_TRUE(loaded[0].second);
    // The copy arrives without a parent; placing it in the scene is left to the owner.
    EXPECT_EQ(loaded[0].second->transform().parent(), nullptr);
    EXPECT_EQ(built, 1);

    heard.clear();
    // CachedBundle gets past the check that refused NotAvailable: the load goes as far as the
    // look-up and fails there, with AssetNotFound instead of AssetNotDownloaded.
    element->SetStatus(Status::CachedBundle);
    StaticRoutineAnchor::StartRoutine(element->LoadAsset("PostGameWeapon99"));
    RunFrames(5);
    EXPECT_EQ(heard, (std::vector<Loading>{Loading::AssetNotFound}));  // reported once
    EXPECT_EQ(element->status(), Status::DownloadFailed);
}

TEST_F(ElementTest, ABundleTheCatalogueLacksHasNoSize) {
    // The size is looked up by bundleName, while the fixture fills bundleName_. The catalogue
    // counts in KB and the result is in bytes, so 300 becomes 300 * 1024 = 307200.
    element->bundleName = "guns/gun3asset";
    EXPECT_EQ(element->GetBundleSize(), 300u * 1024u);
    element->bundleName = "nowhere";
    EXPECT_EQ(element->GetBundleSize(), 0u);
}

TEST(FreeSpaceCheck, ComparesWithoutWrappingAndTreatsAnErrorAsUnknown) {
    constexpr std::int64_t kMB = 1048576;
    struct Case {
        const char* name;
        std::int64_t freeBytes;
        std::uint64_t download;
        std::uint64_t buffer;
        FreeSpaceVerdict verdict;
    };
    // With 300 MB free and a 200 MB buffer, 100 MB remain, which just fits the download; one byte
    // less does not. The rows after that catch unsigned wrapping: 100 MB - 200 MB would turn into
    // a huge number, and UINT64_MAX + 1 into 0, and both would look like enough room. A download
    // of zero bytes is decided first, so neither the buffer nor a device error of -1 matters then.
    const Case cases[] = {
        {"room to spare", 500 * kMB, 100 * kMB, 200 * kMB, FreeSpaceVerdict::Enough},
        {"exactly enough", 300 * kMB, 100 * kMB, 200 * kMB, FreeSpaceVerdict::Enough},
        {"one byte short", 300 * kMB - 1, 100 * kMB, 200 * kMB, FreeSpaceVerdict::NotEnough},
        {"buffer above the free space", 100 * kMB, 1, 200 * kMB, FreeSpaceVerdict::NotEnough},
        {"a huge download", 100 * kMB, UINT64_MAX, 1, FreeSpaceVerdict::NotEnough},
        {"a huge buffer", 100 * kMB, 1, UINT64_MAX, FreeSpaceVerdict::NotEnough},
        {"the device gave an error", -1, 1, 0, FreeSpaceVerdict::Unknown},
        {"nothing to download", 100 * kMB, 0, 200 * kMB, FreeSpaceVerdict::Enough},
        {"nothing to download, error", -1, 0, 0, FreeSpaceVerdict::Enough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckFreeSpace(c.freeBytes, c.download, c.buffer), c.verdict);
    }
}

}  // namespace
