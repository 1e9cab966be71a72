#pragma once
// A test button ("klik") that either fires the real kill cam on the shot
// resolver's last best hit or plays the kill-cam animations by themselves.
// Firing the real kill cam ends the mission, so only test scenes and tools
// may arm it (allowRealKillCam); elsewhere the button only plays the
// animations.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Weapon;

class KillShot final : public engine::Component {
public:  // engine callbacks
    void DrawImmediateGui() override;

public:  // commands
    void Press();

public:
    // Set by the test scenes and tools that hold the button.
    static inline bool allowRealKillCam = false;
    static void ResetForTesting() noexcept { allowRealKillCam = false; }

    engine::Ref<engine::Animator> animMuzzle;
    engine::Ref<engine::Animator> animCams;
    engine::Ref<Weapon> weapon;
    bool killCamShot = false;
};
