#pragma once
// The listener list of a UI control (a button's onClick, a drop-down's
// onValueChanged). Listeners run in the order added; a raise walks a
// snapshot, so a listener may add or remove listeners (the change counts from
// the next raise). An exception from a listener stops the raise and reaches
// the caller: the event system catches and logs it for the control.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

public:  // commands
    // Gives the id that removes this listener again.
    ListenerId AddListener(Listener listener) {
        entries.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() noexcept { entries.clear(); }
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) entry.listener(args...);
    }

public:  // queries
    [[nodiscard]] size_t listenerCount() const noexcept { return entries.size(); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> entries;
    ListenerId lastId = 0;
};

}  // namespace engine
