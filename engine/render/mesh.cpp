/*
 * Stores a mesh's arrays and keeps the data derived from them in step: the flat index list is
 * rebuilt from the submeshes, and the bounds are recomputed when vertices are set. Indices are
 * checked against the current vertex count, so vertices must be set before the triangles that use
 * them. Caches elsewhere recognise a mesh by its id and detect changes by two counters, one for
 * topology and one for skinning data. Blend shape frames are stored in rising weight order, which
 * the interpolation in AccumulateBlendShape relies on.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {

// Relaxed order is enough because callers need only distinct numbers, not ordering of other
// memory. Counting starts at 1, so the 0 in a fresh BakeSource matches no mesh.
std::uint64_t Mesh::NextId() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Starts with one empty submesh, so submesh 0 can be filled without calling SetSubMeshCount first.
Mesh::Mesh() : submeshes(1), meshId(NextId()) {}

Mesh::Mesh(std::string name) : Mesh() {
    this->name = std::move(name);
}

// The counters and the bake record are left at their defaults; the new id already keeps caches of
// the original from matching the copy.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      hideFlags(other.hideFlags),
      positions(other.positions),
      vertexNormals(other.vertexNormals),
      uv0(other.uv0),
      weights(other.weights),
      bindPoses(other.bindPoses),
      submeshes(other.submeshes),
      allTriangles(other.allTriangles),
      blendShapes(other.blendShapes),
      localBounds(other.localBounds),
      meshId(NextId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    hideFlags = other.hideFlags;
    positions = other.positions;
    vertexNormals = other.vertexNormals;
    uv0 = other.uv0;
    weights = other.weights;
    bindPoses = other.bindPoses;
    submeshes = other.submeshes;
    allTriangles = other.allTriangles;
    blendShapes = other.blendShapes;
    localBounds = other.localBounds;
    // The id stays the same on assignment, so caches keyed on it notice the new contents only
    // through these counters.
    ++topologyStamp;
    ++skinStamp;
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> values) {
    const bool countChanged = values.size() != positions.size();
    positions = std::move(values);
    // This overwrites a box given earlier through SetBounds, so a custom box has to be set after
    // the vertices.
    RecalculateBounds();
    // The bone boxes of a skinned renderer are built from the rest vertices.
    ++skinStamp;
    // Moving the same number of vertices leaves the triangles and UVs valid, so topology caches
    // are kept.
    if (countChanged) ++topologyStamp;
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    vertexNormals = std::move(values);
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uv0 = std::move(values);
    ++topologyStamp;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> values) {
    weights = std::move(values);
    ++skinStamp;
}

void Mesh::SetBindposes(std::vector<Matrix4x4> values) {
    bindPoses = std::move(values);
    ++skinStamp;
}

// Runs before the callers modify anything, so a rejected list leaves the mesh as it was. An empty
// list passes.
void Mesh::CheckIndices(const std::vector<int>& indices) const {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument(
            "Failed setting triangles. The number of supplied triangle indices must be a "
            "multiple of 3.");
    }
    const int count = vertexCount();
    for (const int index : indices) {
        if (index < 0 || index >= count) {
            throw std::invalid_argument(
                "Failed setting triangles. Some indices are referencing out of bounds "
                "vertices. IndexCount: " +
                std::to_string(indices.size()) + ", VertexCount: " + std::to_string(count));
        }
    }
}

void Mesh::SetTriangles(std::vector<int> indices) {
    CheckIndices(indices);
    // Also restores a submesh after SetSubMeshCount(0), since front() needs one to exist.
    submeshes.resize(1);
    submeshes.front() = std::move(indices);
    RebuildAllTriangles();
}

void Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        throw std::out_of_range("Failed setting triangles. Submesh index " + std::to_string(submesh) +
                                " is out of bounds (" + std::to_string(subMeshCount()) + " submeshes).");
    }
    CheckIndices(indices);
    submeshes[static_cast<size_t>(submesh)] = std::move(indices);
    RebuildAllTriangles();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        throw std::out_of_range("Failed getting triangles. Submesh index " + std::to_string(submesh) +
                                " is out of bounds (" + std::to_string(subMeshCount()) + " submeshes).");
    }
    return submeshes[static_cast<size_t>(submesh)];
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) throw std::invalid_argument("A mesh cannot have " + std::to_string(count) + " submeshes");
    submeshes.resize(static_cast<size_t>(count));
    RebuildAllTriangles();
}

// Has to follow every change to the submeshes. For example, submeshes {0,1,2} and {2,1,3} give the
// flat list 0,1,2,2,1,3.
void Mesh::RebuildAllTriangles() {
    allTriangles.clear();
    for (const auto& indices : submeshes)
        allTriangles.insert(allTriangles.end(), indices.begin(), indices.end());
    ++topologyStamp;
}

void Mesh::AddBlendShapeFrame(std::string_view shapeName, float frameWeight,
                              std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals) {
    // Both arrays are checked before a shape is created, so bad sizes cannot leave a shape without
    // frames behind.
    if (deltaVertices.size() != positions.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != positions.size())) {
        throw std::invalid_argument("Blend shape '" + std::string(shapeName) +
                                    "' needs one delta per vertex (" + std::to_string(positions.size()) +
                                    ")");
    }
    // A known name extends that shape with another frame; a new name appends a shape, so existing
    // indices stay valid.
    int index = GetBlendShapeIndex(shapeName);
    if (index < 0) {
        blendShapes.push_back(BlendShape{std::string(shapeName), {}});
        index = blendShapeCount() - 1;
    }
    auto& frames = blendShapes[static_cast<size_t>(index)].frames;
    // Strictly rising weights keep the divisor in AccumulateBlendShape above zero. After a frame
    // at 50, another at 50 is refused and one at 100 is accepted.
    if (!frames.empty() && frameWeight <= frames.back().weight) {
        throw std::invalid_argument("Blend shape '" + std::string(shapeName) +
                                    "': frame weights must increase");
    }
    frames.push_back(BlendShapeFrame{frameWeight, std::move(deltaVertices), std::move(deltaNormals)});
    // A bake or a bone box made before this frame no longer holds the shape.
    ++skinStamp;
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) {
        throw std::out_of_range("Blend shape index " + std::to_string(index) + " is out of range");
    }
    return blendShapes[static_cast<size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const noexcept {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::ClearBlendShapes() noexcept {
    blendShapes.clear();
}

void Mesh::AccumulateBlendShape(int index, float weight, std::vector<Vector3>& vertexDeltas,
                                std::vector<Vector3>* normalDeltas) const {
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // fails the same way.
    const auto& frames = blendShapes.at(static_cast<size_t>(index)).frames;
    if (frames.empty() || weight == 0.0f) return;
    // Adds to what the arrays already hold, so several shapes can be summed by repeated calls. The
    // loops stop at the shorter array.
    const auto add = [&](const BlendShapeFrame& frame, float scale) {
        for (size_t v = 0; v < vertexDeltas.size() && v < frame.deltaVertices.size(); ++v) {
            vertexDeltas[v] += frame.deltaVertices[v] * scale;
        }
        if (normalDeltas == nullptr || frame.deltaNormals.empty()) return;
        for (size_t v = 0; v < normalDeltas->size() && v < frame.deltaNormals.size(); ++v) {
            (*normalDeltas)[v] += frame.deltaNormals[v] * scale;
        }
    };
    // Find the pair of frames around the weight; outside them the nearest end rules.
    if (weight <= frames.front().weight) {
        // With a first frame at 50, weight 25 adds half its deltas. A first frame at 0 would
        // divide by zero, so it is added unscaled.
        add(frames.front(), frames.front().weight != 0.0f ? weight / frames.front().weight : 1.0f);
        return;
    }
    if (weight >= frames.back().weight) {
        add(frames.back(), 1.0f);
        return;
    }
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const BlendShapeFrame& low = frames[i];
        const BlendShapeFrame& high = frames[i + 1];
        if (weight > high.weight) continue;
        // With frames at 50 and 100, weight 75 gives t = 0.5, so half of each frame is added.
        const float t = (weight - low.weight) / (high.weight - low.weight);
        add(low, 1.0f - t);
        add(high, t);
        return;
    }
}

void Mesh::RecalculateBounds() noexcept {
    if (positions.empty()) {
        localBounds = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 2 and
    // 5 give 2 to 5, not 0 to 5.
    Vector3 lo = positions.front();
    Vector3 hi = positions.front();
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    localBounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // One sum per vertex, added to by each triangle that uses it; this is what smooths the shared
    // vertices.
    std::vector<Vector3> sums(positions.size(), Vector3::zero());
    // The unnormalised cross product is twice the triangle's area along its
    // normal, so summing it weights each face by its area.
    for (size_t t = 0; t + 2 < allTriangles.size(); t += 3) {
        const auto a = static_cast<size_t>(allTriangles[t]);
        const auto b = static_cast<size_t>(allTriangles[t + 1]);
        const auto c = static_cast<size_t>(allTriangles[t + 2]);
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    // Normalising waits until all faces are summed; doing it per face would lose the area
    // weighting.
    for (Vector3& n : sums) n = n.normalized();
    vertexNormals = std::move(sums);
}

void Mesh::Clear() {
    positions.clear();
    vertexNormals.clear();
    uv0.clear();
    weights.clear();
    bindPoses.clear();
    // Leaves one empty submesh, the same state as a newly constructed mesh.
    submeshes.assign(1, {});
    allTriangles.clear();
    blendShapes.clear();
    localBounds = Bounds{};
    ++topologyStamp;
    ++skinStamp;
}

}  // namespace engine
