#pragma once
// The catalogue of the game's bundles: entries by id in the catalogue's own
// order, the base address, the catalogue's version and the lowest version a
// previous catalogue may have, and the tag index built from the entries.
// Entries are shared, so an entry handed out stays valid while the catalogue
// changes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/loading/bundles/asset_bundle_info.h"

namespace Vexmo::AssetBundles {

class AssetBundleConfig {
public:
    using Entry = std::pair<std::string, std::shared_ptr<AssetBundleInfo>>;

public:  // the entries, by id
    // An unknown id throws std::out_of_range: test ContainsKey first.
    [[nodiscard]] AssetBundleInfo& operator[](std::string_view id) const;
    [[nodiscard]] bool ContainsKey(std::string_view id) const;
    // The shared entry, for work that outlives this call; none when unknown.
    [[nodiscard]] std::shared_ptr<AssetBundleInfo> Find(std::string_view id) const;
    void Add(std::string id, AssetBundleInfo entry);
    void Remove(std::string_view id);
    void Clear();
    [[nodiscard]] auto begin() const { return bundleInfos.begin(); }
    [[nodiscard]] auto end() const { return bundleInfos.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return bundleInfos.size(); }

public:  // catalogue rules
    void RefreshTags();
    [[nodiscard]] std::string GetUrl(std::string_view id) const;
    void MergeWith(const AssetBundleConfig& other);
    [[nodiscard]] std::string GetDebugString() const;

    // Ids that would leave the bundle folder or name something else, and
    // addresses other than https, make a catalogue unsafe to adopt from
    // outside; the first offence is described, none when it is safe.
    [[nodiscard]] std::optional<std::string> FindUnsafeEntry() const;
    [[nodiscard]] static bool IsPlainBundleId(std::string_view id);
    [[nodiscard]] static bool IsSecureUrl(std::string_view url);

public:                                        // the document
    [[nodiscard]] std::string ToJson() const;  // pretty-printed
    // None when the text is not a catalogue; the tag index is left empty.
    [[nodiscard]] static std::shared_ptr<AssetBundleConfig> FromJson(std::string_view text);

public:  // the document's members
    std::string mainUrl;
    std::vector<Entry> bundleInfos;  // in the catalogue's order
    int configVersion = 0;
    int minimalConfigVersion = 0;

    std::map<std::string, std::vector<std::string>, std::less<>> bundlesByTag;  // run time

    static inline bool isLocal = false;  // one value for the whole class; nothing reads it
};

}  // namespace Vexmo::AssetBundles
