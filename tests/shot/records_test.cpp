// The records the casts pass around, and the shipped tag names they name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/resources.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/object_memory.h"

namespace shottest {
namespace {

using engine::Vector3;

TEST(DRCRayRecord, EqualityByTheVectorToleranceAndCopiesWithoutPointerFields) {
    struct Case {
        const char* name;
        DRCRay other;
        bool equal;
    };
    // The cases bracket the tolerance: a component off by 0.000005 still counts as equal, one off
    // by 0.001 does not, and origin and direction are each tried alone.
    const DRCRay ray({1, 2, 3}, {0, 0, 1});
    const std::vector<Case> cases = {
        {"the same", {{1, 2, 3}, {0, 0, 1}}, true},
        {"within the tolerance", {{1, 2, 3.000005f}, {0, 0.000005f, 1}}, true},
        {"origin apart", {{1, 2, 3.001f}, {0, 0, 1}}, false},
        {"direction apart", {{1, 2, 3}, {0, 0.001f, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ray.Equals(c.other), c.equal);
    }
    DRCRay pointer({1, 1, 1}, {0, 1, 0});
    // Set to values other than the default, so a copy that wrongly carried them over would show.
    pointer.mouseScreenPos = {5, 5, 5};
    pointer.screenRayDir = {0, 1, 0};
    const DRCRay copy = pointer.CopyTo();
    EXPECT_TRUE(copy.Equals(pointer));
    EXPECT_EQ(copy.mouseScreenPos, Vector3::zero());
    DRCRay target;
    target.mouseScreenPos = {9, 9, 9};
    // This form overwrites origin and direction only, so a reused target keeps whatever pointer
    // values it had; the returning form above starts them at zero.
    pointer.CopyTo(target);
    EXPECT_EQ(target.mouseScreenPos, (Vector3{9, 9, 9})) << "copying into a ray keeps its own pointer fields";
}

TEST(HitAndScratchRecords, NotFoundIsTheLargestFloatAndClearKeepsTheTriangleValues) {
    const DRCHitInfo none;
    EXPECT_EQ(none.hitDistance, 3.4028235e38f);
    EXPECT_FALSE(none.hitObject);
    DRCHitInfo real;
    real.hitDistance = 1e30f;
    // Because the not-found value is the largest float, a plain less-than lets even a hit at 1e30
    // replace it, with no separate flag.
    EXPECT_LT(real.hitDistance, none.hitDistance);
    real.drcTag = "HeadShot";
    real.Clear();
    EXPECT_EQ(real.hitDistance, kNotHitYet);
    EXPECT_TRUE(real.drcTag.empty());

    ObjectMemory memory;
    memory.hitInfo->hitDistance = 2;
    memory.aabbDist = 3;
    memory.nextTrIndex = 7;
    memory.objectMatrix.m[0] = 4;
    // Clear resets the distances only. The triangle index and the matrix survive it, so whoever
    // reuses the record must set them again when they no longer apply.
    memory.Clear();
    EXPECT_EQ(memory.hitInfo->hitDistance, kNotHitYet);
    EXPECT_EQ(memory.aabbDist, kNotHitYet);
    EXPECT_EQ(memory.nextTrIndex, 7);
    EXPECT_EQ(memory.objectMatrix.m[0], 4);
}

// The zone rules read a body triangle's tag name as a zone: the shipped
// names of the body and head ids must be zone names.
TEST(ShippedTagNames, TheBodyAndHeadIdsNameTheirZones) {
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    const auto resource = engine::Resources::LoadText(DRCS::kTagsResource);
    ASSERT_TRUE(resource.has_value()) << "the pack must hold the tag names";
    std::vector<std::string> lines;
    size_t start = 0;
    // The line number is the tag id, so empty lines are kept; dropping one would shift every later
    // name.
    for (size_t at = resource->text.find('\n'); at != std::string::npos;
         at = resource->text.find('\n', start)) {
        lines.push_back(resource->text.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last newline is a line too, so the last name is not lost when the file
    // ends without a newline.
    lines.push_back(resource->text.substr(start));
    ASSERT_GT(lines.size(), static_cast<size_t>(DRCS::HEAD_TAG));
    EXPECT_EQ(lines[DRCS::BODY_TAG], "BodyShot");
    EXPECT_EQ(lines[DRCS::HEAD_TAG], "HeadShot");
    EXPECT_EQ(lines[0], "Any") << "the organs' default tag";
}

}  // namespace
}  // namespace shottest
