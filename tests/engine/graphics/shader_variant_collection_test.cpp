/*
 * Adds shader variants to a collection and checks that a repeated variant is refused and that a
 * new one after a warm-up makes the collection cold again.
 */
#include "engine/graphics/shader_variant_collection.h"

#include <gtest/gtest.h>

#include "engine/render/shader.h"

namespace enginetest {
namespace {

using engine::ShaderVariant;
using engine::ShaderVariantCollection;

TEST(ShaderVariantCollectionTest, VariantsAreCountedOnceAndANewOneNeedsAnotherWarmUp) {
    const auto standard = engine::Shader::Find("Standard");
    const auto unlit = engine::Shader::Find("Unlit/Color");
    ASSERT_NE(standard, nullptr);
    ShaderVariantCollection collection("map 3");
    EXPECT_TRUE(collection.Add({standard, {"_ALPHABLEND_ON", "HIGH_ON"}}));
    EXPECT_FALSE(
        collection.Add({standard, {"HIGH_ON", "_ALPHABLEND_ON"}}));  // the same keywords in another order
    EXPECT_TRUE(collection.Add({standard, {}}));
    EXPECT_TRUE(collection.Add({unlit, {}}));
    // Standard with keywords, Standard without and Unlit without make three variants over two
    // shaders.
    EXPECT_EQ(collection.variantCount(), 3);
    EXPECT_EQ(collection.shaderCount(), 2);

    EXPECT_FALSE(collection.isWarmedUp());
    collection.WarmUp();
    EXPECT_TRUE(collection.isWarmedUp());
    EXPECT_TRUE(collection.Add({unlit, {"INFRA_ON"}}));
    EXPECT_FALSE(collection.isWarmedUp());
    // Adding a variant only clears the warmed-up state; it does not start another warm-up itself.
    EXPECT_EQ(collection.WarmUpCount(), 1);
}

}  // namespace
}  // namespace enginetest
