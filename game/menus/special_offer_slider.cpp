/*
 * Slides one shared banner between a hidden place and an offset from it. Events from the item bar,
 * the popup fade and the offer manager lead to Refresh or SetCanShow, which weigh the page, the
 * popups and the running offer before calling Show or Hide. _isVisible changes as a slide begins
 * and governs the countdown subscription, while shown changes when the slide ends. A popup's fade
 * locks Refresh until the fade is over.
 */
#include "game/menus/special_offer_slider.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/ads/ad_manager.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/special_offer.h"
#include "game/menus/main_menu_controller.h"
#include "game/player/item_bar.h"
#include "game/ui/popup_helper.h"

static const StaticReset kReset{"SpecialOfferSlider", &SpecialOfferSlider::ResetForTesting};

namespace {

using Type = SpecialOfferManager::SpecialOfferType;
constexpr const char* kMenuScene = "MenuNEW";

}  // namespace

// ---- creation ----

SpecialOfferSlider* SpecialOfferSlider::Instance() {
    if (SpecialOfferSlider* banner = instance.Get()) return banner;
    const engine::Template* source = engine::Resources::LoadTemplate(kResourceName);
    if (source == nullptr) {
        engine::LogError(std::string("SpecialOfferSlider: no resource \"") + kResourceName + "\"");
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*source, kSpawnPosition, engine::Quaternion::identity());
    SpecialOfferSlider* banner = object.GetComponent<SpecialOfferSlider>();
    if (banner == nullptr) {
        engine::LogError("SpecialOfferSlider: the resource has no banner");
        return nullptr;
    }
    instance = banner;
    banner->Init();
    return banner;
}

void SpecialOfferSlider::Init() {
    ItemBar::stateChanged.Add(*this, &SpecialOfferSlider::Refresh);
    PopupHelper::onFadeActivated.Add(*this, &SpecialOfferSlider::LockState);
    PopupHelper::onFadeDeactivated.Add(*this, &SpecialOfferSlider::UnlockState);
    engine::Vector3 local = transform().localPosition();
    // The hidden place is set in local space but remembered in world space, because the slides
    // move the world position. initPos must therefore be read after the local x is written.
    local.x = startX;
    transform().SetLocalPosition(local);
    initPos = transform().position();
    SpecialOfferManager::onOfferChanged.Add(*this, &SpecialOfferSlider::OfferChanged);
    initialized = true;
}

void SpecialOfferSlider::OnActivated() {
    // The spawn activates the banner before Init has taken its hidden place.
    if (!initialized) return;
    // The offer may have ended while the banner was inactive, so it is snapped to its hidden place
    // without a slide.
    if (SpecialOfferManager::activeOffer() == Type::None) Hide(true);
}

void SpecialOfferSlider::OnRemoved() {
    ItemBar::stateChanged.Remove(*this, &SpecialOfferSlider::Refresh);
    PopupHelper::onFadeActivated.Remove(*this, &SpecialOfferSlider::LockState);
    PopupHelper::onFadeDeactivated.Remove(*this, &SpecialOfferSlider::UnlockState);
    SpecialOfferManager::onOfferChanged.Remove(*this, &SpecialOfferSlider::OfferChanged);
    // Added by SetIsVisible, not by Init; a banner removed while visible still holds this
    // subscription.
    SpecialOfferManager::updateTimer.Remove(*this, &SpecialOfferSlider::UpdateOfferTimer);
    if (instance.Get() == this) instance.Reset();
}

void SpecialOfferSlider::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The strings are what callers by name look up, so they must stay as they are even if a method
    // is renamed.
    table.Add("ShowSpecialOfferPopup", &SpecialOfferSlider::ShowSpecialOfferPopup);
    table.Add("ConnectionAvailableState", &SpecialOfferSlider::ConnectionAvailableState);
}

// ---- what may show ----

bool SpecialOfferSlider::IsMenu() {
    if (engine::SceneManager::ActiveSceneName() != kMenuScene) return false;
    const Global::MenuPages page = Global::ActivePage();
    return page == Global::MenuPages::Main || page == Global::MenuPages::Map ||
           page == Global::MenuPages::Daily;
}

bool SpecialOfferSlider::profileVisible() {
    const MainMenuController* menu = MainMenuController::instance.Get();
    return menu != nullptr && menu->IsProfileVisible();
}

// The running offer is not tested here. A false result is enough for Refresh to hide the banner,
// but a true one still needs an offer before it is shown.
bool SpecialOfferSlider::MayShow() const {
    return canShow && IsMenu() && !profileVisible() && !ItemBar::barVisible &&
           !PopupHelper::AnyAnimationHelperActive() && PopupHelper::popupAnimationCounter() < 1;
}

