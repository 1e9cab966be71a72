#pragma once
// One running tween: its object, its clock, its runs and its callbacks.
//
// The clock counts the game time (or the unscaled time) that has passed since
// the tween was made, measured at each tween pass; time passes only while the
// object is active in the hierarchy. The delay is used up first; then the
// track reads its start values and "onstart" fires, and the rest of that
// frame's time already counts towards the run. Each pass puts the values at
// the eased share of the run and fires "onupdate"; the pass in which the run's
// time is reached settles exactly on the end values, fires "onupdate", then
// "oncomplete". Loops start the next run with the time left over.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_settings.h"
#include "engine/tween/tween_track.h"

namespace engine {

class TweenInstance {
public:
    TweenInstance(GameObject& tweened, TweenSettings given, std::unique_ptr<TweenTrack> animated);
    TweenInstance(const TweenInstance&) = delete;
    TweenInstance& operator=(const TweenInstance&) = delete;

public:  // commands
    // One tween pass. Callbacks run inside it and may stop this tween, start
    // others or destroy objects. A tween whose object is gone, or waiting to
    // be destroyed, ends here without a word.
    void Advance();
    // Stops where it is; nothing more is called.
    void Stop() noexcept { isOver = true; }

public:  // queries
    // Not stopped, not finished, and its object alive and not waiting to be destroyed.
    [[nodiscard]] bool IsRunning() const noexcept;
    [[nodiscard]] bool IsOver() const noexcept { return isOver; }
    [[nodiscard]] bool IsOn(const GameObject& candidate) const noexcept { return object.Get() == &candidate; }
    [[nodiscard]] const std::string& name() const noexcept { return settings.name; }

private:
    [[nodiscard]] double Now() const noexcept;
    void Begin(GameObject& target);
    void EndRun(GameObject& target);
    // Runs one callback; an exception is logged and the pass goes on.
    template <class F>
    void Guarded(const char* what, F&& step);

    Ref<GameObject> object;
    TweenSettings settings;
    std::unique_ptr<TweenTrack> track;
    double lastSeen;        // the clock reading at the previous pass, seconds
    double delayLeft;       // seconds
    double runSeconds = 0;  // time into the current run
    bool hasBegun = false;
    bool isForward = true;  // a ping-pong run back goes from the end values to the start
    bool isOver = false;
};

}  // namespace engine
