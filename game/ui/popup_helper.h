#pragma once
// The one popup manager of the game: which popup is active, the cache of
// popup views by id, the popup animation counter that locks popup buttons
// while popups slide, the close operations and the callbacks that run once
// the active popup has closed, and the darkened background with the time
// freeze behind every popup. One popup is up at a time; there is no queue.
// A persistent singleton made from the template "PopupHelper".
//
// Two rules keep popups from being lost while one slides:
// - A request that replaces the active popup while a popup animation runs
//   force-closes the old one (its custom close action cannot run then), so it
//   never stays on screen under the new one.
// - An unforced close asked while the counter is raised is kept and carried
//   out when the counter next reaches 0, if the same popup is still active.
//
// Listeners that a popup adds to the purchase and energy timer events go
// through AddPurchaseCompletedListener and AddEnergyTimeListener, so that a
// close takes out only those, never other subscribers.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/render/renderer.h"
#include "game/core/event_delegate.h"
#include "game/core/hashtable.h"
#include "game/core/persistent_singleton.h"
#include "game/ui/widgets/animation_helper.h"

class BasicPopupController;
class SpecialOffer;
struct PopupSpecialOfferEntries;
class PopupGenericController;
struct PopupData;
struct PopupDataSO;

class PopupHelper final : public PersistentSingleton<PopupHelper> {
public:                           // engine callbacks
    void OnActivated() override;  // follows scene loads and purges the cache
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // popup animation counter: while 1 or more, popups refuse input
    [[nodiscard]] static int popupAnimationCounter() noexcept { return animationCounter; }
    // Restarts the manager's 4-second auto-reset while the value is positive.
    static void SetPopupAnimationCounter(int value);
    [[nodiscard]] static bool CheckAnimCnt() noexcept { return animationCounter < 1; }
    static void DecreaseAnimationCounter(std::string_view name = "");  // the name is not used
    [[nodiscard]] static std::string GetTag() { return "[PopupHelper] "; }
    // How many item-help popups were shown: the saved count, or the tuning
    // value while none is saved. Setting stores and saves it.
    [[nodiscard]] static int itemHelperPopupCnt();
    static void SetItemHelperPopupCnt(int value);

public:  // generic requests
    // Table entries as popup_request.h lists them; overrides as PopupData::Override.
    static void CreatePopup(int id, const Hashtable& parameters, bool playSound,
                            const Hashtable* overrideParameters = nullptr);
    static void CreatePopupSpecial(int id, const Hashtable& parameters, const Hashtable* overrideParameters,
                                   std::string_view animInName, std::string_view animOutName);
    static void CreateInfoPopup(std::string_view titleID, std::string_view descriptionID,
                                std::string_view buttonTextID, std::function<void()> onClose,
                                std::function<void()> okAction);
    static void CreateInfoPopupInGame(std::string_view titleID, std::string_view descriptionID,
                                      std::string_view buttonTextID, std::function<void()> onClose,
                                      std::function<void()> okAction);
    static void ShowErrorPopup(std::string_view errorID);
    static void ShowConnectionErrorPopup();
    static void ShowNoInternetErrorPopup();
    // Accept their arguments and open nothing.
    static void CreateDEBUGPopup(std::string_view, std::string_view, std::string_view, engine::Vector3,
                                 std::function<void()>, std::function<void()>) {}
    static void CreatePopupOneBtn(std::string_view, std::string_view, engine::Vector3,
                                  std::function<void()>) {}

public:  // fixed popups; each guard that fails does nothing
    [[nodiscard]] static bool CanShowPause();
    static void InGamePause(bool full);  // full: the end-hunt button is active
    static void LevelUpPopup();
    static void ShowOptionsPopup();
    static void ShowOptionsPopupGamepad();
    static void ShowOptionsPopupGamepadIngame();
    static void CloseGamepadWindow();  // always ends in the pause popup
    static void LoadOptionsPopup();
    static void LoadOptionsPopupGamepad();
    void ShowAppRater();
    static void ShowDailyPopup(AnimationHelper& dailyPage);
    // Dates are shown as "{0:dd.MM.yyy}".
    static void CreateConflictPopup(int expLocal, int latestBossLocal, int latestMissionLocal,
                                    const engine::DateTime& dateLocal, int expDrive, int latestBossDrive,
                                    int latestMissionDrive, const engine::DateTime& dateDrive,
                                    std::function<void()> localAction, std::function<void()> driveAction);

public:  // special offers
    // The offer's view over the menu, at the special-offer depth. An open popup
    // is closed as one that another follows, so the background stays.
    static void ShowSpecialOfferPopup(const SpecialOffer& offer, const PopupSpecialOfferEntries& entries,
                                      std::function<void(engine::GameObject&)> created);

public:                        // closing
    static void ClosePopup();  // animated, with fade-out; then the gun page may rotate again
    static void ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose);
    static void TryClosePopup(bool fadeOut, std::string_view animationName, bool forceClose);
    static void QuickClosePopup();
    // Runs once when the active popup has closed. A true flag keeps the
    // background for a popup that follows; false never clears it.
    static void SetOnClose(std::function<void()> item, bool isPopupAfterClose, const void* key = nullptr);
    static void Remove(const void* key);  // the last callback set with that key
    static void PopupClosed();
    static void Clear();  // unloads the layouts; forgets the callbacks and the flag

