#pragma once
// A component type with one instance per scene: found among the loaded scene
// objects, or made from the template named after the type and left in the
// current scene, so it dies with that scene and is made again on next use.
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include <mutex>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/core/single_instance.h"

template <class T>
class Singleton : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override { _instance.Reset(); }
    void OnQuit() override { applicationIsQuitting = true; }

public:  // the instance
    // None after the quit notification. Errors of the making reach the caller.
    [[nodiscard]] static T* Instance();

    static void ResetForTesting() noexcept {
        _instance.Reset();
        applicationIsQuitting = false;
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    return single_instance::FindOrMake(_instance, _lock, applicationIsQuitting,
                                       [] { return engine::Ref<T>(single_instance::MakeFromTemplate<T>()); });
}
