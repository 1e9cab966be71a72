#pragma once
// The play button of the main page and the gun page. It calls a method of
// its control named by the page (methodsToCalls entry 0 on the main page,
// entry 1 on the gun page) and stays off while the tutorial or the Map page
// do not allow a start: on the gun page until the first gun is bought, on
// the Map page until a mission mode is chosen. It re-decides on every menu
// page change and tutorial step change.

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/core/global.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "game/ui/widgets/basic_button.h"

class MenuPlayButton final : public BasicButton {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // BasicButton
    [[nodiscard]] bool CanClick() override;
    void Pressed() override;

public:  // commands
    void TryDisableButton();
    void TutorialStepChanged(TutorialStep step);
    void MenuPageChanged();

public:  // queries
    // Whether a start is allowed on the page at that tutorial step and mode.
    [[nodiscard]] static bool IsAllowed(Global::MenuPages page, TutorialStep step, MissionModes mode);
    [[nodiscard]] std::string ToString() const;

public:                                       // settings
    std::vector<std::string> methodsToCalls;  // [main page, gun page]

private:
    static engine::Routine MoveTutorialToMap();
    void CallEntry(std::size_t entry);
};
