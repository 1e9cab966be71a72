/*
 * Reads the sheet addresses, tab ids and milestone location from a JSON resource. Load finds the
 * text and FromJson checks and copies it; a missing resource or key leaves settings empty, while a
 * member of the wrong type throws JsonError. The two queries then turn empty or unusable settings
 * into nullopt.
 */
#include "game/data/remote_content_settings.h"

#include <algorithm>

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"

namespace {

// An absent key gives an empty text, but a present one that is not a string, null included,
// throws.
[[nodiscard]] std::string StringMember(const engine::Json& document, const char* key) {
    const auto found = document.find(key);
    if (found == document.end()) return {};
    if (!found->is_string()) {
        throw engine::JsonError(std::string(RemoteContentSettings::kResourcePath) + ": \"" + key +
                                "\" is not a text");
    }
    return found->get<std::string>();
}

}  // namespace

RemoteContentSettings RemoteContentSettings::Load() {
    const auto resource = engine::Resources::LoadText(kResourcePath);
    if (!resource) return {};
    return FromJson(resource->text);
}

RemoteContentSettings RemoteContentSettings::FromJson(std::string_view text) {
    const engine::Json document = engine::ParseJson(text);
    if (!document.is_object()) {
        throw engine::JsonError(std::string(kResourcePath) + ": not a JSON object");
    }
    RemoteContentSettings settings;
    settings.contentSheetUrl = StringMember(document, "contentSheetUrl");
    settings.translationSheetUrl = StringMember(document, "translationSheetUrl");
    settings.milestoneStorageHost = StringMember(document, "milestoneStorageHost");
    settings.milestoneConfigurationPath = StringMember(document, "milestoneConfigurationPath");
    if (const auto tabs = document.find("tabIds"); tabs != document.end()) {
        if (!tabs->is_object())
            throw engine::JsonError(std::string(kResourcePath) + ": \"tabIds\" is not an object");
        for (const auto& [key, value] : tabs->items()) {
            if (!value.is_string()) {
                throw engine::JsonError(std::string(kResourcePath) + ": the tab id of \"" + key +
                                        "\" is not a text");
            }
            // Any text is accepted here; whether it can serve as a tab id is decided in TabId.
            settings.tabIds.emplace(key, value.get<std::string>());
        }
    }
    return settings;
}

std::optional<std::string> RemoteContentSettings::TabId(std::string_view tabKey) const {
    const auto found = tabIds.find(tabKey);
    if (found == tabIds.end() || found->second.empty()) return std::nullopt;
    // "120" passes, "-1" and "12a" do not. all_of is true for an empty range, so the emptiness
    // check above is needed.
    const bool isNumber =
        std::all_of(found->second.begin(), found->second.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!isNumber) return std::nullopt;
    return found->second;
}

std::optional<std::string> RemoteContentSettings::MilestoneConfigurationUrl() const {
    if (milestoneStorageHost.empty() || milestoneConfigurationPath.empty()) return std::nullopt;
    // Joined without a separator, so a slash between host and path must come from one of the
    // settings.
    return milestoneStorageHost + milestoneConfigurationPath;
}
