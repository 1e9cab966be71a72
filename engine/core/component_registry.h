#pragma once
// A dense list of the live components of one kind, in walk order: objects in
// creation order, each object's components in the order they were added. The
// world keeps each list as components are attached and destroyed, so a pass
// over the components of one kind (those that update, the cameras, the
// renderers) walks them alone instead of every object and its components.
//
// A walk sees the members that were listed when it began; a member destroyed
// during the walk is skipped, one attached during it waits for the next walk.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Filter = bool (*)(const Component&);
    explicit ComponentRegistry(Filter accepts) noexcept : accepts(accepts) {}
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

public:  // walks and queries
    // Calls f(component) for each member, in walk order. Walks may nest and
    // callbacks may attach and destroy components, members included.
    template <class F>
    void ForEach(F&& f);
    [[nodiscard]] size_t Count() const noexcept { return components.size() - holes + arrivals.size(); }

private:
    friend class World;
    friend class Renderer;  // keeps a list of the renderers that run, for the visibility pass

    struct Member {
        uint64_t order;  // the component's walk order
        Component* component;
    };
    class WalkScope;

    [[nodiscard]] static bool ComesBefore(const Member& a, const Member& b) noexcept {
        return a.order < b.order;
    }
    [[nodiscard]] bool Accepts(const Component& component) const { return accepts(component); }
    // Only while no walk runs, after the members listed so far.
    void Append(const Member& member);
    void Add(Component& component);
    void Remove(const Component& component);
    // Drops the places of members that left; only between walks.
    void Compact();
    void EndWalk();

    static constexpr size_t kLookAhead = 32;  // members

    Filter accepts;
    // The members in ascending walk order, as two lists: a walk reads only
    // the pointers, 8 bytes a member. A member that leaves keeps its order
    // and leaves a hole (none) among the pointers.
    std::vector<uint64_t> orders;
    std::vector<Component*> components;
    std::vector<Member> arrivals;  // attached during a walk, merged when the last walk ends
    size_t holes = 0;              // members that left, places not yet dropped
    int walks = 0;
};

class ComponentRegistry::WalkScope {
public:
    explicit WalkScope(ComponentRegistry& registry) noexcept : registry(registry) { ++registry.walks; }
    ~WalkScope() { registry.EndWalk(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    ComponentRegistry& registry;
};

template <class F>
void ComponentRegistry::ForEach(F&& f) {
    const WalkScope scope(*this);
    // Neither arrivals nor leavers move the list while a walk runs. Members
    // come from the block pools, mostly in a row in walk order; asking for
    // one a few places ahead covers those that do not, so a long walk does
    // not wait on each in turn.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kLookAhead < count && components[i + kLookAhead] != nullptr) {
            // The start of the component and the line after: its flags and
            // the first fields an update reads.
            const auto* ahead = reinterpret_cast<const char*>(components[i + kLookAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (Component* component = components[i]) f(*component);
    }
}

}  // namespace engine
