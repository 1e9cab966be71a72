// The skinned body mesh: set-up, the bake rule, both transform modes, the
// casts and their hit records, and the scan's results against a plain scalar
// form of the same tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/shot/meshcast/triangle_blocks.h"
#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

using engine::Matrix4x4;

// ---------------------------------------------------------------- the oracle

struct Double3 {
    // Held in double so that the volumes built from float corners keep their sign near an edge,
    // where a float product could round across zero and turn a hit into a miss.
    double x, y, z;
};
// The first operand is widened before the subtraction, which makes the whole difference a double
// one. Without the casts the floats would be subtracted first and rounded before Cross ever saw
// them.
Double3 Minus(Vector3 a, Vector3 o) {
    return {static_cast<double>(a.x) - o.x, static_cast<double>(a.y) - o.y, static_cast<double>(a.z) - o.z};
}
Double3 Cross(Double3 a, Double3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The float parts of d are promoted by each product with c, so the sum is a double too and only
// its sign matters to the caller.
double Dot(Vector3 d, Double3 c) {
    return d.x * c.x + d.y * c.y + d.z * c.z;
}

struct OracleHit {
    // Read this first: on a miss PlainNearestHit returns the record with its distance at
    // kNotHitYet, while triangle and point keep their defaults.
    bool hit = false;
    int triangle = 0;
    float distance = 0;
    Vector3 point;
};

// Every candidate of the plain scan in triangle order, measured as the cast
// measures it in either mode: the pose from the engine's full bake, each
// triangle tested one after another.
struct PlainCandidate {
    // Counts triangles, not entries of the index array: triangle k has its corners at entries 3k,
    // 3k+1 and 3k+2 of triangles().
    int triangle = 0;
    int tag = 0;
    float distance = 0;
    // In world space in both modes, so it can be compared directly with the cast's hitPoint.
    Vector3 point;
};

// Bakes into a mesh of its own on every call, so the result owes nothing to the vertices the body
// keeps between casts. It applies no box test and no distance limit, and returns the candidates in
// rising triangle order, which the tie and head rules below depend on.
std::vector<PlainCandidate> PlainCandidates(DRCMesh& body, const DRCRay& worldRay) {
    engine::Mesh baked;
    body.skinRenderer->BakeMesh(baked);
    const engine::Transform& t = body.renderComponent->transform();
    // Built from position and rotation with a scale of one, so the transform's own scale plays no
    // part in carrying points between mesh and world space.
    const Matrix4x4 M = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
    // The two modes differ in what is moved: in ray mode the corners stay as baked and the ray is
    // brought to them, in mesh mode the corners go to world space and the ray stays.
    const bool inMeshSpace = body.whatToTransform() == WhatToTransform::ray;
    std::vector<Vector3> corners = baked.vertices();
    if (!inMeshSpace) {
        for (Vector3& v : corners) v = M.MultiplyPoint3x4(v);
    }
    // P0 serves as the origin and P1 as the direction, hence MultiplyPoint3x4 for one and
    // MultiplyVector for the other. The tests compare the results with EXPECT_EQ, so even a
    // reordering that is equal on paper can change the last bits and fail them.
    const Vector3 O = inMeshSpace ? M.inverse().MultiplyPoint3x4(worldRay.P0) : worldRay.P0;
    const Vector3 D = inMeshSpace ? M.inverse().MultiplyVector(worldRay.P1).normalized() : worldRay.P1;
    std::vector<PlainCandidate> found;
    const std::vector<int>& tri = body.triangles();
    for (size_t k = 0; k < tri.size() / 3; ++k) {
        if (body.trianglesTags[k] == 1) continue;
        const Vector3 p0 = corners[static_cast<size_t>(tri[3 * k])];
        const Vector3 p1 = corners[static_cast<size_t>(tri[3 * k + 1])];
        const Vector3 p2 = corners[static_cast<size_t>(tri[3 * k + 2])];
        const Double3 e0 = Minus(p0, O), e1 = Minus(p1, O), e2 = Minus(p2, O);
        // Each term is the signed volume of the ray with one edge, and none may be positive. With
        // the ray from the origin along +z and corners (-1,-1,1), (0,1,1), (1,-1,1) the terms are
        // -1, -1 and -2: a hit. The opposite winding turns all the signs, which is how back faces
        // drop out. Zero counts as inside, so a ray exactly on a shared edge can meet both
        // triangles.
        if (Dot(D, Cross(e0, e1)) > 0 || Dot(D, Cross(e1, e2)) > 0 || Dot(D, Cross(e2, e0)) > 0) continue;
        const Vector3 n = Vector3::Cross((p1 - p0).normalized(), (p2 - p0).normalized()).normalized();
        // Minus the height of the origin over the triangle's plane. For the corners (-1,-1,1),
        // (0,1,1), (1,-1,1) and an origin at zero, n is (0,0,-1) and a is -1; divided by the dot
        // of n and D, also -1, it gives 1, the step along D to the plane.
        const float a = -Vector3::Dot(n, O - p0);
        // Passes only an origin strictly in front of the plane. Written as a negated comparison,
        // it also drops a NaN, which a plain a >= 0 would let through.
        if (!(a < 0)) continue;
        const Vector3 I = O + D * (a / Vector3::Dot(n, D));
        // In ray mode the hit point is carried back to the world, and the distance below is taken
        // there from the origin carried back the same way, not from worldRay.P0, which may differ
        // from it by rounding.
        const Vector3 world = inMeshSpace ? M.MultiplyPoint3x4(I) : I;
        const float d =
            inMeshSpace ? Vector3::Distance(world, M.MultiplyPoint3x4(O)) : Vector3::Distance(O, I);
        found.push_back({static_cast<int>(k), body.trianglesTags[k], d, world});
    }
    return found;
}

// The multi-hit rules over the plain candidates: tags in the order first
// met, the head's first triangle, every other tag's nearest (the first of equals).
std::vector<PlainCandidate> PlainZones(const std::vector<PlainCandidate>& candidates) {
    std::vector<PlainCandidate> zones;
    for (const PlainCandidate& c : candidates) {
        // A linear search keeps the zones in the order their tags were first met, which the tests
        // check entry by entry.
        auto held =
            std::find_if(zones.begin(), zones.end(), [&](const PlainCandidate& z) { return z.tag == c.tag; });
        if (held == zones.end()) {
            // A later candidate of a held tag overwrites the entry in place, so the order stays.
            // Heads at 18 then 12 leave the head at 18, while bodies at 19 then 14 leave the body
            // at 14; an equal distance changes nothing, as the comparison is strict.
            zones.push_back(c);
        } else if (c.tag != DRCS::HEAD_TAG && c.distance < held->distance) {
            *held = c;
        }
    }
    return zones;
}

// The nearest front-face hit of the plain scan (the first of equal distances).
OracleHit PlainNearestHit(DRCMesh& body, const DRCRay& worldRay) {
    OracleHit best;
    best.distance = kNotHitYet;
    for (const PlainCandidate& c : PlainCandidates(body, worldRay)) {
        // The strict comparison over rising triangle numbers is what leaves a tie with the earlier
        // triangle.
        if (c.distance < best.distance) best = {true, c.triangle, c.distance, c.point};
    }
    return best;
}

// The base scene supplies MakeCreature, the creatures list and the engine. Each test here makes
// its creature before it touches the list, so creatures[0] is the one whose body is cast.
class SkinnedMeshTest : public MeshCastScene {};

// Over a full swing of the creature's poses, in both transform modes, rays
// through, across and past the body: the nearest hit (every triangle in
// blocks) and the zones (only the triangles of the bones the ray meets) must
// be exactly those of the plain full scan.
TEST_F(SkinnedMeshTest, BothCastsEqualThePlainFullScanOverEveryPose) {
    DRCMesh& body = MakeCreature({-1, 0, 10});
    // The pose changes many times below without a frame being run. With the once-per-frame bake
    // left on, later casts would read the first pose's vertices and differ from the fresh bake of
    // the plain scan.
    body.SetTransformOnce(false);
    const engine::Quaternion turn = engine::Quaternion::Euler(0, -35, 0);
    creatures[0].skin->transform().SetRotation(turn);
    // A fixed seed gives the same rays on every run, which the hit and miss counts at the end rely
    // on. Adding or reordering Random calls changes the rays and may call for new thresholds.
    engine::Random::InitState(23);
    int zoneHits = 0;
    int headHits = 0;
    int misses = 0;
    // 91 poses with 10 rays each make 910 rays. Even poses run in ray mode and odd ones in mesh
    // mode, so the mode also switches between consecutive poses on the same body.
    for (int pose = 0; pose <= 90; ++pose) {
        content::PoseCreatureBody(creatures[0], pose);
        body.SetWhatToTransform(pose % 2 == 0 ? WhatToTransform::ray : WhatToTransform::mesh);
        for (int i = 0; i < 10; ++i) {
            // From the tail's tip to past the head, inside the girth and just outside it.
            const Vector3 local{engine::Random::Range(-0.8f, 0.8f), engine::Random::Range(0.1f, 1.7f),
                                engine::Random::Range(-0.2f, 4.2f)};
            // The local point gets the same turn and place as the body, so the spread of targets
            // stays around it although it stands at an angle.
            const Vector3 target = Vector3{-1, 0, 10} + turn * local;
            const Vector3 from = target + engine::Random::onUnitSphere() * 7.0f;
            const DRCRay ray(from, (target - from).normalized());
            SCOPED_TRACE("pose " + std::to_string(pose) + " ray " + std::to_string(i));
            const std::vector<PlainCandidate> candidates = PlainCandidates(body, ray);

            DRCHitInfoRef nearest;
            const bool cast = body.RayCast(ray, 400, nearest);
            // An ASSERT, because the lines after it read the record: going on after a disagreement
            // would dereference an empty reference.
            ASSERT_EQ(cast, !candidates.empty());
            if (cast) {
                // std::min_element returns the first of equal smallest elements, so a tie goes to
                // the earlier triangle, as in PlainNearestHit. Using the candidates already at
                // hand spares a second bake.
                const PlainCandidate best = *std::min_element(
                    candidates.begin(), candidates.end(),
                    [](const PlainCandidate& a, const PlainCandidate& b) { return a.distance < b.distance; });
                EXPECT_EQ(nearest->triangleIndex, best.triangle);
                EXPECT_EQ(nearest->hitDistance, best.distance);
            }

            // Fresh for each ray: entries already in the dictionary take part in the multi-hit
            // rules, so one carried over would change the outcome.
            HitInfoDictionary zones;
            const bool multi = body.RayCastMultiHit(ray, 400, zones);
            const std::vector<PlainCandidate> expected = PlainZones(candidates);
            ASSERT_EQ(multi, !expected.empty());
            // The count must agree before the two lists are walked side by side, or entry could be
            // advanced past the end of zones.
            ASSERT_EQ(zones.Count(), static_cast<int>(expected.size()));
            auto entry = zones.begin();
            for (const PlainCandidate& z : expected) {
                EXPECT_EQ(entry->first, z.tag) << "zones in the order first met";
                EXPECT_EQ(entry->second->triangleIndex, z.triangle);
                EXPECT_EQ(entry->second->hitDistance, z.distance);
                EXPECT_EQ(entry->second->hitPoint.x, z.point.x);
                EXPECT_EQ(entry->second->hitPoint.y, z.point.y);
                EXPECT_EQ(entry->second->hitPoint.z, z.point.z);
                // There is one entry per tag, so this adds at most one for each ray.
                headHits += z.tag == DRCS::HEAD_TAG ? 1 : 0;
                ++entry;
            }
            zoneHits += multi ? 1 : 0;
            misses += multi ? 0 : 1;
        }
    }
    // The three counts guard against a comparison that passes because nearly all rays miss or
    // nearly all hit. The zone hits and misses add up to the 910 rays, so both bounds can hold
    // with room to spare.
    EXPECT_GT(zoneHits, 350) << "most rays must meet the body for the comparison to mean something";
    EXPECT_GT(headHits, 30);
    EXPECT_GT(misses, 200) << "and some must pass it";
}

// A cast in ray mode keeps the ray's matrices while the body's transform
// stays: after every move of the body (its own, or one above it) the nearest
// hit must be the plain scan's at the new place, though the body's local pose,
// and so its bake, did not change.
TEST_F(SkinnedMeshTest, ARayModeCastFollowsTheBodyWhereverItIsMoved) {
    GameObject& holder = GameObject::Create("holder");
    DRCMesh& body = MakeCreature({0, 0, 10});
    body.SetTransformOnce(false);
    engine::Transform& placed = creatures[0].skin->transform();
    // From here the body's world place depends on the holder as well, so the later moves can shift
    // it without touching its own transform.
    placed.SetParent(&holder.transform());
    struct Move {
        const char* name;
        std::function<void()> move;
    };
    // The moves add up: each starts from where the one before left the body, so their order is
    // part of the test. The last repeats the place before it, which covers a cast whose kept
    // matrices are still right. The lambdas capture locals by reference and must be run inside
    // this test.
    const Move moves[] = {
        {"where it was made", [] {}},
        {"moved",
         [&] {
             placed.SetPosition({2, 0, 14});
         }},
        {"turned", [&] { placed.SetRotation(engine::Quaternion::Euler(0, 70, 0)); }},
        {"its holder moved",
         [&] {
             holder.transform().SetPosition({-3, 1, 2});
         }},
        {"its holder turned", [&] { holder.transform().SetRotation(engine::Quaternion::Euler(10, -40, 0)); }},
        {"nothing moved", [] {}},
    };
    engine::Random::InitState(31);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        m.move();
        int hits = 0;
        for (int i = 0; i < 8; ++i) {
            // TransformPoint is called after the move, so the rays are aimed at where the torso is
            // now. Aimed at the old place they would mostly miss and compare nothing.
            const Vector3 target =
                placed.TransformPoint({engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(0.6f, 1.1f),
                                       engine::Random::Range(0.8f, 3.4f)});
            const Vector3 from = target + engine::Random::onUnitSphere() * 7.0f;
            const DRCRay ray(from, (target - from).normalized());
            const OracleHit expected = PlainNearestHit(body, ray);
            DRCHitInfoRef hit;
            ASSERT_EQ(body.RayCast(ray, 400, hit), expected.hit) << "ray " << i;
            if (!expected.hit) continue;
            ++hits;
            EXPECT_EQ(hit->triangleIndex, expected.triangle) << "ray " << i;
            EXPECT_EQ(hit->hitDistance, expected.distance) << "ray " << i;
        }
        EXPECT_GT(hits, 4) << "the rays aim at the torso";
    }
}

