#pragma once
// How menu pages, popups, bars and panels play their authored clips: now or
// after a delay, posed at a clip's end or at a time. The clips' end events
// lower the menu or popup animation counter that the caller raised when it
// started the clip, so input stays blocked exactly while something moves.
//
// A clip that is cut short (another clip played, the player stopped, the
// object switched off) never reaches its end event; the helper then raises
// that end event itself, so the counter it stands for comes down all the
// same instead of waiting for the counter's 4 s reset.
//
// Clip events, by name: "AnimationEnded", "PopupAnimationInEnded",
// "PopupAnimationOutEnded".

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class AnimationHelper : public engine::Component {
public:                             // engine callbacks
    void OnDeactivated() override;  // settles the end of a clip cut short
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // playing
    void SetAnims(std::string_view inName, std::string_view outName);
    void TryPlayAnim(std::string_view animName);
    void Stop();
    // The routines wait `delay` seconds of scaled engine time when it is above
    // 0; callers run them (mostly on the routine manager).
    [[nodiscard]] engine::Routine PlayInAnim(float delay);
    [[nodiscard]] engine::Routine PlayOutAnim(float delay);
    [[nodiscard]] engine::Routine PlayAnimationDelayed(std::string_view animName, float delay);
    // After the delay, also waits until no menu animation runs.
    [[nodiscard]] engine::Routine PlayAnimationDelayedSafe(std::string_view animName, float delay);

public:  // posing
    // On an idle player the object is left at the clip's last frame.
    void SetAnimToEnd(std::string_view animName);
    void SampleAnim(std::string_view animName, float time);

public:  // clip events
    void AnimationEnded();
    void PopupAnimationInEnded();
    void PopupAnimationOutEnded();

public:  // references, authored, and state
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::GameObject> holder;  // what the popup manager shows and hides
    bool isActive = false;
    bool canDecreaseAnimCnt = true;
    std::string animationInName;
    std::string animationOutName;
    std::function<void()> onAnimEnded;  // never cleared here

private:
    enum class EndEvent { Menu, PopupIn, PopupOut };
    static constexpr int kEndEvents = 3;

    static engine::Routine DelayedPlay(engine::Ref<AnimationHelper> self, std::string animName, float delay,
                                       bool waitForMenu);
    void Play(std::string_view animName);
    void SettleCutShortClip();
    void Raise(EndEvent event);
    [[nodiscard]] std::string FullPath() const;

    std::array<bool, kEndEvents> endPending{};  // end events of the playing clip not yet reached
};
