#include "engine/core/resources.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/base/file_text.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}

// A template lives in its map entry, which never moves while it is registered.
std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

std::map<std::string, std::any, std::less<>>& Assets() {
    static std::map<std::string, std::any, std::less<>> assets;
    return assets;
}

// Paths never leave the content folder: "..", ".", absolute paths and
// back slashes find nothing. The parts are looked at in the text itself: a
// path object for each would cost its parts' copies on every file the
// start-up reads.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part == ".." || part == ".") return false;
        start = slash + 1;
    }
    return true;
}

// The text of the first extension that names a regular file, ".txt" first;
// each tried in one buffer that keeps the folder and path. A regular file
// that cannot be read ends the search with nothing.
bool ReadFirstFile(std::string_view path, std::string& text) {
    if (!IsSafePath(path)) return false;
    static constexpr std::string_view extensions[] = {".txt", ".json", ".tsv", ".csv", ".bytes", ""};
    const std::string& root = Root().native();
    std::string candidate;
    candidate.reserve(root.size() + 1 + path.size() + 6);
    candidate.append(root);
    if (!candidate.empty() && candidate.back() != '/') candidate.push_back('/');
    candidate.append(path);
    const std::size_t stem = candidate.size();
    for (const std::string_view extension : extensions) {
        candidate.resize(stem);
        candidate.append(extension);
        const RegularFileRead read = ReadRegularFileText(candidate.c_str(), text);
        if (read != RegularFileRead::kNoSuchFile) return read == RegularFileRead::kRead;
    }
    return false;
}

std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A copy placed at a world pose, then parented keeping that pose; it
// activates only once placed.
template <class Source>
GameObject& InstantiateAt(const Source& source, Vector3 position, Quaternion rotation, Transform* parent) {
    World& world = CurrentWorld();
    world.BeginBuild();
    GameObject& copy = world.Instantiate(source, nullptr);
    copy.transform().SetPositionAndRotation(position, rotation);
    if (parent != nullptr) copy.transform().SetParent(parent, true);
    world.EndBuild();
    return copy;
}

}  // namespace

void Resources::SetContentRoot(std::filesystem::path folder) {
    Root() = std::move(folder);
}
const std::filesystem::path& Resources::ContentRoot() {
    return Root();
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    ++textLoads;
    std::string text;
    if (!ReadFirstFile(path, text)) return std::nullopt;
    return TextAsset{LastPart(path), std::move(text)};
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto asset = LoadText(path);
    if (!asset) return std::nullopt;
    return asset->bytes();
}

void Resources::RegisterTemplate(std::string path, Template::Builder build) {
    std::string name = LastPart(path);
    Templates().insert_or_assign(std::move(path), Template(std::move(name), std::move(build)));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::TemplatePaths() {
    std::vector<std::string> paths;
    paths.reserve(Templates().size());
    for (const auto& entry : Templates()) paths.push_back(entry.first);
    return paths;
}

void Resources::RegisterAny(std::string path, std::any asset) {
    Assets()[std::move(path)] = std::move(asset);
}

const std::any* Resources::FindAny(std::string_view path) {
    auto it = Assets().find(path);
    return it == Assets().end() ? nullptr : &it->second;
}

void Resources::ClearRegistrations() {
    Templates().clear();
    Assets().clear();
    unloadCalls = 0;
    unloadedAssets.clear();
    GC::ResetForTesting();
}

// ------------------------------------------------------------ instantiation

GameObject& Instantiate(const Template& source) {
    return CurrentWorld().Instantiate(source, nullptr);
}

GameObject& Instantiate(const Template& source, Transform& parent) {
    return CurrentWorld().Instantiate(source, &parent);
}

GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateAt(source, position, rotation, parent);
}

GameObject& Instantiate(const GameObject& original) {
    return CurrentWorld().Instantiate(original, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform& parent) {
    return CurrentWorld().Instantiate(original, &parent);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return InstantiateAt(original, position, rotation, parent);
}

}  // namespace engine
