#pragma once
// The older progress bar of the bounty elements: moves itself along its
// track and shrinks a mask over the unfilled part. It does not clamp, so a
// value outside 0..1 moves the mask past its empty or full size.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class BarMask final : public engine::Component {
public:  // animation
    void ScaleBar(float desiredVal, float customTime);
    void QuickScale(float f) { Scale(f); }  // runs no action
    void EndScale();
    void RunScale(float desiredVal, float time, std::function<void()> onComplete);
    void Scale(float f);
    void ScaleComplete();

public:  // the experience form
    void ScaleBarRecursion(float actualValue, int currentLevelLock, int nextLevelLock);
    void ScaleBarRecursionQuick(int currentLevelLock, int nextLevelLock);
    void ScaleRecursionComplete();

public:  // references, authored
    engine::Ref<engine::Transform> leftPos;
    engine::Ref<engine::Transform> mask;
    engine::Ref<engine::GameObject> barEnd;  // optional
    float maxValue = 1;                      // the mask's x-scale on an empty bar
    float timeModifier = 1;

public:              // state
    float size = 0;  // own local x − leftPos's local x, measured on first use
    bool initialized = false;
    float actualValue = 0;
    std::function<void()> onScaleEnded;
    float desiredValue = 0;
    engine::Routine scaleC;
    int levelLockCurrent = 0;
    int levelLockNext = 0;

private:
    void Measure();
    [[nodiscard]] float RecursionValue(int currentLevelLock, int nextLevelLock) const;
    void LoadNextLocks();
};
