#pragma once
// How the HUD's tutorial reactions place hint bubbles and arrows, report
// lesson events and hold time behind a lesson popup. Every in-game hint is
// floating type Relative on the Ingame page; arrows have no delay.

#include <string_view>

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/ui/tutorial/arrow_animator.h"
#include "game/ui/widgets/ui_floating_element.h"

namespace hud_hints {

using Side = UIFloatingElement::UIFloatSide;
using Direction = ArrowAnimator::Direction;
using Arrow = ArrowAnimator::ArrowSetup;

[[nodiscard]] Arrow NoArrow();
// An arrow sliding in over slideSeconds and bobbing by oscillation.
[[nodiscard]] Arrow Pointing(Direction direction, float slideSeconds, float oscillation,
                             bool animatedIn = false);
// The same aimed at one of a hint's arrow anchors.
[[nodiscard]] Arrow AtRightAnchor(int hint, Direction direction, float slideSeconds, float oscillation);
[[nodiscard]] Arrow AtLeftAnchor(int hint, Direction direction, float slideSeconds, float oscillation);
// The same ending `offset` from its start instead of at a target.
[[nodiscard]] Arrow Offset(Arrow arrow, engine::Vector3 offset);
[[nodiscard]] Arrow Dragging(Arrow arrow);

// Shows hint `hint` at the preset position; an empty text id keeps its
// label. Nothing without a hint holder.
void Place(int hint, int position, std::string_view textID, bool adjusted, Side side, const Arrow& arrow,
           engine::Transform* parent = nullptr);
// Back under the holder after it was placed under an anchor.
void Unparent(int hint);
void Hide(int hint);

// The lesson event, reported once.
void Report(std::string_view eventName);
// A lesson popup must not give time and control back by closing: its own
// actions do.
void HoldTimeForPopup();
void AllowUnfreeze();

}  // namespace hud_hints
