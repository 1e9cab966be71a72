#include "game/ui/widgets/quick_button.h"

#include "game/core/global.h"

// The action is added under this button as key, so Disable takes out
// exactly the one Enable added.
void QuickButton::Enable(std::function<void()> action) {
    if (auto* collider = col.Get()) collider->SetEnabled(true);
    if (anyKeyAction) Global::anyKeyAction.Remove(*this);
    anyKeyAction = std::move(action);
    if (anyKeyAction) Global::anyKeyAction.Add(*this, anyKeyAction);
}

void QuickButton::Disable() {
    if (auto* collider = col.Get()) collider->SetEnabled(false);
    if (anyKeyAction) Global::anyKeyAction.Remove(*this);
    anyKeyAction = nullptr;
}
