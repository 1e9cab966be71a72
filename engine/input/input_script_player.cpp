/*
 * Plays a parsed script by handing over its events as the unscaled clock reaches their times.
 * Start registers Feed as a feeder of the input state, which then calls it once in each Input
 * phase; Feed merges the two event lists by line number, sending input to InputInjector and the
 * rest to Deliver. Once both lists are used up, Feed calls Stop itself.
 */
#include "engine/input/input_script_player.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

constexpr double kToleranceSeconds = 1e-6;

}  // namespace

InputScriptPlayer::~InputScriptPlayer() {
    Stop();
}

void InputScriptPlayer::Start() {
    // Without this a second Start while playing would register the feeder twice.
    Stop();
    InputState::Ensure().AddFeeder(this, [this] { Feed(); });
    startClock = Time::unscaledTime();
    next = 0;
    nextApp = 0;
    playing = true;
}

void InputScriptPlayer::Stop() {
    if (!playing) return;
    playing = false;
    // The engine that held the feeder may be gone already.
    if (const std::shared_ptr<InputState> state = InputState::Current()) state->RemoveFeeder(this);
}

void InputScriptPlayer::Feed() {
    const double scriptTime = Time::unscaledTime() - startClock + kToleranceSeconds;
    const auto events = inputScript.events();
    const auto appEvents = inputScript.appEvents();
    while (true) {
        const bool inputDue = next < events.size() && events[next].timeSeconds <= scriptTime;
        const bool appDue = nextApp < appEvents.size() && appEvents[nextApp].timeSeconds <= scriptTime;
        if (!inputDue && !appDue) break;
        // When both are due the lower line goes first, which is also time order, since times never
        // fall from line to line.
        if (appDue && (!inputDue || appEvents[nextApp].line < events[next].line)) {
            Deliver(appEvents[nextApp++].event);
            continue;
        }
        // Moves on before injecting, so an event that throws is reported once and not tried again.
        const TimedInputEvent& timed = events[next++];
        try {
            InputInjector::Inject(timed.event);
        } catch (const std::logic_error& e) {
            // A test may have moved the same finger meanwhile: report the line, go on.
            LogError("Input script line " + std::to_string(timed.line) + ": " + e.what());
        }
    }
    if (isFinished()) Stop();
}

void InputScriptPlayer::Deliver(const AppEvent& event) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    switch (event.kind) {
        case AppEvent::Kind::Pause:
            engine.Pause(true);
            break;
        case AppEvent::Kind::Resume:
            // The frames stood still while the application was away; the wall clock did not.
            if (WallClock::IsVirtual()) WallClock::Advance(event.awaySeconds);
            // Comes after the clock has moved, so whatever reacts to the resume sees the later
            // time.
            engine.Pause(false);
            break;
        case AppEvent::Kind::FocusLost:
            engine.Focus(false);
            break;
        case AppEvent::Kind::FocusGained:
            engine.Focus(true);
            break;
    }
}

}  // namespace engine
