/*
 * Turns touches, or the mouse's primary button when there are none, into callbacks on controls and
 * scroll views. Process calls Handle for each reported pointer; Handle keeps one record per id
 * from press to release and passes it to Press, Drag or Release. Press decides who gets the
 * pointer: an expanded dropdown takes it whole, otherwise the control under it and the scroll view
 * around it are both remembered, and Drag settles between them. Targets are held as Refs and
 * looked up again later, since they may be destroyed or disabled in between.
 */
#include "engine/ui/pointer_input.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

// The first running component of type T on the object or above it: the
// control that takes events landing on the object.
template <class T>
T* FindUp(GameObject* object) {
    for (Transform* at = object != nullptr ? &object->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        for (T* found : at->gameObject().GetComponents<T>()) {
            // A component that is not running does not stop the climb, so a control further up can
            // still take the event.
            if (found->isActiveAndEnabled()) return found;
        }
    }
    return nullptr;
}

// Unlike FindUp this looks at the one object only: the target was chosen at the press, and if it
// no longer runs, no parent takes its place.
template <class T>
T* RunningOn(const Ref<GameObject>& object) {
    GameObject* on = object.Get();
    if (on == nullptr) return nullptr;
    for (T* found : on->GetComponents<T>()) {
        if (found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

// A null target is skipped, so callers can pass the result of a lookup unchecked; the lambda that
// would dereference it is then not run.
template <class F>
void Send(Component* target, const char* callback, F&& call) {
    if (target != nullptr) Engine::Guard(*target, callback, std::forward<F>(call));
}

}  // namespace

void PointerInput::Process(EventSystem& system) {
    for (auto& [id, pointer] : pointers) pointer.seen = false;
    const auto touches = Input::touches();
    // While there are touches the mouse is not read, so a mouse press in progress stays unseen and
    // is dropped below without a click.
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            Handle(system, touch.fingerId, touch.position, touch.phase == TouchPhase::Began, released);
        }
    } else if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        Handle(system, PointerEventData::kMousePointer, ToVector2(Input::mousePosition()),
               Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    }
    // A pointer that vanished without a release (input reset) ends without a click.
    std::erase_if(pointers, [](const auto& entry) { return !entry.second.seen; });
}

void PointerInput::Handle(EventSystem& system, int id, Vector2 position, bool pressed, bool released) {
    if (pressed) {
        // Replaces whatever an earlier press with this id left, so no old target or drag carries
        // over.
        Pointer& fresh = pointers[id] = Pointer{};
        fresh.data.pointerId = id;
        Press(system, fresh, position);
    }
    const auto found = pointers.find(id);
    // A pointer that went down before this event system ran is not ours.
    if (found == pointers.end()) return;
    found->second.seen = true;
    // The mouse can go down and up within one frame; Press has then already run above, so a quick
    // click is not lost.
    if (released) {
        Release(found->second, position);
        pointers.erase(found);
    } else if (!pressed) {
        // Skipped in the frame of the press, which has no movement to report.
        Drag(system, found->second, position);
    }
}

void PointerInput::Press(EventSystem& system, Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    if (Dropdown* open = Dropdown::Expanded()) {
        // With a list open, nothing beneath it hears of the press and the selection stays as it
        // is. The entry under the press, if there is one, is kept for comparison at the release.
        pointer.list = Ref<Dropdown>(open);
        pointer.listItem = open->ItemAt(position);
        return;
    }
    GameObject* hit = UiRaycaster::TopHit(position);
    auto* target = FindUp<Selectable>(hit);
    // Pressing the selected control again keeps its selection; a press anywhere else clears it.
    // This comes before OnPointerDown, so a selection made by that handler stands.
    if (target == nullptr || &target->gameObject() != system.currentSelectedGameObject()) {
        system.SetSelectedGameObject(nullptr);
    }
    if (target != nullptr) {
        data.pointerPress = Ref<GameObject>(&target->gameObject());
        Send(target, "OnPointerDown", [&] { target->OnPointerDown(data); });
    }
    // The search starts from the object hit, not from the control found, so a button inside a
    // scroll view leaves both remembered: one for a click, the other for a drag.
    if (auto* scroll = FindUp<ScrollRect>(hit)) {
        data.pointerDrag = Ref<GameObject>(&scroll->gameObject());
        Send(scroll, "OnInitializePotentialDrag", [&] { scroll->OnInitializePotentialDrag(data); });
    }
}

void PointerInput::Drag(const EventSystem& system, Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    auto* scroll = RunningOn<ScrollRect>(data.pointerDrag);
    // The position is already updated by now, so the next delta is measured from the latest point
    // even when nothing is sent.
    if (scroll == nullptr || data.delta.sqrMagnitude() == 0) return;
    const auto threshold = static_cast<float>(system.pixelDragThreshold);
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) from the press gives
    // 100 and starts the drag. The distance is taken from the press point, so slow movement adds
    // up over frames.
    if (!data.dragging && (position - data.pressPosition).sqrMagnitude() >= threshold * threshold) {
        Send(scroll, "OnBeginDrag", [&] { scroll->OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // The scroll view wins the pointer: a control on another object is let go with OnPointerUp and
    // can no longer be clicked. When both sit on the same object, the press is kept.
    if (data.pointerPress != data.pointerDrag) {
        auto* pressed = RunningOn<Selectable>(data.pointerPress);
        Send(pressed, "OnPointerUp", [&] { pressed->OnPointerUp(data); });
        data.eligibleForClick = false;
        // With the handle empty, later movements of this drag find no control here and send no
        // second OnPointerUp.
        data.pointerPress.Reset();
    }
    Send(scroll, "OnDrag", [&] { scroll->OnDrag(data); });
}

void PointerInput::Release(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    if (pointer.list) {
        ReleaseToList(pointer, position);
        return;
    }
    auto* pressed = RunningOn<Selectable>(data.pointerPress);
    Send(pressed, "OnPointerUp", [&] { pressed->OnPointerUp(data); });
    auto* under = FindUp<Selectable>(UiRaycaster::TopHit(position));
    // A click needs the release to land on the control that took the press, or on an object below
    // it that leads up to it. Moving off and back still clicks, unless a scroll drag took the
    // pointer meanwhile.
    if (pressed != nullptr && pressed == under && data.eligibleForClick) {
        Send(pressed, "OnPointerClick", [&] { pressed->OnPointerClick(data); });
    }
    if (auto* scroll = RunningOn<ScrollRect>(data.pointerDrag); scroll != nullptr && data.dragging) {
        Send(scroll, "OnEndDrag", [&] { scroll->OnEndDrag(data); });
    }
}

// A click on an entry of the open list chooses it; any other click closes the list.
void PointerInput::ReleaseToList(Pointer& pointer, Vector2 position) {
    Dropdown* list = pointer.list.Get();
    // The list remembered at the press may have closed or gone since; there is then nothing to
    // choose or hide.
    if (list == nullptr || !list->IsExpanded()) return;
    const std::optional<int> item = list->ItemAt(position);
    // Press and release must agree: down on entry 2 and up on entry 3 chooses neither. Testing
    // `item` first matters, because two empty results would also compare equal.
    if (item && item == pointer.listItem) Send(list, "OnValueChanged", [&] { list->SetValue(*item); });
    list->Hide();
}

}  // namespace engine
