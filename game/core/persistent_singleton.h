#pragma once
// A component type with one instance for the whole run: found among the loaded
// scene objects, or made from the template named after the type and kept
// under the persistent anchor.
//
//   class TimeManager final : public PersistentSingleton<TimeManager> { ... };
//   if (TimeManager* time = TimeManager::Instance()) time->StopTime(...);
//
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include <mutex>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/core/persistent_anchor.h"
#include "game/core/single_instance.h"

template <class T>
class PersistentSingleton : public engine::Component {
public:  // engine callbacks
    // Any component of the type going away clears the record; the next
    // Instance finds a survivor or makes a new one.
    void OnRemoved() override { _instance.Reset(); }
    void OnQuit() override { applicationIsQuitting = true; }

public:  // the instance
    // None after the quit notification. Errors of the making reach the caller.
    [[nodiscard]] static T* Instance();
    // Adopts the candidate under the anchor, or destroys its object when
    // another instance is recorded. The receiver is not used.
    void Set(T& candidate);

    static void ResetForTesting() noexcept {
        _instance.Reset();
        applicationIsQuitting = false;
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;  // re-entrant: T's OnConstruct may ask for Instance
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* PersistentSingleton<T>::Instance() {
    return single_instance::FindOrMake(_instance, _lock, applicationIsQuitting, [] {
        T& made = single_instance::MakeFromTemplate<T>();
        made.transform().SetParent(&PersistentAnchor::Get());
        return engine::Ref<T>(made);
    });
}

template <class T>
void PersistentSingleton<T>::Set(T& candidate) {
    single_instance::Adopt(_instance, candidate);
}