TEST_F(SkinnedMeshTest, TheCastEqualsThePlainScalarScanOnManyRays) {
    DRCMesh& body = MakeCreature({1, 0, 10});
    body.SetTransformOnce(false);
    creatures[0].skin->transform().SetRotation(engine::Quaternion::Euler(0, 25, 0));
    engine::Random::InitState(11);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Each ray gets its own pose and no frame runs in the loop, so this works only because
        // SetTransformOnce(false) above lets each cast bake again.
        content::PoseCreatureBody(creatures[0], i);
        const Vector3 along =
            engine::Quaternion::Euler(0, 25, 0) * Vector3{0, 0, engine::Random::Range(-1.8f, 1.8f)};
        const Vector3 target = Vector3{1, 0.9f, 12} + along + engine::Random::insideUnitSphere() * 0.6f;
        const Vector3 from = target + engine::Random::onUnitSphere() * 8.0f;
        const DRCRay ray(from, (target - from).normalized());
        DRCHitInfoRef hit;
        const bool cast = body.RayCast(ray, 400, hit);
        const OracleHit expected = PlainNearestHit(body, ray);
        SCOPED_TRACE("ray " + std::to_string(i));
        // Compared before any field is read, and fatal, since hit is empty after a miss and a
        // disagreement leaves nothing to compare.
        ASSERT_EQ(cast, expected.hit);
        if (!cast) continue;
        ++hits;
        EXPECT_EQ(hit->triangleIndex, expected.triangle);
        EXPECT_EQ(hit->hitDistance, expected.distance);
        EXPECT_EQ(hit->hitPoint.x, expected.point.x);
        EXPECT_EQ(hit->hitPoint.y, expected.point.y);
        EXPECT_EQ(hit->hitPoint.z, expected.point.z);
    }
    EXPECT_GT(hits, 100) << "the rays must mostly meet the body for the comparison to mean something";
}

