#include "engine/input/input_script_player.h"

#include <stdexcept>

#include "engine/base/log.h"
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
    Stop();
    InputState::Ensure().AddFeeder(this, [this] { Feed(); });
    startClock = Time::unscaledTime();
    next = 0;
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
    while (next < events.size() && events[next].timeSeconds <= scriptTime) {
        const TimedInputEvent& timed = events[next++];
        try {
            InputInjector::Inject(timed.event);
        } catch (const std::logic_error& e) {
            // A test may have moved the same finger meanwhile: report the line, go on.
            LogError("Input script line " + std::to_string(timed.line) + ": " + e.what());
        }
    }
    if (next == events.size()) Stop();
}

}  // namespace engine
