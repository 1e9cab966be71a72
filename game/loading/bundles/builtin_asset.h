#pragma once
// A built-in resource as the bundle module hands it out: an engine object
// (so that routines can yield it) standing for the template or text resource
// at one path. One per path for the run, as loaded resources are shared.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace Vexmo::AssetBundles {

class BuiltinAsset final : public engine::Object {
public:
    // None when no template and no text resource has that path.
    [[nodiscard]] static BuiltinAsset* Load(std::string_view path);

    [[nodiscard]] const std::string& path() const noexcept { return assetPath; }
    [[nodiscard]] const engine::Template* templateAsset() const noexcept { return templateSource; }
    [[nodiscard]] const std::optional<engine::TextAsset>& textAsset() const noexcept { return text; }

    static void ResetForTesting();

    BuiltinAsset(std::string path, const engine::Template* source, std::optional<engine::TextAsset> text);

private:
    std::string assetPath;
    const engine::Template* templateSource = nullptr;
    std::optional<engine::TextAsset> text;
};

}  // namespace Vexmo::AssetBundles