// The demo's sticker is glued with the main-thread cast's weights: they must
// be the worker path's, bit for bit, and put the hit point back together
// from the baked triangle, in both transform modes.
TEST_F(SkinnedMeshTest, TheMainThreadCastGivesTheWorkerPathsWeightsOfTheHitPoint) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    engine::Random::InitState(5);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        content::PoseCreatureBody(creatures[0], i);
        body.SetWhatToTransform(i % 2 == 0 ? WhatToTransform::ray : WhatToTransform::mesh);
        // Here the once-per-frame setting is left alone and the loop runs no frame, so the
        // vertices are brought up to date by hand. It must come after both the new pose and the
        // new mode, because both decide what the vertices hold, and before the first of the two
        // casts.
        body.TransformVertices();
        const Vector3 target = Vector3{0, 0.9f, 10 + engine::Random::Range(0.2f, 3.8f)} +
                               engine::Random::insideUnitSphere() * 0.5f;
        const Vector3 from = target + engine::Random::onUnitSphere() * 8.0f;
        const DRCRay ray(from, (target - from).normalized());
        SCOPED_TRACE("ray " + std::to_string(i));
        DRCHitInfoRef single;
        const bool cast = body.RayCast(ray, 400, single);
        // The worker path takes three calls in this order: prepare the ray, scan, then collect.
        // Only the last fills the record and tells whether there was a hit, so it is the one
        // compared with the plain cast.
        body.PreProcessRCMT(ray, 400);
        body.RayCastRCMT(ray, 400);
        DRCHitInfoRef worker;
        ASSERT_EQ(body.PostProcessRCMT(worker), cast);
        if (!cast) continue;
        ++hits;
        EXPECT_EQ(single->triangleIndex, worker->triangleIndex);
        EXPECT_EQ(single->hitDistance, worker->hitDistance);
        const Vector3 w = single->barycentricCoordinate;
        EXPECT_EQ(w.x, worker->barycentricCoordinate.x);
        EXPECT_EQ(w.y, worker->barycentricCoordinate.y);
        EXPECT_EQ(w.z, worker->barycentricCoordinate.z);
        // Two look-ups: entry 3 * triangleIndex + c of the index array names a vertex, and that
        // vertex is read from the bake both casts used. For triangle 5 and corner 2 this is entry
        // 17.
        const auto corner = [&](int c) {
            return body.BakedVertices()[static_cast<size_t>(body.triangles()[3 * single->triangleIndex + c])];
        };
        // Each weight belongs to the corner of the same number, so weights (1, 0, 0) would give
        // corner 0 itself. Swapped weights would still add up to one but place the point
        // elsewhere.
        Vector3 point = corner(0) * w.x + corner(1) * w.y + corner(2) * w.z;
        // In ray mode the baked vertices are still in mesh space, while hitPoint is in world
        // space, so the point has to be moved first. In mesh mode the corners are world positions
        // already.
        if (body.whatToTransform() == WhatToTransform::ray) {
            const engine::Transform& t = body.renderComponent->transform();
            point = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).MultiplyPoint3x4(point);
        }
        // A tolerance here, unlike the exact checks above: the point is put together from weights
        // by other float operations than those that gave hitPoint.
        EXPECT_LT(Vector3::Distance(point, single->hitPoint), 1e-4f) << "the weights place the hit point";
    }
    EXPECT_GT(hits, 100) << "most rays must meet the body";
}

