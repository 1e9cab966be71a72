#pragma once
// The QTE overlay, seen through the GUI camera: the aim ring that follows the
// target organ (progress rim, success zone, time-left arc, aim circle), the
// pulsing tap button, the shoot button and the enemy's HP bar. The ring is
// drawn with radial materials whose "_Angle", "_Radius", "_Thickness" and
// "_Color" it writes on the shared material. It decides nothing: the QTE
// manager and the parts drive it.
//
// Routines run on this component, so ResetGUI (which stops them) cancels a
// show or hide in progress.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/ui/widgets/curve_anim_simple.h"

namespace engine {
class Collider2D;
class Renderer;
class Transform;
class GameObject;
}  // namespace engine
class AlphaPulseMultiple;
class HPBar;

class QTEGui final : public engine::Component {
public:
    struct GUIAnimConfig {
        float fadeInTime = 0.2f;  // seconds: fade-in of the aim renderers
        float showAnimsTime = 0.3f;
        float hideAnimsTime = 0.3f;  // not read: the hide uses showAnimsTime
        CurveAnimSimple fadeAnim;
        CurveAnimSimple sizeAnim;
        CurveAnimSimple successBarAnim;
        engine::Color progressBarNormalColor{1, 1, 1, 1};
        engine::Color progressBarSuccessColor{0, 1, 0, 1};
        float fadeStartSize = 2;
        float minSize = 1;
        float maxSize = 1.2f;
    };
    struct TapButtonConfig {
        float fadeInTime = 0.3f;
        CurveAnimSimple sizeAnim;
        float fadeStartSize = 2;
        float minSize = 1;
    };
    struct Part2CircelConfig {
        CurveAnimSimple sizeAnim;
        CurveAnimSimple colorAnim;
        engine::Color baseColor{1, 1, 1, 1};
        engine::Color passColor{0, 1, 0, 1};
        float showAnimTime = 0.3f;
    };

    static constexpr float kBaseProgressBarWidth = 0.0158f;
    static constexpr float kBaseProgressBarRadius = 0.189f;
    static constexpr float kTutorialHoldSeconds = 0.5f;

public:  // engine callbacks
    void OnConstruct() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // showing and hiding
    void ShowQteGUI(float zoneStartSize);
    engine::Routine ShowAimGUI();
    void HideGUI();
    engine::Routine HideGUIC();
    void ResetGUI();
    void ShowTapButtonGUI();
    void HideTapButtonGUI();
    void ShowShootButtonGUI();
    engine::Routine ShowTapButton();
    engine::Routine HideTapButton();
    engine::Routine ShowShootButton();
    // The tap button's touch box takes fingers only while the tap phase runs:
    // hidden, the button stays active at alpha 0 over the screen's middle,
    // where the popups that follow a QTE put their buttons.
    void SetTapButtonTouchable(bool touchable);

public:  // the ring
    void SetProgress(float progress);
    void SetProgressColor(bool success);
    void SetTimeLeft(float value);
    void UpdateAimPosition(engine::Vector3 desiredPos, float aimFollowDamp);
    void ForceAimPosition(engine::Vector3 desiredPos);
    void SetAimSize(float size);
    [[nodiscard]] float GetAimSize() const;
    void SetProgressBarSize(float size);
    [[nodiscard]] float GetProgressBarSize() const;
    void SetProgressBarWidth(float width);
    [[nodiscard]] float GetProgressBarWidth() const;
    void SetSuccesssZoneAlpha(float alpha);

public:  // the HP bar
    void EnableHPBar(float percent);
    void UpdateHP(float percent);

public:  // the second-part circles, which no flow of the QTE shows
    void SetPart2SuccessZoneColor(bool success);
    void SetPart2SuccessZoneSize(float size);
    void SetMergedPart2Size(float size);
    void ShowMergedPart2Circle();
    void Part2ResetGUI();
    void ResetPart2SuccessZone(float size);
    void SetPart2SuccessZoneAlpha(engine::Color c);
    void ShowPart2Circle(float desiredSize);
    // The second form takes a size in another unit; it was never written, so it only logs.
    void ShowPart2Circle(double desiredSize);
    engine::Routine ShowPart2CircleC(float desiredSize);
    void ResetResetPart2GUI();

public:  // scene data
    GUIAnimConfig config;
    TapButtonConfig tapButtonConfig;
    TapButtonConfig tapButtonFadeConfig;
    Part2CircelConfig part2CircleConfig;
    TapButtonConfig shootButtonConfig;
    engine::Ref<HPBar> hpBarHolder;
    engine::Ref<engine::GameObject> aimHolder;
    engine::Ref<engine::Transform> aimCircleTr;
    engine::Ref<engine::Transform> part2CircleTr;  // not read
    engine::Ref<engine::Renderer> successZoneRenderer;
    engine::Ref<engine::Renderer> rimProgressRenderer;
    engine::Ref<engine::Renderer> timeLeftRenderer;
    engine::Ref<engine::Renderer> part2CircleRenderer;
    engine::Ref<engine::Renderer> part2CircleMergedRenderer;
    engine::Ref<AlphaPulseMultiple> aimRenderers;
    engine::Ref<AlphaPulseMultiple> tapButton;
    engine::Ref<engine::Collider2D> tapButtonBox;  // none: the scene binds no taps
    engine::Ref<AlphaPulseMultiple> shootButton;

public:                              // state
    float successZoneStartSize = 0;  // 0..1: the success zone's fill once shown
    int angleProperty = 0;
    int radiusProperty = 0;
    int colorProperty = 0;
    int widthProperty = 0;
    bool qteTutSuccess = false;
    double qteTutStateChangedTime = 0;  // engine game seconds
    engine::Vector3 followVelocity;

private:
    [[nodiscard]] static bool PossibleToWin();
    void SetFloat(const engine::Ref<engine::Renderer>& renderer, int id, float value);
    [[nodiscard]] float GetFloat(const engine::Ref<engine::Renderer>& renderer, int id) const;
    void SetColor(const engine::Ref<engine::Renderer>& renderer, engine::Color color);
    [[nodiscard]] engine::Color GetColor(const engine::Ref<engine::Renderer>& renderer) const;
    static void SetActive(const engine::Ref<engine::Renderer>& renderer, bool active);
    void AdvanceTutorial(bool success);
    static engine::Routine ButtonRoutine(AlphaPulseMultiple* button, TapButtonConfig& buttonConfig,
                                         float length, bool pulse, float minAlpha, bool fadeIn);
};
