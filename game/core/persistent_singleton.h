#pragma once
// A component type with one instance for the whole run: found among the loaded
// scene objects, or made from the template named after the type and kept
// under the persistent anchor.
//
//   class TimeManager final : public PersistentSingleton<TimeManager> { ... };
//   if (TimeManager* time = TimeManager::Instance()) time->StopTime(...);
//
// A type that overrides OnRemoved or OnQuit calls this base's version first.

#include "game/core/single_instance.h"

template <class T>
class PersistentSingleton : public SingleInstanceComponent<T, single_instance::FromTemplateUnderAnchor> {
public:
    // Adopts the candidate under the anchor, or destroys its object when
    // another instance is recorded. The receiver is not used.
    void Set(T& candidate) { single_instance::Adopt(this->_instance, candidate); }
};
