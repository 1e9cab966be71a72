#include "content/code/services/rater_popup_template.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/services/rater_window.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_data_json.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/widgets/animation_helper.h"

namespace content {
namespace {

struct RaterLabelLayout {
    std::string name;
    std::string textId;
    engine::Vector3 position;
};

struct RaterButtonLayout {
    std::string name;
    std::string method;  // called on RaterWindow
    std::string textId;
    engine::Vector3 position;
};

struct RaterPanelLayout {
    std::string name;
    std::vector<RaterLabelLayout> labels;
    std::vector<RaterButtonLayout> buttons;
};

// The holder slides along y; the end event tells the popup manager the slide is over.
struct RaterClipLayout {
    std::string name;
    float seconds = 0;
    float fromY = 0;
    float toY = 0;
    std::string endEvent;
};

struct RaterPopupLayout {
    std::vector<RaterClipLayout> clips;
    RaterPanelLayout raterWindow;
    RaterPanelLayout thanksWindow;
};

}  // namespace
}  // namespace content

template <>
struct engine::JsonFields<content::RaterLabelLayout> {
    using L = content::RaterLabelLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &L::name), engine::Field("textId", &L::textId),
                        engine::Field("position", &L::position));
};

template <>
struct engine::JsonFields<content::RaterButtonLayout> {
    using B = content::RaterButtonLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &B::name), engine::Field("method", &B::method),
                        engine::Field("textId", &B::textId), engine::Field("position", &B::position));
};

template <>
struct engine::JsonFields<content::RaterPanelLayout> {
    using P = content::RaterPanelLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &P::name), engine::Field("labels", &P::labels),
                        engine::Field("buttons", &P::buttons));
};

template <>
struct engine::JsonFields<content::RaterClipLayout> {
    using C = content::RaterClipLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &C::name), engine::Field("seconds", &C::seconds),
                        engine::Field("fromY", &C::fromY), engine::Field("toY", &C::toY),
                        engine::Field("endEvent", &C::endEvent));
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

std::shared_ptr<const RaterPopupLayout> ReadLayout() {
    const std::string path(kRaterPopupLayoutFile);
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText(path);
    if (!file) throw std::runtime_error(path + ".json is missing");
    try {
        return std::make_shared<const RaterPopupLayout>(
            engine::FromJson<RaterPopupLayout>(file->text, engine::JsonReading::Strict));
    } catch (const engine::JsonError& error) {
        throw std::runtime_error(path + ".json: " + error.what());
    }
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 position = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(position);
    return child;
}

StringLabel& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& textId,
                      engine::Vector3 position) {
    engine::GameObject& object = Child(parent, name, position);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>();
    auto& label = object.AddComponent<StringLabel>();
    label.id = textId;
    return label;
}

engine::GameObject& BuildPanel(engine::GameObject& holder, const RaterPanelLayout& layout,
                               RaterWindow& window) {
    engine::GameObject& panel = Child(holder, layout.name);
    panel.AddComponent<engine::SpriteRenderer>();
    for (const RaterLabelLayout& label : layout.labels)
        AddLabel(panel, label.name, label.textId, label.position);
    for (const RaterButtonLayout& button : layout.buttons) {
        engine::GameObject& object = Child(panel, button.name, button.position);
        auto& press = object.AddComponent<PopupButton>();
        press.button = &object.AddComponent<engine::SpriteRenderer>();
        press.control = &window;
        press.methodToCall = button.method;
        press.buttonText = AddLabel(object, "Text", button.textId, {0, 0.005f, -0.01f}).gameObject();
    }
    return panel;
}

void BuildRaterPopup(engine::GameObject& root, const RaterPopupLayout& layout) {
    auto& player = root.AddComponent<engine::Animation>();
    player.SetPlayAutomatically(false);
    for (const RaterClipLayout& slide : layout.clips) {
        auto clip = std::make_shared<engine::AnimationClip>(slide.name, slide.seconds);
        clip->SetCurve("Holder", engine::TransformProperty::LocalPositionY,
                       engine::AnimationCurve::EaseInOut(0, slide.fromY, slide.seconds, slide.toY));
        clip->AddEvent(slide.seconds, slide.endEvent);
        player.AddClip(clip, slide.name);
    }
    auto& helper = root.AddComponent<AnimationHelper>();
    // The popup manager opens and closes the rating popup as a generic view.
    auto& view = root.AddComponent<PopupGenericController>();
    root.AddComponent<PopupState>().popup = &view;
    auto& window = root.AddComponent<RaterWindow>();
    engine::GameObject& holder = Child(root, "Holder");
    helper.anim = &player;
    helper.holder = holder;
    view.animationHelper = &helper;
    view.mainWindow = BuildPanel(holder, layout.raterWindow, window);
    window.raterWindow = *view.mainWindow;
    window.thanksWindow = BuildPanel(holder, layout.thanksWindow, window);
    window.thanksWindow->SetActive(false);
}

}  // namespace

void RegisterRaterPopupTemplate() {
    // Read once at registration: a broken layout fails the pack's load, not the first prompt.
    std::shared_ptr<const RaterPopupLayout> layout = ReadLayout();
    engine::Resources::RegisterTemplate(
        "RaterPopup", [layout](engine::GameObject& root) { BuildRaterPopup(root, *layout); });
}

static const ContentRegistration kRaterPopup{"rater_popup", &RegisterRaterPopupTemplate};

}  // namespace content
