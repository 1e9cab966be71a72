/*
 * Picks Unlock or Lock at each activation; a step that gets done while the object stays active has
 * no effect here until the next activation.
 */
#include "game/ui/tutorial/tutorial_disabler.h"

#include "game/ui/tutorial/tutorial_manager.h"

void TutorialDisabler::OnActivated() {
    if (CanUnlock()) {
        Unlock();
    } else {
        Lock();
    }
}

bool TutorialDisabler::CanUnlock() const noexcept {
    return TutorialManager::StepIsDone(unlockStep);
}

void TutorialBtnDisabler::Unlock() {
    if (auto* button = btn.Get()) button->ChangeState(true);
}

void TutorialBtnDisabler::Lock() {
    if (auto* button = btn.Get()) button->ChangeState(false);
}
