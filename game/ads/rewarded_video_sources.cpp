#include "game/ads/rewarded_video_sources.h"

namespace {

// Made on first use: screens register from their own files' static objects.
std::vector<RewardedVideoSources::Entry>& Entries() {
    static std::vector<RewardedVideoSources::Entry> entries;
    return entries;
}

}  // namespace

void RewardedVideoSources::Register(std::string_view name, Event& event) {
    Entries().push_back({name, &event});
}

const std::vector<RewardedVideoSources::Entry>& RewardedVideoSources::All() {
    return Entries();
}
