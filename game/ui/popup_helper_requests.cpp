// The generic requests of the popup manager: the layout copy, the choice of
// the generic view, filling it and showing it; the information popups built
// on the request.

#include <cctype>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/core/hashtable_extensions.h"
#include "game/data/string_manager.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"

namespace {

// Turns a layout id and a table of parameters into a popup on screen. CreatePopup takes a checked
// copy of the layout, reads the table, replaces the open popup and fills one of two generic views
// that take turns. CreatePopupSpecial fills a separate view, without replacing an open popup or
// starting a fade. The information popups build the table for a single button and go through
// CreatePopup. A rejected layout ends the request before the open popup is touched.
constexpr const char* kSlideIn = "SlideInTopPopup";
const engine::Vector3 kInFrontOfGui{0, 0, -0.3f};

// A text as the player reads it: rich-text tags ("<color=#FFDC18FF>",
// "</b>") are dropped; a '<' that opens no tag stays.
[[nodiscard]] std::string WithoutTags(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t close = text[at] == '<' ? text.find('>', at) : std::string::npos;
        // A '<' counts only with a '>' somewhere after it and a letter or slash right behind it,
        // so "3 < 5" stays whole. An empty pair of brackets stays as text too. The cast matters
        // because isalpha is undefined for negative char values.
        const bool tag = close != std::string::npos && close > at + 1 &&
                         (std::isalpha(static_cast<unsigned char>(text[at + 1])) != 0 || text[at + 1] == '/');
        if (tag) {
            at = close;
        } else {
            shown += text[at];
        }
    }
    return shown;
}

// The first text of a popup that shows anything (layouts often leave the
// title empty), for its log line.
[[nodiscard]] std::string ShownText(const std::vector<StringPointer>& texts) {
    // Null entries are skipped, as Translation gives null for an empty id; a text made of nothing
    // but tags counts as empty too.
    for (const StringPointer& text : texts) {
        if (!text) continue;
        std::string shown = WithoutTags(text->text);
        if (!shown.empty()) return shown;
    }
    return {};
}
// Twice the generic offset, so a special popup lies in front of a generic one placed at the same
// GUI.
const engine::Vector3 kSpecialInFrontOfGui{0, 0, -0.6f};

bool InMissionScreens() {
    return GameStatusHolder::gameStatus == GameStatus::Ingame ||
           GameStatusHolder::gameStatus == GameStatus::Postgame;
}

std::shared_ptr<StringData> Translation(std::string_view id) {
    return id.empty() ? nullptr : StringManager::GetData(id);
}

}  // namespace

// Without a GUI the view stays where it is.
void PopupHelper::PlaceAtGui(engine::Component& view, engine::Vector3 offset) {
    GUIController* gui = GUIController::instance.Get();
    if (gui != nullptr) view.transform().SetPosition(gui->transform().position() + offset);
}

// Checked before anything changes: a layout id beyond the layouts fails the
// request; malformed override keys are dropped with an error each.
std::optional<PopupData> PopupHelper::CheckedLayout(PopupHelper& manager, int id,
                                                    const Hashtable* overrideParameters) {
    const std::shared_ptr<const PopupDataSO> asset = manager.popupDataSO();
    if (asset == nullptr || id < 0 || static_cast<size_t>(id) >= asset->popupData.size()) {
        engine::LogError(GetTag() + "No popup layout " + std::to_string(id) + "; the popup is not shown");
        return std::nullopt;
    }
    // Overrides go into this copy, so the shared asset keeps its authored values for the next
    // popup.
    PopupData copy(asset->popupData[static_cast<size_t>(id)]);
    if (overrideParameters != nullptr) {
        for (const std::string& fault : copy.MalformedOverrides(*overrideParameters))
            engine::LogError(GetTag() + "Popup override " + fault + "; it is ignored");
        copy.Override(*overrideParameters);
    }
    return copy;
}

