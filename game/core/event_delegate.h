#pragma once
// Multicast events: the type of the static events by which components
// announce what happened (scope on and off, shot done, kill cam and QTE start
// and end, ...). `EventDelegate<>` takes no arguments; `EventDelegate<T>`,
// `EventDelegate<T1, T2>` and `EventDelegate<T1, T2, T3>` take one to three.
//
//   static inline EventExtensions::EventDelegate<int> onShot;
//   onShot.Add(*this, &Hud::HandleShot);      // in OnActivated
//   onShot.Remove(*this, &Hud::HandleShot);   // in OnDeactivated
//   Fire(onShot, 3);
//
// Handlers compare by identity, since std::function does not compare: an
// object and a member function, a free or static function, or an explicit
// key (an owner object, or any address) given with a callable. Adding appends
// (the same handler added twice runs twice); removing takes out the last
// occurrence; an event without handlers is none.
//
// A handler whose object is an engine object is skipped once that object is
// destroyed, so a forgotten removal never calls into a dead component.
//
// The handler list is immutable and replaced whole by each change (compare
// and swap), so adding and removing may happen from any thread and a raise
// walks the handlers as they were when it began. The list holds shared
// entries, so a change copies pointers, not every handler's callable: an
// event that many components listen to (each sound player of each pooled
// enemy adds itself as it activates) grows without copying it all each time.

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace EventExtensions {

template <class... Args>
class EventDelegate {
    static_assert(sizeof...(Args) <= 3, "events take at most three arguments");

public:
    using Handler = std::function<void(Args...)>;

    EventDelegate() = default;
    EventDelegate(const EventDelegate& other) : handlers(other.handlers.load()) {}
    EventDelegate& operator=(const EventDelegate& other) {
        handlers.store(other.handlers.load());
        return *this;
    }

public:  // handlers
    // A member function of an object.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(C& object, M method) {
        Append(MakeEntry(
            Identity(object), method, [&object, method](Args... args) { (object.*method)(args...); },
            &object));
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Remove(C& object, M method) { RemoveLast(Identity(object), std::any(method), &SameMethod<M>); }
    // A free or static function.
    void Add(void (*function)(Args...)) {
        Append(MakeEntry(nullptr, function, Handler(function), static_cast<const void*>(nullptr)));
    }
    void Remove(void (*function)(Args...)) {
        RemoveLast(nullptr, std::any(function), &SameMethod<decltype(function)>);
    }
    // Any callable under an explicit key object, removed by that key. When the
    // key is an engine object, its destruction silences the handler.
    template <class K, class F>
    requires std::is_invocable_v<F&, Args...> &&
        (!std::is_member_function_pointer_v<std::decay_t<F>>)&&(!std::is_pointer_v<K>)void Add(const K& key,
                                                                                               F&& callable) {
        Append(MakeEntry(Identity(key), std::any(), Handler(std::forward<F>(callable)), &key));
    }
    template <class K>
    requires(!std::is_pointer_v<K>) void Remove(const K& key) {
        RemoveLast(Identity(key), std::any(), nullptr);
    }
    void Clear() noexcept { handlers.store(nullptr); }

public:  // raising
    // Every live handler, in the order added; a failing handler stops the
    // ones after it and its failure reaches the caller. None does nothing.
    void Fire(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers.load();
        if (!snapshot) return;
        for (const std::shared_ptr<const Entry>& entry : *snapshot) {
            if (entry->liveness && !entry->liveness->alive) continue;
            entry->handler(args...);
        }
    }

public:  // queries
    [[nodiscard]] bool IsNone() const noexcept { return handlers.load() == nullptr; }
    explicit operator bool() const noexcept { return !IsNone(); }
    [[nodiscard]] size_t Count() const noexcept {
        const auto list = handlers.load();
        return list ? list->size() : 0;
    }

private:
    struct Entry {
        const void* target = nullptr;  // the object or key; none for a free function
        std::any method;               // the member or free function; empty for a keyed callable
        bool (*sameMethod)(const std::any&, const std::any&) = nullptr;
        Handler handler;
        std::shared_ptr<const engine::Liveness> liveness;  // when the target is an engine object
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    // The most derived object's address, so that a handler added through one
    // base class is removed through another.
    template <class C>
    static const void* Identity(const C& object) noexcept {
        if constexpr (std::is_polymorphic_v<C>) {
            return dynamic_cast<const void*>(&object);
        } else {
            return &object;
        }
    }

    template <class M>
    static bool SameMethod(const std::any& a, const std::any& b) {
        const M* left = std::any_cast<M>(&a);
        const M* right = std::any_cast<M>(&b);
        return left != nullptr && right != nullptr && *left == *right;
    }

    template <class M, class Owner>
    static Entry MakeEntry(const void* target, M method, Handler handler, const Owner* owner) {
        Entry entry;
        entry.target = target;
        if constexpr (!std::is_same_v<M, std::any>) {
            entry.method = std::any(method);
            entry.sameMethod = &SameMethod<M>;
        }
        entry.handler = std::move(handler);
        if constexpr (std::is_polymorphic_v<Owner>) {
            if (const auto* object = dynamic_cast<const engine::Object*>(owner))
                entry.liveness = object->LivenessToken();
        }
        return entry;
    }

    template <class Change>
    void Replace(Change change) {
        std::shared_ptr<const List> seen = handlers.load();
        for (;;) {
            std::shared_ptr<const List> next = change(seen);
            if (handlers.compare_exchange_weak(seen, next)) return;
        }
    }
    void Append(Entry entry) {
        const auto added = std::make_shared<const Entry>(std::move(entry));
        Replace([&added](const std::shared_ptr<const List>& seen) {
            auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
            next->push_back(added);
            return std::shared_ptr<const List>(std::move(next));
        });
    }
    void RemoveLast(const void* target, const std::any& method,
                    bool (*sameMethod)(const std::any&, const std::any&)) {
        Replace([&](const std::shared_ptr<const List>& seen) -> std::shared_ptr<const List> {
            if (!seen) return seen;
            for (size_t i = seen->size(); i-- > 0;) {
                const Entry& entry = *(*seen)[i];
                const bool sameKind = (sameMethod == nullptr) == !entry.method.has_value();
                if (entry.target != target || !sameKind) continue;
                if (sameMethod != nullptr && !sameMethod(entry.method, method)) continue;
                if (seen->size() == 1) return nullptr;
                auto next = std::make_shared<List>(*seen);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
            return seen;
        });
    }

    std::atomic<std::shared_ptr<const List>> handlers;  // none: no handlers
};

// The raise of an event value, as the game calls it: `Fire(onShot, 3)`.
template <class... Args, class... Given>
void Fire(const EventDelegate<Args...>& event, Given&&... args) {
    event.Fire(std::forward<Given>(args)...);
}

}  // namespace EventExtensions
