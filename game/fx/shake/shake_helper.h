#pragma once
// The level's one shaker of the view, reached through a static call (enemy
// footsteps use it).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/fx/shake/shake.h"

class ShakeHelper final : public engine::Component {
public:  // engine callbacks
    // Publishes itself; its shake moves its own placement.
    void OnConstruct() override;

public:  // commands
    // Nothing for a zero amount or without a helper.
    static void ShakeCam(engine::Vector3 amount, float time);

public:  // set in the scene
    engine::Ref<Shake> shake;

    static inline engine::Ref<ShakeHelper> instance;
    static void ResetForTesting() noexcept { instance = {}; }
};
