// The shipped effect shaders: every shader the effects name is registered
// with the properties they read, and a damaged file is refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/code/content_pack.h"
#include "content/code/fx/effect_shaders.h"
#include "content/code/fx/shake_templates.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "game/fx/shake/shake_fps_camera.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using engine::Shader;

// The tests here load the shipped content or feed small texts to its readers, then look at what
// was registered or filled in. The base fixture clears the shader and resource registrations
// around each test, so a test that needs the shipped content has to call RegisterContent itself
// before any lookup.
class EffectContentTest : public FxTest {};

TEST_F(EffectContentTest, ThePackRegistersEveryEffectShaderWithItsProperties) {
    content::RegisterContent(content::DefaultContentFolder());
    struct Case {
        const char* shader;
        const char* property;
    };
    // Names are looked up as written here, so spellings such as "paramiters" and the bare "time"
    // have to match the shader data exactly. Renaming a property means changing the data, its
    // readers and this table together.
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
        // ASSERT rather than EXPECT, because the next line dereferences the shader. A missing one
        // ends the whole test, so the cases after it aren't tried.
        ASSERT_TRUE(shader);
        EXPECT_TRUE(shader->HasProperty(Shader::PropertyToID(c.property)));
    }
    // Nothing sets the value on this fresh material, so 0.65 has to come from the default
    // registered with the shader.
    EXPECT_EQ(engine::Material(Shader::Find("Effects/Dissolve")).GetFloat("_DissolvePower"), 0.65f);
    // The tag's value is text, so it is compared with the string "true" and not with a bool.
    EXPECT_EQ(Shader::Find("Effects/InfravisionReplacement")->GetTag("InfravisionOn"), "true");
}

TEST_F(EffectContentTest, ADamagedShaderFileIsRefusedWithItsPath) {
    // Three different depths of damage: a colour with two components, a name that is a number, and
    // text that isn't JSON at all. Each has to surface as the same JsonError, so a caller needs a
    // single catch.
    const char* broken[] = {R"({"shaders": [{"name": "A", "colors": {"_Tint": [1, 0]}}]})",
                            R"({"shaders": [{"name": 7}]})", "not json"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(content::RegisterEffectShaders(text), engine::JsonError);
    }
}

TEST_F(EffectContentTest, TheShippedShakeSettingsFillTheCameraSetUp) {
    content::RegisterContent(content::DefaultContentFolder());
    const engine::Template* shakes = engine::Resources::LoadTemplate("ShakeFPSCamera");
    ASSERT_NE(shakes, nullptr);
    engine::GameObject& root = engine::GameObject::Create("ShakeFPSCamera");
    // The template adds its components to an object the caller has made, so the camera set-up is
    // looked up on the root afterwards.
    shakes->Build(root);
    const ShakeFPSCamera* camera = root.GetComponent<ShakeFPSCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->defaultCurveShootTime, 0.0f);
    // More than one key is asked for, since a curve with a single key has the same value
    // everywhere.
    EXPECT_GT(camera->defaultCurveShootFPS.length(), 1);
    EXPECT_GT(camera->maxDistanceShakeDeath, 0.0f);
    for (size_t i = 0; i < ShakeFPSCamera::kGunGroups; ++i) {
        // The message counts groups from 1 while the arrays count from 0, so a failure in "group
        // 1" is index 0.
        EXPECT_GT(camera->CurveShootWeapon_4_3[i], 0.0f) << "group " << i + 1;
        EXPECT_GT(camera->CurveShootZoomWeapon_16_9[i], 0.0f) << "group " << i + 1;
    }
    // A separate component takes the bad settings, which leaves the one checked above untouched.
    // The text holds one key with two numbers, and it must throw instead of filling the arrays in
    // part without a word.
    ShakeFPSCamera& other = engine::GameObject::Create("Other").AddComponent<ShakeFPSCamera>();
    EXPECT_THROW(content::ApplyShakeSettings(R"({"CurveShootWeapon_4_3": [1, 2]})", other),
                 engine::JsonError);
}

// Each map's build applies the settings again; the parse of a text is kept
// only for that same text: one that differs in a single value is read anew,
// and so is the first one after it.
TEST_F(EffectContentTest, TheShakeSettingsAreReadAgainForADifferentText) {
    content::RegisterContent(content::DefaultContentFolder());
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText("Effects/ShakeFPSCamera");
    ASSERT_TRUE(file);
    const std::string shipped = file->text;
    std::string slower = shipped;
    // The search text includes the colon and one space, so it depends on how the shipped file is
    // laid out. If that changes, the assertion below stops the test before the replacement uses a
    // bad position.
    const std::string key = "\"defaultCurveShootTime\": ";
    const size_t at = slower.find(key);
    ASSERT_NE(at, std::string::npos);
    // The replaced span runs from just after the key to the next comma. For a value written as
    // 0.35 that is four characters, which become 2.5. The setting therefore must not be the last
    // in its object, where no comma would follow the number.
    slower.replace(at + key.size(), slower.find(',', at) - at - key.size(), "2.5");
    struct Case {
        const char* name;
        const std::string& text;
        float shootTime;
    };
    // The order of the rows is the test: the second may reuse the first parse, the third must not,
    // and the fourth must not get the 2.5 left by the third.
    const Case cases[] = {{"shipped", shipped, 0.35f},
                          {"again", shipped, 0.35f},
                          {"one value changed", slower, 2.5f},
                          {"shipped after it", shipped, 0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for each row, so a value left from an earlier row can't make the check
        // pass.
        ShakeFPSCamera& shakes = engine::GameObject::Create(c.name).AddComponent<ShakeFPSCamera>();
        content::ApplyShakeSettings(c.text, shakes);
        EXPECT_EQ(shakes.defaultCurveShootTime, c.shootTime);
        // A second field, one the replacement didn't touch, shows that the rest of the settings
        // are applied too, also when the parse is reused.
        EXPECT_GT(shakes.maxDistanceShakeDeath, 0.0f);
    }
}

}  // namespace
}  // namespace fxtest
