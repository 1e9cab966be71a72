#pragma once
// Turns the engine's pause, focus and quit notifications into static events,
// so that plain classes can save state or schedule notifications when the
// application goes to the background or ends. One instance, under the
// persistent anchor, made by Create at start-up.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class AppStateEventDispatcher final : public engine::Component {
public:  // engine callbacks
    void OnPaused(bool paused) override;
    void OnFocusChanged(bool focused) override;
    void OnQuit() override;

public:  // commands
    // A second call leaves the one dispatcher in place.
    static void Create();
    [[nodiscard]] static std::string GetTag() { return "[AppStateDispatcher] "; }

    static void ResetForTesting() noexcept;

public:  // state
    static inline engine::Ref<AppStateEventDispatcher> instance;
    // Set before WillQuit runs; never cleared in a run.
    static inline bool isQuiting = false;

    static inline EventExtensions::EventDelegate<> WillPause;
    static inline EventExtensions::EventDelegate<> WillResume;
    static inline EventExtensions::EventDelegate<> WillLoseFocus;
    static inline EventExtensions::EventDelegate<> WillLoseFocusLate;  // raised after WillLoseFocus
    static inline EventExtensions::EventDelegate<> WillRegainFocus;
    static inline EventExtensions::EventDelegate<> WillQuit;
};
