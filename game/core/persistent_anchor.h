#pragma once
// The one scene object that survives every scene load; the managers that live
// for the whole run hang under it.

#include "engine/core/ref.h"
#include "engine/core/transform.h"

class PersistentAnchor {
public:
    // Makes the anchor on the first call; the same transform afterwards.
    [[nodiscard]] static engine::Transform& Get();
    static void Create();

    static void ResetForTesting() noexcept;

    static inline bool created = false;  // never cleared in a run
    static inline engine::Ref<engine::Transform> anchor;
};
