#pragma once
// A component type with one instance for the whole run that needs no
// template: found among the loaded scene objects, or made as an empty object
// named after the type, with the component added, under the persistent anchor.
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include "game/core/single_instance.h"

template <class T>
class PersistentComponent : public SingleInstanceComponent<T, single_instance::EmptyUnderAnchor> {
public:
    // As PersistentSingleton::Set; the receiver is not used.
    void Set(T& candidate) { single_instance::Adopt(this->_instance, candidate); }
};
