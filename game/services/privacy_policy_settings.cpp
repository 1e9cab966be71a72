/*
 * Reads the policy's address and time-out from a JSON resource and refuses values outside the
 * accepted ones. Load fetches the text and hands it to FromJson, which parses it strictly and then
 * checks each value. Failures found here leave through Fail, so the message starts with the
 * resource's name.
 */
#include "game/services/privacy_policy_settings.h"

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"

template <>
struct engine::JsonFields<Vexmo::Other::Info::PrivacyPolicySettings> {
    using Settings = Vexmo::Other::Info::PrivacyPolicySettings;
    static constexpr auto fields = std::make_tuple(
        engine::Field("url", &Settings::url), engine::Field("timeoutSeconds", &Settings::timeoutSeconds));
};

namespace Vexmo::Other::Info {
namespace {

[[noreturn]] void Fail(std::string_view what) {
    throw engine::JsonError(std::string(PrivacyPolicySettings::kResourcePath) +
                            ".json: " + std::string(what));
}

}  // namespace

PrivacyPolicySettings PrivacyPolicySettings::Load() {
    const auto resource = engine::Resources::LoadText(kResourcePath);
    if (!resource) Fail("the resource is missing");
    return FromJson(resource->text);
}

PrivacyPolicySettings PrivacyPolicySettings::FromJson(std::string_view text) {
    PrivacyPolicySettings settings;
    try {
        settings = engine::FromJson<PrivacyPolicySettings>(text, engine::JsonReading::Strict);
    } catch (const engine::JsonError& error) {
        Fail(error.what());
    }
    if (settings.url.empty()) Fail("\"url\" is empty");
    // The range is tested in the positive and then negated, so a NaN, which fails both
    // comparisons, is refused too. The bounds 1 and 60 themselves pass.
    if (!(settings.timeoutSeconds >= kMinTimeoutSeconds && settings.timeoutSeconds <= kMaxTimeoutSeconds))
        Fail("\"timeoutSeconds\" is outside 1..60");
    return settings;
}

}  // namespace Vexmo::Other::Info
