/*
 * Shows a fraction as the bar's own x-scale, with an end cap placed along the fill, and reports
 * through one-shot callbacks. Timed changes go through bar_scale_animation to Scale, and their
 * completion leads either to ScaleComplete, which fires onAnimEnded, or to ScaleRecursionComplete.
 * The latter launches the level-up, passes the preloaded values to the post-game page and sets the
 * popup's claim callback, which starts the next segment from them. LoadNextRank therefore comes
 * before that completion.
 */
#include "game/ui/widgets/bar_mask_new.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/menus/experience_helper.h"
#include "game/menus/level_up_popup_controller.h"
#include "game/menus/post_game_controller.h"
#include "game/ui/widgets/bar_scale_animation.h"

namespace {
constexpr float kExtraSeconds = 0.3f;
}  // namespace

// ---- animation ----

void BarMaskNew::ScaleBar(float desiredVal, float customTime) {
    if (engine::Mathf::Approximately(actualValue, desiredVal)) {
        // QuickScale still fires onAnimEnded, so a caller waiting for the end is answered even
        // when there is nothing to animate.
        QuickScale(desiredVal);
        return;
    }
    const float desired = engine::Mathf::Clamp01(desiredVal);
    ShowBarEnd(true);
    const float duration =
        customTime > 0 ? customTime : std::abs(actualValue - desired) / timeModifier + kExtraSeconds;
    RunScale(desired, duration, [this] { ScaleComplete(); });
}

void BarMaskNew::QuickScale(float f, std::string_view /*from*/) {
    Scale(f);
    RunAndClear(onAnimEnded);
}

void BarMaskNew::SkipScale() {
    if (scaleC) {
        // A stopped routine never reaches its own completion step, so the target is shown here and
        // the completion is run below.
        StopRoutine(scaleC);
        Scale(desiredValue);
    }
    RunAndClear(onScaleEnded);
}

void BarMaskNew::EndScale() {
    bar_scale_animation::End(*this);
}

void BarMaskNew::RunScale(float desiredVal, float time, std::function<void()> onComplete) {
    bar_scale_animation::Run(*this, desiredVal, time, std::move(onComplete));
}

void BarMaskNew::Scale(float f) {
    // The animation's last step can run past its target, for instance to 1.05 when filling to 1;
    // the clamp keeps that off the screen.
    actualValue = engine::Mathf::Clamp01(f);
    engine::Vector3 scale = transform().localScale();
    scale.x = actualValue;
    transform().SetLocalScale(scale);
    if (auto* cap = barEnd.Get()) {
        // With endPos at x 8 and a fraction of 0.25 the cap sits at x 2.
        const float fullX = endPos ? endPos->localPosition().x : 0;
        engine::Vector3 position = cap->transform().localPosition();
        position.x = actualValue * fullX;
        cap->transform().SetLocalPosition(position);
    }
    ShowBarEndByRule();
}

void BarMaskNew::ScaleComplete() {
    ShowBarEndByRule();
    RunAndClear(onAnimEnded);
}

// ---- the experience bar ----

void BarMaskNew::ScaleBarRecursion(float actual, int currentLevelTotalXP, int nextLevelXpToGain,
                                   float timeMod) {
    actualValue = actual;
    ShowBarEnd(true);
    // nextLevelXpToGain is an amount, not a total: 250 xp with 200 at the start of the segment and
    // 100 to gain is 50 / 100 = 0.5.
    const int progress = PlayerData::prefs().xp - currentLevelTotalXP;
    const float desired =
        engine::Mathf::Clamp01(static_cast<float>(progress) / static_cast<float>(nextLevelXpToGain));
    // timeMod stretches the extra time too: from 0 to 0.5 with timeMod 2 takes (0.5 + 0.3) * 2 =
    // 1.6 s.
    const float duration = (std::abs(actualValue - desired) + kExtraSeconds) * timeMod;
    if (progress >= nextLevelXpToGain) {
        LoadNextRank();
        RunScale(desired, duration, [this] { ScaleRecursionComplete(); });
        return;
    }
    RunScale(desired, duration, [this] { ScaleComplete(); });
    RunAndClear(onRecursionEnded);  // reported as the last segment starts
}

void BarMaskNew::ScaleBarRecursionQuick(int currentLevelLock, int nextLevelLock) {
    ShowBarEnd(true);
    const int progress = PlayerData::prefs().xp - currentLevelLock;
    const float value = std::min(static_cast<float>(progress) / static_cast<float>(nextLevelLock), 1.0f);
    if (progress < nextLevelLock) {
        QuickScale(value);
        RunAndClear(onRecursionEnded);
        return;
    }
    LoadNextRank();
    QuickScale(value);
    ScaleRecursionComplete();
}

// The bar goes on only while the table holds the rank after the next one:
// without it there is nothing to fill towards.
void BarMaskNew::ScaleRecursionComplete() {
    RoutineManager::LaunchRoutine(ExperienceHelper::LevelUp());
    if (!HasRankAfterNext()) {
        ShowBarEnd(false);
        return;
    }
    LevelUpPopupController::onClaim = nullptr;
    if (auto* page = PostGameController::instance.Get()) {
        page->xpToGain = xpToGain;
        page->levelTotalXP = levelTotalXP;
    }
    engine::Ref<BarMaskNew> self(this);
    LevelUpPopupController::onClaim = [self, total = levelTotalXP, toGain = xpToGain] {
        if (auto* bar = self.Get()) bar->ScaleBarRecursion(0, total, toGain, 1);
    };
}

void BarMaskNew::LoadNextRank() {
    if (!HasRankAfterNext()) return;  // the fields keep their previous values
    const int rank = PlayerData::prefs().rank;
    // At rank 3 the next segment starts at entry 4's sumXP and spans entry 5's xpToGain.
    levelTotalXP = GameDataHolder::playerRanks[rank + 1].sumXP;
    xpToGain = GameDataHolder::playerRanks[rank + 2].xpToGain;
}

bool BarMaskNew::HasRankAfterNext() {
    const int rank = PlayerData::prefs().rank;
    return GameDataHolder::playerRanks.ContainsKey(rank + 1) &&
           GameDataHolder::playerRanks.ContainsKey(rank + 2);
}

// ---- helpers ----

void BarMaskNew::ShowBarEnd(bool shown) {
    if (auto* cap = barEnd.Get()) cap->SetActive(shown);
}

void BarMaskNew::ShowBarEndByRule() {
    ShowBarEnd(!engine::Mathf::Approximately(actualValue, 0) &&
               !engine::Mathf::Approximately(actualValue, 1));
}

void BarMaskNew::RunAndClear(std::function<void()>& action) {
    if (!action) return;
    std::function<void()> taken = std::move(action);
    // Cleared before the call, so an action that stores a new callback in the same field does not
    // lose it afterwards. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    action = nullptr;
    taken();
}
