/*
 * Handles a press on a page arrow. Pressed stamps the frame and time that CanClick tests, records
 * the parent's resting pose and starts Animation. That routine invokes the control, waits for the
 * end of the frame, raises the menu counter and starts the flash and Darken, which moves the
 * parent and lowers the counter when done.
 */
#include "game/ui/widgets/pagination_button.h"

#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/fx/sound_manager.h"
#include "game/ui/popup_helper.h"

namespace {
constexpr float kPressSpacingSeconds = 0.6f;
constexpr float kShrink = 5;  // the arrow shrinks by a fifth of the curve's depth
}  // namespace

void PaginationButton::DeclareMethods(engine::MethodTable& table) const {
    BasicButton::DeclareMethods(table);
    table.Add("Colored", &PaginationButton::Colored);
}

void PaginationButton::SetIsGray(bool value) {
    // Both flags change together: btnEnabled refuses the tap, and _isGray keeps CanReArm false.
    btnEnabled = !value;
    _isGray = value;
}

void PaginationButton::Colored() {
    btnEnabled = true;
    _isGray = false;
}

// No bypass and no test of the component's enabled state.
bool PaginationButton::CanClick() {
    if (!btnEnabled) return false;
    // After a press at 10.0 s, one at 10.5 s is refused and one at 10.7 s passes this test.
    if (engine::Time::time() - static_cast<double>(lastTime) <= kPressSpacingSeconds) return false;
    if (PopupHelper::popupAnimationCounter() >= 1) return false;
    if (Global::animationCounter() >= 1) return false;
    if (!Global::inputEnabled) return false;
    return Global::lastButtonFrame != engine::Time::frameCount();
}

bool PaginationButton::CanReArm() const noexcept {
    return BasicButton::CanReArm() && !_isGray;
}

// The arrow stays armed: the time rule alone spaces the presses.
void PaginationButton::Pressed() {
    Global::lastButtonFrame = engine::Time::frameCount();
    parentTransform = transform().parent();
    if (auto* parent = parentTransform.Get()) {
        // The counter test in CanClick keeps a press during Darken from recording a shifted pose
        // as the resting one.
        startPos = parent->localPosition();
        startScale = parent->localScale();
    }
    lastTime = static_cast<float>(engine::Time::time());
    SoundManager::PlayButtonClick();
    StartRoutine(Animation());
}

engine::Routine PaginationButton::Animation() {
    if (auto* target = control.Get()) target->Invoke(methodToCall, 0);
    co_await engine::WaitEndOfFrame{};
    // Darken's closing decrease matches this count. If Darken were stopped early, the counter
    // would stay raised and CanClick would go on refusing.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    StartRoutine(AnimateYellow());
    StartRoutine(Darken());
}

// The background keeps the colour of the last frame.
engine::Routine PaginationButton::Darken() {
    const float side = isLeft ? 1.0f : -1.0f;
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / animationTime) {
        // For a left arrow with m = 0.5 and the default move factor, the background is half dark,
        // the scale is 0.9 of its start and x is shifted by +0.05.
        const float m = paginationCurve.Evaluate(t);
        if (auto* background = pagBG.Get()) background->color = {1 - m, 1 - m, 1 - m, 1};
        if (auto* parent = parentTransform.Get()) {
            parent->SetLocalScale(startScale * (1 - m / kShrink));
            parent->SetLocalPosition({startPos.x + m * side / moveFactorControl, startPos.y, startPos.z});
        }
        co_await engine::NextFrame{};
    }
    // The loop ends without sampling the curve at 1, so the exact pose is put back here.
    if (auto* parent = parentTransform.Get()) {
        parent->SetLocalScale(startScale);
        parent->SetLocalPosition(startPos);
    }
    Global::DecreaseAnimationCounter();
}

std::string PaginationButton::ToString() const {
    return "[PAGINATION BUTTON] " + TransformExtensions::GetFullPath(transform());
}
