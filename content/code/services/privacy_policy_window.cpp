/*
 * Builds the privacy-policy window, its paragraph and the menu button that opens it from one
 * layout file. Registration reads and checks the layout and the settings, then registers three
 * templates whose builders share that data by pointer. The window's builder makes the controls and
 * hands them to the PrivacyPolicy component, while the button listeners call back into that
 * component. Adding the window to a scene makes one copy of the window and one of the menu button
 * and joins them with a listener, so registration has to run before it.
 */
#include "content/code/services/privacy_policy_window.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/data/text_label.h"
#include "game/services/privacy_policy.h"
#include "game/services/privacy_policy_settings.h"
#include "game/services/stoppable_scroll.h"

template <>
struct engine::JsonFields<content::PolicyPoint> {
    static constexpr auto fields = std::make_tuple(engine::Field("x", &content::PolicyPoint::x),
                                                   engine::Field("y", &content::PolicyPoint::y));
};

template <>
struct engine::JsonFields<content::PolicyRect> {
    using R = content::PolicyRect;
    static constexpr auto fields =
        std::make_tuple(engine::Field("anchorMin", &R::anchorMin), engine::Field("anchorMax", &R::anchorMax),
                        engine::Field("pivot", &R::pivot), engine::Field("size", &R::size),
                        engine::Field("position", &R::position));
};

template <>
struct engine::JsonFields<content::PolicyText> {
    using T = content::PolicyText;
    static constexpr auto fields =
        std::make_tuple(engine::Field("rect", &T::rect), engine::Field("textId", &T::textId),
                        engine::Field("fontSize", &T::fontSize));
};

// The text and rectangle fields are read through the specialisations above, which therefore have
// to be declared before a reading of the whole layout uses them.
template <>
struct engine::JsonFields<content::PrivacyPolicyWindowLayout> {
    using L = content::PrivacyPolicyWindowLayout;
    static constexpr auto fields = std::make_tuple(
        engine::Field("sortingOrder", &L::sortingOrder), engine::Field("persistent", &L::persistent),
        engine::Field("currentMin", &L::currentMin), engine::Field("currentMax", &L::currentMax),
        engine::Field("textErrorConnection", &L::textErrorConnection),
        engine::Field("textErrorUnexpected", &L::textErrorUnexpected),
        engine::Field("introText", &L::introText), engine::Field("errorText", &L::errorText),
        engine::Field("startButton", &L::startButton), engine::Field("closeButton", &L::closeButton),
        engine::Field("progressBar", &L::progressBar), engine::Field("scrollView", &L::scrollView),
        engine::Field("content", &L::content), engine::Field("paragraph", &L::paragraph),
        engine::Field("menuButton", &L::menuButton));
};

namespace content {
namespace {

using Vexmo::Other::Info::PrivacyPolicy;
using Vexmo::Other::Info::PrivacyPolicySettings;
using Vexmo::Other::Info::StoppableScroll;

// Not in the header, unlike the other two template names: this one is registered and loaded here
// alone.
constexpr std::string_view kMenuButtonTemplate = "PrivacyPolicy/MenuButton";
constexpr int kMenuButtonSortingOrder = -100;  // behind every menu page where they overlap

// The layout constant is a resource name without an extension, so ".json" is added to make the
// message name the file. Being noreturn, it lets callers go on as if the checked condition held.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(std::string(kPrivacyPolicyLayoutFile) + ".json: " + what);
}

engine::Vector2 Point(PolicyPoint point) {
    return {point.x, point.y};
}

// Uses the RectTransform the object already has and adds one only where there is none, so callers
// may add it themselves before parenting the object.
engine::RectTransform& Place(engine::GameObject& object, const PolicyRect& rect) {
    auto* transform = object.GetComponent<engine::RectTransform>();
    engine::RectTransform& placed =
        transform != nullptr ? *transform : object.AddComponent<engine::RectTransform>();
    placed.SetAnchorMin(Point(rect.anchorMin));
    placed.SetAnchorMax(Point(rect.anchorMax));
    placed.SetPivot(Point(rect.pivot));
    placed.sizeDelta = Point(rect.size);
    placed.SetAnchoredPosition(Point(rect.position));
    return placed;
}

// The parent is set with false, which keeps the child's local values instead of its place in the
// world. The rectangle is applied after that, because its anchors are fractions of the parent.
engine::GameObject& Child(engine::GameObject& parent, std::string name, const PolicyRect& rect) {
    engine::GameObject& child = engine::GameObject::Create(std::move(name));
    child.AddComponent<engine::RectTransform>();
    child.transform().SetParent(&parent.transform(), false);
    Place(child, rect);
    return child;
}

engine::Text& AddText(engine::GameObject& object, const PolicyText& layout) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = layout.fontSize;
    // The fixed texts follow the player's language, at the window's first
    // showing and at each change of language.
    if (!layout.textId.empty()) object.AddComponent<TextLabel>().id = layout.textId;
    return text;
}

