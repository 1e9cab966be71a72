#pragma once
// One hint bubble: a translated text, an optional arrow and optional in and
// out clips. In the menus a bubble belongs to one page: it shows when that
// page opens and hides when another does. Each clip it plays raises the UI
// animation counter once and lowers it once, at the clip's end or when the
// clip is cut short.

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"
#include "game/core/global.h"
#include "game/data/string_label.h"
#include "game/ui/tutorial/arrow_animator.h"
#include "game/ui/widgets/alpha_pulse.h"
#include "game/ui/widgets/ui_floating_element.h"

class StringData;

class TutorialElement final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set-up
    void SetupElement(engine::Vector3 position, Global::MenuPages page,
                      const ArrowAnimator::ArrowSetup& setup, std::string_view clipIn,
                      std::string_view clipOut, float animInDelay, float animOutDelay);
    void ResetElement();
    void ResetPosition();
    void ResetParent();
    void SetOnHideAction(std::function<void()> action) { onHide = std::move(action); }
    void SetCam(engine::Camera* camera) { elementCam = camera; }
    void UpdateText(std::string_view textId);
    void UpdateLabelText(const StringData& text);

public:  // showing and hiding; the Start forms keep the routine so it can be stopped
    engine::Routine Show(float delay);
    engine::Routine Hide();
    void StartShow(float delay);
    void StartHide();
    void StopShowAndHide();
    void MenuPageChanged();
    void AnimationEnded();  // called by name at the end of the clips
    void DelayedFadeOut(float delay);
    void FadeOut();

public:  // queries
    [[nodiscard]] bool BodyActive() const;

public:  // authored
    engine::Ref<engine::Animation> _animation;
    engine::Ref<StringLabel> label;
    engine::Ref<engine::GameObject> holder;  // the body; its local position is its rest position
    engine::Ref<ArrowAnimator> arrow;
    engine::Ref<UIFloatingElement> floatingElement;
    engine::Ref<engine::Transform> arrowMaxLeft;
    engine::Ref<engine::Transform> arrowMaxRight;
    engine::Ref<engine::Transform> arrowMaxTop;
    engine::Ref<engine::Transform> arrowMaxBottom;
    engine::Ref<AlphaPulse> alphaEffect;

public:  // state
    Global::MenuPages assignedPage = Global::MenuPages::None;
    std::string inAnimationName;  // empty: no in-clip
    std::string outAnimationName;
    float animInDelay = 0;  // seconds
    float animOutDelay = 0;
    bool animating = false;  // a clip started here runs
    bool hiding = false;     // ... and it is the out-clip
    std::function<void()> onHide;
    ArrowAnimator::ArrowSetup arrowSetup{false};
    bool active = true;  // takes part in page changes
    engine::Ref<engine::Camera> elementCam;
    engine::Routine effectRoutine;

private:
    void ShowArrow();
    void PlayClip(const std::string& name);
    [[nodiscard]] bool HasClip(const std::string& name) const;
    void PutBodyAtRest(bool on);

    engine::Routine showRoutine;
    engine::Routine hideRoutine;
};
