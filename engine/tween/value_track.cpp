/*
 * Turns an eased share into a value and hands it on. Each factory overload fixes the value type
 * and goes through one template, which wraps both ends and the sink in a track. The track blends
 * the ends component by component and delivers the result to the sink's callback or, without one,
 * to the named method. Both ends are fixed at construction, so beginning a run reads nothing from
 * the object.
 */
#include "engine/tween/value_track.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

// std::lerp is exact at both ends, so the last update is "to" to the bit.
float Blend(float from, float to, float t) noexcept {
    return std::lerp(from, to, t);
}

int Blend(int from, int to, float t) noexcept {
    // Double holds every int exactly, where float would already turn 16777217 into 16777216. From
    // 0 to 10 at 0.29 the blend is about 2.9, cut to 2.
    const double value =
        std::trunc(std::lerp(static_cast<double>(from), static_cast<double>(to), static_cast<double>(t)));
    // Overshooting curves may leave the int range near its limits.
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    // The value is in range by now; casting a double outside the int range would be undefined
    // behaviour.
    return static_cast<int>(value);
}

Vector3 Blend(Vector3 from, Vector3 to, float t) noexcept {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t), std::lerp(from.z, to.z, t)};
}

Color Blend(Color from, Color to, float t) noexcept {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

template <class V>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(V from, V to, ValueSink<V> sink) : from(from), to(to), sink(std::move(sink)) {}

    void Begin(GameObject& /*object*/) override {}
    void Apply(GameObject& object, float eased) override { Deliver(object, Blend(from, to, eased)); }
    // Takes the stored end itself and skips the blend, so the last value is exact whatever share
    // the curve finished on.
    void Settle(GameObject& object, bool atEnd) override { Deliver(object, atEnd ? to : from); }

private:
    void Deliver(GameObject& tweened, V value) const {
        if (sink.callback) {
            sink.callback(value);
            return;
        }
        GameObject* receiver = sink.target ? sink.target->Get() : &tweened;
        if (receiver != nullptr) receiver->SendMessage(sink.method, MethodArgument(value));
    }

    V from;
    V to;
    ValueSink<V> sink;
};

template <class V>
std::unique_ptr<TweenTrack> Make(V from, V to, ValueSink<V> sink) {
    return std::make_unique<ValueTrack<V>>(from, to, std::move(sink));
}

}  // namespace

std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, ValueSink<float> sink) {
    return Make(from, to, std::move(sink));
}
std::unique_ptr<TweenTrack> MakeValueTrack(int from, int to, ValueSink<int> sink) {
    return Make(from, to, std::move(sink));
}
std::unique_ptr<TweenTrack> MakeValueTrack(Vector3 from, Vector3 to, ValueSink<Vector3> sink) {
    return Make(from, to, std::move(sink));
}
std::unique_ptr<TweenTrack> MakeValueTrack(Color from, Color to, ValueSink<Color> sink) {
    return Make(from, to, std::move(sink));
}

}  // namespace engine
