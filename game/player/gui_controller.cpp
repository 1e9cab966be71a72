#include "game/player/gui_controller.h"

#include "game/core/static_reset.h"
#include "game/ui/popup_helper.h"

static const StaticReset kReset{"GUIController", &GUIController::ResetForTesting};

void GUIController::ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose) {
    PopupHelper::ClosePopup(fadeOut, animationName, forceClose);
}

void GUIController::FadeIn() {
    PopupHelper::FadeIn();
}

void GUIController::FadeOut() {
    PopupHelper::FadeOut();
}
