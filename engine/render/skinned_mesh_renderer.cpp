#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// The four (bone, weight) pairs of a vertex, for loops.
struct Influences {
    std::array<int, 4> bone;
    std::array<float, 4> weight;
};

Influences InfluencesOf(const BoneWeight& w) noexcept {
    return {{w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3},
            {w.weight0, w.weight1, w.weight2, w.weight3}};
}

// One vertex's skin matrix: its bones' affine 3 × 4 rows summed by weight, in
// slot order. A slot whose weight is 0 or whose bone the renderer does not know
// reads the identity at `rest` (the slot past the bind poses): an unknown bone
// keeps its share at rest, and a zero weight adds nothing. No branches, so the
// twelve sums vectorise.
struct Blend {
    std::array<float, 12> rows{};
    float total = 0;  // the weights used; 0 leaves the vertex at rest
};

inline Blend BlendOf(const BoneWeight& w, const std::array<float, 12>* matrices, unsigned rest) noexcept {
    const auto slot = [rest](int bone, float weight) {
        const auto index = static_cast<unsigned>(bone);
        return weight == 0.0f || index >= rest ? rest : index;
    };
    const std::array<float, 12>& m0 = matrices[slot(w.boneIndex0, w.weight0)];
    const std::array<float, 12>& m1 = matrices[slot(w.boneIndex1, w.weight1)];
    const std::array<float, 12>& m2 = matrices[slot(w.boneIndex2, w.weight2)];
    const std::array<float, 12>& m3 = matrices[slot(w.boneIndex3, w.weight3)];
    Blend blend;
    for (size_t i = 0; i < 12; ++i) {
        blend.rows[i] =
            ((((0.0f + w.weight0 * m0[i]) + w.weight1 * m1[i]) + w.weight2 * m2[i]) + w.weight3 * m3[i]);
    }
    blend.total = ((w.weight0 + w.weight1) + w.weight2) + w.weight3;
    return blend;
}

Vector3 ApplyToNormal(const std::array<float, 12>& m, Vector3 n) noexcept {
    const Vector3 turned{m[0] * n.x + m[1] * n.y + m[2] * n.z, m[4] * n.x + m[5] * n.y + m[6] * n.z,
                         m[8] * n.x + m[9] * n.y + m[10] * n.z};
    const float length = std::sqrt(Vector3::Dot(turned, turned));
    return length > 1e-20f ? turned * (1.0f / length) : Vector3::zero();
}

// The affine part of `m` as the position blend reads it.
SkinColumns ColumnsOf(const Matrix4x4& m) noexcept {
    SkinColumns columns;
    for (size_t c = 0; c < 4; ++c) {
        for (size_t r = 0; r < 3; ++r)
            columns.column[c][r] = m.m[c * 4 + r] + 0.0f;  // no -0: see SkinColumns
        columns.column[c][3] = 0;
    }
    return columns;
}

// The skin matrix worldToLocal × boneWorld × bindpose as ColumnsOf lays it
// out, bit for bit the two products of operator* (each lane summed from 0
// in the same order), the first kept in registers for the second.
SkinColumns SkinColumnsOfProduct(const Matrix4x4& worldToLocal, const Matrix4x4& boneWorld,
                                 const Matrix4x4& bindpose) noexcept {
    using Float4 = float __attribute__((vector_size(16)));
    Float4 left[4];
    std::memcpy(left, worldToLocal.m.data(), sizeof left);
    Float4 middle[4];
    for (size_t col = 0; col < 4; ++col) {
        Float4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t k = 0; k < 4; ++k) sum = sum + left[k] * boneWorld.m[col * 4 + k];
        middle[col] = sum;
    }
    SkinColumns columns;
    for (size_t col = 0; col < 4; ++col) {
        Float4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t k = 0; k < 4; ++k) sum = sum + middle[k] * bindpose.m[col * 4 + k];
        sum = sum + 0.0f;  // no -0: see SkinColumns
        sum[3] = 0;
        std::memcpy(columns.column[col], &sum, sizeof sum);
    }
    return columns;
}

