#pragma once
// The profile panel over the main page, as far as the page machine and the
// top bar need it: it slides in and out, each slide raising the UI animation
// counter its clip lowers again, and the top bar's back button follows it.
// While active it shows the lifetime statistics of the saved record, the play
// time ticking with the play-time clock.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/widgets/animation_helper.h"

class StringLabel;

class ProfileManager final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // fills the labels and follows the play-time clock
    void OnDeactivated() override;

public:  // commands
    void ShowProfile();
    void HideProfile();
    void UpdateTimeSpentInGame(const std::string& text);  // only while that label is shown

    // A fraction of shots in target as a percentage with two decimals and a
    // '.' separator on every device: "12.35%", "100.00%".
    [[nodiscard]] static std::string FormatAccuracy(float fraction);

public:  // queries
    // The panel object stays active while its slide-out plays; isActive tells
    // whether it is really open.
    [[nodiscard]] bool isVisible() const { return gameObject().activeSelf(); }
    [[nodiscard]] bool isActiveAndVisible() const { return isVisible() && isActive; }

public:                                            // scene references and state
    engine::Ref<AnimationHelper> animationHelper;  // clips "SlideInProfile", "SlideOutProfile"
    engine::Ref<StringLabel> timeSpentInGame;
    engine::Ref<StringLabel> accuracy;
    engine::Ref<StringLabel> totalHuntings;
    engine::Ref<StringLabel> totalZombieKilled;
    engine::Ref<StringLabel> totalDinoKilled;
    engine::Ref<StringLabel> heartShots;
    engine::Ref<StringLabel> brainShots;
    engine::Ref<StringLabel> lungShots;
    engine::Ref<StringLabel> headShots;
    engine::Ref<StringLabel> timeBonus;
    engine::Ref<StringLabel> noscopeBonus;  // keeps its scene text
    engine::Ref<StringLabel> accuracyBonus;
    bool isActive = false;

private:
    void FillStatistics() const;
    static void RefreshOfferBanner();
};
