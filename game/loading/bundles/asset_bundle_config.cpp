/*
 * Keeps the bundle catalogue as a list of shared entries searched by key, and turns it into JSON
 * and back. FromJson first tries a direct typed read and falls back to a tolerant walk over a
 * parsed document. FindUnsafeEntry checks ids and addresses but changes nothing, so a caller has
 * to act on its answer before using the catalogue. The tag index is derived data: loading, merging
 * and editing leave it alone, and RefreshTags rebuilds it.
 */
#include "game/loading/bundles/asset_bundle_config.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/json_direct_read.h"

namespace Vexmo::AssetBundles {

namespace {

// The catalogue as its text lays it out, for a read straight from the text:
// the entries by key in the text's order.
struct CatalogueText {
    std::string mainUrl;
    nlohmann::ordered_map<std::string, AssetBundleInfo> bundleInfos;
    int configVersion = 0;
    int minimalConfigVersion = 0;
};

}  // namespace

}  // namespace Vexmo::AssetBundles

// The specialization has to stand outside Vexmo::AssetBundles and before FromJson, whose direct
// read uses it. The names must match those written by ToJson and looked up by the fallback read.
template <>
struct engine::JsonFields<Vexmo::AssetBundles::CatalogueText> {
    using R = Vexmo::AssetBundles::CatalogueText;
    static constexpr auto fields =
        std::make_tuple(engine::Field("mainUrl", &R::mainUrl), engine::Field("bundleInfos", &R::bundleInfos),
                        engine::Field("configVersion", &R::configVersion),
                        engine::Field("minimalConfigVersion", &R::minimalConfigVersion));
};

namespace Vexmo::AssetBundles {

namespace {

constexpr std::string_view kSecureScheme = "https://";

// Explicit ASCII ranges keep the answer independent of the locale. Slash, backslash, colon,
// percent sign and space all fail.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The two dot names consist of permitted characters, so they need their own test; "a..b" still
// passes.
bool IsPlainSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != ".." &&
           std::ranges::all_of(segment, IsNameCharacter);
}

}  // namespace

// Const covers the list, not the entries: the result can be modified through a const catalogue.
// The reference lasts as long as some owner keeps the entry, so work that may outlive a Remove or
// Clear should hold the pointer from Find instead.
AssetBundleInfo& AssetBundleConfig::operator[](std::string_view id) const {
    if (const std::shared_ptr<AssetBundleInfo> entry = Find(id)) return *entry;
    throw std::out_of_range("The given key '" + std::string(id) + "' was not present in the catalogue");
}

std::shared_ptr<AssetBundleInfo> AssetBundleConfig::Find(std::string_view id) const {
    for (const auto& [key, entry] : bundleInfos)
        if (key == id) return entry;
    return nullptr;
}

bool AssetBundleConfig::ContainsKey(std::string_view id) const {
    return std::ranges::any_of(bundleInfos, [id](const Entry& entry) { return entry.first == id; });
}

void AssetBundleConfig::Add(std::string id, AssetBundleInfo entry) {
    // Keys stay unique here because Find stops at the first match and would hide a second entry.
    if (ContainsKey(id)) throw std::invalid_argument("An entry with the same key already exists: " + id);
    bundleInfos.emplace_back(std::move(id), std::make_shared<AssetBundleInfo>(std::move(entry)));
}

void AssetBundleConfig::Remove(std::string_view id) {
    std::erase_if(bundleInfos, [id](const Entry& entry) { return entry.first == id; });
}

void AssetBundleConfig::Clear() {
    bundleInfos.clear();
}

// Starts from nothing, so tags of removed entries disappear. Ids under a tag follow catalogue
// order: entry a with tags "x" and "" and entry b with "x" give x: [a, b].
void AssetBundleConfig::RefreshTags() {
    bundlesByTag.clear();
    // The index lists the entry's own id member, which may differ from its key.
    for (const auto& [key, entry] : bundleInfos)
        for (const std::string& tag : entry->tags)
            if (!tag.empty()) bundlesByTag[tag].push_back(entry->id);
}

// An entry's own address wins. Otherwise the key, not the entry's id member, is appended: mainUrl
// "M" and key "ui/shop" give "M/ui/shop". An unknown id throws through operator[].
std::string AssetBundleConfig::GetUrl(std::string_view id) const {
    const AssetBundleInfo& entry = (*this)[id];
    if (!entry.url.empty()) return entry.url;
    return mainUrl + "/" + std::string(id);
}

