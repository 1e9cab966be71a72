/*
 * Passes label, grey look and on/off requests to the label, background and driven button it
 * references, skipping those whose reference is empty. A button can be switched off by clearing
 * btnEnabled under a hold, by disabling its component on a grey background, or by a state change
 * followed by disabling the component. Each way has its own counterpart and they should be paired:
 * Activate itself neither lifts the hold nor sets btnEnabled.
 */
#include "game/ui/widgets/button.h"

#include "game/data/string_label.h"
#include "game/ui/widgets/basic_button.h"

void Button::OnActivated() {
    if (auto* driven = script.Get()) driven->Reset();
}

void Button::ClearText() {
    if (auto* label = btnText.Get()) label->Clear();
}

void Button::SetButtonTextData(const StringData& data) {
    if (auto* label = btnText.Get()) label->UpdateTextAndSize(data);
}

void Button::SetButtonText(std::string_view text) {
    if (auto* label = btnText.Get()) label->UpdateText(text);
}

void Button::UpdateButtonTextId(std::string_view id) {
    if (auto* label = btnText.Get()) label->RefreshWithId(id);
}

// The owner's disable is kept apart from the button's own re-arm, so a
// refused tap a second later does not switch it back on.
void Button::DisableWithSelection() {
    SetBackgroundGray(1);
    if (auto* driven = script.Get()) {
        driven->btnEnabled = false;
        driven->HoldOff(true);
    }
}

void Button::ActivateWithSelection() {
    SetBackgroundGray(0);
    if (auto* driven = script.Get()) {
        driven->HoldOff(false);
        driven->btnEnabled = true;
    }
}

void Button::Deactivate() {
    SetBackgroundGray(1);
    if (auto* driven = script.Get()) driven->SetEnabled(false);
}

void Button::Activate() {
    SetBackgroundGray(0);
    if (auto* driven = script.Get()) driven->SetEnabled(true);
}

void Button::DeactivateWithAnim() {
    if (auto* driven = script.Get()) {
        driven->ChangeState(false);
        driven->SetEnabled(false);
    }
}

void Button::DeactivateAllWithAnim() {
    DeactivateWithAnim();
}

void Button::ActivateWithAnim() {
    if (auto* driven = script.Get()) {
        driven->ChangeState(true);
        driven->SetEnabled(true);
    }
}

void Button::SetBackgroundGray(float factor) {
    auto* background = bg.Get();
    if (background == nullptr) return;
    // A factor of 1 greys the background and 0 gives its colour back.
    if (auto material = background->material()) material->SetFloat("_GrayscaleFactor", factor);
}
