#pragma once
// Plays an input script into the running engine's input. An event due at
// script time t is injected in the Input phase of the first frame whose
// unscaled clock has reached start + t (start being the clock when Start was
// called), before that phase applies its queue, so it takes effect in that
// same frame: started before the first frame, an event at 0 shows in frame 1,
// and with frames of 0.25 s an event at 0.5 shows in frame 2. A microsecond
// of tolerance absorbs the rounding of frame times summed in floats.
// Application lines (pause, resume, focus) reach the running engine's
// components at once, in the same phase, in line order with the input.

#include <cstddef>

#include "engine/input/input_script.h"

namespace engine {

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : inputScript(std::move(script)) {}
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;  // the input phase holds on to this player
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

public:  // commands
    // From the beginning, with times counted from now. Needs a running engine.
    void Start();
    // No more events are injected; what was injected stays in effect.
    void Stop();

public:  // queries
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }
    // Every event has been injected.
    [[nodiscard]] bool isFinished() const noexcept {
        return next == inputScript.events().size() && nextApp == inputScript.appEvents().size();
    }
    [[nodiscard]] size_t injectedCount() const noexcept { return next; }
    // The script's lines played so far: the input events and the application's.
    [[nodiscard]] size_t playedCount() const noexcept { return next + nextApp; }

private:
    void Feed();
    static void Deliver(const AppEvent& event);

    InputScript inputScript;
    size_t next = 0;     // the first event not yet injected
    size_t nextApp = 0;  // the first application event not yet delivered
    double startClock = 0;
    bool playing = false;
};

}  // namespace engine
