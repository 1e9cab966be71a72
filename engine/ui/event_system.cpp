#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled event systems in the order they were enabled; dead handles (a
// destroyed system, or one of an engine gone) are dropped when met.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    std::erase_if(systems, [](const Ref<EventSystem>& system) { return !system; });
    return systems;
}

}  // namespace

void EventSystem::OnActivated() {
    auto& systems = Enabled();
    if (std::find(systems.begin(), systems.end(), Ref<EventSystem>(this)) == systems.end()) {
        systems.emplace_back(this);
    }
}

void EventSystem::OnDeactivated() {
    std::erase(Enabled(), Ref<EventSystem>(this));
}

void EventSystem::FrameUpdate() {
    if (current() == this) pointers.Process(*this);
}

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::SetCurrent(EventSystem* system) {
    auto& systems = Enabled();
    const auto found = std::find(systems.begin(), systems.end(), Ref<EventSystem>(system));
    if (system == nullptr || found == systems.end()) return;
    std::rotate(systems.begin(), found, found + 1);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    selected = Ref<GameObject>(object);
}

}  // namespace engine
