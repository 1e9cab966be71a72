#pragma once
// The map page's display of the daily-hunt lock: the lock sprite and its
// background, and the countdown label, shown only on a map the player has
// unlocked and never on the page of maps still to come.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

class DailyHuntTimerUpdater final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // display
    // −1: no countdown runs.
    void UpdateTimer(float seconds);
    void ShowTimer();
    void HideTimer();
    void HideTimerTier6();
    // The countdown is over: the lock is lifted and saved.
    void UnlockDailyHunt();

public:
    static inline engine::Ref<DailyHuntTimerUpdater> Instance;
    static void ResetForTesting() noexcept { Instance = nullptr; }

    engine::Ref<engine::TextMesh> timer;
    engine::Ref<engine::Renderer> lockSprite;
    engine::Ref<engine::Renderer> lockBG;

private:
    [[nodiscard]] static bool SelectedMapIsUnlocked();
};
