/*
 * Turns the JSON settings resource into an OfferwallSettings value. Load fetches the text and
 * hands it to FromJson, which checks its shape; failures found there are thrown with the resource
 * path in front.
 */
#include "game/ads/offerwall_settings.h"

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw engine::JsonError(std::string(OfferwallSettings::kResourcePath) + ": " + what);
}

}  // namespace

OfferwallSettings OfferwallSettings::Load() {
    const auto resource = engine::Resources::LoadText(kResourcePath);
    if (!resource) return {};
    return FromJson(resource->text);
}

OfferwallSettings OfferwallSettings::FromJson(std::string_view text) {
    const engine::Json document = engine::ParseJson(text);
    if (!document.is_object()) Fail("not a JSON object");
    OfferwallSettings settings;
    const auto key = document.find("appID");
    // So {} loads with an empty appID, while {"appID": 5} throws.
    if (key == document.end()) return settings;
    if (!key->is_string()) Fail("\"appID\" is not a text");
    settings.appID = key->get<std::string>();
    return settings;
}
