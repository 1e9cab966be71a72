#pragma once
// The A/B test service on the "SWRVE" holder object: the remote-content ids
// the game cares about ("BOUNTIES"), each one content file, fetched in list
// order, and the count of announcements a load still waits for. Once started
// its object survives scene changes.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class ABTestManager final : public engine::Component {
public:                            // engine callbacks
    void OnFirstFrame() override;  // publishes the instance, keeps the object, counts announcements
    void OnRemoved() override;

public:  // the instance: the holder's, made with it on first use
    static inline engine::Ref<ABTestManager> instance;
    [[nodiscard]] static ABTestManager* Instance();
    static void ResetForTesting();

public:  // commands
    // Asks the content manager for every id, in order.
    static void UpdateContent();
    // Both: a frame, then each id asked for a frame apart, then frames until
    // every announcement came, then 1 s more.
    engine::Routine LoadContents();
    engine::Routine ForcedLoadContents();
    void UpdateContentInRun();
    static void UpdateContentNow();  // on the instance; nothing without one

public:
    static inline std::vector<std::string> contentsIds{"BOUNTIES"};
    int contentToLoad = 0;  // announcements still awaited; each one lowers it, also outside a load

    static constexpr float kSettleSeconds = 1;

private:
    void OnContentUpdated(std::string resourceId);
};
