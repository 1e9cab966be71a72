/*
 * Shows the privacy policy as a scrolling list of paragraphs and records its acceptance. Show
 * starts a download, and a failed one falls back to the built-in text; both end in ParseData,
 * which creates and measures the paragraphs and sets doneGenerating. From then on FrameUpdate
 * keeps the paragraphs currentMin to currentMax active and moves that run along with the
 * scrolling. Closing goes through CloseWindow, where the closing flag lets the work happen once.
 */
#include "game/services/privacy_policy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/web/web_request.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/services/stoppable_scroll.h"

namespace Vexmo::Other::Info {
namespace {

constexpr std::string_view kLogTag = "[PrivacyPolicy] ";

// Accepts null, so a scene reference that is not set is skipped instead of checked at each caller.
void SetObjectActive(const engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

// ---- lifecycle ----

void PrivacyPolicy::OnConstruct() {
    if (persistent) engine::DontDestroyOnLoad(gameObject());
    // Close passes through CloseWindow(true), so even a window that was accepted earlier fires
    // onClosed with true and writes the marker again.
    if (IsAccepted()) Close();
}

void PrivacyPolicy::FrameUpdate() {
    if (closing) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Noted before the window goes, so HoldsBackKey still answers true for the rest of this
        // frame and a caller that asks it does not act on the same key press.
        backKeyFrame = engine::Time::frameCount();
        CloseWindow(false);
        return;
    }
    if (!doneGenerating) return;
    // Both steps test this one reading: the position set by ForwardStep is not seen by
    // BackwardStep until the next frame.
    ReadContent();
    ForwardStep();
    BackwardStep();
}

bool PrivacyPolicy::HoldsBackKey() {
    return backKeyFrame == engine::Time::frameCount() || engine::FindObjectOfType<PrivacyPolicy>() != nullptr;
}

// ---- commands ----

void PrivacyPolicy::ShowPopup() {
    if (IsAccepted()) {
        Close();
        return;
    }
    engine::Log(std::string(kLogTag) + "the window opens");
    gameObject().SetActive(true);
}

void PrivacyPolicy::Show() {
    // Fires before any check, so listeners hear of every call, including one for an accepted
    // policy or one made while the download is already running.
    onShow.Fire(true);
    if (IsAccepted()) {
        Close();
        return;
    }
    if (showing || closing) return;
    showing = true;
    SetObjectActive(startButton.Get(), false);
    StartRoutine(DownloadRoutine());
}

void PrivacyPolicy::Close() {
    CloseWindow(true);
}

void PrivacyPolicy::ParseData(std::string_view text) {
    engine::RectTransform* content = contentRect.Get();
    if (content == nullptr || paragraphPrefab == nullptr)
        throw std::logic_error("The privacy-policy window has no content or paragraph template");
    std::vector<std::string_view> pieces;
    // Text with n separators gives n + 1 pieces, and empty text gives one empty piece, so there is
    // always a paragraph to show. The pieces are views into the text, which must outlive this loop
    // and the next.
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(kParagraphSeparator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + kParagraphSeparator.size();
    }
    paragraphsObjs.assign(pieces.size(), nullptr);
    sizes.assign(pieces.size(), 0.0f);
    // Inactive elements take no part in the layout, so they would all measure 0.
    if (auto* view = scroll.Get()) view->SetActive(true);
    content->gameObject().SetActive(true);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::GameObject& paragraph = engine::Instantiate(*paragraphPrefab, content->transform());
        if (auto* element = paragraph.GetComponentInChildren<engine::Text>(true)) element->text = pieces[i];
        // The height has to be read after this layout and before the paragraph is switched off;
        // the steps later rely on the stored value.
        ForceLayout();
        auto* rect = paragraph.GetComponent<engine::RectTransform>();
        paragraphsObjs[i] = rect;
        sizes[i] = rect != nullptr ? rect->rect().height : 0.0f;
        if (i >= static_cast<std::size_t>(kFirstInactiveParagraph)) paragraph.SetActive(false);
    }
    ForceLayout();
    engine::Vector2 position = content->anchoredPosition();
    // With the pivot at the centre, a content 800 high goes down by 400, which brings its top edge
    // to where its centre was, so reading starts at the first paragraph.
    position.y -= content->rect().height / 2;
    content->SetAnchoredPosition(position);
    doneGenerating = true;
}

// ---- the acceptance marker ----

bool PrivacyPolicy::CheckPrefs() const {
    return IsAccepted();
}

bool PrivacyPolicy::GetPrefs() const {
    return IsAccepted();
}

void PrivacyPolicy::SetPrefs() const {
    StoreAcceptance();
}

void PrivacyPolicy::SetPrefsPolicy(int value) const {
    DistributedPrefs::SetInt(playerPrefsMarker, value);
    DistributedPrefs::Save();
}

// ---- showing ----

// One GET, bounded by our own real-time limit: the transfer's own time-out
// does not apply to every seam, and a silent server must not hold the window.
engine::Routine PrivacyPolicy::DownloadRoutine() {
    const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->Send();
    ShowDownloadProgress();
    // With timeoutSeconds at 10 and a clock reading of 42, the loop gives up at 52.
    const double deadline = engine::Time::realtimeSinceStartup() + timeoutSeconds;
    while (!request->isDone() && engine::Time::realtimeSinceStartup() < deadline) {
        if (auto* bar = progressBar.Get()) bar->SetSize(std::clamp(request->downloadProgress(), 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    // isDone is asked again after the loop, so a transfer that finished just as the limit passed
    // still counts as answered.
    TakeResult(*request, !request->isDone());
}

void PrivacyPolicy::ShowDownloadProgress() {
    if (auto* bar = progressBar.Get()) {
        bar->SetSize(0);
        bar->gameObject().SetActive(true);
    }
    SetObjectActive(startButton.Get(), false);
    SetObjectActive(initialTextObject.Get(), false);
}

void PrivacyPolicy::TakeResult(const engine::WebRequest& request, bool timedOut) {
    SetObjectActive(progressBar.Get(), false);
    if (!timedOut && request.error().empty()) {
        ShowText(request.text());
        return;
    }
    // No answer at all (no network, no such host, silence) is the offline
    // case; an answer that failed is the server's error.
    const bool answered = !timedOut && request.responseCode() != 0;
    engine::LogWarning(std::string(kLogTag) + "the policy download failed: " +
                       (timedOut ? std::string("no answer in time") : request.error()));
    // A failed answer with code 404 shows textErrorUnexpected; a time-out or a code of 0 shows
    // textErrorConnection.
    ShowBuiltInText(answered ? textErrorUnexpected : textErrorConnection);
}

void PrivacyPolicy::ShowText(std::string_view text) {
    ParseData(text);
    engine::Log(std::string(kLogTag) + "the policy is shown in " + std::to_string(paragraphsObjs.size()) +
                " paragraphs");
    if (auto* view = scroll.Get()) view->SetActive(true);
}

void PrivacyPolicy::ShowBuiltInText(const std::string& errorText) {
    // Loaded first, so a missing resource throws before this method changes anything in the
    // window.
    const std::optional<engine::TextAsset> builtIn = engine::Resources::LoadText(kBuiltInTextPath);
    if (!builtIn) throw std::runtime_error("The text resource \"PrivacyPolicy\" is missing");
    SetObjectActive(errorTextObject.Get(), true);
    SetObjectActive(initialTextObject.Get(), false);
    ShowText(builtIn->text);
    if (auto* line = errorTextObject.Get()) line->text = errorText;
}

// ---- each frame ----

void PrivacyPolicy::ReadContent() {
    const engine::RectTransform* content = contentRect.Get();
    if (content == nullptr) return;
    scrollRectSize = content->rect().size();
    scrollrectPosition = content->anchoredPosition();
}

// The run of active paragraphs moves on by one: the next paragraph below is
// shown, the first one hidden, and the content moved so that the text that
// stays does not move on the screen (the content's pivot is its centre).
void PrivacyPolicy::ForwardStep() {
    const int last = static_cast<int>(paragraphsObjs.size()) - 1;
    // A content 1000 high steps once its y reaches 500. The run stops at the last paragraph.
    if (scrollrectPosition.y < scrollRectSize.y / 2 || currentMax >= last || currentMin < 0) return;
    ++currentMax;
    SetParagraphActive(currentMax, true);
    SetParagraphActive(currentMin, false);
    ForceLayout();
    if (auto* content = contentRect.Get()) {
        engine::Vector2 position = content->anchoredPosition();
        // The heights come from ParseData's measurements. If the new paragraph is 120 high and the
        // hidden one 80, the content grows by 40: its top edge rises by 20, and the staying text
        // moves up by another 80 plus the gap. Lowering y by 60 + 40 + gap cancels both.
        position.y -= ParagraphHeight(currentMax) / 2 + ParagraphHeight(currentMin) / 2 + kParagraphGap;
        content->SetAnchoredPosition(position);
    }
    // Raised last, because the lines above still need the index of the paragraph being hidden.
    ++currentMin;
    if (auto* view = stoppableScroll.Get()) view->StopDrag();
}

void PrivacyPolicy::BackwardStep() {
    const int count = static_cast<int>(paragraphsObjs.size());
    if (currentMin <= 0 || currentMax >= count) return;
    // Rounding down lets the step start slightly early: for a height of 1001 the limit is -500,
    // and a y of -499.4 rounds to -500 and passes, while -499 does not.
    if (std::floor(scrollrectPosition.y) > -std::floor(scrollRectSize.y / 2)) return;
    --currentMin;
    SetParagraphActive(currentMax, false);
    SetParagraphActive(currentMin, true);
    ForceLayout();
    if (auto* content = contentRect.Get()) {
        engine::Vector2 position = content->anchoredPosition();
        // Undoes the forward shift exactly. Going from 0..2 to 1..3 used the heights of 3 and 0;
        // on the way back currentMin is already 0 and currentMax still 3, so the same amount is
        // added.
        position.y += ParagraphHeight(currentMax) / 2 + ParagraphHeight(currentMin) / 2 + kParagraphGap;
        content->SetAnchoredPosition(position);
    }
    --currentMax;
    if (auto* view = stoppableScroll.Get()) view->StopDrag();
}

// Only the content's subtree changes size, so only it is laid out again.
void PrivacyPolicy::ForceLayout() {
    if (auto* content = contentRect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

float PrivacyPolicy::ParagraphHeight(int index) const {
    // An index outside the list counts as height 0, so it adds nothing to a shift.
    return index >= 0 && index < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(index)]
                                                                : 0.0f;
}

void PrivacyPolicy::SetParagraphActive(int index, bool active) const {
    if (index < 0 || index >= static_cast<int>(paragraphsObjs.size())) return;
    SetObjectActive(paragraphsObjs[static_cast<std::size_t>(index)].Get(), active);
}

// ---- closing ----

bool PrivacyPolicy::IsAccepted() const {
    // A marker that was never written reads as 0, not accepted; any other value counts as
    // accepted.
    return engine::Prefs::GetInt(playerPrefsMarker, 0) != 0;
}

void PrivacyPolicy::StoreAcceptance() const {
    engine::Prefs::SetInt(playerPrefsMarker, 1);
    engine::Prefs::Save();
}

void PrivacyPolicy::CloseWindow(bool accepted) {
    if (closing) return;
    // Set before the event, so a listener that closes the window again returns at once instead of
    // recursing.
    closing = true;
    // Listeners run before the marker is stored: one that wants the outcome must use the argument,
    // since IsAccepted may still give the old answer.
    onClosed.Fire(accepted);
    if (accepted) StoreAcceptance();
    engine::Log(std::string(kLogTag) + (accepted ? "the policy is accepted" : "the window is closed"));
    engine::GameObject* system = eventSystem.Get();
    // Without an assigned event system, the window's children are searched, inactive ones
    // included. One that sits on the window object itself can't be detached and goes with it.
    if (system == nullptr) {
        if (auto* found = GetComponentInChildren<engine::EventSystem>(true)) system = &found->gameObject();
    }
    // The event system serves the scene's other canvases after the window has gone.
    if (system != nullptr && system != &gameObject()) system->transform().SetParent(nullptr, true);
    // Comes after the detaching, because destroying an object takes its children along.
    engine::Destroy(gameObject());
}

static const StaticReset kReset{"PrivacyPolicy", &PrivacyPolicy::ResetForTesting};

}  // namespace Vexmo::Other::Info
