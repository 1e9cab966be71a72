#pragma once
// Shaders by name. Nothing is compiled: a shader is the name the game looks up,
// its render queue, its tags (read by replacement rendering) and the default
// values of its properties, which a new material starts from.
//
// Registration: the engine's built-in shaders ("Standard", "Sprites/Default",
// "Unlit/Texture", "Unlit/Color", "GUI/Text Shader") are always found; the
// content registers its own with Shader::Register. Find gives none for any
// other name.
//
// The global shader state (values and keywords every shader can read) lives
// here as statics, as in the engine the game was written for.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/shader_values.h"

namespace engine {

class Texture;

class Shader {
public:
    struct Description {
        std::string name;
        int renderQueue = 2000;  // geometry; transparent is 3000
        std::map<std::string, std::string, std::less<>> tags;
        ShaderValues defaults;  // property ids from PropertyToID
    };

public:  // registry
    // Registers (or replaces) a shader; the returned shader is what Find gives.
    static std::shared_ptr<Shader> Register(Description description);
    [[nodiscard]] static std::shared_ptr<Shader> Find(std::string_view name);
    // Forgets the content's shaders; the built-ins stay.
    static void ClearRegistrations();

public:  // property names to ids; an id is stable for the whole run
    [[nodiscard]] static int PropertyToID(std::string_view name);
    [[nodiscard]] static const std::string& PropertyName(int id);

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return description.name; }
    [[nodiscard]] int renderQueue() const noexcept { return description.renderQueue; }
    [[nodiscard]] bool isSupported() const noexcept { return true; }
    // The tag's value, or "" when the shader has no such tag.
    [[nodiscard]] std::string GetTag(std::string_view tag) const;
    [[nodiscard]] const ShaderValues& defaults() const noexcept { return description.defaults; }
    [[nodiscard]] bool HasProperty(int id) const noexcept { return description.defaults.Has(id); }

public:  // global values; reads of unset values give 0, a clear colour, none
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    [[nodiscard]] static float GetGlobalFloat(std::string_view name);
    [[nodiscard]] static float GetGlobalFloat(int id);
    static void SetGlobalInt(std::string_view name, int value);
    [[nodiscard]] static int GetGlobalInt(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalColor(int id, Color value);
    [[nodiscard]] static Color GetGlobalColor(std::string_view name);
    [[nodiscard]] static Color GetGlobalColor(int id);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    [[nodiscard]] static Vector4 GetGlobalVector(std::string_view name);
    [[nodiscard]] static Vector4 GetGlobalVector(int id);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> value);
    [[nodiscard]] static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    [[nodiscard]] static std::shared_ptr<Texture> GetGlobalTexture(int id);

public:  // global keywords
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);
    [[nodiscard]] static std::vector<std::string> EnabledGlobalKeywords();

    // Back to a fresh run: no global values, no global keywords. The engine
    // keeps them across scenes; tests call this between cases.
    static void ResetGlobals();

public:
    explicit Shader(Description description) : description(std::move(description)) {}

private:
    Description description;
};

}  // namespace engine
