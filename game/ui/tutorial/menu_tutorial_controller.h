#pragma once
// The menu side of the main tutorial track: on every main-step change it
// points a hint bubble at the control the player must use next, records the
// mission mode the player is meant to pick, and moves the track on over the
// steps that only lead to the next phase. Lives with the menu scene.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/mission/mission_modes.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_steps.h"

class MenuTutorialController final : public engine::Component {
public:                                                       // the controller of the menu scene
    [[nodiscard]] static MenuTutorialController* Instance();  // made first when absent
    static void Create();
    void Init();
    void OnRemoved() override;

public:  // steps
    void TutorialStepChanged(TutorialStep value);
    // The guarded step change of the menu controls: moves to `nextStep` only
    // while the main step is at or below `triggerStep`.
    static engine::Routine DoStep(TutorialStep triggerStep, TutorialStep nextStep, bool save);

    static void ResetForTesting() noexcept { instance = nullptr; }

public:  // authored and state
    MissionModes desiredMode = MissionModes::None;
    engine::Ref<TutorialElementsHolder> elementsHolder;
    static inline engine::Ref<MenuTutorialController> instance;

private:
    [[nodiscard]] bool PassThrough(TutorialStep value);
    [[nodiscard]] static std::optional<TutorialStep> LeadsTo(TutorialStep value);
    void ShowHint(TutorialStep value);
};
