#pragma once
// Milestone content: a small remote configuration names a content version
// and the address of the content files; when that version is newer than the
// stored one, one text file per remote-content id is fetched into the
// persistent data folder, in the content manager's storage slot. The same
// configuration carries a forced application version, stored as it comes.
// Nothing in the game starts it.
//
// The component sits on the "SWRVE" object. The configuration address is a
// setting (RemoteContentSettings). Every request has a budget of 5 s of frame
// time without progress; failures end quietly with nothing changed. The
// stored content version is raised only once every id was stored, so a
// failed file is fetched again with the next check.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/web/web_request.h"

class MilestoneContentManager final : public engine::Component {
public:
    static constexpr std::string_view kForcedVersionKey = "ForcedAplicationVersion";
    static constexpr float kForcedVersionDefault = 1.0f;
    static constexpr float kStallBudgetSeconds = 5.0f;
    static constexpr float kPollSeconds = 0.1f;
    static constexpr std::string_view kLogTag = "[MilestoneContentManager] ";

public:  // the instance: the one on the "SWRVE" object, made with it on first use
    [[nodiscard]] static MilestoneContentManager* Instance();
    static void ResetForTesting() { instance = {}; }

public:  // the fetch and its steps
    engine::Routine GetContent();
    engine::Routine CheckConfiguration(std::string configuration);
    engine::Routine UpdateContent(std::string contentUrl);
    engine::Routine GetContent(std::unique_ptr<engine::WebRequest> request, std::string resourceId);
    // Both store a downloaded text in the id's slot; a file that cannot be
    // written throws std::runtime_error and leaves the settings as they were.
    void DownloadedContent(const std::string& content, const std::string& resourceId);
    void SaveContent(const std::string& content, const std::string& resourceId);

public:  // the wait on a sent request, which the content manager follows its requests with too
    // Sets *arrived once the request is done without an error; false when it
    // stalled for the whole budget.
    static engine::Routine DownloadWait(const engine::WebRequest& request, std::shared_ptr<bool> arrived);

public:  // the stored forced application version; writing flushes the settings
    [[nodiscard]] static float ForcedAplicationVersion();
    static void SetForcedAplicationVersion(float value);

private:
    static MilestoneContentManager* Create();

    int failedDownloads = 0;  // of the current UpdateContent

    static inline engine::Ref<MilestoneContentManager> instance;
};