// The union of carried boxes, bit for bit as TransformBounds and
// Bounds::Encapsulate make it, in four lanes (x, y, z and one unused): the
// same operations in the same order on each lane.
struct PoseBoxSum {
    using Float4 = float __attribute__((vector_size(16)));

    static Float4 Load(const float* lanes) noexcept {
        Float4 v;
        std::memcpy(&v, lanes, sizeof v);
        return v;
    }
    using Int4 = std::int32_t __attribute__((vector_size(16)));
    // The sign bit cleared, as std::fabs does (so -0 turns +0).
    static Float4 Abs(Float4 v) noexcept {
        return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & 0x7fffffff);
    }

    void Add(const Bounds& box, const Matrix4x4& m) noexcept {
        const Float4 c0 = Load(&m.m[0]);
        const Float4 c1 = Load(&m.m[4]);
        const Float4 c2 = Load(&m.m[8]);
        const Float4 c3 = Load(&m.m[12]);
        const Vector3 c = box.center;
        const Vector3 e = box.extents;
        const Float4 boxCentre = ((c0 * c.x + c1 * c.y) + c2 * c.z) + c3;
        const Float4 boxExtent = (Abs(c0) * e.x + Abs(c1) * e.y) + Abs(c2) * e.z;
        if (!any) {
            centre = boxCentre;
            extent = boxExtent;
            any = true;
            return;
        }
        const Float4 aLow = centre - extent;
        const Float4 bLow = boxCentre - boxExtent;
        const Float4 aHigh = centre + extent;
        const Float4 bHigh = boxCentre + boxExtent;
        const Float4 low = aLow < bLow ? aLow : bLow;
        const Float4 high = aHigh > bHigh ? aHigh : bHigh;
        extent = (high - low) * 0.5f;
        centre = low + extent;
    }

    [[nodiscard]] Bounds Box() const noexcept {
        return Bounds{{centre[0], centre[1], centre[2]}, {extent[0], extent[1], extent[2]}};
    }

    Float4 centre{};
    Float4 extent{};
    bool any = false;
};

void Grow(Bounds& box, bool& used, Vector3 point) noexcept {
    if (!used) {
        box = Bounds{point, Vector3::zero()};
        used = true;
        return;
    }
    box.Encapsulate(point);
}

}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> value) {
    meshRef = std::move(value);
    // Shape weights belong to the shapes of one mesh; a swap keeps them only
    // while the new mesh has as many shapes (LOD swaps of one body do).
    // The bounds' bone boxes are keyed by mesh, so a swap there and back (a
    // bake of a LOD mesh) rebuilds nothing.
    const size_t shapes = meshRef ? static_cast<size_t>(meshRef->blendShapeCount()) : 0;
    if (shapeWeights.size() > shapes) {
        shapeWeights.resize(shapes);
        ++shapeStamp;
    }
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Transform>> values) {
    boneRefs = std::move(values);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!meshRef || index < 0 || index >= meshRef->blendShapeCount()) {
        throw std::out_of_range("Blend shape index " + std::to_string(index) + " out of range");
    }
    const auto slot = static_cast<size_t>(index);
    return slot < shapeWeights.size() ? shapeWeights[slot] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!meshRef || index < 0 || index >= meshRef->blendShapeCount()) {
        throw std::out_of_range("Blend shape index " + std::to_string(index) + " out of range");
    }
    const auto slot = static_cast<size_t>(index);
    if (slot >= shapeWeights.size()) shapeWeights.resize(slot + 1, 0.0f);
    if (shapeWeights[slot] == weight) return;  // the pose stays: so do its bakes
    shapeWeights[slot] = weight;
    ++shapeStamp;
}

bool SkinnedMeshRenderer::HasShapeWeights() const noexcept {
    return std::any_of(shapeWeights.begin(), shapeWeights.end(), [](float w) { return w != 0.0f; });
}

