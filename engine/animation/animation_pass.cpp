#include "engine/animation/animation_pass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine::AnimationPass {
namespace {

struct Entry {
    Ref<Component> player;
    Advance advance;
};

struct Registry {
    const Engine* engine = nullptr;
    std::vector<Entry> entries;  // in the order enlisted

    void Step() {
        const float deltaSeconds = Time::deltaTime();
        // Players enlisted during the pass wait for the next frame, as the core's walks do.
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry entry = entries[i];  // a copy: enlisting may grow the list
            Component* player = entry.player.Get();
            if (player == nullptr || !player->isActiveAndEnabled()) continue;
            Engine::Guard(*player, "animation update", [&] { entry.advance(*player, deltaSeconds); });
        }
        std::erase_if(entries, [](const Entry& entry) { return !entry.player; });
    }
};

// The engine's system holds the registry; when that engine goes, so does the registry, and this
// handle expires, so the next engine starts a registry and a system of its own.
std::weak_ptr<Registry> current;

}  // namespace

void Enlist(Component& player, Advance advance) {
    Engine& engine = Engine::Current();
    std::shared_ptr<Registry> registry = current.lock();
    if (!registry || registry->engine != &engine) {
        registry = std::make_shared<Registry>();
        registry->engine = &engine;
        engine.AddSystem(FramePhase::Animation, "Animator", [registry] { registry->Step(); });
        current = registry;
    }
    registry->entries.push_back({Ref<Component>(player), advance});
}

}  // namespace engine::AnimationPass
