#pragma once
// Where the development download and the milestone content come from. The
// addresses and tab ids are settings of the build, read from the content
// resource "remote-content-settings" (JSON), never written into the code: an
// address that is empty, or a tab id that is not a number, means "not set up"
// and the fetch that needs it fails without a request.
//
//   {"contentSheetUrl": ".../pub?gid={0}&single=true&output=tsv",
//    "translationSheetUrl": "...",
//    "tabIds": {"modificators-and.tsv": "0", "guns.tsv": "123", ...},
//    "milestoneStorageHost": "https://storage.example",
//    "milestoneConfigurationPath": "/test-projects/.../milestone_and.txt"}

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct RemoteContentSettings {
    static constexpr std::string_view kResourcePath = "remote-content-settings";
    // The tab key of the translation sheet's second English tab, whose copy
    // replaces the first one.
    static constexpr std::string_view kSecondEnglishTab = "Translations - en.tsv (second tab)";

    std::string contentSheetUrl;
    std::string translationSheetUrl;
    std::map<std::string, std::string, std::less<>> tabIds;  // tab key -> numeric tab id
    std::string milestoneStorageHost;
    std::string milestoneConfigurationPath;

    // The shipped settings; all empty when the resource is missing. A
    // resource that is not such a JSON object throws engine::JsonError.
    [[nodiscard]] static RemoteContentSettings Load();
    [[nodiscard]] static RemoteContentSettings FromJson(std::string_view text);

    // None when the key has no id or the id is not all digits: the id goes
    // into a query string and must not be able to change it.
    [[nodiscard]] std::optional<std::string> TabId(std::string_view tabKey) const;
    // Host and path, or none while either is empty.
    [[nodiscard]] std::optional<std::string> MilestoneConfigurationUrl() const;
};