void SkinnedMeshRenderer::ComputeBoneWorlds(bool resolved) const {
    boneWorldsKey = nullptr;
    boneScratch.resize(boneRefs.size());
    boneWorlds.resize(boneRefs.size());
    for (size_t i = 0; i < boneRefs.size(); ++i) {
        if (!resolved) boneScratch[i] = boneRefs[i].Get();
        boneWorlds[i] =
            boneScratch[i] != nullptr ? boneScratch[i]->localToWorldMatrix() : Matrix4x4::identity();
    }
}

bool SkinnedMeshRenderer::RefreshPoseKey(PoseKey& key, Transform** resolved) const {
    bool changed = false;
    const auto keep = [&changed](std::uint64_t& kept, std::uint64_t now) {
        changed = changed || kept != now;
        kept = now;
    };
    keep(key.meshId, meshRef ? meshRef->id() : 0);
    keep(key.skinVersion, meshRef ? meshRef->skinVersion() : 0);
    keep(key.shapeStamp, shapeStamp);
    keep(key.own, transform().worldStamp());
    if (key.bones.size() != boneRefs.size()) {
        key.bones.assign(boneRefs.size(), 0);
        changed = true;
    }
    for (size_t i = 0; i < boneRefs.size(); ++i) {
        Transform* bone = boneRefs[i].Get();
        if (resolved != nullptr) resolved[i] = bone;
        keep(key.bones[i], bone != nullptr ? bone->worldStamp() : 0);
    }
    return changed;
}

void SkinnedMeshRenderer::ComputeSkinMatrices() {
    // Nothing they are made from moved: the matrices as they are, bit for bit.
    if (!RefreshPoseKey(skinKey) && !skinMatrices.empty()) return;
    const std::vector<Matrix4x4>& bindposes = meshRef->bindposes();
    skinMatrices.resize(bindposes.size() + 1);
    skinColumns.resize(bindposes.size() + 1);
    const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    // A bounds read of this same pose (the usual box test before a cast) made them already.
    if (boneWorldsKey == nullptr || !(*boneWorldsKey == skinKey)) ComputeBoneWorlds();
    for (size_t i = 0; i <= bindposes.size(); ++i) {
        const Transform* bone = i < boneScratch.size() ? boneScratch[i] : nullptr;
        const Matrix4x4 m = bone != nullptr && i < bindposes.size()
                                ? worldToLocal * boneWorlds[i] * bindposes[i]
                                : Matrix4x4::identity();
        std::array<float, 12>& rows = skinMatrices[i];
        for (size_t r = 0; r < 3; ++r) {
            for (size_t c = 0; c < 4; ++c) rows[r * 4 + c] = m.m[c * 4 + r];
        }
        skinColumns[i] = ColumnsOf(m);
    }
}

const std::vector<Vector3>& SkinnedMeshRenderer::SourceVertices(const Mesh& mesh) {
    if (!HasShapeWeights()) return mesh.vertices();
    morphedVertices.assign(mesh.vertices().size(), Vector3::zero());
    const bool withNormals = mesh.normals().size() == mesh.vertices().size();
    morphedNormals.assign(withNormals ? mesh.normals().size() : 0, Vector3::zero());
    for (size_t s = 0; s < shapeWeights.size(); ++s) {
        mesh.AccumulateBlendShape(static_cast<int>(s), shapeWeights[s], morphedVertices,
                                  withNormals ? &morphedNormals : nullptr);
    }
    for (size_t v = 0; v < morphedVertices.size(); ++v) morphedVertices[v] += mesh.vertices()[v];
    for (size_t v = 0; v < morphedNormals.size(); ++v) morphedNormals[v] += mesh.normals()[v];
    return morphedVertices;
}

const std::vector<Vector3>& SkinnedMeshRenderer::SourceNormals(const Mesh& mesh) {
    return HasShapeWeights() ? morphedNormals : mesh.normals();
}

