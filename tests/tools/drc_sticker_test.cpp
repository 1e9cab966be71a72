// The sticker on an animated skinned body: it follows its triangle's point
// as the bones move, in both facing modes, and removes itself when asked to.

#include "game/tools/raycast/drc_sticker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/code/shot/creature_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts stickers on a generated skinned body and compares them with the mesh's own answer for the
// same surface point. The fixture builds the body, hands its skin to a DRCMesh and runs one frame
// before a test starts. Tests then make a sticker, load it with the shared triangle and weights,
// change the pose and run frames. Face() is asked again after each pose, so the expected point
// comes from the current bones and not from stored numbers.
constexpr content::CreatureShape kShape{12, 10, 6, 3.0f, 0.5f, 0.2f, 2, 3};
constexpr int kTriangle = 40;
// The weights add up to 1 and are all positive, so the point lies inside the triangle.
const Vector3 kBarycentric{0.2f, 0.3f, 0.5f};

class DRCStickerTest : public ::testing::Test {
protected:
    // The order matters: the body has to exist before Initialize can take its skin, and the root
    // is already in place when the body is built.
    DRCStickerTest() {
        ResetGameStatics();
        GameObject::Create("registry").AddComponent<DRCS>();
        GameObject& root = GameObject::Create("body");
        root.transform().SetPosition({0, 0, 5});
        body = content::BuildCreatureBody(root, kShape);
        mesh = &root.AddComponent<DRCMesh>();
        mesh->Initialize(body.skin, &root.transform());
        engine.RunFrame();
    }
    ~DRCStickerTest() override { ResetGameStatics(); }

    // Sets the options before any Load or frame can read them. A destroyAfter of 0 keeps the
    // sticker for good.
    DRCSticker& MakeSticker(DRCSticker::StickerOrientation lookDir, float destroyAfter = 0) {
        auto& sticker = GameObject::Create("sticker").AddComponent<DRCSticker>();
        sticker.lookDir = lookDir;
        sticker.destroyAfter = destroyAfter;
        return sticker;
    }
    // Works out the point and normal for the pose at the time of the call, so call it again after
    // moving the body.
    [[nodiscard]] DRCFace Face() const {
        std::shared_ptr<DRCFace> face;
        EXPECT_TRUE(mesh->GetPointOnSkinnedMesh(kTriangle, kBarycentric, face));
        return *face;
    }
    static float Gap(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

    engine::Engine engine;
    content::CreatureBody body;
    DRCMesh* mesh = nullptr;
};

TEST_F(DRCStickerTest, LoadPlacesTheStickerAndFacesTheGivenDirection) {
    DRCSticker& sticker = MakeSticker(DRCSticker::StickerOrientation::triangleNormal);
    // Slanted away from +z, the forward of an unturned transform, so a Load that left the rotation
    // alone would fail.
    const Vector3 look = Vector3{0.3f, 0, 1}.normalized();
    sticker.Load(mesh, kTriangle, kBarycentric, look);
    EXPECT_LT(Gap(sticker.transform().position(), Face().point), 1e-5f);
    EXPECT_LT(Gap(sticker.transform().forward(), look), 1e-5f)
        << "Load faces the given direction whatever lookDir says";
}

TEST_F(DRCStickerTest, EachFrameTheStickerFollowsThePointAsTheBodyMoves) {
    struct Case {
        const char* name;
        DRCSticker::StickerOrientation lookDir;
    };
    const Case cases[] = {{"facing into the surface", DRCSticker::StickerOrientation::triangleNormal},
                          {"facing the loaded direction", DRCSticker::StickerOrientation::customOrientation}};
    // Already of unit length, and expected unchanged in the second mode however the body is posed.
    const Vector3 look = Vector3{0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRCSticker& sticker = MakeSticker(c.lookDir);
        sticker.Load(mesh, kTriangle, kBarycentric, look);
        for (int step = 1; step <= 3; ++step) {
            // Taken before the pose changes. The check against it proves that the point really
            // moved, as a still body would let a sticker that never follows pass.
            const Vector3 before = sticker.transform().position();
            // Pose first, then run the frame: the sticker catches up in its per-frame step, not
            // when the bones are set.
            content::PoseCreatureBody(body, step);
            engine.RunFrame();
            const DRCFace face = Face();
            EXPECT_GT(Gap(face.point, before), 1e-3f) << "the pose moved the point";
            EXPECT_LT(Gap(sticker.transform().position(), face.point), 1e-5f);
            // The normal points out of the surface, so a sticker facing into it looks along the
            // negated normal.
            const Vector3 facing =
                c.lookDir == DRCSticker::StickerOrientation::triangleNormal ? -face.normal : look;
            EXPECT_LT(Gap(sticker.transform().forward(), facing.normalized()), 1e-4f);
        }
    }
}

TEST_F(DRCStickerTest, AStickerOnAMeshWithoutBonesStaysWhereItIs) {
    // Cleared before Load, so neither Load nor the two frames after it may move the sticker from
    // (7, 7, 7).
    mesh->bones.clear();
    DRCSticker& sticker = MakeSticker(DRCSticker::StickerOrientation::triangleNormal);
    sticker.transform().SetPosition({7, 7, 7});
    sticker.Load(mesh, kTriangle, kBarycentric);
    engine.RunFrames(2);
    EXPECT_EQ(sticker.transform().position(), (Vector3{7, 7, 7}));
}

TEST_F(DRCStickerTest, DestroyAfterRemovesTheStickerAfterThatGameTimeAndZeroNever) {
    DRCSticker& forever = MakeSticker(DRCSticker::StickerOrientation::triangleNormal, 0);
    DRCSticker& brief = MakeSticker(DRCSticker::StickerOrientation::triangleNormal, 2);
    forever.Load(mesh, kTriangle, kBarycentric);
    brief.Load(mesh, kTriangle, kBarycentric);
    // The references turn false once their sticker is destroyed, so they can be tested afterwards
    // where the plain C++ reference brief must no longer be used.
    engine::Ref<DRCSticker> kept = forever;
    engine::Ref<DRCSticker> gone = brief;
    // At 60 frames a second the 2 s limit falls on frame 120. Frames 114 and 126 stay six frames
    // clear of it on either side, so rounding in the summed time does not matter.
    engine.RunFrames(114);  // 1.9 s
    EXPECT_TRUE(gone);
    engine.RunFrames(12);  // 2.1 s
    EXPECT_FALSE(gone);
    engine.RunFrames(600);
    EXPECT_TRUE(kept);
}

TEST_F(DRCStickerTest, LoadWithoutAMeshFails) {
    DRCSticker& sticker = MakeSticker(DRCSticker::StickerOrientation::triangleNormal);
    // The index is stored although Load throws, which leaves a sticker with values but no mesh.
    // The frame below must get through that state without an error.
    EXPECT_THROW(sticker.Load(nullptr, kTriangle, kBarycentric), std::logic_error);
    EXPECT_EQ(sticker.triangleIndex, kTriangle) << "the values are stored before the failure";
    engine.RunFrame();  // the per-frame step leaves it alone
}

}  // namespace
