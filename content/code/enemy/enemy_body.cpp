/*
 * Makes an enemy's body from one table of bone shapes, read twice: once to create the bone
 * transforms and once to wrap a skinned tube around each bone. Both take the same starts and
 * rotations in the same order, so an index means the same bone in the skeleton, the bind poses and
 * the vertex weights, and the mesh fits a new skeleton of the same id undeformed. Parents stand
 * before their children in the table, and the chest and head are found by fixed positions, so
 * reordering bones means changing those indices too.
 */
#include "content/code/enemy/enemy_body.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"

namespace content {
namespace {

using engine::Vector3;

// Counts the segments along a tube; the vertices form one ring more, 13 for each bone.
constexpr int kRings = 12;  // per bone tube
constexpr int kSides = 18;

// One bone: its parent's index (-1 for the root), its start in model space,
// its length along local +z (the body's forward) turned by `euler`, and the
// tube radius around it.
struct BoneShape {
    // Null for the bones that BoneName names from their index.
    const char* name;
    int parent;
    Vector3 start;
    Vector3 direction;
    float length;
    float radius;
};

// The order is root 0, spine 1 to 4, neck 5 and 6, head 7, tail 8 to 12, legs 13 to 24. The size
// runs from 1.0 for ids divisible by 7 to 1.24 for a remainder of 6; id 101 leaves 3 and gets
// 1.12.
std::vector<BoneShape> Shapes(int enemyID) {
    // Proportions vary a little with the id, the same every time.
    const float size = 1.0f + 0.04f * static_cast<float>(enemyID % 7);
    const float leg = 1.2f * size;
    std::vector<BoneShape> shapes;
    shapes.push_back({"Root", -1, {0, 1.6f * size, -0.6f * size}, {0, 0, 1}, 0.4f * size, 0.45f * size});
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Spine" + std::to_string(i + 1);
        // The parent index is taken before the push, so it is the bone just added: 0, the root,
        // for the first spine bone. At size 1 the starts lie 0.45 apart along z, the length of
        // each bone, so the tubes meet.
        shapes.push_back({nullptr,
                          static_cast<int>(shapes.size()) - 1,
                          {0, 1.6f * size, (-0.2f + 0.45f * static_cast<float>(i)) * size},
                          {0, 0.05f, 1},
                          0.45f * size,
                          (0.5f - 0.04f * static_cast<float>(i)) * size});
    }
    // Index 4, the last spine bone. The chest + 1 and chest + 2 below hold only while the neck and
    // head are pushed directly after it.
    const int chest = static_cast<int>(shapes.size()) - 1;
    shapes.push_back(
        {"Neck1", chest, {0, 1.7f * size, 1.6f * size}, {0, 0.5f, 1}, 0.4f * size, 0.22f * size});
    shapes.push_back(
        {"Neck2", chest + 1, {0, 1.9f * size, 1.95f * size}, {0, 0.4f, 1}, 0.4f * size, 0.2f * size});
    shapes.push_back(
        {"Head", chest + 2, {0, 2.05f * size, 2.3f * size}, {0, -0.1f, 1}, 0.6f * size, 0.25f * size});
    // The tail starts at the root and runs backwards, each bone hanging from the one before; at
    // size 1 its radius falls from 0.3 to 0.1.
    int parent = 0;
    for (int i = 0; i < 5; ++i) {
        shapes.push_back({nullptr,
                          parent,
                          {0, (1.55f - 0.08f * static_cast<float>(i)) * size,
                           (-0.7f - 0.5f * static_cast<float>(i)) * size},
                          {0, -0.1f, -1},
                          0.5f * size,
                          (0.3f - 0.05f * static_cast<float>(i)) * size});
        parent = static_cast<int>(shapes.size()) - 1;
    }
    // Legs 0 and 1 are the front pair, on the chest; 2 and 3 are the rear pair, on the root. Even
    // legs take negative x. Within a leg the lower part and the foot each hang from the bone
    // pushed just before.
    for (int l = 0; l < 4; ++l) {
        const float side = l % 2 == 0 ? -1.0f : 1.0f;
        const float z = (l < 2 ? 1.1f : -0.4f) * size;
        const int hip = l < 2 ? chest : 0;
        shapes.push_back({nullptr,
                          hip,
                          {0.35f * side * size, 1.4f * size, z},
                          {0.1f * side, -1, 0.2f},
                          leg * 0.45f,
                          0.16f * size});
        shapes.push_back({nullptr,
                          static_cast<int>(shapes.size()) - 1,
                          {0.4f * side * size, 0.85f * size, z + 0.1f * size},
                          {0, -1, -0.15f},
                          leg * 0.45f,
                          0.12f * size});
        shapes.push_back({nullptr,
                          static_cast<int>(shapes.size()) - 1,
                          {0.4f * side * size, 0.3f * size, z},
                          {0, -0.3f, 1},
                          0.3f * size,
                          0.09f * size});
    }
    return shapes;
}

std::string BoneName(const std::vector<BoneShape>& shapes, size_t index) {
    if (shapes[index].name) return shapes[index].name;
    static const char* const kLegs[] = {"Upper", "Lower", "Foot"};
    if (index >= 9 && index < 14) return "Tail" + std::to_string(index - 8);
    if (index >= 14) {
        const size_t legIndex = (index - 14) / 3;
        return std::string("Leg") + std::to_string(legIndex + 1) + kLegs[(index - 14) % 3];
    }
    return "Spine" + std::to_string(index);
}

// Turns +z onto the bone's direction, with world up settling the roll. That needs a direction that
// is not vertical, which the small z part of the leg directions ensures.
engine::Quaternion BoneRotation(const BoneShape& shape) {
    return engine::Quaternion::LookRotation(shape.direction.normalized(), Vector3::up());
}

}  // namespace

