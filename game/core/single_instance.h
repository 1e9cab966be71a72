#pragma once
// What the single-instance bases share: the error a failed making raises, the
// making of an instance from the template named after its type, the lookup
// that finds or makes the instance, and the adoption of a candidate.

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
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
