#pragma once
// A straight tap bar with a pass section, for a single-tap challenge (the bar
// fills by itself; stop it inside the section) or a multi-tap one (taps fill
// it against the drain). No flow uses it; it works when called.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class QTEBar final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // commands
    void StartSingleTap(float startPos, float endPos);
    void StartMultiTap(float successValue);
    void MoveTowards();  // one tap
    void AddForce(float amount);
    void ScaleTimer(float scale);
    void Show();
    void Hide();
    void EndPart1();
    void Reset();
    // Setting a bound also moves its marker to half the value along the bar.
    void SetPassSectionStartPos(float value);
    void SetPassSectionEndPos(float value);

public:  // queries
    [[nodiscard]] bool GetResultSingle() const noexcept { return smoothValue >= passSectionStartPos; }
    [[nodiscard]] bool GetResultMulti() const noexcept {
        return passSectionStartPos <= smoothValue && smoothValue <= passSectionEndPos;
    }

public:  // scene data and state
    bool singleTapActive = false;
    bool multiTapActive = false;
    float progress = 0;
    engine::Ref<engine::SpriteRenderer> barRenderer;  // its own material carries "_Progress"
    float descreaseSpeed = 2;
    float maxProgress = 1.1f;
    engine::AnimationCurve forceCurve = engine::AnimationCurve::Constant(0, 1, 1);
    float clickForce = 0.1f;
    float smoothValue = 0;
    float vel = 0;
    float damp = 0.1f;
    engine::Ref<engine::Transform> passSectionStart;
    engine::Ref<engine::Transform> passSectionEnd;
    engine::Color normalColor{1, 0.3f, 0.3f, 1};
    engine::Ref<engine::Transform> timerBar;
    float passSectionStartPos = 0;
    float passSectionEndPos = 0;

private:
    void ShowFill();
};
