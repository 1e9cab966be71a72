#pragma once
// The profile panel over the main page, as far as the page machine and the
// top bar need it: it slides in and out, each slide raising the UI animation
// counter its clip lowers again, and the top bar's back button follows it.
// The statistics it shows are filled by the profile page itself.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/widgets/animation_helper.h"

class ProfileManager final : public engine::Component {
public:  // commands
    void ShowProfile();
    void HideProfile();

public:  // queries
    // The panel object stays active while its slide-out plays; isActive tells
    // whether it is really open.
    [[nodiscard]] bool isVisible() const { return gameObject().activeSelf(); }
    [[nodiscard]] bool isActiveAndVisible() const { return isVisible() && isActive; }

public:                                            // scene references and state
    engine::Ref<AnimationHelper> animationHelper;  // clips "SlideInProfile", "SlideOutProfile"
    bool isActive = false;
};
