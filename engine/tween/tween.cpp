/*
 * Starts tweens from option tables, and stops or counts the running ones. A starting function
 * reads the shared options and then its own through one OptionReader, builds a track from them,
 * and passes both to Launch, which adds a TweenInstance to the current engine's runner. The reader
 * remembers which options were read, so reading has to be finished before Launch. Missing or
 * mistyped options throw before that point, so a failed call adds no tween. The stopping and
 * counting functions return 0 when no runner exists.
 */
#include "engine/tween/tween.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/tween/color_track.h"
#include "engine/tween/option_reader.h"
#include "engine/tween/transform_tracks.h"
#include "engine/tween/tween_instance.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_track.h"

namespace engine::Tween {
namespace {

void Launch(GameObject& object, OptionReader& reader, TweenSettings settings,
            std::unique_ptr<TweenTrack> track) {
    // Whatever has not been read by now is reported as unknown, so a new option must be read
    // before Launch is called.
    reader.WarnUnread();
    TweenRunner::ForCurrentEngine().Add(
        std::make_unique<TweenInstance>(object, std::move(settings), std::move(track)));
}

// The shared options plus "onupdate" as a plain event.
TweenSettings MovingSettings(OptionReader& reader) {
    // "onupdate" is read apart from Common because ValueTo gives that option another meaning.
    TweenSettings settings = reader.Common();
    settings.onUpdate = reader.Event("onupdate");
    return settings;
}

// Builds the receiver for values of type V from a method name or a callback. As matches the held
// type exactly and converts nothing: for float values, a callback taking an int or taking no
// argument ends in Fail.
template <class V>
ValueSink<V> SinkOf(OptionReader& reader, const TweenValue& update, const char* valueKind) {
    ValueSink<V> sink;
    sink.target = reader.Object("onupdatetarget");
    if (const auto* method = update.As<std::string>()) {
        sink.method = *method;
    } else if (const auto* callback = update.As<TweenUpdate<V>>()) {
        sink.callback = *callback;
    } else {
        reader.Fail("onupdate", std::string("a method name or a callback taking ") + valueKind);
    }
    return sink;
}

template <class T>
[[nodiscard]] bool BothAre(const TweenValue& a, const TweenValue& b) noexcept {
    return a.As<T>() != nullptr && b.As<T>() != nullptr;
}

[[nodiscard]] bool IsNumber(const TweenValue& value) noexcept {
    return value.As<float>() != nullptr || value.As<int>() != nullptr;
}

// Call only after IsNumber has said yes; for any other kind the last line would dereference null.
[[nodiscard]] float NumberOf(const TweenValue& value) noexcept {
    if (const auto* i = value.As<int>()) return static_cast<float>(*i);
    return *value.As<float>();
}

// Picks the value type from "from" and "to" together, and that type decides which callback
// signature SinkOf accepts.
std::unique_ptr<TweenTrack> ValueTrackOf(OptionReader& reader, const TweenValue& from, const TweenValue& to,
                                         const TweenValue& update) {
    // Two ints must be caught before the number test, which would accept them too and turn them
    // into floats, so that a callback taking an int would be refused.
    if (BothAre<int>(from, to)) {
        return MakeValueTrack(*from.As<int>(), *to.As<int>(), SinkOf<int>(reader, update, "an int"));
    }
    // At least one side is a float here: 1 and 2.5f run from 1.0f to 2.5f.
    if (IsNumber(from) && IsNumber(to)) {
        return MakeValueTrack(NumberOf(from), NumberOf(to), SinkOf<float>(reader, update, "a float"));
    }
    if (BothAre<Vector3>(from, to)) {
        return MakeValueTrack(*from.As<Vector3>(), *to.As<Vector3>(),
                              SinkOf<Vector3>(reader, update, "a Vector3"));
    }
    if (BothAre<Color>(from, to)) {
        return MakeValueTrack(*from.As<Color>(), *to.As<Color>(), SinkOf<Color>(reader, update, "a Color"));
    }
    // Reached by mixed pairs such as a Vector3 and a Color, and by matching kinds with no track
    // here, such as two strings. Fail does not return, so no return statement follows.
    reader.Fail("to", "a value of the same kind as \"from\": numbers, Vector3 or Color");
}

}  // namespace

void MoveTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "MoveTo");
    TweenSettings settings = MovingSettings(reader);
    // Throws when neither "position" nor a single axis is given. A position of (1, 2, 3) together
    // with an "x" of 5 aims at (5, 2, 3).
    const AxisTargets axes = reader.Axes("position");
    const bool isLocal = reader.Bool("islocal").value_or(false);
    Launch(object, reader, std::move(settings),
           std::make_unique<PositionTrack>(axes, TargetMode::To, isLocal));
}

