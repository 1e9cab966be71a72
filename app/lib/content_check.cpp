#include "app/lib/content_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/lib/json_text_check.h"
#include "app/lib/pack_network.h"
#include "app/lib/store_catalogue.h"
#include "content/code/enemy/enemy_templates.h"
#include "content/code/fx/shake_templates.h"
#include "content/code/fx/sound_templates.h"
#include "content/code/menus/menu_scene.h"
#include "content/code/mission/map_layout.h"
#include "content/code/sequences/kill_cam_templates.h"
#include "content/code/sequences/qte_rig_template.h"
#include "content/code/ui/popup_layouts.h"
#include "engine/base/file_text.h"
#include "engine/base/json_direct_read.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_manager.h"
#include "game/ads/offerwall_settings.h"
#include "game/data/game_data_holder.h"
#include "game/data/parameter_manager.h"
#include "game/data/remote_content_settings.h"
#include "game/loading/bundles/asset_bundle_config.h"
#include "game/services/app_rater_controller.h"
#include "game/services/games_services_settings.h"
#include "game/services/privacy_policy_settings.h"
#include "game/services/sheets/sheet_access_settings.h"
#include "game/shot/meshcast/drcs.h"

namespace hunt {
namespace {

using Vexmo::GoogleDriveAccess::SheetAccessSettings;
using Vexmo::Other::Info::PrivacyPolicySettings;

[[nodiscard]] std::string WithoutPrefix(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    return std::string(text);
}

// An empty board id is a board this build does not set up; a board the file
// does not name at all is a slot forgotten, sent nowhere without a word.
void CheckGamesServicesSettings() {
    // The file the game's reader takes, read once for the reader and the check.
    const auto resource = engine::Resources::LoadText(GamesServicesSettings::kResourcePath);
    if (!resource) throw std::runtime_error("is missing");
    // Parsed once: the reader takes the document, and the check tells a board
    // list that is null from one that is missing in it.
    const engine::Json document = engine::ParseJson(resource->text);
    (void)GamesServicesSettings::FromDocument(document);
    for (const char* list : {"leaderboardIds", "achievementIds"}) {
        if (!document.contains(list)) throw std::runtime_error(std::string("no \"") + list + "\"");
    }
    for (const std::string_view board : GamesServicesSettings::kLeaderboardKeys) {
        if (!document.at("leaderboardIds").contains(std::string(board)))
            throw std::runtime_error("no leaderboard id of \"" + std::string(board) +
                                     "\" (empty: not set up)");
    }
}

// A settings file and its game's own reader: `resource` is the name the
// reader's errors start with, dropped so the line names the file once.
struct SettingsFile {
    std::string_view resource;
    void (*read)(const std::filesystem::path& contentDir);
};

const SettingsFile kSettingsFiles[] = {
    {OfferwallSettings::kResourcePath, [](const auto&) { (void)OfferwallSettings::Load(); }},
    {GamesServicesSettings::kResourcePath, [](const auto&) { CheckGamesServicesSettings(); }},
    {PrivacyPolicySettings::kResourcePath, [](const auto&) { (void)PrivacyPolicySettings::Load(); }},
    {RemoteContentSettings::kResourcePath, [](const auto&) { (void)RemoteContentSettings::Load(); }},
    {SheetAccessSettings::kResourcePath,
     [](const auto&) {
         if (const auto resource = engine::Resources::LoadText(SheetAccessSettings::kResourcePath))
             (void)SheetAccessSettings::FromJson(resource->text);
     }},
    {"store-catalogue", [](const auto& contentDir) { (void)ReadStoreCatalogue(contentDir); }},
    {"sequences/KillCam", [](const auto&) { content::ReadKillCamSettings(); }},
    {"ui/menu-panels", [](const auto&) { content::CheckMenuPanels(); }},
    {"ui/menu-layout", [](const auto&) { content::CheckMenuFiles(); }},
    {"Audio/sounds", [](const auto&) { content::CheckSounds(); }},
    {content::kQTEConfigurationFile, [](const auto&) { content::CheckQTEConfiguration(); }},
};

// Relative to the content folder.
[[nodiscard]] std::string MapLayoutName(int level) {
    return "spawners/map" + std::to_string(level) + ".json";
}

// A map's layout is read when a mission on it starts, after its energy is paid.
void CheckMapLayouts(const std::filesystem::path& contentDir) {
    for (const int level : content::kMapLevels) {
        const std::string name = MapLayoutName(level);
        const std::string absolute = (contentDir / name).string();
        try {
            content::CheckMapLayout(contentDir, level);
        } catch (const std::exception& error) {
            std::string reason = WithoutPrefix(error.what(), absolute + ": ");
            reason = WithoutPrefix(reason, "no map layout " + absolute);
            throw std::runtime_error(name + ": " + (reason.empty() ? "is missing" : reason));
        }
    }
}

// Files the game reads by resource path at start or in play, with their
// readers; a missing or empty one would be taken for "nothing to add".
struct RequiredFile {
    std::string_view path;  // relative to the content folder
    void (*read)(const std::string& text);
};

const RequiredFile kRequiredFiles[] = {
    // The advert rules an offline first start runs with.
    {"AdConfig.json", [](const std::string& text) { (void)AdConfig::FromJson(text); }},
    {"AssetBundles/config.json",
     [](const std::string& text) {
         if (!Vexmo::AssetBundles::AssetBundleConfig::FromJson(text))
             throw std::runtime_error("does not read");
     }},
    // The camera shakes, read when a mission's camera is built.
    {"Effects/ShakeFPSCamera.json", [](const std::string& text) { content::CheckShakeSettings(text); }},
    {"ui/widget-curves.json", nullptr},
    // The privacy text shown when its download fails.
    {"PrivacyPolicy.txt", nullptr},
};

// The table reader names a table by its resource, without the extension.
[[nodiscard]] std::string WithTableFileName(std::string text) {
    constexpr std::string_view kMissing = "[TSVData] no text resource \"";
    if (text.rfind(kMissing, 0) == 0 && text.back() == '"')
        return text.substr(kMissing.size(), text.size() - kMissing.size() - 1) + ".txt: is missing";
    for (const std::string_view tag :
         {std::string_view("[TSVData] "), std::string_view("[GameDataHolder] ")}) {
        if (text.rfind(tag, 0) != 0) continue;
        const std::size_t colon = text.find(':', tag.size());
        if (colon == std::string::npos) break;
        return text.substr(tag.size(), colon - tag.size()) + ".txt" + text.substr(colon);
    }
    return text;
}

// The parameters' file of `platform`, the name the platform file gives.
[[nodiscard]] std::string ProjectParametersFile(std::string_view platform) {
    using Vexmo::ProjectPluginParameters::ParameterManager;
    return std::string(ParameterManager::ResourceConfigPath) + std::string(platform) + ".json";
}

// The parameters' file is the one the platform file names.
void CheckProjectParameters(const std::string& platform) {
    using Vexmo::ProjectPluginParameters::ParameterManager;
    const std::string name = ProjectParametersFile(platform);
    try {
        if (platform.empty())
            throw std::runtime_error(std::string(ParameterManager::ResourceCurrentPlatformPath) +
                                     ".txt names no platform");
        (void)AdManager::ProjectParameters();
        // The rater reads its rules from the same file during the start-up.
        Vexmo::Rater::Controller::AppRaterController::LoadInitialValues();
    } catch (const std::exception& error) {
        throw std::runtime_error(name + ": " + WithoutPrefix(error.what(), ParameterManager::kLogTag));
    }
}

// The file's bytes (empty for a file that cannot be read, which then fails
// as a text that is no JSON).
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string text;
    (void)engine::ReadFileText(path, text);
    return text;
}

// The settings that name the documents the game downloads, as their files
// lay them out, for a read straight from the text of one member each.
struct AdConfigAddress {
    std::optional<std::string> remoteConfigUrl;
};
struct AdTagAddress {
    std::optional<std::string> ad_tag_url;
};
struct ParametersAddress {
    std::optional<AdTagAddress> parameters;
};
struct PrivacyPolicyAddress {
    std::optional<std::string> url;
};

}  // namespace
}  // namespace hunt

