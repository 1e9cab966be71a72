/*
 * Builds a tube-shaped mesh with the bone chain that bends it, and poses that chain.
 * BuildCreatureBody lays out the bones first, then takes the surface of each ring from Radius and
 * Height and the bones that carry each vertex from WeightsAt, and last gives mesh and bones to a
 * renderer on the root. The bone index ties these together: body.bones, the renderer's bones, the
 * bind poses and the vertex weights must keep one order. PoseCreatureBody later works through the
 * stored bone pointers, so the bones must still exist when it runs.
 */
#include "content/code/shot/creature_body.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/render/mesh.h"

namespace content {
namespace {

using engine::Vector3;

// The radius along the body, t from 0 (tail tip) to 1 (snout): a thin tail,
// a thick torso, a narrow neck and a rounder head.
float Radius(float t, float girth) {
    const float tail = std::sin(std::min(t / 0.45f, 1.0f) * std::numbers::pi_v<float> * 0.5f);
    // A dip centred on t = 0.8, where this factor falls to 0.45.
    const float neck = 1.0f - 0.55f * std::exp(-std::pow((t - 0.8f) / 0.06f, 2.0f));
    // Rounds the nose off: 1 at t = 0.93, about 0.71 at 0.965 and 0 at the tip.
    const float snout = t > 0.93f ? std::sqrt(std::max(0.0f, (1.0f - t) / 0.07f)) : 1.0f;
    // The floor keeps rings from collapsing to a point: at t = 0.005 the tail factor alone is
    // under 0.02.
    return girth * std::max(0.05f, tail * neck * snout);
}

// The spine's height above the root: the torso higher than tail and head.
float Height(float t, float girth) {
    return girth * (1.2f + 0.4f * std::sin(t * std::numbers::pi_v<float>));
}

// Four bones around spine position s (in bones), weighted by closeness, summing to 1.
engine::BoneWeight WeightsAt(float s, int boneCount) {
    // Starts one bone before the one holding s, shifted at the ends so that four indices fit. For
    // s = 10.75 the bones are 9 to 12, with raw weights 0.75, 1.75, 1.25 and 0.25.
    const int first = std::clamp(static_cast<int>(std::floor(s)) - 1, 0, std::max(0, boneCount - 4));
    int index[4];
    float weight[4];
    float total = 0;
    for (int k = 0; k < 4; ++k) {
        // With fewer than four bones the last index repeats, which keeps it in range.
        index[k] = std::min(first + k, boneCount - 1);
        const float d = std::abs(s - (static_cast<float>(index[k]) + 0.5f));
        weight[k] = std::max(0.0f, 2.0f - d);
        total += weight[k];
    }
    for (float& w : weight) w = total > 0 ? w / total : 0.25f;
    return {index[0], index[1], index[2], index[3], weight[0], weight[1], weight[2], weight[3]};
}

}  // namespace

// The shape needs at least one bone, since the root bone is taken from the front of the list.
CreatureBody BuildCreatureBody(engine::GameObject& root, const CreatureShape& shape) {
    CreatureBody body;
    const float boneLength = shape.length / static_cast<float>(shape.bones);
    std::vector<engine::Ref<engine::Transform>> boneRefs;
    for (int b = 0; b < shape.bones; ++b) {
        engine::Transform& bone = engine::GameObject::Create("bone" + std::to_string(b)).transform();
        bone.SetParent(b == 0 ? &root.transform() : body.bones.back(), false);
        const float t = (static_cast<float>(b) + 0.5f) / static_cast<float>(shape.bones);
        const float previous =
            b == 0 ? 0.0f : (static_cast<float>(b) - 0.5f) / static_cast<float>(shape.bones);
        // Bones sit at the middle of their stretch, at (b + 0.5) bone lengths, the same centres
        // WeightsAt measures from.
        const float z = b == 0 ? boneLength * 0.5f : boneLength;
        // The position is relative to the parent bone, so y is the difference between two heights;
        // added up along the chain it gives Height(t).
        bone.SetLocalPosition(
            {0, Height(t, shape.girth) - (b == 0 ? 0.0f : Height(previous, shape.girth)), z});
        body.bones.push_back(&bone);
        boneRefs.emplace_back(&bone);
    }

    const int rings = shape.rings;
    const int segments = shape.segments;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::BoneWeight> weights;
    const auto addVertex = [&](Vector3 p, Vector3 n, engine::Vector2 uv, float t) {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        weights.push_back(WeightsAt(t * static_cast<float>(shape.bones), shape.bones));
    };
    // The half step keeps the rings off t = 0 and t = 1, where the two pole vertices close the
    // tube.
    const auto ringT = [&](int i) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(rings); };
    for (int i = 0; i < rings; ++i) {
        const float t = ringT(i);
        const float r = Radius(t, shape.girth);
        for (int j = 0; j < segments; ++j) {
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments);
            const Vector3 around{std::cos(angle), std::sin(angle), 0};
            addVertex(Vector3{around.x * r, Height(t, shape.girth) + around.y * r, t * shape.length}, around,
                      {static_cast<float>(j) / static_cast<float>(segments), t}, t);
        }
    }
    const int tailPole = static_cast<int>(vertices.size());
    addVertex({0, Height(0, shape.girth), 0}, {0, 0, -1}, {0.5f, 0}, 0);
    const int headPole = static_cast<int>(vertices.size());
    addVertex({0, Height(1, shape.girth), shape.length}, {0, 0, 1}, {0.5f, 1}, 1);

    // Wound so that (v1 − v0) × (v2 − v0) points out of the body: the faces a hit sees.
    std::vector<int> triangles;
    // The modulo joins the last segment to the first, as a ring has no duplicate seam vertex.
    const auto at = [segments](int ring, int segment) { return ring * segments + (segment % segments); };
    // 24 rings with a head share of 0.2 give 19.2, so the head starts at ring 19. A band takes the
    // tag of its tailward ring.
    const int headFirstRing =
        static_cast<int>(std::floor(static_cast<float>(rings) * (1.0f - shape.headShare)));
    const auto tagOf = [&](int ring) { return ring >= headFirstRing ? shape.headTag : shape.bodyTag; };
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            triangles.insert(triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            triangles.insert(triangles.end(), {at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
            // Tags are appended in step with the triangles, two for the two just added; the caps
            // below do the same with one.
            body.triangleTags.insert(body.triangleTags.end(), {tagOf(i), tagOf(i)});
        }
    }
    for (int j = 0; j < segments; ++j) {
        triangles.insert(triangles.end(), {tailPole, at(0, j + 1), at(0, j)});
        body.triangleTags.push_back(tagOf(0));
    }
    for (int j = 0; j < segments; ++j) {
        triangles.insert(triangles.end(), {headPole, at(rings - 1, j), at(rings - 1, j + 1)});
        body.triangleTags.push_back(tagOf(rings - 1));
    }

    std::vector<engine::Matrix4x4> bindposes;
    const engine::Matrix4x4 rootToWorld = root.transform().localToWorldMatrix();
    // Takes a vertex from root space to bone space. It has to follow the placing of the bones, and
    // wherever the root stands cancels out.
    for (engine::Transform* bone : body.bones) bindposes.push_back(bone->worldToLocalMatrix() * rootToWorld);

    auto mesh = std::make_shared<engine::Mesh>("creature");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::move(bindposes));
    body.skin = &root.AddComponent<engine::SkinnedMeshRenderer>();
    body.skin->SetSharedMesh(mesh);
    body.skin->SetBones(std::move(boneRefs));
    body.skin->SetRootBone(body.bones.front());
    return body;
}

void PoseCreatureBody(const CreatureBody& body, int step) {
    // The angles are set afresh from the step and not added to the last pose, so a given step
    // gives the same rotations whatever came before. The 0.4 lag per bone sends the bend along the
    // chain as a wave.
    const float phase = static_cast<float>(step) * 0.07f;
    for (size_t b = 0; b < body.bones.size(); ++b) {
        const float k = static_cast<float>(b) * 0.4f;
        body.bones[b]->SetLocalRotation(engine::Quaternion::Euler(
            3.0f * std::sin(phase + k), 4.0f * std::sin(phase * 1.3f + k), 1.5f * std::cos(phase + k)));
    }
}

}  // namespace content
