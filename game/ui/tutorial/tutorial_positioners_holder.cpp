/*
 * Keeps one current holder and looks up scene anchors in it by name, giving null when the holder,
 * the name or the anchor is missing.
 */
#include "game/ui/tutorial/tutorial_positioners_holder.h"

#include <string>

#include "game/core/static_reset.h"

static const StaticReset kReset{"TutorialPositionersHolder", &TutorialPositionersHolder::ResetForTesting};

void TutorialPositionersHolder::Init() {
    instance = this;
}

void TutorialPositionersHolder::Destroy() {
    instance = nullptr;
}

engine::Transform* TutorialPositionersHolder::GetPositionerTr(std::string_view name) {
    const TutorialPositionersHolder* holder = instance.Get();
    if (!holder) return nullptr;
    engine::Ref<TutorialPositioner> anchor;
    if (!holder->tutorialPositions.TryGetValue(std::string(name), anchor)) return nullptr;
    const TutorialPositioner* positioner = anchor.Get();
    // An entry's reference can be empty even when its name is found, hence this second check.
    return positioner ? &positioner->transform() : nullptr;
}
