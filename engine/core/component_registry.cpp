#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

bool ComponentRegistry::IsBefore(const Member& member, uint64_t order) noexcept {
    return member.order < order;
}

void ComponentRegistry::Add(Component& component) {
    const Member member{component.walkOrder, &component};
    if (walks > 0) {
        arrivals.push_back(member);
        return;
    }
    // New objects come last in walk order; only a component added to an older
    // object goes in between.
    if (members.empty() || members.back().order < member.order) {
        members.push_back(member);
        return;
    }
    members.insert(
        std::lower_bound(members.begin(), members.end(), member.order, &ComponentRegistry::IsBefore), member);
}

void ComponentRegistry::Remove(const Component& component) {
    const auto found =
        std::lower_bound(members.begin(), members.end(), component.walkOrder, &ComponentRegistry::IsBefore);
    if (found != members.end() && found->component == &component) {
        // A hole keeps the places of a running walk; many destroyed at once
        // cost one sweep, not one move of the list each.
        found->component = nullptr;
        ++holes;
        if (walks == 0 && holes * 2 > members.size()) Compact();
        return;
    }
    std::erase_if(arrivals, [&](const Member& m) { return m.component == &component; });
}

void ComponentRegistry::Compact() {
    if (walks > 0 || holes == 0) return;
    std::erase_if(members, [](const Member& m) { return m.component == nullptr; });
    holes = 0;
}

void ComponentRegistry::EndWalk() {
    if (--walks > 0 || arrivals.empty()) return;
    std::sort(arrivals.begin(), arrivals.end(),
              [](const Member& a, const Member& b) { return a.order < b.order; });
    const auto middle = static_cast<std::ptrdiff_t>(members.size());
    members.insert(members.end(), arrivals.begin(), arrivals.end());
    arrivals.clear();
    std::inplace_merge(members.begin(), members.begin() + middle, members.end(),
                       [](const Member& a, const Member& b) { return a.order < b.order; });
}

}  // namespace engine
