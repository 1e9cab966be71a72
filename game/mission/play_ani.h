#pragma once
// The on-screen claw scratch with flying debris. Hidden at every end decision
// of a mission (Reset), so it never stays over the hand-over.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class PlayAni final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // The animator off and the sprite hidden on the last active effect, if any.
    static void Reset();
    // Bound in the scene: starts "ExampleIE".
    void Example();
    engine::Routine ExampleIE();

public:
    engine::Ref<engine::Animator> animation;
    engine::Ref<engine::ParticleSystem> debris1;
    engine::Ref<engine::ParticleSystem> debris2;
    engine::Ref<engine::ParticleSystem> debris3;
    engine::Ref<engine::SpriteRenderer> sprite;
    static inline engine::Ref<PlayAni> Instance;
    static void ResetForTesting() noexcept { Instance = nullptr; }
};
