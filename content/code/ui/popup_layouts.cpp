/*
 * Loads the popup layout file at registration and publishes it as a shared asset, refusing a file
 * that is missing, malformed or incomplete.
 */
#include "content/code/ui/popup_layouts.h"

#include <stdexcept>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/core/resources.h"
#include "game/ui/popups/popup_data_json.h"

namespace content {

std::shared_ptr<PopupDataSO> ReadPopupLayouts(std::string_view json) {
    auto layouts = std::make_shared<PopupDataSO>();
    // The quick read settles a good file. Otherwise the text is read again into a fresh object,
    // this time to get an error that names the fault.
    if (TryReadEveryKey(json, *layouts)) return layouts;
    engine::Json document;
    try {
        layouts = std::make_shared<PopupDataSO>(FromJsonKeeping<PopupDataSO>(json, document));
    } catch (const engine::JsonError& error) {
        throw std::runtime_error(std::string(kPopupLayoutsFile) + ".json: " + error.what());
    }
    RequireEveryKeyIn<PopupDataSO>(document, std::string(kPopupLayoutsFile) + ".json");
    return layouts;
}

void RegisterPopupLayouts() {
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText(kPopupLayoutsFile);
    if (!file) throw std::runtime_error(std::string(kPopupLayoutsFile) + ".json is missing");
    // A bad file throws before the call, so no partial asset is registered.
    engine::Resources::RegisterAsset<PopupDataSO>(PopupDataSO::kResourceName, ReadPopupLayouts(file->text));
}

static const ContentRegistration kPopupLayouts{"popup_layouts", &RegisterPopupLayouts};

}  // namespace content
