#pragma once
// The privacy-policy window. Once the player has accepted the policy it never
// shows again: it closes itself in the frame it is created. Otherwise `Show`
// (the window's start control) downloads the policy as plain text, one GET
// bounded in real time, splits it into paragraphs at every "\r\n\r\n" and
// shows them in the scroll view, keeping a run of a few consecutive
// paragraphs active and sliding it as the player scrolls. Offline, or when
// the download fails, the text shipped with the game ("PrivacyPolicy") is
// shown with an error line.
//
// Two ways out: `Close`, the window's close control, is the acceptance: it
// stores "quillomar" = 1 and raises onClosed(true). The back key closes the
// window too, but stores nothing and raises onClosed(false), so a player who
// backs out is asked again at the next start. Either way onClosed is raised
// once and the UI event system under the window is detached so it stays.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "game/core/event_delegate.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scrollbar;
class Template;
class Text;
class WebRequest;
}  // namespace engine

namespace Vexmo::Other::Info {

class StoppableScroll;

class PrivacyPolicy final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // commands, from the window's controls
    // Closes at once when the policy was accepted; otherwise the window goes active.
    void ShowPopup();
    // Raises onShow; closes when accepted; otherwise hides the start button and downloads.
    void Show();
    // The acceptance: onClosed(true), the marker stored and flushed, the window destroyed.
    void Close();
    // Builds one paragraph under the content per piece of `text` between "\r\n\r\n".
    void ParseData(std::string_view text);

public:  // the acceptance marker; nothing in the game calls these four
    [[nodiscard]] bool CheckPrefs() const;
    [[nodiscard]] bool GetPrefs() const;
    void SetPrefs() const;
    void SetPrefsPolicy(int value) const;

public:  // queries
    [[nodiscard]] bool IsDoneGenerating() const noexcept { return doneGenerating; }
    [[nodiscard]] int CurrentMin() const noexcept { return currentMin; }
    [[nodiscard]] int CurrentMax() const noexcept { return currentMax; }
    [[nodiscard]] const std::vector<engine::Ref<engine::RectTransform>>& Paragraphs() const noexcept {
        return paragraphsObjs;
    }

public:  // listeners: true when the policy was accepted, false when the player backed out
    static inline EventExtensions::EventDelegate<bool> onClosed;
    static inline EventExtensions::EventDelegate<bool> onShow;
    static void ResetForTesting() noexcept {
        onClosed.Clear();
        onShow.Clear();
        backKeyFrame = -1;
    }
    // The back key is the window's while one is up, and in the frame one took
    // it: the screens under it leave that press alone, whichever updates first.
    [[nodiscard]] static bool HoldsBackKey();

    static constexpr const char* kAcceptedKey = "quillomar";  // stored acceptance, an int; not 0 = accepted
    static constexpr std::string_view kBuiltInTextPath = "PrivacyPolicy";
    static constexpr std::string_view kParagraphSeparator = "\r\n\r\n";
    static constexpr float kParagraphGap = 20;  // units between two paragraphs as the run slides
    static constexpr int kFirstInactiveParagraph = 4;

public:  // set-up, from the window's layout
    bool persistent = false;
    std::string textErrorConnection = "No internet connection.";
    std::string textErrorUnexpected = "Unexpected error occurred.";
    std::string url;
    double timeoutSeconds = 5;  // real time the download may take before it counts as offline
    std::string playerPrefsMarker = kAcceptedKey;
    engine::Ref<engine::Text> initialTextObject;
    engine::Ref<engine::Text> errorTextObject;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Scrollbar> progressBar;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<StoppableScroll> stoppableScroll;
    const engine::Template* paragraphPrefab = nullptr;  // an object with a Text in it
    engine::Ref<engine::GameObject> scroll;
    engine::Ref<engine::GameObject> eventSystem;  // else the first event system among the children
    int currentMin = 0;
    int currentMax = kFirstInactiveParagraph - 1;

private:  // showing
    engine::Routine DownloadRoutine();
    void ShowDownloadProgress();
    void ShowText(std::string_view text);
    void ShowBuiltInText(const std::string& errorText);
    // What the finished (or abandoned) request leads to.
    void TakeResult(const engine::WebRequest& request, bool timedOut);

private:  // each frame
    void ReadContent();
    void ForwardStep();
    void BackwardStep();
    void ForceLayout();
    [[nodiscard]] float ParagraphHeight(int index) const;
    void SetParagraphActive(int index, bool active) const;

private:  // closing
    [[nodiscard]] bool IsAccepted() const;
    void StoreAcceptance() const;
    void CloseWindow(bool accepted);

    bool doneGenerating = false;
    bool showing = false;                 // Show ran: it runs once
    bool closing = false;                 // onClosed was raised: it is raised once
    static inline int backKeyFrame = -1;  // the frame a window last took the back key
    engine::Vector2 scrollRectSize;
    engine::Vector2 scrollrectPosition;
    std::vector<engine::Ref<engine::RectTransform>> paragraphsObjs;
    std::vector<float> sizes;
};

}  // namespace Vexmo::Other::Info
