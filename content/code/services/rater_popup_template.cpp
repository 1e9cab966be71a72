/*
 * Builds the rating popup from its layout file: a root with the slide player, the popup view and
 * the RaterWindow component, and under it a holder with two panels. The buttons of both panels
 * send their presses to the one RaterWindow, which is also given both panels. The layout is parsed
 * at registration and shared with the template's builder, so making a popup reads no file.
 */
#include "content/code/services/rater_popup_template.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/services/slide_popup_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/services/rater_window.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/widgets/animation_helper.h"

namespace content {
namespace {

// Both panels have this form, so one builder serves them and they differ in their data alone.
struct RaterPanelLayout {
    std::string name;
    std::vector<PopupLabelLayout> labels;
    std::vector<PopupButtonLayout> buttons;  // called on RaterWindow
};

// The slides' end events tell the popup manager the slide is over.
struct RaterPopupLayout {
    std::vector<PopupSlideLayout> clips;
    RaterPanelLayout raterWindow;
    RaterPanelLayout thanksWindow;
};

}  // namespace
}  // namespace content

template <>
struct engine::JsonFields<content::RaterPanelLayout> {
    using P = content::RaterPanelLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &P::name), engine::Field("labels", &P::labels),
                        engine::Field("buttons", &P::buttons));
};

template <>
struct engine::JsonFields<content::RaterPopupLayout> {
    using R = content::RaterPopupLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("clips", &R::clips), engine::Field("raterWindow", &R::raterWindow),
                        engine::Field("thanksWindow", &R::thanksWindow));
};

namespace content {
namespace {

// The window component has to exist before its panels, since the buttons are bound to it while
// they are made.
engine::GameObject& BuildPanel(engine::GameObject& holder, const RaterPanelLayout& layout,
                               RaterWindow& window) {
    engine::GameObject& panel = PopupChild(holder, layout.name);
    panel.AddComponent<engine::SpriteRenderer>();
    for (const PopupLabelLayout& label : layout.labels) AddPopupLabel(panel, label);
    for (const PopupButtonLayout& button : layout.buttons) AddPopupButton(panel, button, window);
    return panel;
}

void BuildRaterPopup(engine::GameObject& root, const RaterPopupLayout& layout) {
    engine::Animation& player = AddSlideClips(root, layout.clips);
    auto& helper = root.AddComponent<AnimationHelper>();
    // The popup manager opens and closes the rating popup as a generic view.
    auto& view = root.AddComponent<PopupGenericController>();
    root.AddComponent<PopupState>().popup = &view;
    auto& window = root.AddComponent<RaterWindow>();
    // Both panels hang under this child because the slide clips look for the name "Holder"; a
    // panel placed directly under the root would stay still while the rest slides.
    engine::GameObject& holder = PopupChild(root, "Holder");
    helper.anim = &player;
    helper.holder = holder;
    view.animationHelper = &helper;
    view.mainWindow = BuildPanel(holder, layout.raterWindow, window);
    // The view's main window and the component's rating panel are the same object, so hiding it
    // through one hides it for the other.
    window.raterWindow = *view.mainWindow;
    window.thanksWindow = BuildPanel(holder, layout.thanksWindow, window);
    // Built active like the first panel and then switched off, so the popup opens with the rating
    // panel alone.
    window.thanksWindow->SetActive(false);
}

}  // namespace

void RegisterRaterPopupTemplate() {
    // Read once at registration: a broken layout fails the pack's load, not the first prompt.
    std::shared_ptr<const RaterPopupLayout> layout = ReadPopupLayout<RaterPopupLayout>(kRaterPopupLayoutFile);
    engine::Resources::RegisterTemplate(
        "RaterPopup", [layout](engine::GameObject& root) { BuildRaterPopup(root, *layout); });
}

// Hands over the function without calling it; the layout is read when the pack is loaded.
static const ContentRegistration kRaterPopup{"rater_popup", &RegisterRaterPopupTemplate};

}  // namespace content
