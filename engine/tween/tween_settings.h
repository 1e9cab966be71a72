#pragma once
// What a tween does over time, read from its options: how long it waits and
// runs, how it eases and loops, and whom it tells when it starts, moves and
// ends. What it animates is its track (tween_track.h).

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/ref.h"
#include "engine/tween/ease_type.h"
#include "engine/tween/tween_options.h"

namespace engine {

// "onstart", "onupdate" or "oncomplete": a callback, or a method called by
// name on "…target" (the tweened object when none is given) with "…params".
struct TweenEvent {
    TweenAction action;
    std::string method;
    std::optional<Ref<GameObject>> target;  // given, and possibly gone by the time it fires
    MethodArgument argument;

    [[nodiscard]] bool IsSet() const noexcept { return action || !method.empty(); }
    // A method by name reaches every component of the target that has it;
    // a target without the method, or one that is gone, hears nothing.
    void Fire(GameObject& tweened) const;
};

struct TweenSettings {
    std::string name;        // "name"; empty for an unnamed tween
    float timeSeconds = 1;   // "time"; 0 or less ends the tween in its first pass
    float delaySeconds = 0;  // "delay", before the start values are read
    EaseType ease = kDefaultEaseType;
    LoopType loop = LoopType::none;
    bool ignoreTimeScale = false;  // runs on unscaled time
    TweenEvent onStart;
    TweenEvent onUpdate;  // the moving kinds only: a value tween hands its value to its track
    TweenEvent onComplete;
};

}  // namespace engine
