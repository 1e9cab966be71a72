#pragma once
// The track of a value tween: no object state of its own, it hands each
// value between "from" and "to" to "onupdate", a callback or a method called
// by name on "onupdatetarget" (the tweened object when none is given).
//
// An int tween works in double precision and hands out the value truncated
// towards zero (2.9 → 2, -2.9 → -2), the way the game's own count-ups cut
// their labels; its last update is exactly "to".

#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_track.h"

namespace engine {

template <class V>
struct ValueSink {
    TweenUpdate<V> callback;                // either this,
    std::string method;                     // or a method by name
    std::optional<Ref<GameObject>> target;  // given, and possibly gone
};

[[nodiscard]] std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, ValueSink<float> sink);
[[nodiscard]] std::unique_ptr<TweenTrack> MakeValueTrack(int from, int to, ValueSink<int> sink);
[[nodiscard]] std::unique_ptr<TweenTrack> MakeValueTrack(Vector3 from, Vector3 to, ValueSink<Vector3> sink);
[[nodiscard]] std::unique_ptr<TweenTrack> MakeValueTrack(Color from, Color to, ValueSink<Color> sink);

}  // namespace engine