void SpecialOfferSlider::SetCanShow(bool allowed) {
    // Spawns the banner when there is none, so even a call that forbids showing can create it.
    SpecialOfferSlider* banner = Instance();
    if (banner == nullptr) return;
    banner->canShow = allowed;
    // The manager raises its change before it stores the new kind, so an offer
    // that starts while none ran reads as none here; a later Refresh shows it.
    if (SpecialOfferManager::activeOffer() == Type::None) {
        // The banner slides out, unless the item bar is up, in which case it disappears at once.
        banner->Hide(ItemBar::barVisible);
    } else {
        banner->Refresh();
    }
}

void SpecialOfferSlider::Refresh() {
    // While locked, a refresh neither shows nor hides the banner. UnlockState clears the flag
    // before it refreshes, which catches up with what changed in between.
    if (lockState) return;
    if (!MayShow()) {
        if (_isVisible) Hide(ItemBar::barVisible);
        return;
    }
    // The row is tested as well as the kind, since Show takes the title from it. Testing
    // _isVisible keeps repeated refreshes from restarting the slide.
    if (!_isVisible && SpecialOfferManager::activeOffer() != Type::None &&
        SpecialOfferManager::currentOffer() != nullptr)
        Show();
}

void SpecialOfferSlider::UnlockState() {
    lockState = false;
    Refresh();
}

void SpecialOfferSlider::OfferChanged(SpecialOfferManager::SpecialOfferType kind) {
    SetCanShow(kind != Type::None);
}

void SpecialOfferSlider::ConnectionAvailableState(bool connected) {
    const AdManager* adverts = AdManager::Instance();
    // Here canShow also needs a rewarded video to be ready, and the result replaces what
    // SetCanShow stored last.
    canShow = connected && adverts != nullptr && adverts->IsRewardedVideoReady();
    Refresh();
}

// ---- sliding ----

void SpecialOfferSlider::Show() {
    if (const SpecialOffer* row = SpecialOfferManager::currentOffer()) {
        if (StringLabel* title = sliderText2.Get())
            title->UpdateTextAndSize(*StringManager::GetData("shopText_" + row->offerNameID));
    }
    SetIsVisible(true);
    // The target is measured from initPos, not from the current position, so showing the banner
    // halfway through a slide-out ends at the same place. With initPos.x at 3 and moveOffset at -1
    // it stops at x = 2.
    Slide(initPos + engine::Vector3{moveOffset, yMoveOffset, 0}, "easeOutCirc", true);
}

void SpecialOfferSlider::Hide(bool instant) {
    engine::Tween::Stop(gameObject());
    SetIsVisible(false);
    if (!instant) {
        Slide(initPos, "easeInCirc", false);
        return;
    }
    transform().SetPosition(initPos);
    // Stopping a slide would leave it reading as moving, or as shown.
    SetVisibleState(false);
}

void SpecialOfferSlider::Slide(engine::Vector3 target, const char* ease, bool shownAtEnd) {
    // Two tweens would pull the position to different places, and the older one would report its
    // own end state over the newer.
    engine::Tween::Stop(gameObject());
    // The callback asks the Ref again when the slide ends, so a banner removed on the way is left
    // alone.
    engine::Ref<SpecialOfferSlider> self(this);
    engine::Tween::MoveTo(gameObject(),
                          engine::TweenOptions{{"position", target},
                                               {"time", kSlideSeconds},
                                               {"easetype", ease},
                                               {"oncomplete", engine::TweenAction([self, shownAtEnd] {
                                                    if (auto* banner = self.Get())
                                                        banner->SetVisibleState(shownAtEnd);
                                                })}});
    isMoving = true;
}

void SpecialOfferSlider::SetVisibleState(bool state) noexcept {
    isMoving = false;
    shown = state;
}

// ---- the countdown and the tap ----

void SpecialOfferSlider::SetIsVisible(bool value) {
    // Returning on an equal value keeps the timer to one subscription per showing, however often
    // Show or Hide is called.
    if (value == _isVisible) return;
    _isVisible = value;
    if (value) {
        SpecialOfferManager::updateTimer.Add(*this, &SpecialOfferSlider::UpdateOfferTimer);
    } else {
        SpecialOfferManager::updateTimer.Remove(*this, &SpecialOfferSlider::UpdateOfferTimer);
    }
}

void SpecialOfferSlider::UpdateOfferTimer(float secondsLeft) {
    timeToEnd = secondsLeft;
    // Hide also drops the timer subscription, and the early return leaves the label with its last
    // text instead of writing zero or less.
    if (secondsLeft <= 0 && _isVisible) {
        Hide(true);
        return;
    }
    if (StringLabel* countdown = sliderText.Get())
        countdown->UpdateText(GlobalHelper::FormatTime(secondsLeft));
}

void SpecialOfferSlider::ShowSpecialOfferPopup() {
    if (IsMenu()) SpecialOfferManager::TryShowMenuPopupResults(true);
}
