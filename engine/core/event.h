#pragma once
// A small multicast event for the engine's own notifications. Handlers are
// removed by the key they were added with (their owner's identity), since
// std::function does not compare; a raise walks a snapshot of the handlers.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* key, Handler handler) { handlers.push_back({key, std::move(handler)}); }
    // Removes the last handler added with this key.
    void Remove(const void* key) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (it->key == key) {
                handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    [[nodiscard]] bool HasHandlers() const noexcept { return !handlers.empty(); }
    void Clear() noexcept { handlers.clear(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& entry : snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        const void* key;
        Handler handler;
    };
    std::vector<Entry> handlers;
};

}  // namespace engine