public:  // listeners that live while the popup is open
    static void AddPurchaseCompletedListener(std::function<void()> handler);
    static void AddEnergyTimeListener(std::function<void(float)> handler);

public:  // background fade
    static void FadeIn();
    static void FadeOut();
    static void FadeInSpecialOffer();
    static void FadeOutSpecialOffer();
    static void QuickFadeOut();
    void RunFadeOut() { FadeOut(); }

public:  // the last information popup asked for, as CreateInfoPopup was called
    struct InfoPopupRequest {
        std::string titleID;
        std::string descriptionID;
        std::string buttonTextID;
        std::function<void()> onClose;
        std::function<void()> okAction;
    };
    static inline std::optional<InfoPopupRequest> lastInfoPopup;

public:  // queries
    // A popup holder is set and alive.
    [[nodiscard]] bool PopupIsActive() const noexcept { return activePopup.Get() != nullptr; }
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
    [[nodiscard]] BasicPopupController* activePopupController() const noexcept;
    void SetActivePopupController(BasicPopupController* view);
    // Loads "PopupDataSO" when it is not loaded; none when there is no such asset.
    [[nodiscard]] std::shared_ptr<const PopupDataSO> popupDataSO();
    // Animated closes everywhere but in a running mission, where only when forced.
    [[nodiscard]] static bool fadeAnimEnabled() noexcept;
    [[nodiscard]] static bool IsIngame() noexcept;

    static void ResetForTesting() noexcept;

public:  // set up with the template
    const engine::Template* levelUpPopup = nullptr;
    const engine::Template* exitPopup = nullptr;
    const engine::Template* raterPopup = nullptr;
    const engine::Template* conflictPopup = nullptr;
    const engine::Template* optionsPopup = nullptr;
    const engine::Template* optionsPopupGamepad = nullptr;
    const engine::Template* infoPopup = nullptr;         // not used
    const engine::Template* DEBUGPOPUP = nullptr;        // not used
    const engine::Template* DEBUGPOPUPOneBtn = nullptr;  // not used
    engine::Ref<engine::Renderer> BlendBG;               // active exactly while the background is up
    engine::Ref<engine::Renderer> blurBGRenderer;        // the darkening quad
    float normalZ = 0.9f;
    float specialPopupZ = -0.4f;

public:  // state
    bool blendActive = false;
    engine::Ref<engine::GameObject> activePopup;         // the holder of the popup shown now
    engine::Ref<AnimationHelper> activeAnimationHelper;  // its clip helper; set while a popup is active
    bool specialPopupActive = false;
    bool specialOfferPopupActive = false;
    std::map<std::string, engine::Ref<AnimationHelper>, std::less<>> popups;  // the view cache by popup id

    static inline bool isPopupAfterClose = false;
    static inline int currentActivePopup = 0;
    static inline bool forceFadeAnim = false;
    static inline EventExtensions::EventDelegate<> onFadeActivated;
    static inline EventExtensions::EventDelegate<> onFadeDeactivated;

private:
    struct CloseCallback {
        const void* key;
        std::function<void()> run;
    };
    struct PendingClose {
        engine::Ref<AnimationHelper> popup;  // the close applies only to this one
        bool fadeOut;
        std::string animationName;
    };

    engine::Routine ResetAnimationCounter();
    engine::Routine FadeInBG();
    engine::Routine FadeOutBG();
    engine::Routine FadeOutSpecialOfferRoutine();
    void PurgeCache();
    void PlayClip(AnimationHelper& helper, std::string_view clip);
    void MakeActive(BasicPopupController& view);
    void ReplaceActivePopup();
    [[nodiscard]] PopupGenericController* CachedGeneric(const std::string& key, const char* resource);
    [[nodiscard]] static std::optional<PopupData> CheckedLayout(PopupHelper& manager, int id,
                                                                const Hashtable* overrideParameters);
    void ApplyQuadColor(float alpha);
    // The view cached under the id, or a new one made from the template and cached.
    template <class View>
    View* CachedView(const std::string& id, const engine::Template* source, bool* made = nullptr);
    static void PlaceAtGui(engine::Component& view, engine::Vector3 offset);
    static void EndHunt();
    static void DropPopupListeners();
    static void CarryOutPendingClose();

    engine::Ref<BasicPopupController> activeController;
    engine::Routine fadeIn;               // the last fade-in started
    engine::Routine specialOfferFadeOut;  // the fade-out the special-offer path waits for
    std::shared_ptr<const PopupDataSO> layouts;
    static inline int animationCounter = 0;
    static inline std::vector<CloseCallback> popupOnClose;
    static inline std::optional<PendingClose> pendingClose;
    static inline int purchaseListeners = 0;  // added under this class's key
    static inline int energyListeners = 0;
};

template <class View>
View* PopupHelper::CachedView(const std::string& id, const engine::Template* source, bool* made) {
    if (made != nullptr) *made = false;
    const auto found = popups.find(id);
    if (found != popups.end() && found->second) {
        if (auto* view = found->second->template GetComponentInParent<View>()) return view;
    }
    if (source == nullptr) return nullptr;
    engine::GameObject& object = engine::Instantiate(*source);
    auto* view = object.GetComponentInChildren<View>(true);
    if (view == nullptr || view->animationHelper.Get() == nullptr) return nullptr;
    popups[id] = view->animationHelper;
    view->popupID = id;
    if (made != nullptr) *made = true;
    return view;
}
