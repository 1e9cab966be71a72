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
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/player/hud/gui_element.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/hud/gui_follow.h"
#include "game/shot/hit_box_type.h"
#include "game/ui/tutorial/tutorial_steps.h"

namespace engine {
class Transform;
}
struct HitBox;
class Crosshair;
class EnemyDetect;
class ItemUsageTutorial;
class StepSwapper;
class StringData;
class TopBarController;

class GameGUI final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // mission set-up, in the mission initialiser's order
    void Init();
    // After the gun is loaded: the crosshair, the scope follower's camera and
    // the tutorial subscriptions.
    void LateInit();
    // Draws the scene once from two poses with the scope up, so that its
    // resources are ready before play.
    void PreRender();
    void ResetToDefault() override;

public:  // crosshair
    static void DisableCrosshair();
    static void EnableCrosshair();
    static void HideCrosshair();
    static void ShowCrosshair();
    void ScopeOn();   // the scope starts to come up
    void ScopeOff();  // the scope starts to go down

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

public:  // the main tutorial on the HUD (game_gui_main_tutorial.cpp)
    void TutorialStepChanged(TutorialStep step);
    // The look controller's first aim input at the aim lesson.
    static void TutorialAimAtTarget();
    void ZoomValueChanged(float val);  // the zoom knob moved
    void ZoomKnobTut(float val);
    void MainTutOnDetected();
    void MainTutOnFocusLost();
    // For the scene's controls.
    void TutorialGoToMenu();
    void SetGoToMenuCloud();
    void ShowTutorialExitPopup();
    void MoveJoystickValueChanged(float val);
    engine::Routine WaitForMoveJoystickMove();
    void UseMoveButtons();
    engine::Routine DelayedTouchMoveButtons();
    static void CloseAndSendEvent(std::string_view eventName);
    // The in-game information popup with one button: the button closes it at
    // once and runs okAction; onClose runs when it is closed otherwise.
    static void CreateInfoPopup(std::string_view titleID, std::string_view descriptionID,
                                std::string_view buttonTextID, std::function<void()> onClose,
                                std::function<void()> okAction);
    // The same from ready translated texts.
    static void CreateInfoPopupWithDescription(const StringData& title, const StringData& description,
                                               std::string_view buttonTextID, std::function<void()> onClose,
                                               std::function<void()> okAction);

public:  // the triggered tutorials on the HUD (game_gui_triggered_tutorials.cpp)
    void RechargerTutorialChanged(PowerRechargerTutStep step);
    void BoostTutorialChanged(BoostTutStep step);
    void InfravisionTutorialChanged(InfravisionTutStep step);
    void QTETutorialChanged(QTETutStep step);
    void InfraTutOnDetected();
    void InfraTutOnFocusLost();
    // Item hint animations for the scene; the Restart forms enable 2 s later.
    void EnableRechargerAnim();
    void RestartRechargerTutAnim();
    void DisableRechargerAnim();
    void EnableBoostAnim();
    void RestartBoostTutAnim();
    void DisableBoostAnim();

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

public:                                    // scene data
    engine::Ref<EnemyDetect> enemyDetect;  // its detected flag is cleared by the aim lesson
    std::vector<engine::Ref<GUIElement>> elements;
    engine::Ref<engine::GameObject> scope;
    engine::Ref<engine::GameObject> moveButtons;
    engine::Ref<Crosshair> crossHair;
    engine::Ref<GUIFollow> scopeBlendFollow;
    engine::Ref<TopBarController> topBarController;
    engine::Ref<ItemUsageTutorial> rechargerFake;      // hint over the power-recharger button
    engine::Ref<ItemUsageTutorial> crystalBulletFake;  // hint over the crystal-bullet button
    // The boost lesson's tap area over the whole HUD: shown while the lesson
    // waits for a tap, so outside it every touch aims or presses as before.
    engine::Ref<StepSwapper> boostTapArea;
    engine::Ref<GUIElementZoomBtn> zoomBtn;
    engine::Ref<engine::Transform> scopeGUI;
    engine::AnimationCurve scopeScaleInCurve;
    engine::AnimationCurve scopeScaleOutCurve;
    engine::AnimationCurve scopeBlendCurve;
    engine::Ref<engine::Transform> preRenderPos;  // the warm-up's first camera pose
    float zoomVal = 0;                            // knob movement summed in the zoom lessons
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
    engine::Routine PreRenderC();
    static void ShowWarmUpHero(bool shown);
    void SubscribeTutorials();
    void UnsubscribeTutorials();
    engine::Routine WaitForZoomIn();
    engine::Routine WaitForZoomOut();

    engine::Routine scopeAnimation;
    engine::Routine zoomLessonWait;  // the zoom-in or zoom-out lesson's wait
    bool mainTutorialSubscribed = false;
    bool triggeredTutorialsSubscribed = false;
};
