/*
 * Reads the age window's layout from JSON into plain structs, then builds the window from them as
 * a tree of engine objects. The two `JsonFields` specialisations tie the JSON keys to the struct
 * members. Each control starts in `Element`, which places it under the window; `Line`, `List` and
 * `Press` then add the components that make it a text, a drop-down or a button.
 * `BuildAgeTagWindow` hands the window component its texts and lists, and connects both buttons
 * back to it.
 */
#include "content/code/ads/age_tag_window_layout.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/age_tag_window_example.h"
#include "game/data/text_label.h"

namespace content {
namespace {

// Place and size of one element, in canvas units. The zeros are only what a member holds before
// the file is read.
struct ElementLayout {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::string textId;  // the translated text it shows; empty for none
};

struct AgeWindowLayout {
    std::string privacyUrl;
    int sortingOrder = 0;
    ElementLayout firstText;
    ElementLayout errorText;
    ElementLayout day;
    ElementLayout month;
    ElementLayout year;
    ElementLayout confirm;
    ElementLayout privacyLink;
};

}  // namespace
}  // namespace content

// Specialisations of an engine template can't be written inside `content`, so that namespace is
// closed here and opened again below. Both must come before `ReadLayout`, whose `FromJson` call
// uses them.
template <>
struct engine::JsonFields<content::ElementLayout> {
    using E = content::ElementLayout;
    static constexpr auto fields = std::make_tuple(
        engine::Field("x", &E::x), engine::Field("y", &E::y), engine::Field("width", &E::width),
        engine::Field("height", &E::height), engine::Field("textId", &E::textId));
};

template <>
struct engine::JsonFields<content::AgeWindowLayout> {
    using L = content::AgeWindowLayout;
    // A new member of `AgeWindowLayout` needs its `Field` here too, since the reader learns of the
    // members through this list.
    static constexpr auto fields = std::make_tuple(
        engine::Field("privacyUrl", &L::privacyUrl), engine::Field("sortingOrder", &L::sortingOrder),
        engine::Field("firstText", &L::firstText), engine::Field("errorText", &L::errorText),
        engine::Field("day", &L::day), engine::Field("month", &L::month), engine::Field("year", &L::year),
        engine::Field("confirm", &L::confirm), engine::Field("privacyLink", &L::privacyLink));
};

namespace content {
namespace {

AgeWindowLayout ReadLayout() {
    // The extension serves the error messages alone; `LoadText` is given the name without it.
    const std::string file = std::string(kAgeTagWindowLayout) + ".json";
    const std::optional<engine::TextAsset> text = engine::Resources::LoadText(kAgeTagWindowLayout);
    if (!text) throw std::runtime_error(file + " is missing");
    AgeWindowLayout layout;
    try {
        layout = engine::FromJson<AgeWindowLayout>(text->text, engine::JsonReading::Strict);
    } catch (const engine::JsonError& error) {
        // Rethrown as the type the header promises, with the file in front:
        // "ui/age-tag-window.json: " and then the parser's own words.
        throw std::runtime_error(file + ": " + error.what());
    }
    // A window without its controls takes no tap: the start would wait for ever.
    RequireEveryKey<AgeWindowLayout>(text->text, file);
    return layout;
}

// Makes a named child of the window with a rectangle from the layout. It draws nothing by itself;
// callers add the visible components to the object it returns.
engine::GameObject& Element(engine::GameObject& window, const char* name, const ElementLayout& layout) {
    engine::GameObject& element = engine::GameObject::Create(name);
    element.transform().SetParent(&window.transform(), false);
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {layout.width, layout.height};
    rect.SetAnchoredPosition({layout.x, layout.y});
    return element;
}

// The text follows the player's language: its label shows the id's text
// when the window first opens and again at each change of language.
void Translated(engine::Text& text, const ElementLayout& layout) {
    // Without an id no `TextLabel` is added, so nothing here sets the text.
    if (layout.textId.empty()) return;
    text.gameObject().AddComponent<TextLabel>().id = layout.textId;
}

engine::Text& Line(engine::GameObject& window, const char* name, const ElementLayout& layout) {
    auto& text = Element(window, name, layout).AddComponent<engine::Text>();
    Translated(text, layout);
    return text;
}

// A control's caption lies over it and takes no pointer, so a touch reaches the control.
engine::Text& Caption(engine::GameObject& control, const ElementLayout& layout) {
    engine::GameObject& label = engine::GameObject::Create("Label");
    label.transform().SetParent(&control.transform(), false);
    // Only the size is taken from the layout. The control already stands at x and y, so applying
    // them again would double the offset: a control at x 100 would have its caption at 200.
    label.AddComponent<engine::RectTransform>().sizeDelta = {layout.width, layout.height};
    auto& text = label.AddComponent<engine::Text>();
    text.raycastTarget = false;
    Translated(text, layout);
    return text;
}

engine::Dropdown& List(engine::GameObject& window, const char* name, const ElementLayout& layout) {
    engine::GameObject& object = Element(window, name, layout);
    object.AddComponent<engine::Image>();
    auto& list = object.AddComponent<engine::Dropdown>();
    // The list shows its current choice through this text, so the caption must be made before it
    // can be assigned.
    list.captionText = Caption(object, layout);
    return list;
}

// Returns the button without a listener; the caller adds the action. The caption isn't handed
// back, as its text comes from the layout's id.
engine::Button& Press(engine::GameObject& window, const char* name, const ElementLayout& layout) {
    engine::GameObject& object = Element(window, name, layout);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    Caption(object, layout);
    return button;
}

}  // namespace

AgeTagWindowExample& BuildAgeTagWindow(engine::GameObject& parent) {
    // Read before any object is created, so a missing or malformed file throws without leaving a
    // half-built window under `parent`.
    const AgeWindowLayout layout = ReadLayout();
    engine::GameObject& root = engine::GameObject::Create("AgeTagWindow");
    root.transform().SetParent(&parent.transform(), false);
    // Inactive until shown: the lists fill from the configuration in force when it first opens.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().sortingOrder = layout.sortingOrder;
    auto& window = root.AddComponent<AgeTagWindowExample>();
    window.parent = root;
    window.url = layout.privacyUrl;
    window.firstText = Line(root, "FirstText", layout.firstText).gameObject();
    engine::Text& error = Line(root, "ErrorText", layout.errorText);
    // Switched off separately from the root, so that opening the window doesn't bring up the error
    // line with the rest.
    error.gameObject().SetActive(false);
    window.errorText = error.gameObject();
    window.error = error;
    window.day = List(root, "Day", layout.day);
    window.month = List(root, "Month", layout.month);
    window.year = List(root, "Year", layout.year);
    // The listeners copy this reference, since they outlive this function's locals. `Get` is
    // checked at each press, and a null result makes the press do nothing.
    const engine::Ref<AgeTagWindowExample> self = window;
    Press(root, "Confirm", layout.confirm).onClick.AddListener([self] {
        if (AgeTagWindowExample* shown = self.Get()) shown->SetAge();
    });
    Press(root, "PrivacyLink", layout.privacyLink).onClick.AddListener([self] {
        if (AgeTagWindowExample* shown = self.Get()) shown->OpenURL();
    });
    // The first scene has no other event system: the window brings its own while it is open.
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    // Being a child of the root, it becomes active and inactive together with the window.
    events.transform().SetParent(&root.transform(), false);
    events.AddComponent<engine::EventSystem>();
    return window;
}

}  // namespace content