// A bake is skipped while the pose holds: what the casts then read must still
// be the plain scan of a fresh bake when only the body's place, the mode or
// nothing at all changed between casts.
TEST_F(SkinnedMeshTest, ASkippedBakeStillGivesThePlainScansHit) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    body.SetTransformOnce(false);
    // The moves below go to the top of the hierarchy, so the whole creature, bones included,
    // changes place while its pose stays.
    engine::Transform& root = creatures[0].skin->transform().root();
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on one another and their order matters. Each change of mode or pose is
    // followed sooner or later by a cast with nothing changed, and the body is moved and turned
    // while in world positions, where vertices kept from the old place would be wrong.
    const Step steps[] = {
        {"a pose", [&] { content::PoseCreatureBody(creatures[0], 7); }},
        {"nothing", [] {}},
        {"to world positions", [&] { body.SetWhatToTransform(WhatToTransform::mesh); }},
        {"nothing, in world positions", [] {}},
        {"the body moved",
         [&] {
             root.SetPosition({0.3f, 0, 10.2f});
         }},
        {"the body turned", [&] { root.SetRotation(engine::Quaternion::Euler(0, 20, 0)); }},
        {"back to the ray", [&] { body.SetWhatToTransform(WhatToTransform::ray); }},
        {"another pose", [&] { content::PoseCreatureBody(creatures[0], 31); }},
        {"nothing at last", [] {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (float z : {10.6f, 11.5f, 12.4f, 13.3f}) {
            // The slant shifts z by 0.25 over the 5 units to the body's middle. The four start
            // values spread the rays along its length, and from the second on they also cast again
            // within one step with nothing changed.
            const DRCRay ray({-5, 0.9f, z}, {1, 0, 0.05f});
            DRCHitInfoRef hit;
            const bool cast = body.RayCast(ray, 400, hit);
            const OracleHit expected = PlainNearestHit(body, ray);
            ASSERT_EQ(cast, expected.hit);
            if (!cast) continue;
            EXPECT_EQ(hit->triangleIndex, expected.triangle);
            EXPECT_EQ(hit->hitDistance, expected.distance);
        }
    }
}

// The four- and eight-wide volume tests (eight in 64- or 32-bit lanes) must
// pass exactly the triangles the one-at-a-time path does: the same hit
// (distance, triangle, weights) on every ray, in the main-thread cast (runs
// of bones) and the worker step (all).
TEST_F(SkinnedMeshTest, EveryScanKernelGivesTheOneAtATimePathsHits) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    content::PoseCreatureBody(creatures[0], 12);
    // Holds copies of the values, because a record that has been let go may be filled again by the
    // mesh's next cast.
    struct Hit {
        bool found = false;
        float distance = 0;
        int triangle = 0;
        Vector3 weights;
    };
    // Runs one ray down the chosen path and gives a default Hit on a miss, so both paths can be
    // compared by the same loop below.
    const auto cast = [&](const DRCRay& ray, bool worker) {
        DRCHitInfoRef hit;
        if (worker) {
            body.PreProcessRCMT(ray, 400);
            body.RayCastRCMT(ray, 400);
            if (!body.PostProcessRCMT(hit)) return Hit{};
        } else if (!body.RayCast(ray, 400, hit)) {
            return Hit{};
        }
        return Hit{true, hit->hitDistance, hit->triangleIndex, hit->barycentricCoordinate};
    };
    engine::Random::InitState(29);
    // Made once, before any kernel is chosen, so that each kernel and both paths get the very same
    // rays.
    std::vector<DRCRay> rays;
    for (int i = 0; i < 150; ++i) {
        const Vector3 target = Vector3{0, 0.9f, 10 + engine::Random::Range(-0.3f, 4.3f)} +
                               engine::Random::insideUnitSphere() * 0.7f;
        const Vector3 from = target + engine::Random::onUnitSphere() * 8.0f;
        rays.emplace_back(from, (target - from).normalized());
    }
    // The choice of kernel is not the body's own but shared by the casts, so the one in force is
    // remembered here and put back after the loops.
    const ScanKernel chosen = ActiveScanKernel();
    int hits = 0;
    for (bool worker : {false, true}) {
        ASSERT_TRUE(SetScanKernel(ScanKernel::Scalar));
        // The scalar results are taken anew for each path, so a kernel is judged against the
        // one-at-a-time form of the same path.
        std::vector<Hit> plain;
        for (const DRCRay& ray : rays) plain.push_back(cast(ray, worker));
        for (ScanKernel kernel : {ScanKernel::Four, ScanKernel::Eight, ScanKernel::EightFloat}) {
            if (!SetScanKernel(kernel)) continue;  // the processor lacks it
            SCOPED_TRACE(std::string(worker ? "worker step" : "cast") + ", kernel " +
                         std::to_string(static_cast<int>(kernel)));
            for (size_t i = 0; i < rays.size(); ++i) {
                const Hit fast = cast(rays[i], worker);
                // Fatal, since a difference here means a triangle was passed by one form of the
                // test and rejected by the other, and the fields below would not be comparable.
                ASSERT_EQ(fast.found, plain[i].found) << "ray " << i;
                if (!fast.found) continue;
                ++hits;
                EXPECT_EQ(fast.distance, plain[i].distance) << "ray " << i;
                EXPECT_EQ(fast.triangle, plain[i].triangle) << "ray " << i;
                EXPECT_EQ(fast.weights.x, plain[i].weights.x) << "ray " << i;
                EXPECT_EQ(fast.weights.y, plain[i].weights.y) << "ray " << i;
                EXPECT_EQ(fast.weights.z, plain[i].weights.z) << "ray " << i;
            }
        }
    }
    SetScanKernel(chosen);
    EXPECT_GT(hits, 100) << "most rays must meet the body";
}

