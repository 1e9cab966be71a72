/*
 * Registers SwitchState for calls by name and lets the game status at the moment of the call
 * decide which gamepad options popup opens.
 */
#include "game/player/input/game_pad_window.h"

#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"

void GamePadWindow::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("SwitchState", &GamePadWindow::SwitchState);
}

void GamePadWindow::SwitchState() {
    if (GameStatusHolder::gameStatus == GameStatus::Ingame) {
        PopupHelper::ShowOptionsPopupGamepadIngame();
        return;
    }
    PopupHelper::ShowOptionsPopupGamepad();
}
