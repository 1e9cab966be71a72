/*
 * Chains routines that bring the stored content up to a remotely announced version. GetContent
 * fetches the configuration and passes its text to CheckConfiguration, which stores the forced
 * version and, for newer content, runs UpdateContent; that calls the other GetContent once per id,
 * which ends in SaveContent. Both fetches wait through DownloadWait. Failures of single files meet
 * in failedDownloads, which UpdateContent resets and CheckConfiguration reads afterwards, so two
 * updates must not overlap on one component.
 */
#include "game/data/milestone_content_manager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/remote_content_settings.h"
#include "game/data/stored_text_file.h"
#include "game/services/ab_test_manager.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_manager.h"

namespace {

struct MilestoneConfiguration {
    float forcedApplicationVersion = 0;
    int milestoneContentVersion = 0;
    std::string milestoneContentUrl;
};

// A number, or a text that reads as one with a point.
[[nodiscard]] std::optional<double> NumberOf(const engine::Json& document, const char* key) {
    // An absent key and a value of another kind, such as true or null, both give no number, so
    // callers need one test.
    const auto found = document.find(key);
    if (found == document.end()) return std::nullopt;
    if (found->is_number()) return found->get<double>();
    if (found->is_string()) return engine::TryParseDouble(found->get<std::string>());
    return std::nullopt;
}

// Downloaded numbers are refused outside the range of what they are stored as:
// an infinite forced version would be stored as such, and a version of 1e300
// has no integer (on ARM the cast pinned it at the maximum, so no later update
// was ever taken).
[[nodiscard]] std::optional<float> FloatOf(std::optional<double> number) {
    if (!number || !std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*number);
}

[[nodiscard]] std::optional<int> IntegerOf(std::optional<double> number) {
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Cut towards zero before the range test: 12.9 gives 12, and 2147483647.5 still fits as
    // 2147483647, while 2147483648 is refused.
    const double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

MilestoneContentManager* MilestoneContentManager::Instance() {
    // A null answer from Create is not kept: the reference stays empty and the next call looks
    // again. Callers must expect null.
    if (!instance) instance = engine::Ref<MilestoneContentManager>(Create());
    return instance.Get();
}

MilestoneContentManager* MilestoneContentManager::Create() {
    SWRVEManager* host = SWRVEManager::instance.Get();
    if (host == nullptr) host = SWRVEManager::CreateFromResource();
    // The component is taken from its host, never built here, so without a host there is no
    // instance.
    return host != nullptr ? host->milestoneContentManager.Get() : nullptr;
}

float MilestoneContentManager::ForcedAplicationVersion() {
    return engine::Prefs::GetFloat(std::string(kForcedVersionKey), kForcedVersionDefault);
}

void MilestoneContentManager::SetForcedAplicationVersion(float value) {
    engine::Prefs::SetFloat(std::string(kForcedVersionKey), value);
    (void)engine::Prefs::Save();
}

// ---- the fetch

engine::Routine MilestoneContentManager::GetContent() {
    const std::optional<std::string> url = RemoteContentSettings::Load().MilestoneConfigurationUrl();
    if (!url) {
        engine::LogWarning(std::string(kLogTag) + "no configuration address is set up");
        co_return;
    }
    // The routine's frame owns the request, which keeps the reference given to DownloadWait valid
    // until the wait ends.
    std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(*url);
    request->Send();
    co_await engine::NextFrame{};
    // The wait hands back no value of its own, so its outcome comes through this flag, which both
    // routines keep alive.
    auto arrived = std::make_shared<bool>(false);
    engine::Routine wait = DownloadWait(*request, arrived);
    co_await wait;
    if (!*arrived) co_return;
    engine::Routine check = CheckConfiguration(request->text());
    co_await check;
}

// Counted in frame durations, so a paused or slow game does not time out a
// download that is still moving.
engine::Routine MilestoneContentManager::DownloadWait(const engine::WebRequest& request,
                                                      std::shared_ptr<bool> arrived) {
    float budget = kStallBudgetSeconds;
    std::uint64_t bytesSeen = 0;
    while (!request.isDone() && budget > 0) {
        // Each poll charges one frame's duration, not the 0.1 s waited: at 60 frames per second 5
        // s lasts about 300 polls, roughly 30 s.
        budget -= engine::Time::deltaTime();
        if (request.downloadedBytes() > bytesSeen) {
            // Any growth in the byte count restores the full budget, so a slow download has no
            // limit on its total time.
            budget = kStallBudgetSeconds;
            bytesSeen = request.downloadedBytes();
        }
        co_await engine::WaitSeconds(kPollSeconds);
    }
    // A request still running when the budget ran out has no text to read.
    *arrived = request.isDone() && request.error().empty();
}

engine::Routine MilestoneContentManager::CheckConfiguration(std::string configuration) {
    co_await engine::NextFrame{};
    const std::optional<engine::Json> document = engine::TryParseJson(configuration);
    if (!document || !document->is_object()) co_return;
    const std::optional<float> forced = FloatOf(NumberOf(*document, "ForcedApplicationVersion"));
    if (!forced) co_return;
    // Stored before the content fields are looked at, so it is kept even when they are missing or
    // name no newer version.
    SetForcedAplicationVersion(*forced);
    const std::optional<int> version = IntegerOf(NumberOf(*document, "MilestoneContentVersion"));
    const auto contentUrl = document->find("MilestoneContentUrl");
    if (!version || contentUrl == document->end() || !contentUrl->is_string()) co_return;
    const int remoteVersion = *version;
    // Only a higher number goes on: with 7 stored, 7 and 6 end here and 8 is fetched.
    if (Global::ContentMileStoneVersion() >= remoteVersion) co_return;

    engine::Routine update = UpdateContent(contentUrl->get<std::string>());
    co_await update;
    // The count covers just the update awaited above. With no ids nothing can fail, and the
    // version is raised.
    if (failedDownloads > 0) {
        engine::LogWarning(std::string(kLogTag) + std::to_string(failedDownloads) +
                           " content file(s) failed; the content version stays " +
                           std::to_string(Global::ContentMileStoneVersion()));
        co_return;
    }
    Global::SetContentMileStoneVersion(remoteVersion);
    co_await engine::NextFrame{};
}

engine::Routine MilestoneContentManager::UpdateContent(std::string contentUrl) {
    failedDownloads = 0;
    // A missing manager costs one frame and no more; the steps below use only its constants.
    if (ContentManager::Instance() == nullptr) co_await engine::NextFrame{};
    // A copy: the list may change while the routine waits.
    const std::vector<std::string> ids = ABTestManager::contentsIds;
    for (const std::string& id : ids) {
        // Plain joining: the address must bring its own closing separator, as id "a" adds just
        // "a.txt".
        std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(contentUrl + id + ".txt");
        request->Send();
        engine::Routine fetch = GetContent(std::move(request), id);
        // Awaited inside the loop, so the files are fetched one at a time, in list order.
        co_await fetch;
    }
}

engine::Routine MilestoneContentManager::GetContent(std::unique_ptr<engine::WebRequest> request,
                                                    std::string resourceId) {
    co_await engine::NextFrame{};
    auto arrived = std::make_shared<bool>(false);
    engine::Routine wait = DownloadWait(*request, arrived);
    co_await wait;
    // The one place where a failed content file is absorbed: counted, so the
    // version is not raised past it.
    if (!*arrived || request->text().empty()) {
        ++failedDownloads;
        co_return;
    }
    // Caught per file, so one that cannot be stored is counted and the remaining ids are still
    // fetched.
    try {
        SaveContent(request->text(), resourceId);
    } catch (const std::exception& failure) {
        engine::LogError(std::string(kLogTag) + failure.what());
        ++failedDownloads;
    }
}

void MilestoneContentManager::DownloadedContent(const std::string& content, const std::string& resourceId) {
    SaveContent(content, resourceId);
}

void MilestoneContentManager::SaveContent(const std::string& content, const std::string& resourceId) {
    // Checked before anything is written: when this throws, file and settings stay untouched.
    RequirePlainFileName(resourceId + ".txt", kLogTag);
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) throw std::runtime_error(std::string(kLogTag) + "no persistent data folder");
    // The file first: the slot must never name a file that is not there.
    StoreTextFile(folder + "/" + resourceId + ".txt", content);
    // The slot is keyed by the id plus a suffix and holds the bare id, without folder or ".txt".
    engine::Prefs::SetString(resourceId + std::string(ContentManager::kNameSuffix), resourceId);
    engine::Prefs::SetString(resourceId + std::string(ContentManager::kPublicKeySuffix), "");
}

static const StaticReset kReset{"MilestoneContentManager", &MilestoneContentManager::ResetForTesting};
