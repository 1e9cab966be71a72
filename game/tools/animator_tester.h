#pragma once
// Drives an animated object in a test scene: its root motion moves the
// object, and a debug button fires its hit.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class AnimatorTester final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRootMotion() override;
    void DrawImmediateGui() override;

public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> shootPos;
};
