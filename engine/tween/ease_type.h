#pragma once
// The named easing curves of the tweening facility. Each maps the share of a
// tween's time that has passed (t in [0, 1]) to the share of the way the
// value has moved: 0 at the start and exactly 1 at the end. Back, elastic
// and spring curves overshoot on the way; punch is a shake that starts and
// ends at rest (0 at both ends).

#include <optional>
#include <string_view>

namespace engine {

// The names the game passes as "easetype", spelled as it spells them.
enum class EaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::punch) + 1;

// A tween started without "easetype": a quick start that settles softly, the
// curve the game's unnamed UI tweens (greying, count-ups, colour fades) expect.
inline constexpr EaseType kDefaultEaseType = EaseType::easeOutExpo;

// t is clamped to [0, 1]; the ends are exact (0 and 1, or 0 and 0 for punch).
[[nodiscard]] float Ease(EaseType type, float t) noexcept;

// "easeInQuint"; the name round-trips through EaseTypeFromName.
[[nodiscard]] std::string_view EaseTypeName(EaseType type) noexcept;
// Matched without regard to case, as the option values are; none for an unknown name.
[[nodiscard]] std::optional<EaseType> EaseTypeFromName(std::string_view name) noexcept;

}  // namespace engine
