/*
 * Draws a progress fraction by sliding the bar's own transform and shrinking a cover over the
 * rest, at once through Scale or over time through RunScale. The timed form goes through
 * bar_scale_animation, which calls Scale on each frame and then the given completion. An
 * experience segment that reaches the next lock ends in ScaleRecursionComplete, which launches the
 * level-up and leaves a claim callback that starts the following segment. That completion copies
 * levelLockCurrent and levelLockNext, so both are loaded before it runs.
 */
#include "game/ui/widgets/bar_mask.h"

#include <algorithm>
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

bool NearEnd(float f) {
    return engine::Mathf::Approximately(f, 0) || engine::Mathf::Approximately(f, 1);
}
}  // namespace

void BarMask::ScaleBar(float desiredVal, float customTime) {
    if (engine::Mathf::Approximately(actualValue, desiredVal)) {
        QuickScale(desiredVal);
        return;
    }
    if (auto* cap = barEnd.Get()) cap->SetActive(true);
    // A positive customTime wins; otherwise the distance sets the time. Going from 0.2 to 0.7 with
    // timeModifier 2 takes 0.5 / 2 + 0.3 = 0.55 s.
    const float duration =
        customTime > 0 ? customTime : std::abs(actualValue - desiredVal) / timeModifier + kExtraSeconds;
    RunScale(desiredVal, duration, [this] { ScaleComplete(); });
}

void BarMask::EndScale() {
    bar_scale_animation::End(*this);
}

void BarMask::RunScale(float desiredVal, float time, std::function<void()> onComplete) {
    bar_scale_animation::Run(*this, desiredVal, time, std::move(onComplete));
}

void BarMask::Scale(float f) {
    // Has to come before the position is written: the track length is taken from the authored
    // local x, which the lines below overwrite.
    Measure();
    actualValue = f;
    engine::Vector3 position = transform().localPosition();
    position.x = size * f;
    transform().SetLocalPosition(position);
    if (auto* cover = mask.Get()) {
        engine::Vector3 scale = cover->localScale();
        // With maxValue 2 and f 0.25 the cover keeps an x-scale of 2 - 0.5 = 1.5.
        scale.x = maxValue - maxValue * f;
        cover->SetLocalScale(scale);
    }
    if (auto* cap = barEnd.Get()) cap->SetActive(!NearEnd(f));
}

void BarMask::ScaleComplete() {
    auto* cap = barEnd.Get();
    if (cap == nullptr) return;
    if (NearEnd(actualValue)) cap->SetActive(false);
}

void BarMask::ScaleBarRecursion(float actual, int currentLevelLock, int nextLevelLock) {
    actualValue = actual;
    const float desired = RecursionValue(currentLevelLock, nextLevelLock);
    const float duration = std::abs(actualValue - desired) + kExtraSeconds;
    if (PlayerData::prefs().xp >= nextLevelLock) {
        // The desired value was computed from the arguments, so replacing the stored locks here
        // affects only the segment after this one.
        LoadNextLocks();
        RunScale(desired, duration, [this] { ScaleRecursionComplete(); });
        return;
    }
    RunScale(desired, duration, [this] { ScaleComplete(); });
}

// The notice to the mission controller that the post-game animations are
// complete belongs to the mission session and is not sent from here yet.
void BarMask::ScaleBarRecursionQuick(int currentLevelLock, int nextLevelLock) {
    const float value = RecursionValue(currentLevelLock, nextLevelLock);
    if (PlayerData::prefs().xp < nextLevelLock) {
        QuickScale(value);
        return;
    }
    LoadNextLocks();
    QuickScale(value);
    ScaleRecursionComplete();
}

void BarMask::ScaleRecursionComplete() {
    RoutineManager::LaunchRoutine(ExperienceHelper::LevelUp());
    const int rank = PlayerData::prefs().rank;
    const bool hasNext = GameDataHolder::playerRanks.ContainsKey(rank + 1) &&
                         GameDataHolder::playerRanks.ContainsKey(rank + 2);
    if (!hasNext) {
        if (auto* cap = barEnd.Get()) cap->SetActive(false);
        return;
    }
    if (auto* page = PostGameController::instance.Get()) {
        page->xpToGain = levelLockCurrent;
        page->levelTotalXP = levelLockNext;
    }
    // The callback is held outside the bar, so it goes through a reference checked at claim time,
    // and it copies both locks so that later loads cannot change them.
    engine::Ref<BarMask> self(this);
    LevelUpPopupController::onClaim = [self, current = levelLockCurrent, next = levelLockNext] {
        if (auto* bar = self.Get()) bar->ScaleBarRecursion(0, current, next);
    };
}

void BarMask::Measure() {
    if (initialized) return;
    const float left = leftPos ? leftPos->localPosition().x : 0;
    size = transform().localPosition().x - left;
    initialized = true;
}

float BarMask::RecursionValue(int currentLevelLock, int nextLevelLock) const {
    const float gained = static_cast<float>(PlayerData::prefs().xp - currentLevelLock);
    // With locks 100 and 200, 150 xp gives 0.5 and 250 xp gives 1.5, capped to 1. The casts avoid
    // integer division. The two locks must differ, and xp below the current lock gives a negative
    // value, as only the top is capped.
    return std::min(gained / static_cast<float>(nextLevelLock - currentLevelLock), 1.0f);
}

// Loads only when the table holds both entries, as the newer bar does.
void BarMask::LoadNextLocks() {
    const int rank = PlayerData::prefs().rank;
    if (!GameDataHolder::playerRanks.ContainsKey(rank + 1) ||
        !GameDataHolder::playerRanks.ContainsKey(rank + 2)) {
        return;
    }
    levelLockCurrent = GameDataHolder::playerRanks[rank + 1].xpToGain;
    levelLockNext = GameDataHolder::playerRanks[rank + 2].xpToGain;
}