void SkinnedMeshRenderer::CopyTopology(const Mesh& from, Mesh& to) {
    // Vector assignment keeps the target's storage when it is large enough.
    to.submeshes = from.submeshes;
    to.allTriangles = from.allTriangles;
    to.uv0 = from.uv0;
    ++to.topologyStamp;
    to.bakeSource = {from.id(), from.topologyVersion(), to.topologyStamp};
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    if (!meshRef) {
        out.positions.clear();
        out.vertexNormals.clear();
        out.localBounds = Bounds{};
        return;
    }
    const Mesh& mesh = *meshRef;
    ComputeSkinMatrices();
    const std::vector<Vector3>& restVertices = SourceVertices(mesh);
    const std::vector<Vector3>& restNormals = SourceNormals(mesh);
    const size_t count = restVertices.size();
    const bool withNormals = restNormals.size() == count;
    const bool skinned = mesh.boneWeights().size() == count && skinMatrices.size() > 1;

    if (out.positions.size() != count) ++out.topologyStamp;
    out.positions.resize(count);
    out.vertexNormals.resize(withNormals ? count : 0);
    const Mesh::BakeSource& source = out.bakeSource;
    if (source.meshId != mesh.id() || source.sourceTopology != mesh.topologyVersion() ||
        source.ownTopology != out.topologyStamp) {
        CopyTopology(mesh, out);
    }

    // Positions first (one tight loop), then the normals and the box.
    SkinPositions(mesh, restVertices, out.positions.data());
    const auto rest = static_cast<unsigned>(skinMatrices.size() - 1);
    const std::array<float, 12>* matrices = skinMatrices.data();
    const BoneWeight* weights = skinned ? mesh.boneWeights().data() : nullptr;
    Vector3 lo{};
    Vector3 hi{};
    for (size_t v = 0; v < count; ++v) {
        const Vector3 q = out.positions[v];
        lo = v == 0 ? q : Vector3::Min(lo, q);
        hi = v == 0 ? q : Vector3::Max(hi, q);
        if (!withNormals) continue;
        const Blend blend = weights != nullptr ? BlendOf(weights[v], matrices, rest) : Blend{};
        out.vertexNormals[v] =
            blend.total == 0.0f ? restNormals[v] : ApplyToNormal(blend.rows, restNormals[v]);
    }
    if (count == 0) {
        out.localBounds = Bounds{};
    } else {
        out.localBounds.SetMinMax(lo, hi);
    }
    ++out.skinStamp;
}

void SkinnedMeshRenderer::SkinPositions(const Mesh& mesh, const std::vector<Vector3>& rest, Vector3* out) {
    const size_t count = rest.size();
    const bool skinned = mesh.boneWeights().size() == count && skinColumns.size() > 1;
    if (!skinned) {
        std::copy(rest.begin(), rest.end(), out);
        return;
    }
    const size_t restSlot = skinColumns.size() - 1;
    if (!skinStream || !skinStream->IsFor(mesh, restSlot)) skinStream = SkinStream::Of(mesh, restSlot);
    skinStream->Skin(skinColumns.data(), rest.data(), out);
}

void SkinnedMeshRenderer::BakeVertices(std::vector<Vector3>& out) {
    if (!meshRef) {
        out.clear();
        return;
    }
    const Mesh& mesh = *meshRef;
    ComputeSkinMatrices();
    const std::vector<Vector3>& restVertices = SourceVertices(mesh);
    out.resize(restVertices.size());
    SkinPositions(mesh, restVertices, out.data());
}

bool SkinnedMeshRenderer::IsBakedPose(std::size_t bakedCount, const BakedPose& last) const noexcept {
    const Mesh& mesh = *meshRef;
    return last.meshId == mesh.id() && last.topologyVersion == mesh.topologyVersion() &&
           last.skinVersion == mesh.skinVersion() && last.shapeStamp == shapeStamp &&
           bakedCount == mesh.vertices().size() && last.matrices.size() == skinMatrices.size() &&
           std::memcmp(last.matrices.data(), skinMatrices.data(),
                       skinMatrices.size() * sizeof(skinMatrices[0])) == 0;
}

void SkinnedMeshRenderer::RecordBakedPose(BakedPose& last) const {
    const Mesh& mesh = *meshRef;
    last.meshId = mesh.id();
    last.topologyVersion = mesh.topologyVersion();
    last.skinVersion = mesh.skinVersion();
    last.shapeStamp = shapeStamp;
    last.matrices = skinMatrices;  // same size after the first bake: no allocation
}

