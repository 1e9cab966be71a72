#pragma once
// A multicast event that an SDK's own threads may raise while the main thread
// adds and removes handlers. Handlers are keyed by their owner, as
// engine::Event's are. The handler list is replaced as a whole under a lock,
// so a raise walks one consistent snapshot, outside the lock: a handler may
// add or remove handlers, and the change counts from the next raise.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

public:  // commands
    void Add(const void* key, Handler handler) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(*handlers);
        next->push_back({key, std::move(handler)});
        handlers = std::move(next);
    }
    // Removes the last handler added with this key; nothing when there is none.
    void Remove(const void* key) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(*handlers);
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (it->key == key) {
                next->erase(std::next(it).base());
                handlers = std::move(next);
                return;
            }
        }
    }
    void Clear() {
        std::lock_guard lock(mutex);
        handlers = std::make_shared<List>();
    }
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }

public:  // queries
    [[nodiscard]] bool HasHandlers() const { return !Snapshot()->empty(); }
    [[nodiscard]] std::size_t HandlerCount() const { return Snapshot()->size(); }

private:
    struct Entry {
        const void* key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    [[nodiscard]] std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex);
        return handlers;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const List> handlers = std::make_shared<List>();
};

}  // namespace engine
