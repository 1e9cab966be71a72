#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void ComponentRegistry::Append(const Member& member) {
    orders.push_back(member.order);
    components.push_back(member.component);
}

void ComponentRegistry::Add(Component& component) {
    const Member member{component.walkOrder, &component};
    if (walks > 0) {
        arrivals.push_back(member);
        return;
    }
    // New objects come last in walk order; only a component added to an older
    // object goes in between.
    if (orders.empty() || orders.back() < member.order) {
        Append(member);
        return;
    }
    const auto at = std::lower_bound(orders.begin(), orders.end(), member.order) - orders.begin();
    orders.insert(orders.begin() + at, member.order);
    components.insert(components.begin() + at, member.component);
}

void ComponentRegistry::Remove(const Component& component) {
    const auto found = std::lower_bound(orders.begin(), orders.end(), component.walkOrder);
    const auto at = static_cast<size_t>(found - orders.begin());
    if (found != orders.end() && components[at] == &component) {
        // A hole keeps the places of a running walk; many destroyed at once
        // cost one sweep, not one move of the list each.
        components[at] = nullptr;
        ++holes;
        if (walks == 0 && holes * 2 > components.size()) Compact();
        return;
    }
    std::erase_if(arrivals, [&](const Member& m) { return m.component == &component; });
}

void ComponentRegistry::Compact() {
    if (walks > 0 || holes == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i] == nullptr) continue;
        orders[kept] = orders[i];
        components[kept] = components[i];
        ++kept;
    }
    orders.resize(kept);
    components.resize(kept);
    holes = 0;
}

void ComponentRegistry::EndWalk() {
    if (--walks > 0 || arrivals.empty()) return;
    std::sort(arrivals.begin(), arrivals.end(), &ComponentRegistry::ComesBefore);
    // Most arrivals come after every member (new objects): those append.
    if (orders.empty() || orders.back() < arrivals.front().order) {
        for (const Member& member : arrivals) Append(member);
        arrivals.clear();
        return;
    }
    std::vector<Member> merged;
    merged.reserve(components.size() + arrivals.size());
    for (size_t i = 0; i < components.size(); ++i) merged.push_back({orders[i], components[i]});
    const auto middle = static_cast<std::ptrdiff_t>(merged.size());
    merged.insert(merged.end(), arrivals.begin(), arrivals.end());
    arrivals.clear();
    std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end(),
                       &ComponentRegistry::ComesBefore);
    orders.clear();
    components.clear();
    for (const Member& member : merged) Append(member);
}

}  // namespace engine