bool SkinnedMeshRenderer::BakeVerticesOnChange(std::vector<Vector3>& out, BakedPose& last) {
    if (!meshRef) {
        const bool had = !out.empty() || last.meshId != 0;
        out.clear();
        last = BakedPose{};
        return had;
    }
    const Mesh& mesh = *meshRef;
    ComputeSkinMatrices();
    if (IsBakedPose(out.size(), last)) return false;
    const std::vector<Vector3>& restVertices = SourceVertices(mesh);
    out.resize(restVertices.size());
    SkinPositions(mesh, restVertices, out.data());
    RecordBakedPose(last);
    return true;
}

bool SkinnedMeshRenderer::BonePoseOnChange(std::size_t bakedCount, BonePose& last) {
    return TakeBonePose(bakedCount, last, false);
}

bool SkinnedMeshRenderer::BonePoseOnChangeAfterBounds(std::size_t bakedCount, BonePose& last) {
    return TakeBonePose(bakedCount, last, true);
}

bool SkinnedMeshRenderer::TakeBonePose(std::size_t bakedCount, BonePose& last, bool afterBounds) {
    if (!meshRef) {
        const bool had = last.key.meshId != 0;
        last.key = PoseKey{};
        return had;
    }
    const Mesh& mesh = *meshRef;
    const std::uint64_t ownBefore = last.key.own;
    bool moved = false;
    if (afterBounds) {
        // That read brought its key up to now and resolved each bone into boneScratch.
        moved = !(last.key == worldBoxKey);
        if (moved) last.key = worldBoxKey;
    } else {
        boneScratch.resize(boneRefs.size());
        moved = RefreshPoseKey(last.key, boneScratch.data());
    }
    if (!moved && last.topologyVersion == mesh.topologyVersion() && last.bakedCount == bakedCount)
        return false;
    last.topologyVersion = mesh.topologyVersion();
    last.bakedCount = bakedCount;
    // The inverse is the dear part of the renderer's matrices: kept while it stands.
    if (moved && (last.key.own != ownBefore || ownBefore == 0)) {
        last.localToWorld = transform().localToWorldMatrix();
        last.worldToLocal = transform().worldToLocalMatrix();
    }
    // A bounds read of this same pose (the box test before a cast) made the bone matrices already.
    if (boneWorldsKey == nullptr || !(*boneWorldsKey == last.key)) ComputeBoneWorlds(true);
    const std::size_t count = mesh.bindposes().size();
    last.boneAlive.resize(count);
    for (size_t i = 0; i < count; ++i)
        last.boneAlive[i] = i < boneScratch.size() && boneScratch[i] != nullptr ? 1 : 0;
    if (boneWorlds.size() == count) {
        // A bone per bind pose, a missing one's already the identity: the
        // pose takes the matrices as they are, and the renderer makes them
        // afresh the next time it needs them.
        last.boneWorlds.swap(boneWorlds);
        boneWorldsKey = nullptr;
        return true;
    }
    last.boneWorlds.resize(count);
    for (size_t i = 0; i < count; ++i)
        last.boneWorlds[i] =
            last.boneAlive[i] != 0 && i < boneWorlds.size() ? boneWorlds[i] : Matrix4x4::identity();
    return true;
}

SkinColumns SkinnedMeshRenderer::SkinColumnsOf(const BonePose& pose, const Mesh& mesh,
                                               std::size_t slot) noexcept {
    const std::vector<Matrix4x4>& bindposes = mesh.bindposes();
    if (slot < bindposes.size() && pose.boneAlive[slot] != 0)
        return SkinColumnsOfProduct(pose.worldToLocal, pose.boneWorlds[slot], bindposes[slot]);
    return ColumnsOf(Matrix4x4::identity());
}

