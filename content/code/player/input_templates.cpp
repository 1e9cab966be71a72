// The gamepad detector with the default bindings of each kind of controller,
// read from "Player/pad-configurations", and the focus marker.

#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/player/input/flow_visualizer.h"
#include "game/player/input/multi_pad_controller.h"

namespace content {
namespace {

// Reads the controller bindings, checks them, and registers a template that copies them into each
// MultiPadController it builds. The read runs in the lambda's capture, so a faulty text throws
// before either template is registered, and building a pad object later reads no file. A second
// template builds a FlowVisualizer with a child marker for its text.
constexpr const char* kPadConfigurations = "Player/pad-configurations";

struct PadSettings {
    std::string companionAppPackage;
    std::vector<InputConfiguration> defaultConfigurations;
};

}  // namespace
}  // namespace content

template <>
struct engine::JsonFields<content::PadSettings> {
    using S = content::PadSettings;
    static constexpr auto fields = std::make_tuple(Field("companionAppPackage", &S::companionAppPackage),
                                                   Field("defaultConfigurations", &S::defaultConfigurations));
};

namespace content {
namespace {

// Bad content stops the pack's registration with the file and the reason.
PadSettings ReadPadSettings() {
    const auto file = engine::Resources::LoadText(kPadConfigurations);
    if (!file) throw std::runtime_error(std::string(kPadConfigurations) + ".json is missing");
    PadSettings settings;
    // The quick read settles the plain case. When it declines, the text is parsed again with the
    // document kept, so that a parse error or an absent key can be reported under the file's name;
    // the second result replaces settings whole, so nothing half-read remains.
    if (!TryReadEveryKey(file->text, settings)) {
        engine::Json document;
        try {
            settings = FromJsonKeeping<PadSettings>(file->text, document);
        } catch (const engine::JsonError& error) {
            throw std::runtime_error(std::string(kPadConfigurations) + ": " + error.what());
        }
        RequireEveryKeyIn<PadSettings>(document, std::string(kPadConfigurations) + ".json");
    }
    // The template's loop indexes this list by the controller's own count without a check, so a
    // list of 2 or 4 has to be refused here.
    if (settings.defaultConfigurations.size() != 3)
        throw std::runtime_error(std::string(kPadConfigurations) + ": three default configurations expected");
    for (const InputConfiguration& configuration : settings.defaultConfigurations) {
        if (!configuration.HasBothKeyPositions())
            throw std::runtime_error(std::string(kPadConfigurations) + ": a key list lacks a position");
    }
    return settings;
}

void RegisterInputTemplates() {
    engine::Resources::RegisterTemplate(
        MultiPadController::kTemplate, [settings = ReadPadSettings()](engine::GameObject& root) {
            auto& pads = root.AddComponent<MultiPadController>();
            pads.companionAppPackage = settings.companionAppPackage;
            for (std::size_t i = 0; i < pads.defaultConfigurations.size(); ++i)
                pads.defaultConfigurations[i] = settings.defaultConfigurations[i];
        });
    engine::Resources::RegisterTemplate("FlowVisualizer", [](engine::GameObject& root) {
        auto& visualizer = root.AddComponent<FlowVisualizer>();
        engine::GameObject& marker = engine::GameObject::Create("Indicator");
        marker.transform().SetParent(&root.transform());
        visualizer.indicator = engine::Ref<engine::Transform>(marker.transform());
        // The text is a component of the marker, not of the root, so it moves along with the
        // indicator.
        visualizer.prioDisplay = engine::Ref<engine::TextMesh>(marker.AddComponent<engine::TextMesh>());
    });
}

}  // namespace

static const ContentRegistration kInputTemplates{"player-input", &RegisterInputTemplates};

}  // namespace content