TEST_F(SkinnedMeshTest, SetUpNeedsASkinnedRendererARootAndOneTagPerTriangle) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    EXPECT_TRUE(body.initialized);
    EXPECT_EQ(DRCS::GetObjectsCount(), 1);
    EXPECT_EQ(body.bones.size(), 40u);
    EXPECT_TRUE(body.CanStickObjectToMesh());
    EXPECT_EQ(body.triangles().size() / 3, 10000u);

    struct Case {
        const char* name;
        bool withRoot;
        // How many tags are cut from the end of the list; with 1, the last triangle has none.
        int tagShortfall;
    };
    const std::vector<Case> cases = {{"no root", false, 0}, {"a tag missing", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = GameObject::Create("creature");
        const content::CreatureBody made = content::BuildCreatureBody(root);
        // Put together by hand instead of through MakeCreature, so that one requirement at a time
        // can be left out while the rest is complete.
        auto& mesh = root.AddComponent<DRCMesh>();
        mesh.renderComponent = made.skin;
        if (c.withRoot) mesh.rootTransform = &root.transform();
        std::vector<int> tags = made.triangleTags;
        tags.resize(tags.size() - static_cast<size_t>(c.tagShortfall));
        mesh.SetTrianglesTags(tags);
        // The set-up is attempted during this frame, so whatever a case leaves out must already be
        // missing by now.
        engine.RunFrame();
        EXPECT_FALSE(mesh.initialized);
    }
    // The one counted is the body made at the top, whose set-up succeeded; the two failed ones
    // added nothing.
    EXPECT_EQ(DRCS::GetObjectsCount(), 1) << "a mesh whose set-up failed is never registered";
}

TEST_F(SkinnedMeshTest, HitMeshesOnOneMeshShareItsArraysUntilTheMeshChanges) {
    DRCMesh& first = MakeCreature({0, 0, 10});
    engine::Mesh& mesh = *creatures[0].skin->sharedMesh();
    // Holding this reference through the test also keeps the old record alive, so a new record
    // cannot be given the same address and the EXPECT_NE below compares two living objects.
    const std::shared_ptr<const DRCMeshSource> shared = DRCMeshSource::Of(mesh);
    EXPECT_EQ(DRCMeshSource::Of(mesh), shared);
    // Compares addresses, not contents: equal values in separate storage would pass a plain
    // comparison and still mean a copy for each mesh.
    EXPECT_EQ(first.vertices().data(), shared->vertices.data()) << "the set-up copied the arrays";
    EXPECT_EQ(first.vertices(), mesh.vertices());
    EXPECT_EQ(first.triangles(), mesh.triangles());

    // A changed mesh answers with a new record; what was made from the old one keeps it.
    std::vector<Vector3> moved = mesh.vertices();
    for (Vector3& v : moved) v.y += 1;
    mesh.SetVertices(moved);
    const std::shared_ptr<const DRCMeshSource> changed = DRCMeshSource::Of(mesh);
    EXPECT_NE(changed, shared);
    EXPECT_EQ(changed->vertices, moved);
    // The body goes on with the old arrays, though the mesh it was made from has changed. Only the
    // second Initialization below moves it to the new ones.
    EXPECT_NE(first.vertices(), moved);
    first.Initialization();
    EXPECT_EQ(first.vertices(), moved) << "a new set-up reads the mesh as it is";
}

// A ray across the torso from the left.
DRCRay AcrossTheTorso(float z) {
    return DRCRay({-5, 0.9f, z}, {1, 0, 0});
}

TEST_F(SkinnedMeshTest, BakesOncePerFrameAndNotAtAllWhenTheBoxIsMissed) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    // A copy, as the next bake would change the vertices behind a reference. The pose is changed
    // right after it, so any bake that should not happen would show up as a difference.
    const std::vector<Vector3> rest = body.BakedVertices();
    content::PoseCreatureBody(creatures[0], 5);

    DRCHitInfoRef hit;
    EXPECT_FALSE(body.RayCast(DRCRay({-5, 30, 12}, {1, 0, 0}), 400, hit)) << "far above the box";
    EXPECT_EQ(body.BakedVertices(), rest) << "a missed box skips the bake";

    ASSERT_TRUE(body.RayCast(AcrossTheTorso(12), 400, hit));
    const std::vector<Vector3> firstBake = body.BakedVertices();
    EXPECT_NE(firstBake, rest);
    // The pose really changes between the two casts; otherwise equal vertices would not tell a
    // skipped bake from a repeated one.
    content::PoseCreatureBody(creatures[0], 40);
    ASSERT_TRUE(body.RayCast(AcrossTheTorso(12), 400, hit));
    EXPECT_EQ(body.BakedVertices(), firstBake) << "the second cast of a frame uses the frame's bake";

    // Starts a new frame, which ends the hold of the earlier bake. The pose is still 40, so the
    // next cast's vertices must differ from those of pose 5.
    engine.RunFrame();
    ASSERT_TRUE(body.RayCast(AcrossTheTorso(12), 400, hit));
    EXPECT_NE(body.BakedVertices(), firstBake) << "the next frame bakes again";
}

