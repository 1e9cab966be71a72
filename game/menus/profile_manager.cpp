#include "game/menus/profile_manager.h"

#include "game/core/global.h"
#include "game/menus/top_bar_controller.h"

void ProfileManager::ShowProfile() {
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    isActive = true;
    gameObject().SetActive(true);
    if (AnimationHelper* panel = animationHelper.Get()) panel->TryPlayAnim("SlideInProfile");
    if (TopBarController* bar = TopBarController::instance.Get()) bar->SetBackButtonArrow();
}

// The panel stays up while its slide-out plays and goes once the clip ends,
// unless it was opened again meanwhile.
void ProfileManager::HideProfile() {
    isActive = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    if (AnimationHelper* panel = animationHelper.Get()) {
        const engine::Ref<ProfileManager> self(this);
        panel->onAnimEnded = [self] {
            ProfileManager* profile = self.Get();
            if (profile != nullptr && !profile->isActive) profile->gameObject().SetActive(false);
        };
        panel->TryPlayAnim("SlideOutProfile");
    }
    if (TopBarController* bar = TopBarController::instance.Get()) bar->SetBackButtonProfileIcon();
}
