/*
 * Turns a JSON list of shader records into shaders registered with the engine. The static
 * registration at the end is given the loader, which fetches the text resource and passes it to
 * RegisterEffectShaders; text can also be handed to that function directly. Each record is parsed
 * into plain maps first, then carried over into a description whose default values are keyed by
 * property id.
 */
#include "content/code/fx/effect_shaders.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/render/shader.h"

namespace content {
namespace {

struct ShaderRecord {
    std::string name;
    int renderQueue = 2000;
    std::map<std::string, std::string, std::less<>> tags;  // the shader's own form: handed over whole
    std::map<std::string, float> floats;
    std::map<std::string, std::vector<float>> colors;   // r, g, b, a
    std::map<std::string, std::vector<float>> vectors;  // x, y, z, w
    std::vector<std::string> textures;
};

struct ShaderFile {
    std::vector<ShaderRecord> shaders;
};

}  // namespace
}  // namespace content

// Stands before RegisterEffectShaders, since the reading there instantiates on these types and a
// specialisation must be declared before its first use.
template <>
struct engine::JsonFields<content::ShaderRecord> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &content::ShaderRecord::name),
                        engine::Field("renderQueue", &content::ShaderRecord::renderQueue),
                        engine::Field("tags", &content::ShaderRecord::tags),
                        engine::Field("floats", &content::ShaderRecord::floats),
                        engine::Field("colors", &content::ShaderRecord::colors),
                        engine::Field("vectors", &content::ShaderRecord::vectors),
                        engine::Field("textures", &content::ShaderRecord::textures));
};

template <>
struct engine::JsonFields<content::ShaderFile> {
    static constexpr auto fields = std::make_tuple(engine::Field("shaders", &content::ShaderFile::shaders));
};

namespace content {
namespace {

engine::Vector4 FourOf(const std::string& shader, const std::string& property,
                       const std::vector<float>& values) {
    // Checked before indexing: a list of three numbers, say [1, 0, 0], throws with the shader and
    // property named instead of reading past the vector's end.
    if (values.size() != 4) {
        throw engine::JsonError("Effects/shaders: \"" + shader + "\" property \"" + property +
                                "\" needs four numbers");
    }
    return {values[0], values[1], values[2], values[3]};
}

void RegisterFromFile() {
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText("Effects/shaders");
    if (!file) throw std::runtime_error("Effects/shaders.json is missing");
    RegisterEffectShaders(file->text);
}

}  // namespace

void RegisterEffectShaders(std::string_view jsonText) {
    ShaderFile file;
    // The one-pass read leaves `file` untouched when it fails; the slower pair then parses the
    // text again and words the error.
    if (!TryReadEveryKey(jsonText, file)) {
        engine::Json document;
        file = FromJsonKeeping<ShaderFile>(jsonText, document);
        RequireEveryKeyIn<ShaderFile>(document, "Effects/shaders.json");
    }
    for (ShaderRecord& record : file.shaders) {
        engine::Shader::Description description;
        // Copied, not moved like the tags, because FourOf still needs the record's name for its
        // errors below.
        description.name = record.name;
        description.renderQueue = record.renderQueue;
        description.tags = std::move(record.tags);
        for (const auto& [property, value] : record.floats) {
            description.defaults.SetFloat(engine::Shader::PropertyToID(property), value);
        }
        for (const auto& [property, values] : record.colors) {
            description.defaults.SetVector(engine::Shader::PropertyToID(property),
                                           FourOf(record.name, property, values));
        }
        for (const auto& [property, values] : record.vectors) {
            description.defaults.SetVector(engine::Shader::PropertyToID(property),
                                           FourOf(record.name, property, values));
        }
        // A texture has only a property name in the file, so it is entered with a null default.
        for (const std::string& property : record.textures) {
            description.defaults.SetTexture(engine::Shader::PropertyToID(property), nullptr);
        }
        // Registered one at a time in file order: a later record that throws leaves the earlier
        // shaders registered.
        engine::Shader::Register(std::move(description));
    }
}

static const ContentRegistration kEffectShaders{"fx-shaders", &RegisterFromFile};

}  // namespace content
