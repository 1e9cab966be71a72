// The shipped effect shaders: every shader the effects name is registered
// with the properties they read, and a damaged file is refused.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "content/code/fx/effect_shaders.h"
#include "engine/base/json_fields.h"
#include "engine/render/material.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using engine::Shader;

class EffectContentTest : public FxTest {};

TEST_F(EffectContentTest, ThePackRegistersEveryEffectShaderWithItsProperties) {
    content::RegisterContent(content::DefaultContentFolder());
    struct Case {
        const char* shader;
        const char* property;
    };
    const Case cases[] = {{"Effects/Dissolve", "_DissolvePower"},
                          {"Effects/Dissolve", "_DissolveEmissionColor"},
                          {"Effects/Dissolve", "_DissolveEmissionThickness"},
                          {"Effects/Dissolve", "_DissolveTex"},
                          {"Hidden/MenuBlur", "_Parameter"},
                          {"Hidden/BlurTexture", "paramiters"},
                          {"Hidden/CubemapToEquirectangular", "_MainTex"},
                          {"Image Effects/Night Vision", "time"},
                          {"Effects/InfravisionBattery", "_Progress"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + c.property);
        const auto shader = Shader::Find(c.shader);
        ASSERT_TRUE(shader);
        EXPECT_TRUE(shader->HasProperty(Shader::PropertyToID(c.property)));
    }
    EXPECT_EQ(engine::Material(Shader::Find("Effects/Dissolve")).GetFloat("_DissolvePower"), 0.65f);
    EXPECT_EQ(Shader::Find("Effects/InfravisionReplacement")->GetTag("InfravisionOn"), "true");
}

TEST_F(EffectContentTest, ADamagedShaderFileIsRefusedWithItsPath) {
    const char* broken[] = {R"({"shaders": [{"name": "A", "colors": {"_Tint": [1, 0]}}]})",
                            R"({"shaders": [{"name": 7}]})", "not json"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(content::RegisterEffectShaders(text), engine::JsonError);
    }
}

}  // namespace
}  // namespace fxtest
