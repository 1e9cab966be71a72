// The darkened background behind popups: its fades on engine frame time
// (which the frozen Global timeline does not stop), its depths, the time
// freeze while it is up and the top bar's lock.

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "game/core/ortho_cam.h"
#include "game/core/time_manager.h"
#include "game/economy/shop_controller.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/ui/popup_helper.h"

namespace {

// Darkens the screen behind a popup and clears it again, with the game frozen in between. FadeInBG
// and FadeOutBG are routines that move the quad's alpha a step per frame, and the static entry
// points start them on the manager. While blendActive is set a second fade-in does nothing;
// QuickFadeOut clears it. Both fades raise the animation counter for their run and lower it before
// firing their event, so a routine stopped in between must have its raise settled elsewhere.
constexpr float kFullAlpha = 0.8f;
constexpr float kFadeSeconds = 0.3f;  // the full range
constexpr float kFadeOutDelaySeconds = 0.2f;
constexpr float kMenuQuadZ = 0.98f;
constexpr float kOtherQuadZ = 15;
constexpr float kFadeOutBlendZ = 0.2f;
constexpr const char* kFadeInRoutine = "FadeInBG";
constexpr const char* kFadeOutRoutine = "FadeOutBG";

void SetLocalZ(engine::Component& component, float z) {
    engine::Vector3 position = component.transform().localPosition();
    position.z = z;
    component.transform().SetLocalPosition(position);
}

}  // namespace

// Only the alpha changes, so the material keeps its own red, green and blue. Without a renderer or
// material nothing happens, and a fade-in loop still runs to its end.
void PopupHelper::ApplyQuadColor(float alpha) {
    engine::Renderer* quad = blurBGRenderer.Get();
    if (quad == nullptr) return;
    const std::shared_ptr<engine::Material> material = quad->material();
    if (material == nullptr) return;
    engine::Color color = material->color();
    color.a = alpha;
    material->SetColor(color);
}

void PopupHelper::FadeIn() {
    if (PopupHelper* manager = Instance()) manager->fadeIn = manager->StartRoutine(kFadeInRoutine);
}

engine::Routine PopupHelper::FadeInBG() {
    // A popup that replaces another finds the background already up: no second freeze, counter
    // raise or onFadeActivated follows.
    if (blendActive) co_return;
    TopBarController* topBar = TopBarController::instance.Get();
    if (topBar != nullptr && GameStatusHolder::gameStatus == GameStatus::Menu) topBar->UpdateBackBtn(true);
    SetPopupAnimationCounter(animationCounter + 1);
    if (topBar != nullptr) topBar->DisableTopBar();
    TimeManager::FreezeTime();
    blendActive = true;
    if (BlendBG) BlendBG->gameObject().SetActive(true);
    if (blurBGRenderer) blurBGRenderer->gameObject().SetActive(true);
    // Without animation the quad turns black at full alpha at once, and its depth stays as it was.
    if (!fadeAnimEnabled()) {
        if (auto* quad = blurBGRenderer.Get(); quad != nullptr && quad->material() != nullptr)
            quad->material()->SetColor({0, 0, 0, kFullAlpha});
        co_await engine::NextFrame{};
    } else {
        if (auto* quad = blurBGRenderer.Get())
            quad->transform().SetLocalPosition(
                {0, 0, GameStatusHolder::gameStatus == GameStatus::Menu ? kMenuQuadZ : kOtherQuadZ});
        float progress = 0;
        while (progress < 1) {
            // A 0.15 s frame adds 0.5 to progress, so two of them give alpha 0.4 and then 0.8. The
            // clamp keeps a long frame from overshooting.
            progress = std::min(1.0f, progress + engine::Time::deltaTime() / kFadeSeconds);
            ApplyQuadColor(progress * kFullAlpha);
            co_await engine::NextFrame{};
        }
        ApplyQuadColor(kFullAlpha);
        co_await engine::NextFrame{};
    }
    DecreaseAnimationCounter();
    onFadeActivated.Fire();
}

