#include "game/ui/popup_helper.h"

#include "game/core/static_reset.h"

namespace {
constexpr float kCounterResetSeconds = 4;  // engine time
constexpr const char* kResetRoutine = "ResetAnimationCounter";
}  // namespace

static const StaticReset kReset{"PopupHelper", &PopupHelper::ResetForTesting};

void PopupHelper::DeclareMethods(engine::MethodTable& table) const {
    PersistentSingleton<PopupHelper>::DeclareMethods(table);
    table.Add(kResetRoutine, &PopupHelper::ResetAnimationCounter);
}

void PopupHelper::SetPopupAnimationCounter(int value) {
    // The manager that exists, never one made for the counter's sake.
    PopupHelper* manager = _instance.Get();
    if (manager != nullptr) manager->StopRoutine(kResetRoutine);
    animationCounter = value;
    if (value > 0 && manager != nullptr) manager->StartRoutine(kResetRoutine);
}

void PopupHelper::DecreaseAnimationCounter(std::string_view /*name*/) {
    SetPopupAnimationCounter(animationCounter - 1);
    if (animationCounter < 0) SetPopupAnimationCounter(0);
}

void PopupHelper::CreateInfoPopup(std::string titleID, std::string descriptionID, std::string buttonTextID,
                                  std::function<void()> onClose, std::function<void()> okAction) {
    lastInfoPopup = InfoPopupRequest{std::move(titleID), std::move(descriptionID), std::move(buttonTextID),
                                     std::move(onClose), std::move(okAction)};
}

engine::Routine PopupHelper::ResetAnimationCounter() {
    co_await engine::WaitSeconds(kCounterResetSeconds);
    if (animationCounter > 0) animationCounter = 0;
}

void PopupHelper::ResetForTesting() noexcept {
    PersistentSingleton<PopupHelper>::ResetForTesting();
    animationCounter = 0;
    lastInfoPopup.reset();
}

