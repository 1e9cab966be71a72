#pragma once
// Resources by path, as the game names them ("Raw/guns", "TimeManager"):
// text and byte files under the content folder, looked up without their
// extension, and templates: named builders that make a fresh object tree.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;
template <class T>
class Ref;

struct TextAsset {
    std::string name;  // the file name without folder or extension
    std::string text;
    [[nodiscard]] std::vector<uint8_t> bytes() const { return {text.begin(), text.end()}; }
};

// A template builds its object tree into a fresh root object; the root starts
// active unless the builder switches it off, and OnConstruct runs only after
// the builder returns, when every field it set is in place.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build) : templateName(std::move(name)), builder(std::move(build)) {}
    [[nodiscard]] const std::string& name() const noexcept { return templateName; }
    void Build(GameObject& root) const { builder(root); }

private:
    std::string templateName;
    Builder builder;
};

class Resources {
public:
    static void SetContentRoot(std::filesystem::path folder);
    [[nodiscard]] static const std::filesystem::path& ContentRoot();

    // None when no file of that path exists under the content root. The path
    // has no extension; any one matches, ".txt" first.
    [[nodiscard]] static std::optional<TextAsset> LoadText(std::string_view path);
    [[nodiscard]] static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);

    // The template's name is the last part of its path.
    static void RegisterTemplate(std::string path, Template::Builder build);
    [[nodiscard]] static const Template* LoadTemplate(std::string_view path);
    // Every registered template's path, in name order.
    [[nodiscard]] static std::vector<std::string> TemplatePaths();

    // Data assets of any type, made by the content code.
    template <class T>
    static void RegisterAsset(std::string path, std::shared_ptr<T> asset) {
        RegisterAny(std::move(path), std::any(std::move(asset)));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(std::string_view path) {
        const std::any* found = FindAny(path);
        if (found == nullptr) return nullptr;
        const auto* asset = std::any_cast<std::shared_ptr<T>>(found);
        return asset ? *asset : nullptr;
    }

    // Engine hooks that only count: nothing is cached beyond the process.
    static void UnloadUnusedAssets() noexcept { ++unloadCalls; }
    [[nodiscard]] static int UnloadUnusedAssetsCalls() noexcept { return unloadCalls; }
    // Text resources looked up so far: the reads a load costs.
    [[nodiscard]] static int LoadTextCalls() noexcept { return textLoads; }
    // Unloads one loaded asset: the call is recorded by path, and the asset
    // stays registered, so the next load answers it again as a reload would.
    static void UnloadAsset(std::string_view path) { unloadedAssets.emplace_back(path); }
    [[nodiscard]] static const std::vector<std::string>& UnloadedAssets() noexcept { return unloadedAssets; }

    static void ClearRegistrations();

private:
    static void RegisterAny(std::string path, std::any asset);
    [[nodiscard]] static const std::any* FindAny(std::string_view path);
    static inline int unloadCalls = 0;
    static inline int textLoads = 0;
    static inline std::vector<std::string> unloadedAssets;
};

// The managed-memory collection the game asks for: nothing to collect here,
// so the call is only counted.
class GC {
public:
    static void Collect() noexcept { ++collectCalls; }
    [[nodiscard]] static int CollectCalls() noexcept { return collectCalls; }
    static void ResetForTesting() noexcept { collectCalls = 0; }

private:
    static inline int collectCalls = 0;
};

// Copies of templates and of live objects. A copy of a template-built object
// is built afresh from its template; a copy of any other object copies its
// components with their copy constructors (handles inside them keep pointing
// at what the original pointed at).
GameObject& Instantiate(const Template& source);
GameObject& Instantiate(const Template& source, Transform& parent);
GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform& parent);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
