#pragma once
// The menu's top bar, as far as popups lock and unlock it and the post-game
// page counts its balances: the back button's popup look, the greyed buttons
// while a popup is up, and the gold and diamond numbers it shows, which may
// run ahead of the saved balances while a count-up plays. The experience bar
// itself is the menus' and not built yet: its updates report their ends at once.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class TopBarController final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // commands
    // True shows the close mark in place of the back text.
    void UpdateBackBtn(bool popupActive) { showsPopupBack = popupActive; }
    void DisableTopBar() { isLocked = true; }
    void EnableTopBar() { isLocked = false; }
    // The same lock, without the buttons' transition.
    void DisableTopBarQuick() { isLocked = true; }
    // The shown numbers jump to the saved balances.
    void QuickUpdateTopBar();
    // As QuickUpdateTopBar, for a skipped post-game count-up.
    void RefreshPostGame() { QuickUpdateTopBar(); }
    // Count-up steps: the shown number only, the balance is not touched.
    void UpdateCash(int value) { currentCash = value; }
    void UpdateDiamonds(int value) { currentDiamonds = value; }

public:  // the experience bar
    // Without a bar to fill both ends are reported at once, recursion end first.
    static void UpdateExperience(const std::function<void()>& onAnimEnd,
                                 const std::function<void()>& onRecursionEnded);
    static void UpdateExperienceQuick(const std::function<void()>& onAnimEnd,
                                      const std::function<void()>& onRecursionEnded) {
        UpdateExperience(onAnimEnd, onRecursionEnded);
    }
    void StopExpAnim() {}

public:  // state
    static inline engine::Ref<TopBarController> instance;
    bool showsPopupBack = false;
    bool isLocked = false;
    int currentCash = 0;      // the gold shown
    int currentDiamonds = 0;  // the diamonds shown

    static void ResetForTesting() noexcept { instance.Reset(); }
};