TEST_F(SkinnedMeshTest, RayAndMeshModesFindTheSameEntryAndNeverTheFarSide) {
    DRCMesh& body = MakeCreature({2, 0, 10});
    // A quarter turn about y takes the body's own +z to the world's +x, so its length now runs
    // along x from 2 and a ray along +x passes through it end to end.
    creatures[0].skin->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    body.SetTransformOnce(false);
    struct Case {
        const char* name;
        WhatToTransform mode;
    };
    DRCRay ray({-10, 0.9f, 10}, {1, 0, 0});  // along the turned body's spine, from its tail
    std::vector<DRCHitInfo> found;
    for (const Case& c : std::vector<Case>{{"ray", WhatToTransform::ray}, {"mesh", WhatToTransform::mesh}}) {
        SCOPED_TRACE(c.name);
        body.SetWhatToTransform(c.mode);
        DRCHitInfoRef hit;
        ASSERT_TRUE(body.RayCast(ray, 400, hit));
        // Copied by value, since the reference ends with this turn of the loop and the next cast
        // may use the record again.
        found.push_back(*hit);
        EXPECT_LT(hit->hitPoint.x, 4.0f) << "the entry near the tail, not the far end's back faces";
        EXPECT_EQ(hit->drcTag, "BodyShot");
        EXPECT_EQ(hit->hitObjectType, ObjectType::SkinnedMesh);
        EXPECT_EQ(hit->drcmObject.Get(), &body);
        EXPECT_EQ(hit->hitObject.Get(), &body.gameObject());
    }
    // The two modes do their arithmetic in different spaces, so their distances agree only within
    // rounding. The triangle must still be exactly the same one.
    EXPECT_NEAR(found[0].hitDistance, found[1].hitDistance, 1e-3f);
    EXPECT_EQ(found[0].triangleIndex, found[1].triangleIndex);
}

TEST_F(SkinnedMeshTest, TheBoxTestBoundsTheCastButNotTheScan) {
    DRCMesh& body = MakeCreature({0, 0, 10});
    DRCHitInfoRef hit;
    // Across the thin tail: the box (as wide as the torso) is entered 4.4
    // away, the tail's surface about 4.9 away.
    const DRCRay acrossTheTail({-5, 0.757f, 10.2f}, {1, 0, 0});
    EXPECT_FALSE(body.RayCast(acrossTheTail, 4.3f, hit)) << "the box is entered beyond the distance";
    ASSERT_TRUE(body.RayCast(acrossTheTail, 4.5f, hit));
    // A returned hit can therefore lie beyond the distance passed in. A caller that needs a strict
    // limit has to compare hitDistance itself.
    EXPECT_GT(hit->hitDistance, 4.5f) << "the box is met in reach; the scan itself has no limit";
    // The same ray across the torso hits in other tests with this reach, so the exclusion alone
    // accounts for the miss.
    body.ExcludeObject(true);
    EXPECT_FALSE(body.RayCast(AcrossTheTorso(12), 400, hit));
}

// A one-bone skinned mesh of flat squares facing -z, each with its tag: the
// zone rules on a layout that shows them.
struct Square {
    // The plane of the square. The usual test ray starts at z = -10, so a square at z is hit at
    // distance z + 10.
    float z;
    int tag;
    int bone = 0;  // the one bone that moves it
};

class SkinnedZonesTest : public MeshCastScene {
protected:
    // `bones` bones under the root; without weights the mesh is not skinned at all.
    DRCMesh& MakeSquares(const std::vector<Square>& squares, int bones = 1, bool weighted = true) {
        GameObject& root = GameObject::Create("squares");
        std::vector<engine::Ref<engine::Transform>> boneRefs;
        std::vector<engine::Matrix4x4> bindposes;
        for (int b = 0; b < bones; ++b) {
            GameObject& bone = GameObject::Create("bone");
            bone.transform().SetParent(&root.transform());
            boneRefs.emplace_back(&bone.transform());
            // Taken while the bone is at rest under an unmoved root, so an unmoved bone leaves its
            // squares where they were laid. Moving the bone later shifts just the squares weighted
            // to it.
            bindposes.push_back(bone.transform().worldToLocalMatrix());
        }
        std::vector<Vector3> corners;
        std::vector<int> tags;
        std::vector<engine::BoneWeight> weights;
        for (const Square& s : squares) {
            for (const Vector3& v : FacingSquare(s.z)) {
                corners.push_back(v);
                // The first bone slot carries the full weight and the other three none, so each
                // corner follows a single bone rigidly.
                weights.push_back({s.bone, 0, 0, 0, 1, 0, 0, 0});
            }
            // A square is two triangles and the set-up wants exactly one tag per triangle, hence
            // the tag twice. Square i owns triangles 2i and 2i + 1.
            tags.insert(tags.end(), {s.tag, s.tag});
        }
        std::vector<int> indices;
        // No corner is shared, so the indices simply count up and each three corners in a row form
        // a triangle.
        for (int i = 0; i < static_cast<int>(corners.size()); ++i) indices.push_back(i);
        auto mesh = std::make_shared<engine::Mesh>("squares");
        mesh->SetVertices(corners);
        mesh->SetTriangles(indices);
        if (weighted) mesh->SetBoneWeights(weights);
        mesh->SetBindposes(bindposes);
        auto& skin = root.AddComponent<engine::SkinnedMeshRenderer>();
        skin.SetSharedMesh(mesh);
        skin.SetBones(boneRefs);
        auto& body = root.AddComponent<DRCMesh>();
        body.Initialize(&skin, &root.transform());
        body.SetTrianglesTags(tags);
        // The mesh sets itself up in this frame, so the renderer, the root and all the tags have
        // to be in place before it.
        engine.RunFrame();
        return body;
    }
};

// Set off from the squares' middle, the ray meets only the second triangle of each square, so a
// hit on square i reports triangle 2i + 1.
const DRCRay kSkinnedAlongZ({0.3f, 0.2f, -10}, {0, 0, 1});

