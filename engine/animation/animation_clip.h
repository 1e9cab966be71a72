#pragma once
// A clip as data: a length in seconds, events that call methods by name at clip times, optional
// curves that pose transforms, and the root motion it carries. Players share clips as
// std::shared_ptr<const AnimationClip>; build a clip completely before handing it out.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace engine {

class AnimationClip;
class PoseBlend;
class Transform;

// What a clip does at its ends. On a legacy clip state, Default defers to the player's mode and
// then to the clip's; a clip itself is never Default (it reads as Once).
enum class WrapMode { Default, Once, Loop, ClampForever };

struct AnimationEvent {
    float time = 0;  // seconds into the clip, within [0, length]
    std::string functionName;
    MethodArgument argument;  // nothing, or the float, int, std::string or object handle to pass
};

enum class TransformProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,  // degrees
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

struct TransformCurve {
    std::string path;  // "" for the animated object, else a child path as Transform::Find takes it
    TransformProperty property = TransformProperty::LocalPositionX;
    AnimationCurve curve;  // clip seconds to the property's value
};

using SharedClip = std::shared_ptr<const AnimationClip>;

class AnimationClip {
public:
    // Throws std::invalid_argument for a length that is not a positive number.
    AnimationClip(std::string name, float lengthSeconds, WrapMode wrapMode = WrapMode::Once);

public:  // building
    // Events keep time order (events at one time keep the order they were added). An event
    // outside [0, length] is a content error and throws std::invalid_argument.
    void AddEvent(AnimationEvent event);
    void AddEvent(float time, std::string functionName, MethodArgument argument = {});
    void SetCurve(std::string path, TransformProperty property, AnimationCurve curve);
    // Motion of the animated object per clip second, in its own space (x right, y up, z forward),
    // and its turn about its up axis in degrees per clip second.
    void SetRootMotion(Vector3 velocity, float turnDegreesPerSecond = 0) noexcept;

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return clipName; }
    [[nodiscard]] float length() const noexcept { return lengthSeconds; }
    [[nodiscard]] WrapMode wrapMode() const noexcept { return wrap; }
    [[nodiscard]] bool isLooping() const noexcept { return wrap == WrapMode::Loop; }
    [[nodiscard]] const std::vector<AnimationEvent>& events() const noexcept { return eventList; }
    [[nodiscard]] const std::vector<TransformCurve>& curves() const noexcept { return curveList; }
    [[nodiscard]] Vector3 rootVelocity() const noexcept { return rootMotionVelocity; }
    [[nodiscard]] float rootTurnRate() const noexcept { return rootMotionTurn; }
    // The first event of that name, or none.
    [[nodiscard]] const AnimationEvent* FindEvent(std::string_view functionName) const noexcept;

public:  // playback helpers shared by the players
    // Appends, in the order they are passed, the events met when playback moves from clip time
    // `from` to `to` (seconds; `to` < `from` plays backwards). An event at `from` itself is met
    // only with `includeFrom`, which players set for a state starting from its beginning. A
    // looping clip meets its events again in every pass; a clip that does not loop clamps both
    // times to [0, length].
    void CollectEvents(double from, double to, bool looping, bool includeFrom,
                       std::vector<const AnimationEvent*>& met) const;
    // Clip seconds advanced between two play times, within the clip when it does not loop.
    [[nodiscard]] double PlayedSeconds(double from, double to, bool looping) const noexcept;
    // The time within the clip at which play time `time` is posed.
    [[nodiscard]] float PoseTime(double time, bool looping) const noexcept;
    // Adds this clip's curves at `time` to the blend, for transforms found from `root`.
    void Sample(Transform& root, double time, bool looping, float weight, PoseBlend& blend) const;

private:
    void CollectForward(double from, double to, bool looping, bool includeFrom,
                        std::vector<const AnimationEvent*>& met) const;
    void CollectBackward(double from, double to, bool looping, bool includeFrom,
                         std::vector<const AnimationEvent*>& met) const;

    std::string clipName;
    float lengthSeconds;
    WrapMode wrap;
    std::vector<AnimationEvent> eventList;  // by time
    std::vector<TransformCurve> curveList;
    Vector3 rootMotionVelocity = Vector3::zero();
    float rootMotionTurn = 0;
};

}  // namespace engine
