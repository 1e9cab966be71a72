/*
 * Checks the layer table in both directions, the masks built from names and the test of a single
 * layer in a mask. The names belong to the class and not to an object, so a test that renames a
 * layer has to undo it.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace enginetest {
namespace {

using engine::LayerMask;

TEST(LayerMask, NamesOfTheBuiltInAndGameLayers) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                          {"UI", 5},      {"Terrain", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
}

TEST(LayerMask, UnknownNamesAndLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("terrain"), -1) << "names are case-sensitive";
    // Layer 3 has the empty name, as the next check shows, so a plain comparison of names would
    // wrongly return 3 here.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMask, MasksFromNames) {
    struct Case {
        const char* name;
        int mask;
        int expected;
    };
    // Terrain is layer 17, and 1 << 17 is 131072, or 0x20000; Default is layer 0 and adds bit 0,
    // giving 0x20001. An unknown name has layer -1, which must be skipped and not shifted.
    const Case cases[] = {
        {"the terrain alone", LayerMask::GetMask("Terrain"), 131072},
        {"default and terrain, as the shot's obstacle mask", LayerMask::GetMask("Default", "Terrain"),
         0x20001},
        {"an unknown name adds nothing", LayerMask::GetMask("Terrain", "NoSuchLayer"), 131072},
        {"no names", LayerMask::GetMask(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mask, c.expected);
    }
}

TEST(LayerMask, ContentNamesUserLayersOnly) {
    LayerMask::SetLayerName(23, "HudWidgets");
    EXPECT_EQ(LayerMask::NameToLayer("HudWidgets"), 23);
    EXPECT_EQ(LayerMask::GetMask("HudWidgets", "Terrain"), (1 << 23) | (1 << 17));
    // An empty name frees the layer again, and later tests see the table as it was.
    LayerMask::SetLayerName(23, "");
    EXPECT_EQ(LayerMask::NameToLayer("HudWidgets"), -1);

    // Renaming a built-in layer throws and leaves its name in place, whereas the lookups answer
    // bad input with -1 or an empty name.
    EXPECT_THROW(LayerMask::SetLayerName(2, "Mine"), std::logic_error);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_THROW(LayerMask::SetLayerName(32, "Beyond"), std::out_of_range);
}

TEST(LayerMask, ContainsReadsOneBitPerLayer) {
    const int hud = (1 << 12) | (1 << 13) | (1 << 14) | (1 << 23) | (1 << 29);
    EXPECT_TRUE(LayerMask::Contains(hud, 29));
    EXPECT_FALSE(LayerMask::Contains(hud, 5));
    EXPECT_TRUE(LayerMask::Contains(~0, 31)) << "the sign bit is layer 31";
    // Shifting an int by 32 or by -1 is undefined in C++, so the layer's range has to be tested
    // before any shift.
    EXPECT_FALSE(LayerMask::Contains(~0, 32));
    EXPECT_FALSE(LayerMask::Contains(~0, -1));
}

}  // namespace
}  // namespace enginetest
