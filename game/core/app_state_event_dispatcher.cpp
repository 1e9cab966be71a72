/*
 * Keeps one dispatcher object and fires a static event for each engine notification. Listeners
 * belong to the class, not to the instance, so they can subscribe before Create.
 */
#include "game/core/app_state_event_dispatcher.h"

#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"

void AppStateEventDispatcher::Create() {
    if (instance) return;
    instance = GlobalHelper::SpawnScriptInstance<AppStateEventDispatcher>(PersistentAnchor::Get());
}

void AppStateEventDispatcher::OnPaused(bool paused) {
    if (paused) {
        Fire(WillPause);
    } else {
        Fire(WillResume);
    }
}

void AppStateEventDispatcher::OnFocusChanged(bool focused) {
    if (focused) {
        Fire(WillRegainFocus);
        return;
    }
    // Work that depends on the WillLoseFocus listeners having run belongs in the late event.
    Fire(WillLoseFocus);
    Fire(WillLoseFocusLate);
}

void AppStateEventDispatcher::OnQuit() {
    // Set first, so WillQuit listeners already read true.
    isQuiting = true;
    Fire(WillQuit);
}

// Drops every listener as well as the instance, so subscribers must register again afterwards.
void AppStateEventDispatcher::ResetForTesting() noexcept {
    instance.Reset();
    isQuiting = false;
    for (auto* event :
         {&WillPause, &WillResume, &WillLoseFocus, &WillLoseFocusLate, &WillRegainFocus, &WillQuit}) {
        event->Clear();
    }
}

static const StaticReset kReset{"AppStateEventDispatcher", &AppStateEventDispatcher::ResetForTesting};
