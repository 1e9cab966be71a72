#pragma once
// The health bar above an enemy, as far as the enemies drive it: shown and
// hidden, filled to a fraction, with divider marks for the shots a boss needs.

#include "engine/core/component.h"

class HPBar final : public engine::Component {
public:  // commands
    // Hidden instead during a QTE or while the mission waits for its end.
    void ShowBar();
    void HideBar();
    void HideInstant();
    // A negative fraction hides the bar at once; others show it, clamped to
    // the minimum progress .. 1 (exactly 0 stays 0).
    void SetHP(float fraction);
    // 0..2 marks; 0 leaves the marks as they are.
    void SetDividers(int n);

public:  // queries
    [[nodiscard]] bool IsShown() const noexcept { return shown; }
    [[nodiscard]] float Fill() const noexcept { return fill; }
    [[nodiscard]] int Dividers() const noexcept { return dividers; }

public:  // template data
    float minProgress = 0.05f;

private:
    bool shown = false;
    float fill = 1;
    int dividers = 0;
};
