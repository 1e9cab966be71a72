#pragma once
// The top bar over every menu page and the post-game page: the rank, the
// experience and energy bars and both balances. While it exists every gold
// and diamond change goes through it (ShopController's seam): the shown
// number counts towards the new balance in a named value tween while the
// saved balance changes at once. Its back button is an arrow, an X while a
// popup is up, or the profile icon on the main page; its buttons are locked
// while a popup's background is up.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/lang_change_handler.h"

class BarMaskNew;
class BasicButton;
class StringLabel;
namespace engine {
class Animation;
}

class TopBarController final : public engine::Component, public ILangUpdatable {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;
    void RefreshText() override { QuickUpdateTopBar(); }

public:  // showing
    void Init();
    [[nodiscard]] static float GetExperienceProgress();
    // The share of the current rank's fill that `xp` would show.
    [[nodiscard]] static float ExperienceProgress(int xp);
    // The experience bar jumps to what `xp` shows, without an end report.
    void ShowExperience(int xp);
    // The shown numbers and bars jump to the saved values.
    void QuickUpdateTopBar();
    void UpdateTopBar();
    // As QuickUpdateTopBar without the rank and the experience bar.
    void RefreshPostGame();
    void SetRankText();
    void UpdateRankText();
    void Swap();
    void UpdateEnergy();

public:  // count-ups
    // Stops a running count of the same currency (ending its sound) and
    // counts from the number shown to the new balance, then changes the
    // saved balance. amount below 0 is a spend.
    void ChangeGoldBalance(int amount, float time, bool sendUserData, bool addToBalance);
    void ChangeDiamondsBalance(int amount, bool sendUserData, bool addToBalance);
    // Tween steps: the shown number only.
    void UpdateCash(int value);
    void UpdateDiamonds(int value);
    void EnergyBarAnimEnded();
    void CashAnimCompleted();
    void DiamondAnimCompleted();
    // The two count-up durations, seconds.
    [[nodiscard]] static float GoldCountSeconds(int amount, float time) noexcept;
    [[nodiscard]] static float DiamondCountSeconds(int amount) noexcept;

public:  // the experience bar
    // Without a bar in the scene both ends are reported at once, recursion end first.
    void UpdateExperience(const std::function<void()>& onAnimEnd,
                          const std::function<void()>& onRecursionEnded);
    void UpdateExperienceQuick(const std::function<void()>& onAnimEnd,
                               const std::function<void()>& onRecursionEnded);
    void StopExpAnim();

public:  // back button and locking
    void UpdateBackButton() { UpdateBackBtn(false); }
    void UpdateBackBtn(bool popupActive);
    void SetBackButtonArrow();
    void SetBackButtonProfileIcon();
    void DisableTopBar();
    void EnableTopBar();
    void DisableTopBarQuick();  // the same lock, without the buttons' transition

public:  // light effects
    void LightUpBar();
    void PulseBar(float delay);

public:  // scene references
    engine::Ref<StringLabel> rank;
    engine::Ref<StringLabel> energy;
    engine::Ref<StringLabel> cash;
    engine::Ref<StringLabel> diamonds;
    engine::Ref<BarMaskNew> energyBar;
    engine::Ref<BarMaskNew> experienceBar;
    engine::Ref<StringLabel> fakeRank;
    engine::Ref<engine::Renderer> pulseLight;
    engine::Ref<BasicButton> energyPlus;
    engine::Ref<BasicButton> diamondPlus;
    engine::Ref<BasicButton> goldPlus;
    engine::Ref<BasicButton> freeGoldButton;
    engine::Ref<BasicButton> backBtn;
    engine::Ref<engine::Animation> rankAnimation;
    engine::Ref<engine::GameObject> backButtonText;
    engine::Ref<engine::SpriteRenderer> backButtonXSprite;
    std::shared_ptr<engine::Sprite> xSprite;
    std::shared_ptr<engine::Sprite> profileSprite;

public:  // state
    static inline engine::Ref<TopBarController> instance;
    int currentCash = 0;      // the gold shown
    int currentDiamonds = 0;  // the diamonds shown
    int currentEnergy = -1;   // -1: the first update always redraws
    bool showsPopupBack = false;
    bool isLocked = false;

    static void ResetForTesting() noexcept { instance.Reset(); }

private:
    struct CountNames {
        const char* tween;  // stopped by this name when the next count starts
        const char* step;
        const char* end;
    };
    void StartCount(const CountNames& names, int shown, int balance, int amount, float seconds,
                    bool addToBalance);
    [[nodiscard]] BarMaskNew* ExperienceTarget(const std::function<void()>& onAnimEnd,
                                               const std::function<void()>& onRecursionEnded, int& rankTotal,
                                               int& toGain);
    void SetButtons(bool enabled, bool quick);
    void WriteLabels();
    void StartCountSound();
    static void EndCountSound();
    engine::Routine LightRoutine(float from, float seconds, float delay);
};

// The small diamonds-only counter of screens without the full bar. No shipped
// screen carries it: every screen of the game that shows diamonds has the full
// bar, and none is named for the small one.
class MiniTopBar final : public engine::Component {
public:
    void OnConstruct() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }
    void OnActivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

    void UpdateDiamonds(int value);
    void AddDiamonds(int amount, std::function<void()> onComplete, bool incAnimCnt, bool addToBalance);

    engine::Ref<StringLabel> diamonds;
    static inline engine::Ref<MiniTopBar> instance;
};

// Relays the rank label clip's event to the top bar.
class RankAnim final : public engine::Component {
public:
    void DeclareMethods(engine::MethodTable& table) const override;
    void SwapText();
    engine::Ref<TopBarController> topBar;
};