engine::Text& TextChild(engine::GameObject& parent, std::string name, const PolicyText& layout) {
    return AddText(Child(parent, std::move(name), layout.rect), layout);
}

// A button hit over its whole rectangle, its label a text across it.
engine::Button& ButtonChild(engine::GameObject& parent, std::string name, const PolicyText& layout) {
    engine::GameObject& object = Child(parent, std::move(name), layout.rect);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    // The layout's rectangle has gone to the button, so the label gets one of its own: anchors
    // from 0,0 to 1,1 with a size of 0,0 stretch it over the button whatever the button's size.
    // Font size and text id stay as in the layout.
    PolicyText label = layout;
    label.rect = PolicyRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // The label lies over the whole button, so it is taken out of the touch test and leaves the
    // hit to the button's image.
    TextChild(object, "Label", label).raycastTarget = false;
    return button;
}

engine::GameObject& ScreenCanvas(engine::GameObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return root;
}

void BuildParagraph(engine::GameObject& root, const PrivacyPolicyWindowLayout& layout) {
    root.SetName("Paragraph");
    root.AddComponent<engine::RectTransform>();
    Place(root, layout.paragraph.rect);
    AddText(root, layout.paragraph);
}

// The content's pivot is its centre and it hangs from the middle of the view:
// the window's sliding step measures the content's position against half its
// height, and keeps the visible text still by moving that centre.
void BuildScrollView(engine::GameObject& root, PrivacyPolicy& policy,
                     const PrivacyPolicyWindowLayout& layout) {
    engine::GameObject& view = Child(root, "Scroll View", layout.scrollView);
    view.AddComponent<engine::Image>();
    auto& scroll = view.AddComponent<StoppableScroll>();
    engine::GameObject& content = Child(view, "Content", layout.content);
    auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
    // The gap comes from the component's constant and not from the layout file, so the spacing
    // shown cannot drift from the one the component knows.
    group.spacing = PrivacyPolicy::kParagraphGap;
    group.childControlWidth = true;
    group.childControlHeight = true;
    // The group sets the paragraphs' heights and the fitter then sets the content's height to fit
    // them, so the height given in the layout does not last. The width still comes from the
    // layout.
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    // Switched off separately from the view, so activating the view alone does not show the
    // content.
    content.SetActive(false);
    scroll.content = content.GetComponent<engine::RectTransform>();
    scroll.horizontal = false;
    // Unrestricted sets no bounds, so the scroll view does not pull the content back when it is
    // moved past an edge.
    scroll.movementType = engine::MovementType::Unrestricted;
    view.SetActive(false);
    policy.scroll = view;
    policy.stoppableScroll = scroll;
    policy.contentRect = content.GetComponent<engine::RectTransform>();
}

// The root's canvas comes first and the controls follow as its children. The error line, the
// progress bar and the scroll view are left inactive, so a new window shows its introduction with
// the start and close buttons.
void BuildWindow(engine::GameObject& root, const PrivacyPolicyWindowLayout& layout,
                 const PrivacyPolicySettings& settings) {
    root.SetName("PrivacyPolicy");
    ScreenCanvas(root, layout.sortingOrder);
    root.AddComponent<engine::Image>();  // the window takes every touch, not the menu behind it
    // The component comes first so that the controls' listeners can hold it;
    // its OnConstruct runs once the whole window is built.
    auto& policy = root.AddComponent<PrivacyPolicy>();
    policy.persistent = layout.persistent;
    policy.textErrorConnection = layout.textErrorConnection;
    policy.textErrorUnexpected = layout.textErrorUnexpected;
    policy.url = settings.url;
    policy.timeoutSeconds = settings.timeoutSeconds;
    policy.currentMin = layout.currentMin;
    policy.currentMax = layout.currentMax;
    // Looked up when a window is made, not at registration, so the paragraph template has to be
    // registered by then; RegisterPrivacyPolicyWindow registers it ahead of the window.
    policy.paragraphPrefab = engine::Resources::LoadTemplate(kPrivacyPolicyParagraphTemplate);

    policy.initialTextObject = TextChild(root, "IntroText", layout.introText);
    engine::Text& error = TextChild(root, "ErrorText", layout.errorText);
    error.gameObject().SetActive(false);
    policy.errorTextObject = error;

    // The listeners copy this reference and ask it again at each press, so a press that finds the
    // component gone does nothing.
    const engine::Ref<PrivacyPolicy> window(policy);
    engine::Button& start = ButtonChild(root, "StartButton", layout.startButton);
    start.onClick.AddListener([window] {
        if (auto* shown = window.Get()) shown->Show();
    });
    // The component is given the start button itself, while the close button is tied to it by its
    // listener alone.
    policy.startButton = start;
    ButtonChild(root, "CloseButton", layout.closeButton).onClick.AddListener([window] {
        if (auto* shown = window.Get()) shown->Close();
    });

    engine::GameObject& bar = Child(root, "ProgressBar", layout.progressBar);
    bar.AddComponent<engine::Image>();
    policy.progressBar = bar.AddComponent<engine::Scrollbar>();
    bar.SetActive(false);

    BuildScrollView(root, policy, layout);

    // The default rectangle will do, since this object draws nothing; it is a child so that it
    // comes and goes with the window.
    engine::GameObject& events = Child(root, "EventSystem", PolicyRect{});
    events.AddComponent<engine::EventSystem>();
    policy.eventSystem = events;
}

