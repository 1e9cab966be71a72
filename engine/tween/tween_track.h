#pragma once
// What a tween animates. The tween owns the clock and the easing; a track
// reads its start values when the tween starts (after the delay) and puts the
// animated values at an eased share of the way between start and end.

namespace engine {

class GameObject;

class TweenTrack {
public:
    TweenTrack() = default;
    virtual ~TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;

public:  // called by the tween, on a live object
    // Reads the start values.
    virtual void Begin(GameObject& object) = 0;
    // `eased` is the share of the way from start to end; it may leave [0, 1]
    // for curves that overshoot.
    virtual void Apply(GameObject& object, float eased) = 0;
    // The end of a run: exactly the end values, or exactly the start values
    // (a ping-pong run back, or a punch that returns to rest).
    virtual void Settle(GameObject& object, bool atEnd) = 0;
};

}  // namespace engine