void PopupHelper::FadeOut() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // The offer path starts FadeOutBG itself and does not come back through here, so the flag
    // cannot make it loop.
    if (manager->specialOfferPopupActive) {
        FadeOutSpecialOffer();
        return;
    }
    if (manager->BlendBG) SetLocalZ(*manager->BlendBG, kFadeOutBlendZ);
    manager->StartRoutine(kFadeOutRoutine);
}

engine::Routine PopupHelper::FadeOutBG() {
    // A fade-in still running would fight this one; its counter is settled here.
    if (fadeIn && !fadeIn.IsDone()) {
        StopRoutine(fadeIn);
        DecreaseAnimationCounter();
    }
    if (TopBarController* topBar = TopBarController::instance.Get();
        topBar != nullptr && GameStatusHolder::gameStatus == GameStatus::Menu) {
        topBar->UpdateBackBtn(false);
        topBar->EnableTopBar();
    }
    SetPopupAnimationCounter(animationCounter + 1);
    DropPopupListeners();
    if (fadeAnimEnabled()) {
        co_await engine::WaitSeconds(kFadeOutDelaySeconds);
        if (engine::Camera* camera = OrthoCam::cam()) camera->SetEnabled(true);
        float progress = 0;
        // Starts from the alpha on screen: a fade-in cut short at 0.4 fades out from progress 0.5
        // in about 0.15 s instead of jumping to full first.
        if (auto* quad = blurBGRenderer.Get(); quad != nullptr && quad->material() != nullptr)
            progress = quad->material()->color().a / kFullAlpha;
        while (progress > 0) {
            progress = std::max(0.0f, progress - engine::Time::deltaTime() / kFadeSeconds);
            ApplyQuadColor(progress * kFullAlpha);
            co_await engine::NextFrame{};
        }
    }
    // Needed after the animated fade too: it hides both objects and clears blendActive, without
    // which the next FadeInBG would return at once.
    QuickFadeOut();
    TimeManager* time = TimeManager::Instance();
    // When canUnfreeze is false the time freeze and the control flag are left as they are, though
    // the background is gone.
    if (time != nullptr && time->canUnfreeze) {
        GameController::inGameControlActive = true;
        TimeManager::UnFreezeTime();
    }
    if (IsIngame()) {
        if (GUIController* gui = GUIController::instance.Get(); gui != nullptr && gui->gameGUI)
            gui->gameGUI->SetActive(true);
    }
    DecreaseAnimationCounter();
    onFadeDeactivated.Fire();
}

void PopupHelper::QuickFadeOut() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    if (auto* quad = manager->blurBGRenderer.Get()) {
        if (quad->material() != nullptr) quad->material()->SetColor({0, 0, 0, 0});
        quad->gameObject().SetActive(false);
    }
    if (manager->BlendBG) manager->BlendBG->gameObject().SetActive(false);
    manager->activePopup.Reset();
    manager->blendActive = false;
}

void PopupHelper::FadeInSpecialOffer() {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    // Set before the fade starts, so that a later FadeOut takes the offer's path and does not move
    // the background to the ordinary fade-out depth.
    manager->specialOfferPopupActive = true;
    if (manager->BlendBG) SetLocalZ(*manager->BlendBG, manager->specialPopupZ);
    FadeIn();
}

void PopupHelper::FadeOutSpecialOffer() {
    if (PopupHelper* manager = Instance()) manager->StartRoutine(manager->FadeOutSpecialOfferRoutine());
}

// The fade-out is held by the manager, not by this routine's frame.
engine::Routine PopupHelper::FadeOutSpecialOfferRoutine() {
    specialOfferFadeOut = StartRoutine(kFadeOutRoutine);
    // The offer depth has to last until the background is hidden; normalZ and the flag's reset
    // follow after that.
    co_await engine::WaitUntil([this] { return specialOfferFadeOut.IsDone(); });
    if (BlendBG) SetLocalZ(*BlendBG, normalZ);
    specialOfferPopupActive = false;
}