template <>
struct engine::JsonFields<hunt::AdConfigAddress> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("remoteConfigUrl", &hunt::AdConfigAddress::remoteConfigUrl));
};
template <>
struct engine::JsonFields<hunt::AdTagAddress> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("ad_tag_url", &hunt::AdTagAddress::ad_tag_url));
};
template <>
struct engine::JsonFields<hunt::ParametersAddress> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("parameters", &hunt::ParametersAddress::parameters));
};
template <>
struct engine::JsonFields<hunt::PrivacyPolicyAddress> {
    static constexpr auto fields = std::make_tuple(engine::Field("url", &hunt::PrivacyPolicyAddress::url));
};

namespace hunt {
namespace {

// The address a text's setting names (none where it names no text), straight
// from the text; false for a text the direct read does not take, which the
// document then decides.
using AddressReader = bool (*)(std::string_view text, std::optional<std::string>& address);

// The documents the game downloads, by the setting that names each (a JSON
// pointer into the file; the parameters' file is the platform's): the pack
// serves every one, or its request fails as an unknown host.
struct NamedDownload {
    std::string_view file;  // empty: the project parameters' file
    std::string_view pointer;
    AddressReader read;  // the same member as `pointer`
};

const NamedDownload kDownloads[] = {
    {"AdConfig.json", "/remoteConfigUrl",
     [](std::string_view text, std::optional<std::string>& address) {
         AdConfigAddress read;
         if (!engine::TryReadJsonDirect(text, read)) return false;
         address = std::move(read.remoteConfigUrl);
         return true;
     }},
    {"", "/parameters/ad_tag_url",
     [](std::string_view text, std::optional<std::string>& address) {
         ParametersAddress read;
         if (!engine::TryReadJsonDirect(text, read)) return false;
         address = read.parameters ? std::move(read.parameters->ad_tag_url) : std::nullopt;
         return true;
     }},
    {"privacy-policy-settings.json", "/url",
     [](std::string_view text, std::optional<std::string>& address) {
         PrivacyPolicyAddress read;
         if (!engine::TryReadJsonDirect(text, read)) return false;
         address = std::move(read.url);
         return true;
     }},
};

// The address `download` names in `text`, none where its setting is no text.
[[nodiscard]] std::optional<std::string> NamedAddress(const NamedDownload& download,
                                                      const std::string& text) {
    if (std::optional<std::string> address; download.read(text, address)) return address;
    const engine::Json document = engine::ParseJson(text);
    const engine::Json::json_pointer pointer{std::string(download.pointer)};
    if (!document.contains(pointer) || !document.at(pointer).is_string()) return std::nullopt;
    return document.at(pointer).get<std::string>();
}

void CheckServedDownloads(const std::filesystem::path& contentDir, const std::string& platform) {
    const ServedDocuments served = ReadServedDocuments(contentDir);
    for (const NamedDownload& download : kDownloads) {
        const std::string file =
            download.file.empty() ? ProjectParametersFile(platform) : std::string(download.file);
        const std::optional<std::string> address = NamedAddress(download, ReadWholeFile(contentDir / file));
        if (address && !address->empty() && !served.contains(*address))
            throw std::runtime_error("web/answers.json: no copy of \"" + *address + "\", which " + file +
                                     " names");
    }
}

// Files parsed whole by a reader that runs right after this check, whose
// fault for a text that is no JSON is this check's own, word for word, under
// the same name: the maps' layouts (parsed as the content is registered, read
// ahead for the maps' builds, and checked by CheckContentFiles) and the
// popups' layouts (read whole by their registration, which only takes a text
// the document reader accepts). A second look here would only scan most of
// the pack's JSON again.
[[nodiscard]] bool IsParsedElsewhere(std::string_view relative) {
    if (relative.size() == content::kPopupLayoutsFile.size() + 5 &&
        relative.starts_with(content::kPopupLayoutsFile) && relative.ends_with(".json"))
        return true;
    return std::any_of(content::kMapLevels.begin(), content::kMapLevels.end(),
                       [relative](int level) { return relative == MapLayoutName(level); });
}

// "{}" with any blanks around or between: looked at in place, as every file
// of the pack passes here.
[[nodiscard]] bool IsEmptyObject(std::string_view text) noexcept {
    constexpr std::string_view kBlanks = " \t\n\r";
    std::size_t at = text.find_first_not_of(kBlanks);
    if (at == std::string_view::npos || text[at] != '{') return false;
    at = text.find_first_not_of(kBlanks, at + 1);
    if (at == std::string_view::npos || text[at] != '}') return false;
    return text.find_first_not_of(kBlanks, at + 1) == std::string_view::npos;
}

// The start of a text that may go on as "{}" and blanks: the text is then
// read whole before it is taken for an empty object.
[[nodiscard]] bool MayBeEmptyObject(std::string_view start) noexcept {
    constexpr std::string_view kBlanks = " \t\n\r";
    std::size_t braces = 0;
    for (const char c : start) {
        if (kBlanks.find(c) != std::string_view::npos) continue;
        if (c != "{}"[std::min<std::size_t>(braces, 1)] || braces == 2) return false;
        ++braces;
    }
    return true;
}

// The part of a text the check needs: a map's layout is parsed by its own
// read, so only its start is looked at, unless that start may begin "{}".
void ReadForTheCheck(const std::filesystem::path& file, bool isParsedElsewhere, std::string& text) {
    constexpr std::size_t kStart = 256;
    if (isParsedElsewhere && engine::ReadFileStart(file, kStart, text) &&
        (text.size() < kStart ? !IsEmptyObject(text) : !MayBeEmptyObject(text)))
        return;
    (void)engine::ReadFileText(file, text);
}

// Every file of a folder and the folders within, a folder's entries in the
// order the system lists them, each folder's files before the next entry of
// its parent; folders linked in from elsewhere are followed. The walk names
// each file by its path and its path within the pack, and stops where a
// folder does not open. A plain readdir names each entry's kind, so a file
// costs no status call nor any path parsing unless it is a link.
class PackWalk {
public:
    template <typename Visit>
    static void Walk(const std::filesystem::path& root, Visit&& visit) {
        std::string path = root.native();
        std::string relative;
        (void)Folder(path, relative, 0, visit);
    }

private:
    // False once a folder did not open: the walk ends there.
    template <typename Visit>
    static bool Folder(std::string& path, std::string& relative, int depth, Visit& visit) {
        // Closed however the visit ends: a broken file's error leaves through here.
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), &closedir);
        if (folder == nullptr) return false;
        bool going = true;
        while (going) {
            const dirent* const entry = readdir(folder.get());
            if (entry == nullptr) break;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::size_t pathSize = path.size(), relativeSize = relative.size();
            if (path.empty() || path.back() != '/') path += '/';
            path += name;
            if (!relative.empty()) relative += '/';
            relative += name;
            unsigned char kind = entry->d_type;
            if (kind == DT_LNK || kind == DT_UNKNOWN) {
                struct stat status {};
                kind = stat(path.c_str(), &status) != 0 ? DT_UNKNOWN
                       : S_ISDIR(status.st_mode)        ? DT_DIR
                       : S_ISREG(status.st_mode)        ? DT_REG
                                                        : DT_UNKNOWN;
            }
            if (kind == DT_DIR) {
                going = visit.Folder(relative, depth) ? Folder(path, relative, depth + 1, visit) : true;
            } else if (kind == DT_REG) {
                visit.File(path, relative);
            }
            path.resize(pathSize);
            relative.resize(relativeSize);
        }
        return going;
    }
};

}  // namespace