TEST_F(SkinnedZonesTest, RayCastTakesTheNearestSkipsTag1AndKeepsTheFirstOfEqualDistances) {
    struct Case {
        const char* name;
        std::vector<Square> squares;
        float distance;
        int triangle;
        const char* tag;
    };
    // In the first case the squares lie at 16, 13 and 19, and the nearest is square 1, giving
    // triangle 3. In the second the square at 12 is passed over for its tag and the one at 15
    // wins. In the last both are at 14 and triangle 1 comes before 3.
    const std::vector<Case> cases = {
        {"nearest wins whatever the order", {{6, 2}, {3, 3}, {9, 2}}, 13, 3, "HeadShot"},
        {"tag 1 never hits even when nearest", {{2, 1}, {5, 2}}, 15, 3, "BodyShot"},
        {"equal distances: the earlier triangle", {{4, 3}, {4, 2}}, 14, 1, "HeadShot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRCMesh& body = MakeSquares(c.squares);
        DRCHitInfoRef hit;
        ASSERT_TRUE(body.RayCast(kSkinnedAlongZ, 400, hit));
        EXPECT_FLOAT_EQ(hit->hitDistance, c.distance);
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        EXPECT_EQ(hit->drcTag, c.tag);
    }
}

TEST_F(SkinnedZonesTest, MultiHitKeepsTheFirstHeadInTriangleOrderAndTheNearestOfOtherTags) {
    // Far head first in triangle order, then a nearer head; a far body, then a nearer body.
    DRCMesh& body = MakeSquares({{8, 3}, {9, 2}, {2, 3}, {4, 2}});
    HitInfoDictionary hits;
    ASSERT_TRUE(body.RayCastMultiHit(kSkinnedAlongZ, 400, hits));
    ASSERT_EQ(hits.Count(), 2);
    auto entry = hits.begin();
    EXPECT_EQ(entry->first, DRCS::HEAD_TAG) << "tags in the order first met";
    EXPECT_FLOAT_EQ(entry->second->hitDistance, 18) << "the first head triangle, not the nearest";
    ++entry;
    EXPECT_EQ(entry->first, DRCS::BODY_TAG);
    EXPECT_FLOAT_EQ(entry->second->hitDistance, 14) << "the nearest body triangle";
    EXPECT_EQ(entry->second->triangleIndex, 7);
}

TEST_F(SkinnedZonesTest, MultiHitRespectsWhatTheDictionaryAlreadyHolds) {
    DRCMesh& body = MakeSquares({{2, 3}, {5, 2}});
    struct Case {
        const char* name;
        int heldTag;
        float heldDistance;
        float headAfter, bodyAfter;  // 0: no entry
    };
    // The mesh itself offers a head at 12 and a body at 15. A held head at 50 stays although 12 is
    // nearer, a held body at 50 gives way to 15, and one held at 1 stays as 15 is not less.
    const std::vector<Case> cases = {
        {"a held head stays and no head is added", DRCS::HEAD_TAG, 50, 50, 15},
        {"a held far body is replaced by the nearer hit", DRCS::BODY_TAG, 50, 12, 15},
        {"a held near body stays", DRCS::BODY_TAG, 1, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitInfoDictionary hits;
        auto held = std::make_shared<DRCHitInfo>();
        held->hitDistance = c.heldDistance;
        hits.Set(c.heldTag, held);
        ASSERT_TRUE(body.RayCastMultiHit(kSkinnedAlongZ, 400, hits));
        EXPECT_FLOAT_EQ((*hits.Find(DRCS::HEAD_TAG))->hitDistance, c.headAfter);
        EXPECT_FLOAT_EQ((*hits.Find(DRCS::BODY_TAG))->hitDistance, c.bodyAfter);
        EXPECT_EQ(hits.begin()->first, c.heldTag) << "a replaced entry keeps its place";
    }
}

TEST_F(SkinnedZonesTest, AKeptMultiHitRecordOutlivesTheMeshsNextCast) {
    DRCMesh& body = MakeSquares({{4, 2}, {8, 2}});  // the second body triangle meets the held first
    HitInfoDictionary kept;
    ASSERT_TRUE(body.RayCastMultiHit(kSkinnedAlongZ, 400, kept));
    HitInfoDictionary next;
    ASSERT_TRUE(body.RayCastMultiHit(kSkinnedAlongZ, 400, next));
    EXPECT_FLOAT_EQ((*kept.Find(DRCS::BODY_TAG))->hitDistance, 14) << "the next cast must not clear it";
    EXPECT_EQ((*kept.Find(DRCS::BODY_TAG))->drcTag, "BodyShot");
}

// A record the caller keeps is never written by the mesh's next cast (a new
// record takes its place there); one the caller let go is the next cast's.
TEST_F(SkinnedZonesTest, AKeptRayCastRecordOutlivesTheNextCastsAndALetGoOneServesAgain) {
    DRCMesh& body = MakeSquares({{4, 2}});
    // Ten units further back than the usual ray, so the square at z = 4 is hit at 24 instead of 14
    // and a record overwritten by another cast can be told by its distance.
    const DRCRay fartherBack({0.3f, 0.2f, -20}, {0, 0, 1});
    DRCHitInfoRef kept;
    ASSERT_TRUE(body.RayCast(kSkinnedAlongZ, 400, kept));
    DRCHitInfoRef next;
    ASSERT_TRUE(body.RayCast(fartherBack, 400, next));
    body.PreProcessRCMT(fartherBack, 400);
    body.RayCastRCMT(fartherBack, 400);
    DRCHitInfoRef worker;
    ASSERT_TRUE(body.PostProcessRCMT(worker));
    EXPECT_FLOAT_EQ(kept->hitDistance, 14);
    EXPECT_FLOAT_EQ(next->hitDistance, 24);
    EXPECT_FLOAT_EQ(worker->hitDistance, 24);
    EXPECT_NE(worker.get(), next.get());
    // Kept only to compare addresses; it owns nothing and is not dereferenced after the reset
    // below.
    const DRCHitInfo* letGo = worker.get();
    // With kept and next still held, this leaves one record that the caller no longer uses, and so
    // only one the mesh may fill again.
    worker.reset();
    DRCHitInfoRef again;
    ASSERT_TRUE(body.RayCast(kSkinnedAlongZ, 400, again));
    EXPECT_EQ(again.get(), letGo);
    EXPECT_FLOAT_EQ(again->hitDistance, 14);
    EXPECT_FLOAT_EQ(next->hitDistance, 24) << "still the caller's";
}

TEST_F(SkinnedZonesTest, ZoneValuesComeFromTheBodyAndHeadZones) {
    DRCMesh& body = MakeSquares({{2, 2}});
    // As the cases show, the numbers are the modifier and gold for an ordinary target, then the
    // same pair for a zombie: the head zone gives 3 and 20, or 4 and 30.
    HitBoxes::HitBox bodyZone{HitBoxType::BodyShot, 1.0f, 5, 1.5f, 7};
    HitBoxes::HitBox headZone{HitBoxType::HeadShot, 3.0f, 20, 4.0f, 30};
    struct Case {
        const char* name;
        bool zombie;
        HitBoxType zone;
        float modifier;
        int gold;
    };
    // A zone this mesh does not have answers with neutral values, a modifier of 1 and no gold, so
    // multiplying and adding them changes nothing.
    const std::vector<Case> cases = {
        {"any is the body", false, HitBoxType::Any, 1.0f, 5},
        {"body", false, HitBoxType::BodyShot, 1.0f, 5},
        {"head", false, HitBoxType::HeadShot, 3.0f, 20},
        {"zombie head", true, HitBoxType::HeadShot, 4.0f, 30},
        {"an organ is not this mesh's", false, HitBoxType::HeartShot, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again on the same body for each case, so a later Init has to replace all that the
        // one before it set.
        body.Init(bodyZone, headZone, c.zombie);
        EXPECT_FLOAT_EQ(body.GetHitMod(c.zone), c.modifier);
        EXPECT_EQ(body.GetBonusGold(c.zone), c.gold);
    }
}

TEST_F(SkinnedZonesTest, TheWorkerStepsGiveTheRayCastsHitWithWeightsAndRenderer) {
    DRCMesh& body = MakeSquares({{6, 2}, {3, 3}});
    DRCHitInfoRef single;
    ASSERT_TRUE(body.RayCast(kSkinnedAlongZ, 400, single));
    // A copy of the values, so the comparison below does not depend on what the worker steps do
    // with the mesh's records.
    const DRCHitInfo expected = *single;
    body.PreProcessRCMT(kSkinnedAlongZ, 400);
    // The preparation decides whether the mesh needs scanning at all, so this must hold before the
    // scan step is run.
    ASSERT_TRUE(body.ToProcess());
    body.RayCastRCMT(kSkinnedAlongZ, 400);
    DRCHitInfoRef worker;
    ASSERT_TRUE(body.PostProcessRCMT(worker));
    EXPECT_EQ(worker->triangleIndex, expected.triangleIndex);
    EXPECT_EQ(worker->hitDistance, expected.hitDistance);
    EXPECT_EQ(worker->drcTag, "HeadShot");
    EXPECT_EQ(worker->hitObjectRenderer.Get(), body.renderComponent.Get());
    const Vector3 w = worker->barycentricCoordinate;
    EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
    EXPECT_EQ(single->hitObjectRenderer.Get(), nullptr) << "the single cast leaves the renderer empty";
}

TEST_F(SkinnedZonesTest, TheTrianglesOfATagComeOutAsAMeshOfTheirOwn) {
    DRCMesh& body = MakeSquares({{6, 2}, {3, 3}, {9, 2}});
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uvs;
    std::vector<Vector3> normals;
    // Two squares of two triangles with three corners each give 12 vertices. They are numbered
    // again from 0, so the indices refer to the new list and not to the mesh's own.
    body.GetTrianglesFromTag(DRCS::BODY_TAG, vertices, triangles, uvs, normals);
    ASSERT_EQ(vertices.size(), 12u) << "two squares, no vertex shared";
    EXPECT_EQ(triangles, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(vertices[0].z, 6);
    EXPECT_EQ(vertices[6].z, 9) << "in triangle order";
    EXPECT_TRUE(uvs.empty()) << "the mesh has no texture coordinates";
    EXPECT_TRUE(normals.empty()) << "nor normals";
    // The lists still hold the 12 vertices and indices of the call before, so finding them empty
    // shows that the call clears its outputs even for a tag no triangle has.
    body.GetTrianglesFromTag(7, vertices, triangles, uvs, normals);
    EXPECT_TRUE(vertices.empty() && triangles.empty());
}

// Squares on two bones, each square wholly on one, so that the triangles of
// each bone come in short runs between the other's: the bone boxes must skip
// only what the full scan could not hit and keep triangle order across runs.
TEST_F(SkinnedZonesTest, TheBoneBoxesKeepTheFullScansZonesAcrossInterleavedBones) {
    struct Case {
        const char* name;
        std::vector<Square> squares;
        Vector3 secondBoneMove;
        bool weighted;
        size_t zones;
    };
    // In the first case the first head is square 0 at 18, on the second bone; starting with the
    // first bone would keep the head at 16. In the second case the move of 4 in x takes three
    // squares off the ray, leaving the head at 16 and the body at 15.
    const std::vector<Case> cases = {
        // The first head is the second bone's: a walk bone by bone would keep another.
        {"both bones on the ray",
         {{8, 3, 1}, {3, 2, 0}, {6, 3, 0}, {2, 2, 1}, {5, 2, 0}},
         {0, 0, 0},
         true,
         2},
        {"the second bone's squares moved off the ray",
         {{8, 3, 1}, {3, 2, 1}, {6, 3, 0}, {2, 2, 1}, {5, 2, 0}},
         {4, 0, 0},
         true,
         2},
        {"no weights: one group", {{8, 3, 0}, {3, 2, 1}, {6, 3, 0}}, {0, 0, 0}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRCMesh& body = MakeSquares(c.squares, 2, c.weighted);
        // Moved after the set-up but before the first cast, so the bone boxes must follow the
        // bones as they stand now and not as they were at rest.
        body.bones[1]->SetLocalPosition(c.secondBoneMove);

        const DRCRay ray({0.3f, 0.2f, -10}, {0, 0, 1});
        const std::vector<PlainCandidate> expected = PlainZones(PlainCandidates(body, ray));
        HitInfoDictionary zones;
        ASSERT_EQ(body.RayCastMultiHit(ray, 400, zones), !expected.empty());
        ASSERT_EQ(zones.Count(), static_cast<int>(c.zones));
        // The plain scan is held to the hand-counted number as well, so that both sides being
        // wrong in the same way does not pass.
        ASSERT_EQ(expected.size(), c.zones);
        auto entry = zones.begin();
        for (const PlainCandidate& z : expected) {
            EXPECT_EQ(entry->first, z.tag);
            EXPECT_EQ(entry->second->triangleIndex, z.triangle);
            EXPECT_EQ(entry->second->hitDistance, z.distance);
            ++entry;
        }
        DRCHitInfoRef nearest;
        // The same layout goes through the nearest-hit cast too, where a box that wrongly skipped
        // a bone's run would lose the nearest square.
        ASSERT_TRUE(body.RayCast(ray, 400, nearest));
        const OracleHit best = PlainNearestHit(body, ray);
        EXPECT_EQ(nearest->triangleIndex, best.triangle);
        EXPECT_EQ(nearest->hitDistance, best.distance);
    }
}

}  // namespace
}  // namespace shottest
