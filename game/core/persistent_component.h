#pragma once
// A component type with one instance for the whole run that needs no
// template: found among the loaded scene objects, or made as an empty object
// named after the type, with the component added, under the persistent anchor.
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include <mutex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "game/core/persistent_anchor.h"
#include "game/core/single_instance.h"

template <class T>
class PersistentComponent : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override { _instance.Reset(); }
    void OnQuit() override { applicationIsQuitting = true; }

public:  // the instance
    [[nodiscard]] static T* Instance();
    // As PersistentSingleton::Set; the receiver is not used.
    void Set(T& candidate);

    static void ResetForTesting() noexcept {
        _instance.Reset();
        applicationIsQuitting = false;
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* PersistentComponent<T>::Instance() {
    return single_instance::FindOrMake(_instance, _lock, applicationIsQuitting, [] {
        engine::GameObject& made = engine::GameObject::Create(engine::FullTypeNameOf<T>());
        T& component = made.AddComponent<T>();
        made.transform().SetParent(&PersistentAnchor::Get());
        return engine::Ref<T>(component);
    });
}

template <class T>
void PersistentComponent<T>::Set(T& candidate) {
    single_instance::Adopt(_instance, candidate);
}
