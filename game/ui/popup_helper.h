#pragma once
// The one popup manager of the game: which popup is active and the popup
// animation counter that locks popup buttons while popups slide. A persistent
// singleton made from the template "PopupHelper".

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/persistent_singleton.h"
#include "game/ui/widgets/animation_helper.h"

class PopupHelper final : public PersistentSingleton<PopupHelper> {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // popup animation counter: while 1 or more, popups refuse input
    [[nodiscard]] static int popupAnimationCounter() noexcept { return animationCounter; }
    // Restarts the manager's 4-second auto-reset while the value is positive.
    static void SetPopupAnimationCounter(int value);
    [[nodiscard]] static bool CheckAnimCnt() noexcept { return animationCounter < 1; }
    static void DecreaseAnimationCounter(std::string_view name = "");  // the name is not used
    [[nodiscard]] static std::string GetTag() { return "[PopupHelper] "; }

    static void ResetForTesting() noexcept;

public:  // popup requests
    // A one-button information popup: title and description ids, the
    // button's text id, the custom close action and the action its button
    // runs after closing (each may be none). The popup views are still to
    // come: until then the request is kept for them in lastInfoPopup.
    struct InfoPopupRequest {
        std::string titleID;
        std::string descriptionID;
        std::string buttonTextID;
        std::function<void()> onClose;
        std::function<void()> okAction;
    };
    static void CreateInfoPopup(std::string titleID, std::string descriptionID, std::string buttonTextID,
                                std::function<void()> onClose, std::function<void()> okAction);
    static inline std::optional<InfoPopupRequest> lastInfoPopup;
public:  // queries
    // A popup holder is set and alive.
    [[nodiscard]] bool PopupIsActive() const noexcept { return activePopup.Get() != nullptr; }
    // The manager that exists answers; none existing means no popup is up.
    [[nodiscard]] static bool AnyPopupIsActive() noexcept {
        const PopupHelper* manager = _instance.Get();
        return manager != nullptr && manager->PopupIsActive();
    }
    // The clip helper of the popup shown now is set.
    [[nodiscard]] bool anyPopupActive() const noexcept { return activeAnimationHelper.Get() != nullptr; }
    [[nodiscard]] static bool AnyAnimationHelperActive() noexcept {
        const PopupHelper* manager = _instance.Get();
        return manager != nullptr && manager->anyPopupActive();
    }

public:                                           // state
    engine::Ref<engine::GameObject> activePopup;  // the holder of the popup shown now
    engine::Ref<AnimationHelper> activeAnimationHelper;  // its clip helper

private:
    engine::Routine ResetAnimationCounter();

    static inline int animationCounter = 0;
};