// The button is left without a listener, because the template knows no window.
// AddPrivacyPolicyWindow adds one to the copy it makes.
void BuildMenuButton(engine::GameObject& root, const PrivacyPolicyWindowLayout& layout) {
    root.SetName("PrivacyPolicyButton");
    ScreenCanvas(root, kMenuButtonSortingOrder);
    ButtonChild(root, "OpenButton", layout.menuButton);
    // The menu's other controls are no canvas controls: without an event
    // system of its own no touch would reach this one.
    Child(root, "EventSystem", PolicyRect{}).AddComponent<engine::EventSystem>();
}

}  // namespace

// Gives back a layout that has passed the checks below, or throws. The text is parsed a second
// time only when the first reading refuses it, and that second pass is there to find out what to
// report.
PrivacyPolicyWindowLayout ReadPrivacyPolicyLayout(std::string_view json) {
    PrivacyPolicyWindowLayout layout;
    if (!TryReadEveryKey(json, layout)) {
        engine::Json document;
        try {
            layout = FromJsonKeeping<PrivacyPolicyWindowLayout>(json, document);
        } catch (const engine::JsonError& error) {
            // Turns the parser's error into one that names the file. As Fail does not return, the
            // document is known to be parsed when its keys are checked next.
            Fail(error.what());
        }
        RequireEveryKeyIn<PrivacyPolicyWindowLayout>(document,
                                                     std::string(kPrivacyPolicyLayoutFile) + ".json");
    }
    // A key that is present with an empty string gets past the key check, so the two error lines
    // are tested for content here.
    if (layout.textErrorConnection.empty() || layout.textErrorUnexpected.empty())
        Fail("an error line is empty");
    // The run of active paragraphs starts as parsing leaves it: 0 to 3.
    if (layout.currentMin != 0 || layout.currentMax != PrivacyPolicy::kFirstInactiveParagraph - 1)
        Fail("the first active paragraphs must be 0 to 3");
    return layout;
}

// Both files are read and checked before the first template is registered, so a missing or broken
// layout leaves none of the three behind.
void RegisterPrivacyPolicyWindow() {
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText(kPrivacyPolicyLayoutFile);
    if (!file) Fail("the file is missing");
    // The builders run long after this function has returned, so they hold the data by shared
    // pointer. It is const because the three of them use the same layout.
    const auto layout =
        std::make_shared<const PrivacyPolicyWindowLayout>(ReadPrivacyPolicyLayout(file->text));
    const auto settings = std::make_shared<const PrivacyPolicySettings>(PrivacyPolicySettings::Load());
    engine::Resources::RegisterTemplate(
        std::string(kPrivacyPolicyParagraphTemplate),
        [layout](engine::GameObject& root) { BuildParagraph(root, *layout); });
    engine::Resources::RegisterTemplate(
        std::string(kPrivacyPolicyWindowTemplate),
        [layout, settings](engine::GameObject& root) { BuildWindow(root, *layout, *settings); });
    engine::Resources::RegisterTemplate(std::string(kMenuButtonTemplate), [layout](engine::GameObject& root) {
        BuildMenuButton(root, *layout);
    });
}

void AddPrivacyPolicyWindow() {
    const engine::Template* window = engine::Resources::LoadTemplate(kPrivacyPolicyWindowTemplate);
    const engine::Template* menuButton = engine::Resources::LoadTemplate(kMenuButtonTemplate);
    // A missing template means that registration has not run, a mistake in the order of calls and
    // so a logic_error; a bad file gives a runtime_error instead.
    if (window == nullptr || menuButton == nullptr)
        throw std::logic_error("The privacy-policy window is not registered");
    // Made inactive inside the scene's build, so it is first created when the
    // start control opens it.
    engine::GameObject& made = engine::Instantiate(*window);
    made.SetActive(false);
    // Taken from the inactive copy, so the menu button's listener can reach the component before
    // the window has ever been shown.
    const engine::Ref<PrivacyPolicy> policy(made.GetComponent<PrivacyPolicy>());
    engine::GameObject& control = engine::Instantiate(*menuButton);
    // The true extends the search to inactive objects, so the button is found even while the scene
    // around it is not active yet.
    control.GetComponentInChildren<engine::Button>(true)->onClick.AddListener([policy] {
        if (auto* shown = policy.Get()) shown->ShowPopup();
    });
}

static const ContentRegistration kPrivacyPolicyWindow{"privacy_policy", &RegisterPrivacyPolicyWindow};

}  // namespace content