void SkinnedMeshRenderer::RefreshBoneBoxes() const {
    const Mesh& mesh = *meshRef;
    if (boxesMesh == mesh.id() && boxesSkinVersion == mesh.skinVersion() && boxesShapeStamp == shapeStamp)
        return;
    boxesMesh = mesh.id();
    boxesSkinVersion = mesh.skinVersion();
    boxesShapeStamp = shapeStamp;

    // Blend shapes move vertices before skinning, so the boxes hold the
    // morphed positions; weight changes are rare next to bounds reads.
    std::vector<Vector3> morphed;
    const std::vector<Vector3>* vertices = &mesh.vertices();
    if (HasShapeWeights()) {
        morphed.assign(mesh.vertices().size(), Vector3::zero());
        for (size_t s = 0; s < shapeWeights.size(); ++s) {
            mesh.AccumulateBlendShape(static_cast<int>(s), shapeWeights[s], morphed, nullptr);
        }
        for (size_t v = 0; v < morphed.size(); ++v) morphed[v] += mesh.vertices()[v];
        vertices = &morphed;
    }

    const std::vector<Matrix4x4>& bindposes = mesh.bindposes();
    boneBoxes.assign(bindposes.size(), BoneBox{});
    restBox = BoneBox{};
    const bool skinned = mesh.boneWeights().size() == vertices->size() && !bindposes.empty();
    for (size_t v = 0; v < vertices->size(); ++v) {
        const Vector3 p = (*vertices)[v];
        bool moved = false;
        if (skinned) {
            const Influences influences = InfluencesOf(mesh.boneWeights()[v]);
            for (size_t k = 0; k < 4; ++k) {
                if (influences.weight[k] == 0.0f) continue;
                const int b = influences.bone[k];
                moved = true;
                if (b < 0 || static_cast<size_t>(b) >= bindposes.size()) {
                    Grow(restBox.box, restBox.used, p);
                    continue;
                }
                BoneBox& bone = boneBoxes[static_cast<size_t>(b)];
                Grow(bone.box, bone.used, bindposes[static_cast<size_t>(b)].MultiplyPoint3x4(p));
            }
        }
        if (!moved) Grow(restBox.box, restBox.used, p);
    }
}

Bounds SkinnedMeshRenderer::PoseBox(const Matrix4x4* space, bool resolved) const {
    // In world space (no `space`) a bone's box is carried by its world matrix
    // as it is: multiplying by the identity first would only cost the time.
    const Matrix4x4 rendererToSpace =
        space != nullptr ? *space * transform().localToWorldMatrix() : transform().localToWorldMatrix();
    if (!meshRef) return TransformBounds(Bounds{}, rendererToSpace);
    RefreshBoneBoxes();
    // A skinned vertex is a weighted mean of its bones' images of it, so it
    // lies in the box around the carried boxes of the bones it weighs.
    PoseBoxSum total;
    if (restBox.used) total.Add(restBox.box, rendererToSpace);
    const std::vector<Matrix4x4>& bindposes = meshRef->bindposes();
    ComputeBoneWorlds(resolved);
    for (size_t b = 0; b < boneBoxes.size(); ++b) {
        if (!boneBoxes[b].used) continue;
        const Transform* bone = b < boneScratch.size() ? boneScratch[b] : nullptr;
        if (bone == nullptr) {
            // A missing bone leaves its vertices at rest: back from bind space to the mesh.
            total.Add(boneBoxes[b].box, rendererToSpace * bindposes[b].inverse());
        } else if (space != nullptr) {
            total.Add(boneBoxes[b].box, *space * boneWorlds[b]);
        } else {
            total.Add(boneBoxes[b].box, boneWorlds[b]);
        }
    }
    if (!total.any) return TransformBounds(Bounds{}, rendererToSpace);
    return total.Box();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    return PoseBox(&worldToLocal);
}

Bounds SkinnedMeshRenderer::bounds() const {
    // The stamp pass resolves each bone once for the matrix pass as well.
    boneScratch.resize(boneRefs.size());
    if (RefreshPoseKey(worldBoxKey, boneScratch.data())) {
        worldBox = PoseBox(nullptr, true);
        boneWorldsKey = meshRef ? &worldBoxKey : nullptr;
    }
    return worldBox;
}

}  // namespace engine