EnemySkeleton BuildEnemySkeleton(engine::Transform& parent, int enemyID) {
    const std::vector<BoneShape> shapes = Shapes(enemyID);
    EnemySkeleton skeleton;
    std::vector<engine::Transform*> made;
    for (size_t i = 0; i < shapes.size(); ++i) {
        engine::GameObject& bone = engine::GameObject::Create(BoneName(shapes, i));
        // Looking the parent up in `made` works because a parent's index is lower than its
        // child's.
        engine::Transform* boneParent =
            shapes[i].parent < 0 ? &parent : made[static_cast<size_t>(shapes[i].parent)];
        bone.transform().SetParent(boneParent, false);
        // Starts and directions are in model space, not relative to the parent bone, so the pose
        // is set in world space through `parent`, once the bone is attached.
        bone.transform().SetPosition(parent.TransformPoint(shapes[i].start));
        bone.transform().SetRotation(parent.rotation() * BoneRotation(shapes[i]));
        made.push_back(&bone.transform());
        skeleton.bones.emplace_back(&bone.transform());
    }
    skeleton.root = made.front();
    // Positions in the table of Shapes: 4 is the last spine bone, 7 the head.
    skeleton.chest = made[4];
    skeleton.head = made[7];
    return skeleton;
}

// The map keeps each mesh alive for the rest of the process and callers of one id get the same
// object, so a change to it shows on all enemies of that id.
std::shared_ptr<engine::Mesh> EnemyBodyMesh(int enemyID) {
    static std::map<int, std::shared_ptr<engine::Mesh>> made;
    if (auto found = made.find(enemyID); found != made.end()) return found->second;

    const std::vector<BoneShape> shapes = Shapes(enemyID);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::BoneWeight> weights;
    std::vector<int> triangles;
    std::vector<engine::Matrix4x4> bindposes;
    // Sized up front: grown a push at a time, these 600 KB or so would be
    // copied several times over in the frame that makes the mission's enemies.
    const size_t vertexCount = shapes.size() * (kRings + 1) * kSides;
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uv.reserve(vertexCount);
    weights.reserve(vertexCount);
    // For each bone, 216 quads of two triangles and 16 triangles at each end: 1296 + 96 = 1392
    // indices, or 464 triangles, 11,600 over the 25 bones.
    triangles.reserve(shapes.size() * (6 * kRings * kSides + 6 * (kSides - 2)));
    bindposes.reserve(shapes.size());
    for (size_t b = 0; b < shapes.size(); ++b) {
        const BoneShape& shape = shapes[b];
        const engine::Quaternion turn = BoneRotation(shape);
        // The inverse of the bone's rest pose in model space. In that pose it cancels the bone's
        // own transform, so vertices stay where they are placed below.
        bindposes.push_back(engine::Matrix4x4::TRS(shape.start, turn, Vector3::one()).inverse());
        // Each bone adds 13 * 18 = 234 vertices, so the head, bone 7, starts at vertex 1638.
        const int first = static_cast<int>(vertices.size());
        for (int r = 0; r <= kRings; ++r) {
            // Goes from 0 to 1 over the bone's length. The sine below is 0 at both ends, so a
            // radius of 0.5 narrows to 0.375 there and is full in the middle.
            const float along = static_cast<float>(r) / kRings;
            // Tubes taper to their ends so the joints close up.
            const float radius = shape.radius * (0.75f + 0.25f * std::sin(along * 3.14159265f));
            for (int s = 0; s < kSides; ++s) {
                const float angle = 6.2831853f * static_cast<float>(s) / kSides;
                const Vector3 around{std::cos(angle), std::sin(angle), 0};
                vertices.push_back(shape.start +
                                   turn * (around * radius + Vector3{0, 0, along * shape.length}));
                normals.push_back(turn * around);
                uv.push_back({static_cast<float>(s) / kSides, along});
                engine::BoneWeight weight;
                // The first rings lean on the parent bone, so bends stay smooth.
                const float own = shape.parent < 0 ? 1.0f : std::min(1.0f, 0.5f + along * 2);
                // The bone's own share is 0.5 on the first ring, then 0.67, 0.83 and 1 from the
                // fourth on. It stays in slot 0 and never drops below 0.5, which BodyTags in
                // enemy_templates.cpp relies on to recognise head triangles.
                weight.boneIndex0 = static_cast<int>(b);
                weight.weight0 = own;
                // The root has no parent; index 0 with a weight of 0 keeps the entry valid where
                // -1 would not be.
                weight.boneIndex1 = shape.parent < 0 ? 0 : shape.parent;
                weight.weight1 = 1 - own;
                weights.push_back(weight);
            }
        }
        for (int r = 0; r < kRings; ++r) {
            for (int s = 0; s < kSides; ++s) {
                const int a = first + r * kSides + s;
                // The modulo joins the last side to the first: for s = 17 the next column is 0
                // again.
                const int next = first + r * kSides + (s + 1) % kSides;
                triangles.insert(triangles.end(), {a, a + kSides, next, next, a + kSides, next + kSides});
            }
        }
        // Both ends closed, wound like the sides: a shot along the body's length
        // meets the end it enters, instead of passing through an open tube.
        const int last = first + kRings * kSides;
        // A fan from the ring's first vertex, 16 triangles for each end, using the ring's own
        // vertices without a centre point.
        for (int s = 1; s + 1 < kSides; ++s) {
            triangles.insert(triangles.end(), {first, first + s + 1, first + s});
            triangles.insert(triangles.end(), {last, last + s, last + s + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("EnemyBody" + std::to_string(enemyID));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::move(bindposes));
    mesh->RecalculateBounds();
    made[enemyID] = mesh;
    return mesh;
}

}  // namespace content
