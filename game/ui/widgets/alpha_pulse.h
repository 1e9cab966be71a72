#pragma once
// Fades the opacity of what it drives: in to a maximum, optionally pulsing
// between its limits with breaks, out, hiding the renderer when invisible.
// It follows the Global timeline, so its fades and breaks stand still while
// the game's time is frozen (under a popup). Subclasses say what "the
// renderer" and "its alpha" are, and also serve to set a float shader
// property through a property block ("_GrayscaleFactor" on HUD groups).
//
// Routine started by name: "WaitForBreakEnd".

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"

class AlphaPulse : public engine::Component, public ITime {
public:
    enum class AnimState {
        Invisible = 0,
        FadeIn = 1,
        Visible = 2,
        FadeInBreak = 3,
        FadeOut = 4,
        FadeOutBreak = 5,
        Disable = 6
    };

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // ITime; the timeline is not compared, the pulse follows Global only
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // animation
    void StartAnim();
    void StartAnim(bool pulse, bool returns, float period, float pause, float minimum, float maximum);
    // A limit of exactly −1 keeps the current one.
    void SetParams(bool pulse, bool returns, float period, float pause, float minimum, float maximum);
    // Neither stops a fade already running: both then write until each ends.
    void ForceFadeIn();
    void ForceFadeOut();
    void StartFadeIn();
    void StartFadeOut();  // the state is not changed
    void ChangeState(AnimState s);
    // Fades to 0 and hides; at once on an inactive object.
    void Disable();
    [[nodiscard]] float GetMaxAlpha() const noexcept { return maxAlpha; }
    [[nodiscard]] float GetMinAlpha() const noexcept { return minAlpha; }

public:  // what the subclass drives
    virtual void GetPropertyBlock() = 0;
    virtual void SetRendererDisabled() = 0;
    virtual void SetRendererEnabled() = 0;  // only turns on a renderer that is off
    [[nodiscard]] virtual float GetRendererAlpha() = 0;
    virtual void SetRendererAlpha(float alpha) = 0;
    virtual void SetFloatProperty(int id, float value) = 0;
    virtual void SetFloatProperty(std::string_view name, float value) = 0;
    [[nodiscard]] virtual bool IsEnabled() = 0;
    [[nodiscard]] virtual float GetFloatProperty(std::string_view name) = 0;
    virtual void Reset();  // stops the running routines

public:                    // authored
    float periodTime = 1;  // seconds of one fade at time scale 1
    float breakTime = 0;   // seconds between fades while pulsing
    engine::AnimationCurve fadeInCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool pulseEnabled = false;
    AnimState state = AnimState::Invisible;
    float maxAlpha = 1;
    float minAlpha = 0;
    bool startOnEnable = false;
    bool returnsToStartValue = false;
    std::function<void()> onInvisible;
    std::function<void()> onVisible;

public:  // state
    engine::MaterialPropertyBlock propertyBlock;
    bool isQuiting = false;
    float timeScale = 1;  // the Global timeline's current scale

protected:
    // Shared by the renderer-backed subclasses.
    void FillBlockOnce(const engine::Renderer* renderer);
    void ApplyBlock(engine::Renderer* renderer) const;
    bool blockMade = false;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine DisableFade();
    engine::Routine WaitForBreakEnd();
    void CheckPulse();
    [[nodiscard]] float Advance(float t) const;
    void EndInvisible();

    TimelineMembership membership;
};
