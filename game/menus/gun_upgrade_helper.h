#pragma once
// The gun page's upgrade orchestrator and the owner of its stats panel. A
// normal upgrade (a level bought at once) and a scope upgrade (an import
// finished) play the model's clip while the stats slide to their new
// values; a watcher ends the animation once the clip has reported its end
// and no menu animation runs. The skip button and the back key jump every
// clip to its end and run the same end, so a skipped upgrade leaves the page
// exactly as a played-out one, and the end runs once either way.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_delegate.h"

class GunAnimationHelper;
class GunSelecionCameraController;
class GunSelectionController;
class GunUpgradeMask;
class QuickButton;
class StringLabel;
class AnimationHelper;

class GunUpgradeHelper final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;

public:  // the stats panel
    void Init();
    void UpdateStats();
    void RunStatsAnim();
    void SwitchLeftColumnStats();
    void SwitchMiddleColumnStats();
    void SwitchRightColumnStats();
    void SetUpgradeLevel(int n);
    void SetMaxPower(int power);
    void SwitchUnderwaterIcon(bool fullPower);
    // Plays "SliderStatsRight" (forward for a step back, backward for a step
    // on), whose events switch the columns; false without the clip.
    bool SlideStats(bool isForward);

public:  // upgrade animations
    void StartScopeUpgradeAnimationIn();
    void EnableNormalSkipAnimBtn();
    void EnableScopeUpgradeSkipAnimBtn();
    [[nodiscard]] static bool UpgradeAnimEnded();
    [[nodiscard]] static bool StatsAnimEnded();
    void WaitForStatsAnimEnd(std::function<void()> onEnd);
    void EndUpgradeAnimation();
    void UpgradeAnimationEnded(int gunID);
    void SkipNormalUpgradeAnim();
    void SkipScopeUpgradeAnim();
    void GoBackFromAnim();
    void SkipUpgradeAnimation();

public:  // page-wide state
    static inline bool animationActive = false;
    static inline bool animEnded = false;
    static inline engine::Ref<GunUpgradeHelper> instance;
    static constexpr float blendAlpha = 0.75f;
    static constexpr std::string_view statsPanelClip = "SliderStatsRight";
    // Raised once at the end of each upgrade animation, played out or skipped, with the gun number.
    static inline EventExtensions::EventDelegate<int> onUpgradeAnimationEnded;

    static void ResetForTesting() noexcept;

public:  // scene references
    engine::Ref<GunUpgradeMask> gunUpgrMask;
    engine::Ref<GunSelecionCameraController> gunSelectionCameraController;
    engine::Ref<GunSelectionController> gunSelectionController;
    engine::Ref<engine::Renderer> blured;  // the blurred background the gun models fade
    engine::Ref<StringLabel> upgradesTextMesh;
    engine::Ref<StringLabel> maxPower;
    engine::Ref<engine::SpriteRenderer> underwaterIcon;
    engine::Ref<QuickButton> skipButton;
    std::shared_ptr<engine::Sprite> fullUnderwaterPower;
    std::shared_ptr<engine::Sprite> halfUnderwaterPower;
    engine::Ref<GunAnimationHelper> powerStats;
    engine::Ref<GunAnimationHelper> zoomStats;
    engine::Ref<GunAnimationHelper> lifeDetectionStats;
    engine::Ref<GunAnimationHelper> stabilityStats;
    engine::Ref<GunAnimationHelper> reloadStats;
    engine::Ref<GunAnimationHelper> clipSizeStats;
    engine::Ref<GunAnimationHelper> specialStats;
    engine::Ref<AnimationHelper> statsPanel;  // plays "SliderStatsRight"
    engine::Routine upgradeC;                 // the watcher

private:
    void UpdateAll(bool instant);
    void Update(engine::Ref<GunAnimationHelper>& stat, bool instant);
    void StartWatcher();
    void BindSkip(void (GunUpgradeHelper::*skip)());
    void Skip(bool scope);
};
