#pragma once
// The menu's banner of the running special offer: it slides in from the
// right edge on the main, map and daily pages with the offer's title and
// countdown, slides out when a popup, the profile panel or the item bar comes
// up, and opens the offer's popup when tapped. One banner, spawned from
// "SpecialOfferSlider" on first use; it follows the countdown only while it
// is visible.
//
// Names called by the banner's tap area and its tweens: "ShowSpecialOfferPopup",
// "ConnectionAvailableState".

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/economy/special_offer_manager.h"

class StringLabel;

class SpecialOfferSlider final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // hides at once while no offer runs
    void OnRemoved() override;    // every subscription ends with the banner
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the banner
    // The banner, spawned at (2.3, 0.7, 0) when there is none; none without its resource.
    static SpecialOfferSlider* Instance();
    // Whether the page now open allows the banner; shows or hides it accordingly.
    static void SetCanShow(bool allowed);

public:  // commands
    void Refresh();
    void ShowSpecialOfferPopup();  // the tap
    void ConnectionAvailableState(bool connected);
    void LockState() noexcept { lockState = true; }  // a popup's background fades in
    void UnlockState();
    void OfferChanged(SpecialOfferManager::SpecialOfferType kind);
    void Show();
    void Hide(bool instant);
    void SetVisibleState(bool state) noexcept;
    void UpdateOfferTimer(float secondsLeft);

public:  // queries
    [[nodiscard]] bool isVisible() const noexcept { return _isVisible; }
    void SetIsVisible(bool value);  // follows the countdown while true
    // The menu scene with the main, map or daily page open.
    [[nodiscard]] static bool IsMenu();
    [[nodiscard]] static bool profileVisible();

public:                                    // editor settings and labels
    float startX = 0;                      // local x at creation: the hidden place
    float moveOffset = 0;                  // the slide in x
    float yMoveOffset = 0;                 // the slide in y
    engine::Ref<StringLabel> sliderText;   // the countdown
    engine::Ref<StringLabel> sliderText2;  // the offer's title

public:  // state
    bool shown = false;
    bool isMoving = false;
    engine::Vector3 initPos{};  // world
    bool lockState = false;
    bool canShow = false;
    float timeToEnd = 0;

    static inline engine::Ref<SpecialOfferSlider> instance;
    static constexpr const char* kResourceName = "SpecialOfferSlider";
    static constexpr engine::Vector3 kSpawnPosition{2.3f, 0.7f, 0};
    static constexpr float kSlideSeconds = 0.6f;

    static void ResetForTesting() noexcept { instance.Reset(); }

private:
    void Init();
    void Slide(engine::Vector3 target, const char* ease, bool shownAtEnd);
    [[nodiscard]] bool MayShow() const;

    bool _isVisible = false;
    bool initialized = false;  // Init has run
};
