/*
 * Looks shaders up by name, hands out integer ids for property names, and holds the global values
 * and keywords. Each table is a function-local static built on first use, so code running during
 * static initialisation can call in here too. A lookup tries the registered table before the
 * built-in one. Global accessors that take a property name turn it into an id through
 * PropertyToID, so the values themselves are stored by id alone.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// The is_transparent mark, together with std::equal_to<>, lets find take a string_view without
// building a std::string first. Strings and views of the same text hash alike, so both reach the
// same entry.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using ShaderTable = std::unordered_map<std::string, std::shared_ptr<Shader>, NameHash, std::equal_to<>>;

// The engine's own shaders, found whatever the content registers.
ShaderTable MakeBuiltIns() {
    ShaderTable table;
    // The name is copied into the description rather than moved, as it is needed again for the key
    // once the description has been moved away.
    const auto add = [&table](const std::string& name, int queue, std::string renderType, bool mainColor) {
        Shader::Description description;
        description.name = name;
        description.renderQueue = queue;
        description.tags.emplace("RenderType", std::move(renderType));
        if (mainColor) description.defaults.SetColor(Shader::PropertyToID("_Color"), Color::white());
        // A null texture still takes up an entry, so HasProperty answers true for _MainTex on
        // these shaders. "Unlit/Texture" gets no _Color entry, so there HasProperty gives false
        // for it.
        description.defaults.SetTexture(Shader::PropertyToID("_MainTex"), nullptr);
        table.emplace(name, std::make_shared<Shader>(std::move(description)));
    };
    add("Standard", 2000, "Opaque", true);
    add("Sprites/Default", 3000, "Transparent", true);
    add("Unlit/Texture", 2000, "Opaque", false);
    add("Unlit/Color", 2000, "Opaque", true);
    add("GUI/Text Shader", 3000, "Transparent", true);
    return table;
}

ShaderTable& BuiltIns() {
    static ShaderTable table = MakeBuiltIns();
    return table;
}

ShaderTable& Registered() {
    static ShaderTable table;
    return table;
}

// Both halves grow together: names[id] is the text whose entry in ids holds that id. Nothing is
// ever removed, or later ids would repeat earlier ones.
struct PropertyNames {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Properties() {
    static PropertyNames table;
    return table;
}

struct GlobalState {
    ShaderValues values;
    std::vector<std::string> keywords;  // in the order enabled
};

GlobalState& Globals() {
    static GlobalState state;
    return state;
}

}  // namespace

std::shared_ptr<Shader> Shader::Register(Description description) {
    // The name is copied out before the description is moved into the shader, since a moved-from
    // string has no dependable content.
    std::string key = description.name;
    auto shader = std::make_shared<Shader>(std::move(description));
    // Assigning through operator[] replaces an earlier shader of the same name. Whoever still
    // holds the old pointer keeps the old shader alive.
    Registered()[std::move(key)] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // The content may replace a built-in by registering the same name.
    if (auto it = Registered().find(name); it != Registered().end()) return it->second;
    if (auto it = BuiltIns().find(name); it != BuiltIns().end()) return it->second;
    return nullptr;
}

// A built-in that was hidden by a registration of the same name is found again afterwards.
void Shader::ClearRegistrations() {
    Registered().clear();
}

// Ids are dense from 0, so the third new name gets 2. Reads by name come through here too:
// GetGlobalFloat on an unknown name gives that name an id but stores no value.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Properties();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into the names vector, so it lasts until PropertyToID adds a new name. Copy
// the string to keep it longer.
const std::string& Shader::PropertyName(int id) {
    const PropertyNames& table = Properties();
    if (id < 0 || static_cast<size_t>(id) >= table.names.size()) {
        throw std::out_of_range("No shader property has the id " + std::to_string(id));
    }
    return table.names[static_cast<size_t>(id)];
}

std::string Shader::GetTag(std::string_view tag) const {
    if (auto it = description.tags.find(tag); it != description.tags.end()) return it->second;
    return {};
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    Globals().values.SetFloat(id, value);
}
float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobalFloat(PropertyToID(name));
}
float Shader::GetGlobalFloat(int id) {
    return Globals().values.FindFloat(id).value_or(0.0f);
}

// The int shares the float's entry under that name. A float holds whole numbers exactly up to
// 16777216; 16777217 reads back as 16777216.
void Shader::SetGlobalInt(std::string_view name, int value) {
    SetGlobalFloat(name, static_cast<float>(value));
}
// The cast cuts toward zero: a global float of 2.9 reads as 2, and -2.9 as -2.
int Shader::GetGlobalInt(std::string_view name) {
    return static_cast<int>(GetGlobalFloat(name));
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobalColor(PropertyToID(name), value);
}
void Shader::SetGlobalColor(int id, Color value) {
    Globals().values.SetColor(id, value);
}
Color Shader::GetGlobalColor(std::string_view name) {
    return GetGlobalColor(PropertyToID(name));
}
Color Shader::GetGlobalColor(int id) {
    return Globals().values.FindColor(id).value_or(Color::clear());
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, Vector4 value) {
    Globals().values.SetVector(id, value);
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return GetGlobalVector(PropertyToID(name));
}
Vector4 Shader::GetGlobalVector(int id) {
    return Globals().values.FindVector(id).value_or(Vector4{});
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetGlobalTexture(PropertyToID(name), std::move(value));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> value) {
    Globals().values.SetTexture(id, std::move(value));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    return GetGlobalTexture(PropertyToID(name));
}
// A texture never set and one set to null both read as null here; the difference is lost in
// value_or.
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
    return Globals().values.FindTexture(id).value_or(nullptr);
}

// The check keeps the list free of duplicates. Enabling a keyword again leaves it in its place,
// while disabling it first moves it to the end.
void Shader::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) Globals().keywords.emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    std::erase(Globals().keywords, keyword);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = Globals().keywords;
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::vector<std::string> Shader::EnabledGlobalKeywords() {
    return Globals().keywords;
}

// Property ids are kept, so ids that callers have stored still name the same properties.
void Shader::ResetGlobals() {
    Globals().values.Clear();
    Globals().keywords.clear();
}

}  // namespace engine
