#pragma once
// The in-game HUD of a mission: the numbered HUD elements that the weapon,
// the sideways movement and the tutorial dim and restore by sets, the scope
// overlay with its scale animations, and the top bar shown over the game.
// One HUD lives at a time, in `instance`; the element operations act on it.
//
// Element numbers: 0 crystal bullet, 1 stun grenade, 2 power recharger,
// 3 move left, 4 move right, 5 zoom, 6 shoot, 7 usable while moving,
// 8 infravision, 9 usable in every set, 10 zoom knob.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/shot/hit_box_type.h"

namespace engine {
class Transform;
}
struct HitBox;
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "game/core/reset_handler.h"
#include "game/player/hud/gui_element.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/hud/gui_follow.h"

class TopBarController;

class GameGUI final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // mission set-up
    void Init();
    void ResetToDefault() override;

public:                                          // element dimming: every element not kept is disabled
    static void DisableGUIElement(int element);  // at alpha 0.5
    static void DisableGUIElement(int element, float alpha);
    static void DisableGUIElements(std::initializer_list<int> kept);
    static void DisableGUIElements(std::nullptr_t);  // no list: dims every element
    static void EnableGUIElement(int element);
    static void EnableGUIElements();  // every element that accepts the restore
    static void EnableGUIElements(std::initializer_list<int> exceptions);
    static void EnableAllGUIElements();
    [[nodiscard]] static bool GetElementState(int element);

public:  // tutorial holds
    static void TutorialEnableButton(int element);
    static void TutorialEnableButton(int element, float alpha);  // does nothing
    static void TutorialDisableButton(int element);
    static void TutorialDisableButtons(std::initializer_list<int> exceptions);
    static void TutorialDisableButtons(std::nullptr_t);  // no list: all
    static void SetEnableForTutorial(int element);
    static void SetDisableForTutorial(int element);
    static void EnableGameGUIButtons();
    static void SetAllButtonsHidden();
    static void SetButtonsVisible(bool state, float alpha, std::initializer_list<int> elements);
    static void TutorialAimAtTarget();

public:  // hit clouds, taken from the scene's template pools
    static void CreateHitCloud(engine::Vector3 hitPos, HitBoxType type, int bonusGold);
    static void CreateHitCloud(const engine::Transform& hitTr, const HitBox& hitBox);

public:  // scope overlay
    static void ShowScope();
    static void HideScope();
    void GUIScopeZoomIn();
    void GUIScopeZoomOut(std::function<void()> onComplete);
    [[nodiscard]] float GetMinimalScale() const;
    void UpdateScopeBlend(float progress);
    void UpdateGUIAnimBlend(float progress);
    void SetScopeBlendTarget(engine::Transform* target, engine::Transform* targetTopPos);

public:  // top bar
    void ShowTopBarLoader();
    void ShowTopBar();
    void HideTopBar();

    static void ResetForTesting() noexcept;

public:  // state
    static inline engine::Ref<GameGUI> instance;
    bool isScopeActive = true;
    std::vector<int> keptElements;    // the last dimming's kept set; empty when all are enabled
    std::vector<int> dimmedElements;  // single elements dimmed since
    bool isDimmed = false;

public:  // scene data
    std::vector<engine::Ref<GUIElement>> elements;
    engine::Ref<engine::GameObject> scope;
    engine::Ref<engine::GameObject> moveButtons;
    engine::Ref<GUIFollow> scopeBlendFollow;
    engine::Ref<TopBarController> topBarController;
    engine::Ref<GUIElementZoomBtn> zoomBtn;
    engine::Ref<engine::Transform> scopeGUI;
    engine::AnimationCurve scopeScaleInCurve;
    engine::AnimationCurve scopeScaleOutCurve;
    engine::AnimationCurve scopeBlendCurve;
    float zoomVal = 0;
    bool movedLeft = false;
    bool movedRight = false;
    float animTime = 0.2f;  // seconds of a full scope scale animation
    // The blend the running scope animation last handed to the follower.
    float guiAnimBlend = 0;

private:
    template <class F>
    static void ForEachElement(F&& f);
    template <class F>
    static void ForEachElementExcept(const int* begin, const int* end, F&& f);
    static GUIElement* Element(int element);
    [[nodiscard]] float ScopeStart(float minimal) const;
    void StartScopeAnimation(engine::Routine routine);
    engine::Routine ScopeZoomInC();
    engine::Routine ScopeZoomOutC(std::function<void()> onComplete);

    engine::Routine scopeAnimation;
};
