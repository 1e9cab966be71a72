/*
 * Wraps the tutorial singletons in small free functions, so that HUD code can describe a hint in
 * one expression. Arrow builders return setups by value that can be nested, for example Dragging
 * around AtRightAnchor, and the result goes to Place. The calls that go through the hint holder or
 * the time manager do nothing when that object does not exist.
 */
#include "game/player/hud/hud_tutorial_hints.h"

#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"

namespace hud_hints {

namespace {

// Null when the holder, the bubble or the anchor itself is missing; Aimed accepts that.
engine::Transform* Anchor(int hint, bool right) {
    const TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    const TutorialElement* bubble = holder != nullptr ? holder->GetElement(hint) : nullptr;
    if (bubble == nullptr) return nullptr;
    return right ? bubble->arrowMaxRight.Get() : bubble->arrowMaxLeft.Get();
}

Arrow Aimed(engine::Transform* target, Direction direction, float slideSeconds, float oscillation) {
    Arrow arrow = Pointing(direction, slideSeconds, oscillation);
    // Without an anchor the arrow keeps its direction and timing and simply has no target
    // transform.
    if (target != nullptr) arrow.targetTR = engine::Ref<engine::Transform>(*target);
    return arrow;
}

}  // namespace

Arrow NoArrow() {
    return Arrow(false);
}

Arrow Pointing(Direction direction, float slideSeconds, float oscillation, bool animatedIn) {
    return Arrow(direction, slideSeconds, oscillation, animatedIn, 0);
}

Arrow AtRightAnchor(int hint, Direction direction, float slideSeconds, float oscillation) {
    return Aimed(Anchor(hint, true), direction, slideSeconds, oscillation);
}

Arrow AtLeftAnchor(int hint, Direction direction, float slideSeconds, float oscillation) {
    return Aimed(Anchor(hint, false), direction, slideSeconds, oscillation);
}

Arrow Offset(Arrow arrow, engine::Vector3 offset) {
    // The setup was passed by value, so the caller's arrow stays as it was and only the returned
    // copy carries the offset.
    arrow.holderEndPos = offset;
    return arrow;
}

Arrow Dragging(Arrow arrow) {
    arrow.animType = ArrowAnimator::ArrowAnimType::Drag;
    return arrow;
}

void Place(int hint, int position, std::string_view textID, bool adjusted, Side side, const Arrow& arrow,
           engine::Transform* parent) {
    // The holder takes the preset position first and the hint number near the end. Both are ints
    // here, so the compiler would not notice a swap.
    if (TutorialElementsHolder* holder = TutorialElementsHolder::Instance())
        holder->SetElementIngame(position, textID, adjusted, parent, side,
                                 UIFloatingElement::UIFloatType::Relative, hint, Global::MenuPages::Ingame,
                                 arrow);
}

void Unparent(int hint) {
    if (TutorialElementsHolder* holder = TutorialElementsHolder::Instance())
        holder->ResetElementTransform(hint);
}

void Hide(int hint) {
    if (TutorialElementsHolder* holder = TutorialElementsHolder::Instance()) holder->HideElement(hint);
}

void Report(std::string_view eventName) {
    SwrveEventsController::SendEventOnce(eventName);
}

void HoldTimeForPopup() {
    // The flag stays false until something sets it again, so a lesson that holds time needs a
    // matching AllowUnfreeze on each way out.
    if (TimeManager* time = TimeManager::Instance()) time->canUnfreeze = false;
}

void AllowUnfreeze() {
    if (TimeManager* time = TimeManager::Instance()) time->canUnfreeze = true;
}

}  // namespace hud_hints
