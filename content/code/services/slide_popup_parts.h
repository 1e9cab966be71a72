#pragma once
// The parts the services' sliding popups (the rating popup, the sign-in
// prompt) are laid out with: labels and buttons placed by their layout files,
// the slide clips that move the "Holder" child along y, and the reading of a
// layout file that names the file in its error.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/math/vector3.h"
#include "game/ui/popups/popup_data_json.h"

namespace engine {
class Animation;
class Component;
class GameObject;
}  // namespace engine
class StringLabel;

namespace content {

struct PopupLabelLayout {
    std::string name;
    std::string textId;
    engine::Vector3 position;
};

struct PopupButtonLayout {
    std::string name;
    std::string method;  // called on the popup's control
    std::string textId;
    engine::Vector3 position;
};

// The holder slides along y; a clip with an end event raises it on the popup root.
struct PopupSlideLayout {
    std::string name;
    float seconds = 0;
    float fromY = 0;
    float toY = 0;
    std::string endEvent;  // none when empty or left out
};

engine::GameObject& PopupChild(engine::GameObject& parent, const std::string& name,
                               engine::Vector3 position = {});
StringLabel& AddPopupLabel(engine::GameObject& parent, const PopupLabelLayout& layout);
// A tappable face calling `method` on `control`, with its text.
void AddPopupButton(engine::GameObject& parent, const PopupButtonLayout& layout, engine::Component& control);
// The popup root's clip player, not playing by itself, holding every slide.
engine::Animation& AddSlideClips(engine::GameObject& root, const std::vector<PopupSlideLayout>& slides);

// The layout file `path` (without ".json"); a missing or broken file throws
// std::runtime_error naming it.
template <class Layout>
[[nodiscard]] std::shared_ptr<const Layout> ReadPopupLayout(std::string_view path) {
    const std::string file(path);
    const std::optional<engine::TextAsset> text = engine::Resources::LoadText(file);
    if (!text) throw std::runtime_error(file + ".json is missing");
    if (Layout direct; TryReadEveryKey(text->text, direct))
        return std::make_shared<const Layout>(std::move(direct));
    std::shared_ptr<const Layout> layout;
    engine::Json document;
    try {
        layout = std::make_shared<const Layout>(FromJsonKeeping<Layout>(text->text, document));
    } catch (const engine::JsonError& error) {
        throw std::runtime_error(file + ".json: " + error.what());
    }
    RequireEveryKeyIn<Layout>(document, file + ".json");
    return layout;
}

}  // namespace content

template <>
struct engine::JsonFields<content::PopupLabelLayout> {
    using L = content::PopupLabelLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &L::name), engine::Field("textId", &L::textId),
                        engine::Field("position", &L::position));
};

template <>
struct engine::JsonFields<content::PopupButtonLayout> {
    using B = content::PopupButtonLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &B::name), engine::Field("method", &B::method),
                        engine::Field("textId", &B::textId), engine::Field("position", &B::position));
};

template <>
struct engine::JsonFields<content::PopupSlideLayout> {
    using C = content::PopupSlideLayout;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &C::name), engine::Field("seconds", &C::seconds),
                        engine::Field("fromY", &C::fromY), engine::Field("toY", &C::toY),
                        engine::Field("endEvent", &C::endEvent));
};