// The other catalogue's base address and versions replace these unconditionally, even when empty
// or 0. Entries found only here stay, and new ones go to the end. Call RefreshTags afterwards if
// the tags are needed.
void AssetBundleConfig::MergeWith(const AssetBundleConfig& other) {
    mainUrl = other.mainUrl;
    for (const auto& [id, entry] : other.bundleInfos) {
        if (ContainsKey(id)) {
            (*this)[id].MergeWith(*entry);
        } else {
            // A clone, so that later changes to one catalogue's entry do not show up in the other.
            Add(id, entry->Clone());
        }
    }
    configVersion = other.configVersion;
    minimalConfigVersion = other.minimalConfigVersion;
}

std::string AssetBundleConfig::GetDebugString() const {
    std::string text;
    for (const auto& [id, entry] : bundleInfos) text += id + " - " + entry->ToString() + "\n";
    return text;
}

// Permits one folder level at most. A second slash lands in the second segment, where it is no
// name character: "ui/shop" passes, while "a/b/c", "/a" and "a/" fail.
bool AssetBundleConfig::IsPlainBundleId(std::string_view id) {
    const std::size_t slash = id.find('/');
    if (slash == std::string_view::npos) return IsPlainSegment(id);
    return IsPlainSegment(id.substr(0, slash)) && IsPlainSegment(id.substr(slash + 1));
}

// The scheme is matched in lower case only, and something must follow it, so the bare scheme
// fails.
bool AssetBundleConfig::IsSecureUrl(std::string_view url) {
    return url.size() > kSecureScheme.size() && url.starts_with(kSecureScheme) &&
           url.find_first_of(" \t\r\n\\") == std::string_view::npos;
}

// Empty addresses pass, since GetUrl treats an empty entry address as "use the base address". Key
// and id member are both tested because they may differ.
std::optional<std::string> AssetBundleConfig::FindUnsafeEntry() const {
    if (!mainUrl.empty() && !IsSecureUrl(mainUrl))
        return "mainUrl \"" + mainUrl + "\" is not an https address";
    for (const auto& [key, entry] : bundleInfos) {
        if (!IsPlainBundleId(key)) return "bundle id \"" + key + "\" is not a plain relative name";
        if (!IsPlainBundleId(entry->id))
            return "bundle id \"" + entry->id + "\" is not a plain relative name";
        if (!entry->url.empty() && !IsSecureUrl(entry->url))
            return "url \"" + entry->url + "\" of \"" + key + "\" is not an https address";
    }
    return std::nullopt;
}

std::string AssetBundleConfig::ToJson() const {
    engine::Json infos = engine::Json::object();
    for (const auto& [id, entry] : bundleInfos) infos[id] = engine::ToJsonValue(*entry);
    engine::Json document = engine::Json::object();
    document["mainUrl"] = mainUrl;
    document["bundleInfos"] = std::move(infos);
    document["configVersion"] = configVersion;
    document["minimalConfigVersion"] = minimalConfigVersion;
    return engine::WriteJson(document, engine::JsonStyle::Pretty);
}

std::shared_ptr<AssetBundleConfig> AssetBundleConfig::FromJson(std::string_view text) {
    // A text whose every member has its type reads straight, with no document:
    // a strict read of it gives what the forgiving read below gives. Any other
    // (a member of another type, a repeated entry) is left to that read.
    if (CatalogueText read; engine::TryReadJsonDirect(text, read)) {
        auto config = std::make_shared<AssetBundleConfig>();
        config->mainUrl = std::move(read.mainUrl);
        config->configVersion = read.configVersion;
        config->minimalConfigVersion = read.minimalConfigVersion;
        config->bundleInfos.reserve(read.bundleInfos.size());
        // The map's key is const, so the id is copied while the entry itself can be moved.
        for (auto& [id, entry] : read.bundleInfos)
            config->bundleInfos.emplace_back(id, std::make_shared<AssetBundleInfo>(std::move(entry)));
        return config;
    }
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so ends in null.
    const engine::Json document = engine::Json::parse(text, nullptr, false);
    if (!document.is_object()) return nullptr;
    auto config = std::make_shared<AssetBundleConfig>();
    try {
        if (const auto it = document.find("mainUrl"); it != document.end() && it->is_string())
            config->mainUrl = it->get<std::string>();
        // A member that is absent or of another type keeps its default: a version written as 2.0
        // or "2" stays 0.
        if (const auto it = document.find("configVersion"); it != document.end() && it->is_number_integer())
            config->configVersion = it->get<int>();
        if (const auto it = document.find("minimalConfigVersion");
            it != document.end() && it->is_number_integer())
            config->minimalConfigVersion = it->get<int>();
        if (const auto it = document.find("bundleInfos"); it != document.end() && it->is_object()) {
            for (const auto& [id, value] : it->items()) {
                AssetBundleInfo entry;
                engine::FromJsonValue(value, entry);
                // Add throws on a known key, and the catch below would then drop the whole
                // catalogue instead of one entry.
                if (!config->ContainsKey(id)) config->Add(id, std::move(entry));
            }
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    return config;
}

}  // namespace Vexmo::AssetBundles