void CheckJsonFiles(const std::filesystem::path& contentDir) {
    struct Visit {
        // The builders' sources are no content the game reads.
        static bool Folder(const std::string& relative, int depth) {
            return depth != 0 || relative != "code";
        }
        void File(const std::string& path, const std::string& relative) {
            // A JSON file by its extension: a name that is only ".json" has none.
            const std::size_t slash = relative.rfind('/');
            const std::string_view name =
                std::string_view(relative).substr(slash == std::string::npos ? 0 : slash + 1);
            if (!name.ends_with(".json") || name == ".json") return;
            const bool isParsedElsewhere = IsParsedElsewhere(relative);
            ReadForTheCheck(path, isParsedElsewhere, text);
            try {
                // The check builds no document: only a text the quick look cannot
                // vouch for goes through the reader, and only one that does not
                // read is parsed again, for the reader's own message.
                if (!isParsedElsewhere && !IsPlainJson(text) && !engine::Json::accept(text))
                    (void)engine::ParseJson(text);
                // Every JSON file the game reads is a record or a list its reader
                // needs filled: an empty object would read as all defaults.
                if (IsEmptyObject(text))
                    throw std::runtime_error("an empty object, where its reader needs its keys");
            } catch (const std::exception& problem) {
                throw std::runtime_error(relative + ": " + problem.what());
            }
        }
        std::string text;  // one buffer for every file
    };
    Visit visit;
    PackWalk::Walk(contentDir, visit);
}