// The cache holds the view's animation helper, and a hit climbs from it to the view. An entry that
// no longer holds anything counts as a miss and is overwritten. On failure an error is logged and
// null returned, and the callers then give up.
PopupGenericController* PopupHelper::CachedGeneric(const std::string& key, const char* resource) {
    const auto found = popups.find(key);
    if (found != popups.end() && found->second) {
        return found->second->GetComponentInParent<PopupGenericController>();
    }
    const engine::Template* source = engine::Resources::LoadTemplate(resource);
    if (source == nullptr) {
        engine::LogError(GetTag() + "No popup template \"" + resource + "\"");
        return nullptr;
    }
    engine::GameObject& made = engine::Instantiate(*source);
    auto* view = made.GetComponentInChildren<PopupGenericController>(true);
    // The helper is required here because the callers dereference it without a test of their own.
    if (view == nullptr || view->animationHelper.Get() == nullptr) {
        engine::LogError(GetTag() + "The popup template \"" + resource + "\" has no generic view");
        return nullptr;
    }
    popups[key] = view->animationHelper;
    return view;
}

// The open popup goes first, keeping the background. While a popup slides its
// custom close action cannot run, so it is closed by force instead of being
// left on screen under the new one.
void PopupHelper::ReplaceActivePopup() {
    forceFadeAnim = true;
    isPopupAfterClose = true;
    if (BasicPopupController* view = activePopupController(); view != nullptr && CheckAnimCnt()) {
        view->RunCustomCloseAction();
    }
    if (anyPopupActive()) ClosePopup(false, "SlideOutTopPopup", true);
}

void PopupHelper::CreatePopup(int id, const Hashtable& parameters, bool playSound,
                              const Hashtable* overrideParameters) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    std::optional<PopupData> layout = CheckedLayout(*manager, id, overrideParameters);
    if (!layout) return;
    const PopupRequest request = PopupRequest::Read(parameters, GetTag());

    // Read before the replacement, since anyPopupActive afterwards no longer tells that a popup
    // was open, and the choice of slide below depends on it.
    const bool replaced = manager->anyPopupActive();
    if (replaced) manager->ReplaceActivePopup();
    // The two views alternate: with 1 in use the next popup takes GenericPopup2, then 1 again, so
    // the new popup does not refill the view that is just leaving. Any value other than 1 leads to
    // 1.
    currentActivePopup = currentActivePopup == 1 ? 2 : 1;
    const std::string key = "GenericPopup" + std::to_string(currentActivePopup);
    PopupGenericController* view = manager->CachedGeneric(key, "GenericPopup");
    if (view == nullptr) return;
    view->popupID = key;
    // Runs for every request that has one, since the views are reused; CreatePopupSpecial runs it
    // only when its cache holds no view yet.
    if (request.createdAction) request.createdAction(view->gameObject());
    view->SetupWithSize(*layout, key, request);
    // Every generic popup is one view: the log names the layout and its text.
    engine::Log(GetTag() + "popup layout " + std::to_string(id) + ": \"" + ShownText(request.popupText) +
                "\"");
    manager->MakeActive(*view);
    engine::Log("[PopupHelper] popup " + std::to_string(id) + " shown");
    if (InMissionScreens()) PlaceAtGui(*view, kInFrontOfGui);
    AnimationHelper& helper = *view->animationHelper;
    // In a hunt with nothing open before, the holder is put in place at once and the counter is
    // not raised, as no clip would lower it.
    if (replaced || !IsIngame()) {
        SetPopupAnimationCounter(animationCounter + 1);
        manager->PlayClip(helper, kSlideIn);
    } else if (engine::GameObject* holder = helper.holder.Get()) {
        holder->SetActive(true);
        holder->transform().SetLocalPosition({0, 0, 0});
    }
    FadeIn();
    if (playSound) SoundManager::PlayVerticalMove();
}