void MoveBy(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "MoveBy");
    TweenSettings settings = MovingSettings(reader);
    // Offsets in the space "islocal" selects; an axis left out adds nothing.
    const AxisTargets axes = reader.Axes("amount");
    const bool isLocal = reader.Bool("islocal").value_or(false);
    Launch(object, reader, std::move(settings),
           std::make_unique<PositionTrack>(axes, TargetMode::By, isLocal));
}

void ScaleTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "ScaleTo");
    TweenSettings settings = MovingSettings(reader);
    // Scale is local only, so "islocal" is not read here and would draw the warning in Launch.
    const AxisTargets axes = reader.Axes("scale");
    Launch(object, reader, std::move(settings), std::make_unique<ScaleTrack>(axes, TargetMode::To));
}

void ScaleBy(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "ScaleBy");
    TweenSettings settings = MovingSettings(reader);
    // Factors, not sizes: 2 doubles an axis and 1 leaves it alone.
    const AxisTargets axes = reader.Axes("amount");
    Launch(object, reader, std::move(settings), std::make_unique<ScaleTrack>(axes, TargetMode::By));
}

void RotateTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "RotateTo");
    TweenSettings settings = MovingSettings(reader);
    const AxisTargets axes = reader.Axes("rotation");
    const bool isLocal = reader.Bool("islocal").value_or(false);
    Launch(object, reader, std::move(settings), std::make_unique<RotateToTrack>(axes, isLocal));
}

void RotateBy(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "RotateBy");
    TweenSettings settings = MovingSettings(reader);
    // Turns, not degrees: an "x" of 90 would spin the object 90 times.
    const AxisTargets turns = reader.Axes("amount");
    Launch(object, reader, std::move(settings), std::make_unique<RotateByTrack>(turns));
}

void ColorTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "ColorTo");
    TweenSettings settings = MovingSettings(reader);
    const std::optional<Color> color = reader.ColorValue("color");
    // The reader reports a missing option as absent and throws only for a wrong type, so a
    // required option has to be checked here.
    if (!color) throw std::invalid_argument("Tween ColorTo needs \"color\"");
    const bool includeChildren = reader.Bool("includechildren").value_or(true);
    Launch(object, reader, std::move(settings), ColorTrack::ToColor(*color, includeChildren));
}

void FadeTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "FadeTo");
    TweenSettings settings = MovingSettings(reader);
    const std::optional<float> alpha = reader.Float("alpha");
    // Tests whether the option is present, not its number, so an alpha of 0 is accepted.
    if (!alpha) throw std::invalid_argument("Tween FadeTo needs \"alpha\"");
    const bool includeChildren = reader.Bool("includechildren").value_or(true);
    Launch(object, reader, std::move(settings), ColorTrack::ToAlpha(*alpha, includeChildren));
}

void ValueTo(GameObject& object, const TweenOptions& options) {
    OptionReader reader(options, "ValueTo");
    TweenSettings settings = reader.Common();  // "onupdate" carries the value: the track delivers it
    // Raw leaves the type open, because which types are allowed depends on both values together.
    const TweenValue* from = reader.Raw("from");
    const TweenValue* to = reader.Raw("to");
    const TweenValue* update = reader.Raw("onupdate");
    if (from == nullptr || to == nullptr)
        throw std::invalid_argument("Tween ValueTo needs \"from\" and \"to\"");
    if (update == nullptr) throw std::invalid_argument("Tween ValueTo needs \"onupdate\"");
    // Built before Launch because SinkOf still reads "onupdatetarget", which would otherwise be
    // reported as unread.
    std::unique_ptr<TweenTrack> track = ValueTrackOf(reader, *from, *to, *update);
    Launch(object, reader, std::move(settings), std::move(track));
}

int Stop(GameObject& object) {
    // Existing only looks the runner up, whereas ForCurrentEngine, as in Init, puts one in place;
    // stopping needs none when nothing was started.
    TweenRunner* runner = TweenRunner::Existing();
    if (runner == nullptr) return 0;
    return runner->Stop([&](const TweenInstance& tween) { return tween.IsOn(object); });
}

int StopByName(GameObject& object, std::string_view name) {
    TweenRunner* runner = TweenRunner::Existing();
    // An empty name would equal the name of each unnamed tween on the object, so it is turned away
    // before the search.
    if (runner == nullptr || name.empty()) return 0;
    return runner->Stop(
        [&](const TweenInstance& tween) { return tween.IsOn(object) && tween.name() == name; });
}

int Stop() {
    TweenRunner* runner = TweenRunner::Existing();
    if (runner == nullptr) return 0;
    return runner->Stop([](const TweenInstance&) { return true; });
}

int Count(GameObject& object) {
    const TweenRunner* runner = TweenRunner::Existing();
    if (runner == nullptr) return 0;
    return runner->Count([&](const TweenInstance& tween) { return tween.IsOn(object); });
}

void Init(GameObject& /*object*/) {
    // Called for its effect of setting up the runner; the result is dropped on purpose.
    static_cast<void>(TweenRunner::ForCurrentEngine());
}

}  // namespace engine::Tween
