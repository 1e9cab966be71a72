#pragma once
// The tweening facility: values of an object moved over time, started from a
// table of named options (tween_options.h) and advanced by the "Tweens"
// system in the frame's Animation phase (see README.md for the timing).
//
// Options every kind takes:
//   "name" (text), "time" (seconds, default 1; 0 ends in the first pass),
//   "delay" (seconds before the start values are read), "easetype"
//   (EaseType or its name; default easeOutExpo), "looptype" (LoopType or
//   "none", "loop", "pingPong"), "ignoretimescale" (bool),
//   "onstart" / "oncomplete" (a method name or an action), with
//   "onstarttarget" / "oncompletetarget" (default: the tweened object) and
//   "onstartparams" / "oncompleteparams" (the method's one argument).
// The moving kinds also take "onupdate", "onupdatetarget", "onupdateparams".
//
// Several tweens may drive the same value at once; each pass applies them
// in the order they were started, so the newest one's value stands.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/tween/ease_type.h"
#include "engine/tween/tween_options.h"

namespace engine::Tween {

// ---- kinds ----

// "position" (Vector3) or "x", "y", "z"; world space unless "islocal" is true.
void MoveTo(GameObject& object, const TweenOptions& options);
// "amount" (Vector3) or "x", "y", "z", added to the start position; "islocal" as for MoveTo.
void MoveBy(GameObject& object, const TweenOptions& options);
// "scale" (Vector3) or "x", "y", "z": the local scale.
void ScaleTo(GameObject& object, const TweenOptions& options);
// "amount" (Vector3) or "x", "y", "z": multiplies the start local scale.
void ScaleBy(GameObject& object, const TweenOptions& options);
// "rotation" (Euler degrees) or "x", "y", "z"; world unless "islocal". Each
// axis turns the short way round.
void RotateTo(GameObject& object, const TweenOptions& options);
// "amount" (Vector3) or "x", "y", "z" in full turns (0.25 is 90°), about the
// object's own axes.
void RotateBy(GameObject& object, const TweenOptions& options);
// "color" (Color); "includechildren" (default true). See color_track.h for
// what is tinted.
void ColorTo(GameObject& object, const TweenOptions& options);
// "alpha" (float): the alpha of the same colours; "includechildren" (default true).
void FadeTo(GameObject& object, const TweenOptions& options);
// "from", "to": both float (an int mixed with a float counts as float), both
// int, both Vector3 or both Color. "onupdate" (required) is a callback taking
// the value, or a method name called with it on "onupdatetarget".
void ValueTo(GameObject& object, const TweenOptions& options);

// ---- control ----

// Stops every tween on the object; returns how many were running.
int Stop(GameObject& object);
// Stops the object's tweens whose name is exactly `name`; returns how many.
// An unnamed tween is never stopped by name.
int StopByName(GameObject& object, std::string_view name);
// Stops every tween of the running engine; returns how many.
int Stop();
// The object's tweens that are running or waiting out their delay.
[[nodiscard]] int Count(GameObject& object);
// Prepares the facility for the object; nothing needs preparing, so this only
// makes sure the frame system is in place.
void Init(GameObject& object);

}  // namespace engine::Tween