void PopupHelper::CreatePopupSpecial(int id, const Hashtable& parameters, const Hashtable* overrideParameters,
                                     std::string_view animInName, std::string_view animOutName) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    std::optional<PopupData> layout = CheckedLayout(*manager, id, overrideParameters);
    if (!layout) return;
    const PopupRequest request = PopupRequest::Read(parameters, GetTag());
    // Asked before CachedGeneric, which adds the entry. The contains test comes first because
    // operator[] would insert an empty one.
    const bool cached = manager->popups.contains("SpecialPopup") && manager->popups["SpecialPopup"];
    PopupGenericController* view = manager->CachedGeneric("SpecialPopup", "GenericPopupSpecial");
    if (view == nullptr) return;
    manager->specialPopupActive = true;
    if (!cached && request.createdAction) request.createdAction(view->gameObject());
    view->SetupWithSize(*layout, "SpecialPopup", request);
    SetPopupAnimationCounter(animationCounter + 1);
    AnimationHelper& helper = *view->animationHelper;
    helper.SetAnims(animInName, animOutName);
    if (InMissionScreens()) PlaceAtGui(*view, kSpecialInFrontOfGui);
    view->gameObject().SetActive(true);
    manager->PlayClip(helper, helper.animationInName);
}

// ---- information popups ----

namespace {

// The button lists have one entry each and belong together by position. The popup texts are the
// title, then the description; an empty id leaves a null in its place.
Hashtable InfoTable(std::string_view titleID, std::string_view descriptionID, std::string_view buttonTextID,
                    std::function<void()> onClose, PopupButtonAction buttonAction) {
    Hashtable table;
    table["BtnAction"] = std::vector<PopupButtonAction>{std::move(buttonAction)};
    table["PopupText"] = std::vector<StringPointer>{Translation(titleID), Translation(descriptionID)};
    table["ButtonText"] = std::vector<StringPointer>{Translation(buttonTextID)};
    table["CloseAction"] = std::move(onClose);
    table["ButtonActive"] = std::vector<bool>{true};
    return table;
}

constexpr int kInfoLayout = 18;

}  // namespace

void PopupHelper::CreateInfoPopup(std::string_view titleID, std::string_view descriptionID,
                                  std::string_view buttonTextID, std::function<void()> onClose,
                                  std::function<void()> okAction) {
    // The callbacks are copied here before they are moved into the button and the table below;
    // after those moves the parameters no longer reliably hold them.
    lastInfoPopup = InfoPopupRequest{std::string(titleID), std::string(descriptionID),
                                     std::string(buttonTextID), onClose, okAction};
    PopupButtonAction ok = [okAction = std::move(okAction)] {
        SoundManager::PlayVerticalMove();
        // Closing comes before okAction, so a popup opened by that action is not the one being
        // closed.
        ClosePopup();
        if (okAction) okAction();
    };
    CreatePopup(kInfoLayout,
                InfoTable(titleID, descriptionID, buttonTextID, std::move(onClose), std::move(ok)), true);
}

// Unlike CreateInfoPopup, the button closes through QuickClosePopup and plays no sound itself, and
// lastInfoPopup is left unchanged.
void PopupHelper::CreateInfoPopupInGame(std::string_view titleID, std::string_view descriptionID,
                                        std::string_view buttonTextID, std::function<void()> onClose,
                                        std::function<void()> okAction) {
    PopupButtonAction ok = [okAction = std::move(okAction)] {
        QuickClosePopup();
        if (okAction) okAction();
    };
    CreatePopup(kInfoLayout,
                InfoTable(titleID, descriptionID, buttonTextID, std::move(onClose), std::move(ok)), true);
}

// The empty title becomes a null text, and with no callbacks the button just plays its sound and
// closes. Since this goes through CreateInfoPopup, the error also becomes lastInfoPopup.
void PopupHelper::ShowErrorPopup(std::string_view errorID) {
    CreateInfoPopup("", errorID, "button_ok", nullptr, nullptr);
}

void PopupHelper::ShowConnectionErrorPopup() {
    ShowErrorPopup("popup_connection_error");
}

void PopupHelper::ShowNoInternetErrorPopup() {
    ShowErrorPopup("popup_check_network");
}
