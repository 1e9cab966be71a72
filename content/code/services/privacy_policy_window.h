#pragma once
// The privacy-policy window, built from its layout "Popups/PrivacyPolicyWindow.json":
// a screen canvas holding the introductory text, the start and close
// controls, the progress bar, the error line, the scroll view with its
// content and the UI event system, and the paragraph template the window
// copies once per paragraph. The window's address and time-out come from the
// policy settings ("privacy-policy-settings.json").
//
// Templates: "PrivacyPolicy/Window" (the window, active when made) and
// "PrivacyPolicy/Paragraph".

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

struct PolicyPoint {
    float x = 0;
    float y = 0;
};

// A rectangle in its parent, as the canvas keeps it.
struct PolicyRect {
    PolicyPoint anchorMin{0.5f, 0.5f};
    PolicyPoint anchorMax{0.5f, 0.5f};
    PolicyPoint pivot{0.5f, 0.5f};
    PolicyPoint size{100, 100};
    PolicyPoint position;
};

struct PolicyText {
    PolicyRect rect;
    std::string textId;  // the translated text it shows; empty for a text the window fills
    int fontSize = 14;
};

struct PrivacyPolicyWindowLayout {
    int sortingOrder = 0;
    bool persistent = false;
    int currentMin = 0;
    int currentMax = 3;
    std::string textErrorConnection;
    std::string textErrorUnexpected;
    PolicyText introText;
    PolicyText errorText;
    PolicyText startButton;  // its label
    PolicyText closeButton;  // the acceptance
    PolicyRect progressBar;
    PolicyRect scrollView;
    PolicyRect content;
    PolicyText paragraph;
    PolicyText menuButton;  // the menu's start control that opens the window
};

inline constexpr std::string_view kPrivacyPolicyLayoutFile = "Popups/PrivacyPolicyWindow";
inline constexpr std::string_view kPrivacyPolicyWindowTemplate = "PrivacyPolicy/Window";
inline constexpr std::string_view kPrivacyPolicyParagraphTemplate = "PrivacyPolicy/Paragraph";

// Throws std::runtime_error naming the file and the fault for a bad file.
[[nodiscard]] PrivacyPolicyWindowLayout ReadPrivacyPolicyLayout(std::string_view json);
void RegisterPrivacyPolicyWindow();
// Puts the window, inactive, into the scene being built, with the start
// control that opens it.
void AddPrivacyPolicyWindow();

}  // namespace content
