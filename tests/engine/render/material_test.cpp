/*
 * Checks who shares a material, who owns a copy, and where a shader value comes from when it is
 * read. Two renderers start on one shared material; asking a renderer for its own material
 * replaces the slot's content with a private instance, while property blocks override values
 * without copying. Later tests cover value lookup by name or id, shader registration and global
 * shader state. Globals and registrations are static and outlive a test's engine, so the fixture
 * clears them after each test.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Shader;

// Compares channel by channel, so a failure names the channel that differs, and allows the few
// units of rounding that exact equality would reject.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared = std::make_shared<Material>(Shader::Find("Standard"));
        shared->name = "Body";
        shared->SetColor(Color::red());
        first = &GameObject::Create("first").AddComponent<MeshRenderer>();
        second = &GameObject::Create("second").AddComponent<MeshRenderer>();
        first->SetSharedMaterial(shared);
        second->SetSharedMaterial(shared);
    }
    // Without this, a keyword, global value or shader registered by one test would still be there
    // for the next, and results would depend on the order of the tests.
    void TearDown() override {
        Shader::ResetGlobals();
        Shader::ClearRegistrations();
    }

    // As a member it is constructed before SetUp runs, so the game objects created there already
    // have an engine.
    engine::Engine engine;
    std::shared_ptr<Material> shared;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialTest, AnOwnMaterialIsCopiedOnceAndLeaksToNoOtherRenderer) {
    // The first access clones the shared material and puts the clone in the slot, so from here on
    // sharedMaterial() on this renderer returns the clone too.
    const std::shared_ptr<Material> own = first->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Body (Instance)");
    EXPECT_EQ(first->material(), own) << "the second access gives the same instance";
    EXPECT_EQ(first->sharedMaterial(), own) << "the instance took the slot";

    own->SetColor(Color::green());
    ExpectColor(shared->color(), Color::red());
    ExpectColor(second->sharedMaterial()->color(), Color::red());
    // This read is also a write: it gives the second renderer its own copy, still red. That is why
    // the mask set below on the shared material no longer reaches it.
    ExpectColor(second->material()->color(), Color::red());

    // Writing the shared material reaches every renderer still on it.
    shared->SetFloat("_Mask", 0.25f);
    EXPECT_FLOAT_EQ(second->sharedMaterial()->GetFloat("_Mask"), 0.0f) << "second has its own copy by now";
    auto& third = GameObject::Create("third").AddComponent<MeshRenderer>();
    third.SetSharedMaterial(shared);
    EXPECT_FLOAT_EQ(third.sharedMaterial()->GetFloat("_Mask"), 0.25f);

    // A new shared material ends the ownership: the next access copies it.
    first->SetSharedMaterial(shared);
    // If the renderer still counted the slot as its own, it would hand out the shared material
    // itself and a write would reach the third renderer.
    EXPECT_NE(first->material(), shared);
}

TEST_F(MaterialTest, ACopiedObjectMakesItsOwnInstance) {
    const std::shared_ptr<Material> own = first->material();
    // Set on the original only to show that visibility is not carried over when the object is
    // instantiated.
    first->SetVisible(true);
    GameObject& copy = engine::CurrentWorld().Instantiate(first->gameObject(), nullptr);
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // Copying the object copies the reference to the material but not the ownership, so two
    // renderers point at one instance until the copy asks for its own.
    EXPECT_EQ(copied->sharedMaterial(), own) << "the copy starts on the original's material";
    EXPECT_NE(copied->material(), own) << "and copies it before writing";
    EXPECT_FALSE(copied->isVisible()) << "no camera has seen the copy yet";
}

TEST_F(MaterialTest, MaterialArraysKeepTheirSlots) {
    const auto other = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    first->SetSharedMaterials({shared, other});
    auto list = first->sharedMaterials();
    // The list is a local copy; the renderer sees the change only once it is handed back.
    list[1] = shared;  // read, replace one entry, write back
    first->SetSharedMaterials(list);
    EXPECT_EQ(first->sharedMaterials()[1], shared);

    // Both slots now hold the same shared material, yet two instances come out: cloning goes by
    // slot, not by distinct source.
    const auto owned = first->materials();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(owned[0], shared);
    EXPECT_NE(owned[1], shared);
    EXPECT_NE(owned[0], owned[1]) << "each slot gets its own instance";
    // Asking again must return the same pointers; a fresh clone on each call would drop values
    // written through the earlier ones.
    EXPECT_EQ(first->materials(), owned);
}

TEST_F(MaterialTest, AddingAndRemovingOneSlotKeepsTheOthers) {
    const auto extra = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    // Guards against a removal that compares names or values instead of pointers: such a search
    // could not tell these two apart.
    const auto lookalike = std::make_shared<Material>(*extra);  // same name and values, another identity
    const std::shared_ptr<Material> own = first->material();
    // The return value is the index of the new slot; slot 0 already holds the first renderer's own
    // instance.
    EXPECT_EQ(first->AddSharedMaterial(extra), 1);
    EXPECT_EQ(first->AddSharedMaterial(lookalike), 2);
    EXPECT_EQ(first->material(), own) << "adding a slot keeps the first slot's own instance";

    // Removing the middle of own, extra, lookalike moves the last slot down to index 1.
    EXPECT_TRUE(first->RemoveSharedMaterial(extra));
    ASSERT_EQ(first->sharedMaterials().size(), 2u);
    EXPECT_EQ(first->sharedMaterials()[1], lookalike) << "the slot of that material went, not the last one";
    EXPECT_EQ(first->material(), own) << "and the others keep their instances";

    EXPECT_FALSE(first->RemoveSharedMaterial(extra)) << "no slot holds it any more";
    EXPECT_EQ(first->sharedMaterials().size(), 2u);
    first->AddSharedMaterial(lookalike);
    // The slots are own, lookalike, lookalike at this point, and one call takes out a single slot,
    // not both matches.
    EXPECT_TRUE(first->RemoveSharedMaterial(lookalike));
    EXPECT_EQ(first->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{own, lookalike}))
        << "a material held twice loses its last slot first";
}

TEST_F(MaterialTest, PropertyBlocksOverrideWithoutCopyingMaterials) {
    MaterialPropertyBlock block;
    // Fills the block passed in; a renderer without overrides leaves it empty.
    first->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_GrayscaleFactor", 1.0f);
    block.SetColor(Shader::PropertyToID("_RimCol"), Color::blue());
    first->SetPropertyBlock(block);
    block.SetFloat("_GrayscaleFactor", 0.5f);  // the renderer kept its own copy

    MaterialPropertyBlock read;
    first->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_GrayscaleFactor"), 1.0f);
    ExpectColor(read.GetColor("_RimCol"), Color::blue());
    EXPECT_EQ(first->sharedMaterial(), shared) << "no material copy";
    // The override lives on the renderer alone: the shared material gains no property, and the
    // other renderer using it is unaffected.
    EXPECT_FALSE(shared->HasProperty("_GrayscaleFactor"));
    EXPECT_FALSE(second->HasPropertyBlock());

    first->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(first->HasPropertyBlock()) << "an empty block clears the overrides";
}

TEST_F(MaterialTest, ValuesReadBackByNameAndId) {
    Material m(Shader::Find("Standard"));
    m.SetInt("_SrcBlend", 5);
    m.SetFloat("_Mode", 3);
    m.SetVector("_Parameter", {1, 2, 3, 4});
    // Only the offset is set, so the scale checked below must keep its default of 1 and not fall
    // to 0.
    m.SetTextureOffset("_DissolveTex", {0.25f, 0.5f});
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // Everything is compared as float, which holds the small whole numbers used here, up to 2000,
    // exactly. For the colour row, the vector's third component, 3, is read back as blue.
    const Case cases[] = {
        {"an int reads back as an int", static_cast<float>(m.GetInt("_SrcBlend")), 5},
        {"an int is a float underneath", m.GetFloat("_SrcBlend"), 5},
        {"ids and names reach one slot", m.GetFloat(Shader::PropertyToID("_Mode")), 3},
        {"a vector reads back as a colour", m.GetColor("_Parameter").b, 3},
        {"an unset float is 0", m.GetFloat("_Nothing"), 0},
        {"texture offset", m.GetTextureOffset("_DissolveTex").y, 0.5f},
        {"texture scale stays 1", m.GetTextureScale("_DissolveTex").x, 1},
        {"the main colour defaults to white", m.color().g, 1},
        {"render queue from the shader", static_cast<float>(m.renderQueue()), 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.actual, c.expected);
    }
    // A queue set on the material takes precedence over the 2000 that came from its shader.
    m.SetRenderQueue(3000);
    EXPECT_EQ(m.renderQueue(), 3000);
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ALPHABLEND_ON")) << "material keywords are not global";
}

TEST_F(MaterialTest, ShadersAreFoundWhenBuiltInOrRegistered) {
    EXPECT_NE(Shader::Find("Standard"), nullptr);
    EXPECT_EQ(Shader::Find("Image Effects/Night Vision"), nullptr);

    Shader::Description night;
    night.name = "Image Effects/Night Vision";
    night.renderQueue = 3002;
    night.tags.emplace("InfraType", "Body");
    // Defaults are stored by property id, and a material built from the shader reports them as its
    // own properties without having set them.
    night.defaults.SetFloat(Shader::PropertyToID("time"), 0.0f);
    night.defaults.SetColor(Shader::PropertyToID("_Color"), Color::green());
    const auto registered = Shader::Register(night);
    // Find must return the very object that Register gave back, not an equal one.
    EXPECT_EQ(Shader::Find("Image Effects/Night Vision"), registered);
    EXPECT_EQ(registered->GetTag("InfraType"), "Body");
    // A missing tag reads as an empty string and not as an error.
    EXPECT_EQ(registered->GetTag("RenderType"), "");

    Material m(registered);
    EXPECT_TRUE(m.HasProperty("time")) << "declared by the shader";
    ExpectColor(m.color(), Color::green());
    EXPECT_EQ(m.renderQueue(), 3002);

    // Switching shaders keeps what was set and takes the new defaults for the rest.
    m.SetColor(Color::blue());
    // Blue was set on the material and survives the switch. The queue was never set on it, so it
    // follows the shader from 3002 to 2000.
    m.SetShader(Shader::Find("Standard"));
    ExpectColor(m.color(), Color::blue());
    EXPECT_EQ(m.renderQueue(), 2000);

    Shader::ClearRegistrations();
    EXPECT_EQ(Shader::Find("Image Effects/Night Vision"), nullptr);
    EXPECT_NE(Shader::Find("Standard"), nullptr) << "built-ins stay";
}

TEST_F(MaterialTest, GlobalKeywordsAndValues) {
    Shader::EnableKeyword("ZOOM_ON");
    Shader::EnableKeyword("INFRA_ON");
    Shader::EnableKeyword("ZOOM_ON");  // twice is once
    // The list keeps the order of first enabling; the repeated ZOOM_ON neither adds an entry nor
    // moves the old one.
    EXPECT_EQ(Shader::EnabledGlobalKeywords(), (std::vector<std::string>{"ZOOM_ON", "INFRA_ON"}));
    // Keywords are not counted: one disable undoes both enables of ZOOM_ON.
    Shader::DisableKeyword("ZOOM_ON");
    Shader::DisableKeyword("HIGH_ON");  // never on: nothing happens
    EXPECT_FALSE(Shader::IsKeywordEnabled("ZOOM_ON"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("INFRA_ON"));

    Shader::SetGlobalFloat("_CameraFOV", 35);
    Shader::SetGlobalColor("_infraColor", Color::cyan());
    Shader::SetGlobalVector(Shader::PropertyToID("_LightPos"), {1, 2, 3, 1});
    auto lut = std::make_shared<engine::Texture2D>(1024, 32, engine::TextureFormat::RGB24, false, true);
    Shader::SetGlobalTexture("_LutTex", lut);
    // Written by name and read by id; the light position goes the other way round, so both forms
    // must reach the same global entry.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_CameraFOV")), 35);
    ExpectColor(Shader::GetGlobalColor("_infraColor"), Color::cyan());
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_LightPos").y, 2);
    EXPECT_EQ(Shader::GetGlobalTexture("_LutTex"), lut);
    // A global colour that was never set reads as clear, unlike a material's main colour, which
    // defaults to white.
    ExpectColor(Shader::GetGlobalColor("_Luminance"), Color::clear());

    // One call drops keywords, numbers and textures together; afterwards reads fall back to off, 0
    // and null.
    Shader::ResetGlobals();
    EXPECT_FALSE(Shader::IsKeywordEnabled("INFRA_ON"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CameraFOV"), 0);
    EXPECT_EQ(Shader::GetGlobalTexture("_LutTex"), nullptr);
}

}  // namespace
}  // namespace enginetest
