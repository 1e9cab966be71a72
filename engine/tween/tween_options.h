#pragma once
// The table of named options a tween is started with, in the style the game
// writes them:
//
//   Tween::MoveTo(stone, TweenOptions{{"position", target}, {"time", 0.7f},
//                                     {"easetype", "easeInQuint"}, {"islocal", true},
//                                     {"oncomplete", "LoadingMenuCompleted"},
//                                     {"oncompletetarget", loaderObject}});
//
// Names are matched without regard to case ("EaseType" is "easetype"); a name
// given twice in one table is a programmer error. Set() adds or replaces one
// entry and chains, for C++ callers that build a table step by step.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease_type.h"

namespace engine {

// What a tween does when its time is up: stop, start again from the start,
// or run back and forth.
enum class LoopType { none, loop, pingPong };

// Callbacks a table may carry instead of a method name: a plain action
// ("onstart", "oncomplete", and "onupdate" of the moving kinds), or an update
// that takes a value tween's current value.
using TweenAction = std::function<void()>;
template <class V>
using TweenUpdate = std::function<void(V)>;

class TweenValue;

namespace detail {
template <class F>
struct TweenCallbackOf {};
template <class R>
struct TweenCallbackOf<std::function<R()>> {
    using Type = TweenAction;
};
template <class R, class A>
struct TweenCallbackOf<std::function<R(A)>> {
    using Type = TweenUpdate<std::remove_cvref_t<A>>;
};
// The callback type for a lambda or function, from the signature std::function deduces.
template <class F>
using TweenCallbackFor =
    typename TweenCallbackOf<decltype(std::function{std::declval<std::decay_t<F>>()})>::Type;
template <class F>
concept TweenCallable = !std::is_same_v<std::remove_cvref_t<F>, TweenValue> && requires {
    typename TweenCallbackFor<F>;
};
}  // namespace detail

// One option's value. Doubles are kept as floats, text literals as strings,
// objects as handles; a callback keeps the signature it was written with.
class TweenValue {
public:
    using Variant = std::variant<float, int, bool, std::string, Vector3, Color, Ref<GameObject>, EaseType,
                                 LoopType, TweenAction, TweenUpdate<float>, TweenUpdate<int>,
                                 TweenUpdate<Vector3>, TweenUpdate<Color>>;

    TweenValue(float value) : held(value) {}                       // NOLINT(google-explicit-constructor)
    TweenValue(double value) : held(static_cast<float>(value)) {}  // NOLINT(google-explicit-constructor)
    TweenValue(int value) : held(value) {}                         // NOLINT(google-explicit-constructor)
    // Only a real bool: a pointer must never turn into one.
    template <std::same_as<bool> B>
    TweenValue(B value) : held(value) {}                               // NOLINT(google-explicit-constructor)
    TweenValue(const char* text) : held(std::string(text)) {}          // NOLINT(google-explicit-constructor)
    TweenValue(std::string text) : held(std::move(text)) {}            // NOLINT(google-explicit-constructor)
    TweenValue(std::string_view text) : held(std::string(text)) {}     // NOLINT(google-explicit-constructor)
    TweenValue(Vector3 value) : held(value) {}                         // NOLINT(google-explicit-constructor)
    TweenValue(Color value) : held(value) {}                           // NOLINT(google-explicit-constructor)
    TweenValue(GameObject& object) : held(Ref<GameObject>(object)) {}  // NOLINT(google-explicit-constructor)
    TweenValue(GameObject* object) : held(Ref<GameObject>(object)) {}  // NOLINT(google-explicit-constructor)
    TweenValue(Ref<GameObject> object) : held(std::move(object)) {}    // NOLINT(google-explicit-constructor)
    TweenValue(EaseType value) : held(value) {}                        // NOLINT(google-explicit-constructor)
    TweenValue(LoopType value) : held(value) {}                        // NOLINT(google-explicit-constructor)
    template <detail::TweenCallable F>
    TweenValue(F&& callback)  // NOLINT(google-explicit-constructor)
        : held(detail::TweenCallbackFor<F>(std::forward<F>(callback))) {}

    [[nodiscard]] const Variant& value() const noexcept { return held; }
    template <class T>
    [[nodiscard]] const T* As() const noexcept {
        return std::get_if<T>(&held);
    }

private:
    Variant held;
};

class TweenOptions {
public:
    struct Entry {
        std::string name;
        TweenValue value;
    };

    TweenOptions() = default;
    // Throws std::invalid_argument when a name comes twice.
    TweenOptions(std::initializer_list<Entry> table);

public:  // commands
    // Replaces the entry of that name in place, or adds it at the end.
    TweenOptions& Set(std::string_view name, TweenValue value);

public:  // queries
    [[nodiscard]] const TweenValue* Find(std::string_view name) const noexcept;
    [[nodiscard]] int IndexOf(std::string_view name) const noexcept;  // -1 when absent
    [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return entries; }

private:
    std::vector<Entry> entries;  // in the order given
};

}  // namespace engine
