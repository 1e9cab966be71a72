#pragma once
// What the single-instance bases share: the error a failed making raises, the
// three ways of making an instance, the lookup that finds or makes it, the
// adoption of a candidate, and the component base that keeps the record.

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "game/core/persistent_anchor.h"

// The template of a single-instance type is missing or carries no instance of
// the type on its root. It reaches the caller of Instance.
class SingleInstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace single_instance {

// A new root object of the current scene made from the template whose path is
// T's full type name, renamed to that name. A copy without T on its root is
// destroyed again before the error is raised, so no stray object stays.
template <class T>
T& MakeFromTemplate() {
    const std::string& path = engine::FullTypeNameOf<T>();
    const engine::Template* source = engine::Resources::LoadTemplate(path);
    if (source == nullptr)
        throw SingleInstanceError("There is no resource \"" + path + "\" to make " + path + " from");
    engine::GameObject& made = engine::Instantiate(*source);
    T* component = made.GetComponent<T>();
    if (component == nullptr) {
        engine::DestroyImmediate(made);
        throw SingleInstanceError("The resource \"" + path + "\" carries no " + path + " on its root");
    }
    made.SetName(path);
    return *component;
}

// The three makings, as types so that a base names its own.
struct FromTemplate {  // left in the current scene, dies with it
    template <class T>
    static T& Make() {
        return MakeFromTemplate<T>();
    }
};
struct FromTemplateUnderAnchor {  // kept for the whole run
    template <class T>
    static T& Make() {
        T& made = MakeFromTemplate<T>();
        made.transform().SetParent(&PersistentAnchor::Get());
        return made;
    }
};
struct EmptyUnderAnchor {  // a type that needs no template: an empty object named after it
    template <class T>
    static T& Make() {
        engine::GameObject& made = engine::GameObject::Create(engine::FullTypeNameOf<T>());
        T& component = made.AddComponent<T>();
        made.transform().SetParent(&PersistentAnchor::Get());
        return component;
    }
};

// Each closed base keeps its own record, lock and quitting flag and hands them
// in. Under the lock: the recorded instance when alive, else the first live T
// among the loaded scene objects, else the one `make` makes. None after quit.
template <class T, class Make>
T* FindOrMake(engine::Ref<T>& record, std::recursive_mutex& lock, bool quitting, Make make) {
    if (quitting) return nullptr;
    const std::lock_guard<std::recursive_mutex> hold(lock);
    if (!record) {
        record = engine::FindObjectOfType<T>();
        if (!record) record = make();
    }
    return record.Get();
}

// Adopts the candidate under the anchor, or destroys its object when another
// instance is recorded. The recorded instance announcing itself again keeps
// its place.
template <class T>
void Adopt(engine::Ref<T>& record, T& candidate) {
    if (record && record != &candidate) {
        engine::Destroy(candidate.gameObject());
        return;
    }
    record = candidate;
    candidate.transform().SetParent(&PersistentAnchor::Get());
}

}  // namespace single_instance

// The body of the single-instance bases: the record, its lock and the
// quitting flag (T's own, since T derives from one base only), the callbacks
// that keep them, and the lookup that makes the instance the `Making` way.
// A type that overrides OnRemoved or OnQuit calls this base's version first.
template <class T, class Making>
class SingleInstanceComponent : public engine::Component {
public:  // engine callbacks
    // Any component of the type going away clears the record; the next
    // Instance finds a survivor or makes a new one.
    void OnRemoved() override { _instance.Reset(); }
    void OnQuit() override { applicationIsQuitting = true; }

public:  // the instance
    // None after the quit notification. Errors of the making reach the caller.
    [[nodiscard]] static T* Instance() {
        return single_instance::FindOrMake(_instance, _lock, applicationIsQuitting,
                                           [] { return engine::Ref<T>(Making::template Make<T>()); });
    }

    static void ResetForTesting() noexcept {
        _instance.Reset();
        applicationIsQuitting = false;
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;  // re-entrant: T's OnConstruct may ask for Instance
    static inline bool applicationIsQuitting = false;
};
