/*
 * Warns the player by blinking a text when the running QTE cannot kill its attacker: the start
 * event leads to StartQTE, which asks the manager and either hides the text or starts Flicker.
 */
#include "game/sequences/qte_possible_to_win_string.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/fx/sound/sound_events.h"
#include "game/sequences/qte_manager.h"

void QtePossibleToWinString::OnActivated() {
    SoundQTEEvents::OnQTEStarted.Add(*this, &QtePossibleToWinString::StartQTE);
}

void QtePossibleToWinString::OnDeactivated() {
    SoundQTEEvents::OnQTEStarted.Remove(*this, &QtePossibleToWinString::StartQTE);
}

void QtePossibleToWinString::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // StartQTE starts and stops the routine by this string, so the two must match.
    table.Add("Flicker", &QtePossibleToWinString::Flicker);
}

void QtePossibleToWinString::StartQTE() {
    engine::Renderer* renderer = text.Get();
    if (!renderer) return;
    // A flicker left from an earlier QTE would keep toggling over this one.
    StopRoutine("Flicker");
    const QTEManager* manager = QTEManager::instance.Get();
    // Without a manager the QTE counts as winnable, and the hint stays hidden.
    if (!manager || manager->QtePossibleToWin()) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetEnabled(true);
    StartRoutine("Flicker");
}

engine::Routine QtePossibleToWinString::Flicker() {
    while (gameObject().activeInHierarchy()) {
        if (engine::Renderer* renderer = text.Get()) renderer->SetEnabled(!renderer->enabled());
        co_await engine::WaitSeconds(kFlickerSeconds);
        co_await engine::NextFrame{};
    }
}
