#pragma once
// The progress bar of the menus: shows a fraction 0..1 (its own x-scale, with
// an end cap riding on the fill) and animates changes on the engine's scaled
// frame time. It also carries the experience bar across rank-ups: fills to
// the end of the rank, hands over to the level-up flow and, once the player
// claims the level-up popup, goes on from an empty bar with the next rank.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class BarMaskNew final : public engine::Component {
public:  // animation
    void ScaleBar(float desiredVal, float customTime);
    // `from` names the caller and has no effect.
    void QuickScale(float f, std::string_view from = "");
    void SkipScale();  // ends at the target and runs the completion
    void EndScale();   // ends at the target, runs nothing and keeps the completion
    void RunScale(float desiredVal, float time, std::function<void()> onComplete);
    void Scale(float f);
    void ScaleComplete();

public:  // the experience bar
    void ScaleBarRecursion(float actualValue, int currentLevelTotalXP, int nextLevelXpToGain, float timeMod);
    void ScaleBarRecursionQuick(int currentLevelLock, int nextLevelLock);
    void ScaleRecursionComplete();

public:                                      // references, authored
    engine::Ref<engine::Transform> endPos;   // local x of the end cap on a full bar
    engine::Ref<engine::GameObject> barEnd;  // the end cap
    float timeModifier = 1;

public:  // state; other pages write actualValue to set where the next animation starts
    float actualValue = 0;
    std::function<void()> onAnimEnded;
    std::function<void()> onRecursionEnded;
    std::function<void()> onScaleEnded;
    float desiredValue = 0;
    engine::Routine scaleC;  // the last started animation; never cleared
    int xpToGain = 0;
    int levelTotalXP = 0;

private:
    void ShowBarEnd(bool shown);
    void ShowBarEndByRule();
    // Loads the next rank's values when the table holds both entries it needs.
    void LoadNextRank();
    [[nodiscard]] static bool HasRankAfterNext();
    static void RunAndClear(std::function<void()>& action);
};
