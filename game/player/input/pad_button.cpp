/*
 * Triggers one configured method on a component, either by touch or by the game key in gamePadKey,
 * which is looked up in Options each frame so a new binding takes effect at once.
 */
#include "game/player/input/pad_button.h"

#include "engine/math/color.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/options.h"

void PadButton::OnTouchDown() {
    Run();
}

void PadButton::FrameUpdate() {
    // Keeps a key pressed for rebinding from also running the button's method.
    if (InputRebindWindow::isEnabled) return;
    const auto keys = Options::GetKeys(static_cast<GameInputKey>(gamePadKey));
    if (FlowManager::GetKeyDown(keys)) Run();
    if (auto* renderer = rend.Get()) {
        if (auto material = renderer->material())
            material->SetColor(FlowManager::GetKey(keys) ? engine::Color::red() : engine::Color::white());
    }
}

void PadButton::Run() {
    if (auto* target = script.Get()) target->Invoke(methodToRun, 0);
}
