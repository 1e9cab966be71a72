#pragma once
// What the input reports for the current frame, and the queue of injected
// changes that the next Input phase applies. One state belongs to one
// engine: the engine's "Input" system owns it, so a new engine starts with
// no keys held, no touches and an empty queue. Input (the queries),
// InputInjector and InputScriptPlayer are its only users.

#include <bitset>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

class InputState {
public:  // the state of the running engine
    // None while no engine has used its input yet; queries then read as idle.
    [[nodiscard]] static std::shared_ptr<InputState> Current();
    // The running engine's state, adding its "Input" system on first use.
    [[nodiscard]] static InputState& Ensure();

public:  // the Input phase, in this order
    void Step(float unscaledDeltaSeconds);

public:  // injection
    void Enqueue(InputEvent event) { queue.push_back(std::move(event)); }
    // A feeder runs at the start of each Input phase, before the queue is
    // applied, so what it enqueues takes effect in that same frame.
    void AddFeeder(const void* owner, std::function<void()> feed);
    void RemoveFeeder(const void* owner);
    // Fingers down once everything queued has been applied.
    std::set<int> projectedFingers;

public:  // the frame's readings: Input reads them, only the Input phase and ResetInputAxes write
    static constexpr size_t kKeySlots = 512;
    [[nodiscard]] bool IsHeld(KeyCode key) const noexcept;
    [[nodiscard]] bool WasHeld(KeyCode key) const noexcept;  // at the end of the previous frame
    [[nodiscard]] bool AnyHeld() const noexcept { return held.any(); }
    [[nodiscard]] bool AnyWentDown() const noexcept { return (held & ~heldBefore).any(); }

    std::vector<Touch> touches;  // in the order the fingers went down
    Vector2 mouse;
    std::vector<float> axisRaw;    // by index in InputAxisSettings()
    std::vector<float> axisValue;  // smoothed where the axis is
    std::vector<std::string> joystickNames;
    std::string inputString;  // the characters typed this frame
    bool multiTouchEnabled = true;
    // Set by ResetInputAxes: every axis, key and button reads as released
    // until the next Input phase.
    bool suppressed = false;

private:
    struct Feeder {
        const void* owner;
        std::function<void()> feed;
    };
    struct TouchTrack {
        Vector2 positionAtFrameStart;
        double lastChange = 0;  // unscaled clock of the last Began or Moved
    };

    InputState();
    void AgeLastFrame();
    void RunFeeders();
    void ApplyQueue();
    // False when the event would undo a change made earlier in this frame, so
    // that every Down and Up, every Began and Ended, shows for one frame.
    [[nodiscard]] bool Apply(const InputEvent& event);
    [[nodiscard]] bool ApplyTouch(const TouchEvent& event);
    [[nodiscard]] bool ApplyKey(const KeyEvent& event);
    void UpdateAxes(float deltaSeconds);
    [[nodiscard]] int TouchIndex(int fingerId) const noexcept;

    std::deque<InputEvent> queue;
    std::vector<Feeder> feeders;
    std::bitset<kKeySlots> held;
    std::bitset<kKeySlots> heldBefore;
    std::vector<TouchTrack> tracks;  // beside `touches`
    Vector2 mouseAtFrameStart;
    std::vector<float> injected;  // by axis; per-frame deltas for the mouse axes
    double clock = 0;
};

}  // namespace engine