void CheckContentFiles(const std::filesystem::path& contentDir) {
    try {
        GameDataHolder::CheckTables();
    } catch (const std::exception& error) {
        throw std::runtime_error(WithTableFileName(error.what()));
    }
    try {
        content::CheckTriangleTags();
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(DRCS::kTagsResource) + ".txt: " + error.what());
    }
    // The platform file is read once for every check that names the parameters' file.
    const std::string platform = Vexmo::ProjectPluginParameters::ParameterManager::GetCurrentPlatformString();
    CheckProjectParameters(platform);
    CheckMapLayouts(contentDir);
    for (const RequiredFile& file : kRequiredFiles) {
        const std::string name(file.path);
        try {
            const std::string text = ReadWholeFile(contentDir / file.path);
            if (text.empty()) throw std::runtime_error("is missing or empty");
            if (file.read != nullptr) file.read(text);
        } catch (const std::exception& error) {
            throw std::runtime_error(name + ": " + WithoutPrefix(error.what(), name + ": "));
        }
    }
    for (const SettingsFile& file : kSettingsFiles) {
        const std::string name = std::string(file.resource) + ".json";
        try {
            // A reader that takes a missing file for its defaults would start
            // a game without what the file says.
            std::error_code missing;
            if (!std::filesystem::is_regular_file(contentDir / name, missing))
                throw std::runtime_error("is missing");
            file.read(contentDir);
        } catch (const std::exception& error) {
            std::string reason = WithoutPrefix(error.what(), name + ": ");
            reason = WithoutPrefix(reason, std::string(file.resource) + ": ");
            throw std::runtime_error(name + ": " + reason);
        }
    }
    CheckServedDownloads(contentDir, platform);
}

}  // namespace hunt
