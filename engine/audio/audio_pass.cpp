#include "engine/audio/audio_pass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace engine::AudioPass {
namespace {

struct Registry {
    std::vector<Ref<AudioSource>> sources;  // in the order constructed

    void Step() {
        // Retiring calls nothing back, so the list cannot change during the walk.
        for (const Ref<AudioSource>& handle : sources) {
            if (AudioSource* source = handle.Get()) source->RetireEndedVoices();
        }
        std::erase_if(sources, [](const Ref<AudioSource>& handle) { return !handle; });
    }
};

// The engine's system owns the registry; when that engine goes, this handle
// expires and the next engine starts a registry and a system of its own, even
// at the same address.
std::weak_ptr<Registry> current;

}  // namespace

void Enlist(AudioSource& source) {
    std::shared_ptr<Registry> registry = current.lock();
    if (!registry) {
        registry = std::make_shared<Registry>();
        Engine::Current().AddSystem(FramePhase::LateUpdate, "Audio", [registry] { registry->Step(); });
        current = registry;
    }
    registry->sources.emplace_back(&source);
}

int EnlistedCount() {
    const std::shared_ptr<Registry> registry = current.lock();
    if (!registry) return 0;
    return static_cast<int>(
        std::count_if(registry->sources.begin(), registry->sources.end(),
                      [](const Ref<AudioSource>& handle) { return static_cast<bool>(handle); }));
}

}  // namespace engine::AudioPass
