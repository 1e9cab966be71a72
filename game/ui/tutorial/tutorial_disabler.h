#pragma once
// Components that lock a menu control until a main tutorial step is done,
// checked each time their object becomes active.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "game/ui/widgets/basic_button.h"

class TutorialDisabler : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // slots
    virtual void Unlock() = 0;
    virtual void Lock() = 0;

public:  // queries
    [[nodiscard]] bool CanUnlock() const noexcept;

public:  // authored
    TutorialStep unlockStep = TutorialStep::NotStarted;
};

class TutorialBtnDisabler final : public TutorialDisabler {
public:  // slots
    void Unlock() override;
    void Lock() override;

public:  // authored
    engine::Ref<BasicButton> btn;
};
