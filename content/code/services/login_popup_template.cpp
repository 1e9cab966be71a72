/*
 * Turns the sign-in prompt's layout file into a template and places a copy of it in the menu.
 * Registration parses the layout, and the template's builder keeps it by shared pointer, so later
 * copies are built without reading the file again. Placement finds the template by name, so
 * registration has to come first, and then calls the Login component that the builder put on the
 * root.
 */
#include "content/code/services/login_popup_template.h"

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/services/slide_popup_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/services/login.h"

namespace content {
namespace {

struct LoginPopupLayout {
    std::vector<PopupSlideLayout> clips;
    std::vector<PopupLabelLayout> labels;
    std::vector<PopupButtonLayout> buttons;
};

}  // namespace
}  // namespace content

// A specialisation of an engine template may not be declared inside namespace content, so that
// namespace is closed here and reopened below.
template <>
struct engine::JsonFields<content::LoginPopupLayout> {
    using P = content::LoginPopupLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("clips", &P::clips), engine::Field("labels", &P::labels),
                        engine::Field("buttons", &P::buttons));
};

namespace content {
namespace {

// In front of the menu's panels, which lie 10 units ahead of its camera.
constexpr engine::Vector3 kPromptAt{0, 0, 9};

void BuildLoginPopup(engine::GameObject& root, const LoginPopupLayout& layout) {
    engine::Animation& player = AddSlideClips(root, layout.clips);
    // The name has to stay "Holder": the slide clips move the child of that name, and the labels
    // and buttons slide along because they hang under it.
    engine::GameObject& holder = PopupChild(root, "Holder");
    holder.AddComponent<engine::SpriteRenderer>();
    // Added before the buttons, which take it as the component their presses are sent to.
    auto& login = root.AddComponent<Login>();
    login.loginPopupObject = root;
    login.anim = player;
    for (const PopupLabelLayout& label : layout.labels) AddPopupLabel(holder, label);
    for (const PopupButtonLayout& button : layout.buttons) AddPopupButton(holder, button, login);
}

}  // namespace

void RegisterLoginPopupTemplate() {
    // Read once at registration: a broken layout fails the pack's load.
    std::shared_ptr<const LoginPopupLayout> layout = ReadPopupLayout<LoginPopupLayout>(kLoginPopupLayoutFile);
    engine::Resources::RegisterTemplate(
        "LoginPopup", [layout](engine::GameObject& root) { BuildLoginPopup(root, *layout); });
}

void PlaceLoginPrompt(engine::Transform& menuRoot) {
    if (!Global::firstTime) return;
    const engine::Template* prompt = engine::Resources::LoadTemplate("LoginPopup");
    if (prompt == nullptr) throw std::logic_error("The sign-in prompt \"LoginPopup\" is not registered");
    engine::GameObject& made = engine::Instantiate(*prompt, menuRoot);
    made.transform().SetLocalPosition(kPromptAt);
    // The scene is built inactive: the prompt starts with its first frame.
    made.GetComponent<Login>()->Invoke("isPopup", 0);
}

static const ContentRegistration kLoginPopup{"login_popup", &RegisterLoginPopupTemplate};

}  // namespace content
