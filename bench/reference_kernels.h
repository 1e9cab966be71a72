#pragma once
// Plain reference forms of the shot's kernels, built as fast as the compiler
// allows on this machine (-O3 -march=native, multiplies fused with adds; see
// bench/CMakeLists.txt), to time the project's kernels against in the same
// process. They share no code with the project: flat arrays in, a result out.

#include <cstddef>
#include <vector>

namespace reference {

// The nearest hit of a ray on a triangle list, front or back face
// (Moeller-Trumbore in 32-bit floats); distance < 0 for none.
struct RayHit {
    float distance = -1;
    int triangle = -1;
};

// Corners through an index list: x, y, z a vertex, three indices a triangle.
RayHit ScanScalarAoS(const float* origin, const float* direction, const float* vertices, const int* triangles,
                     std::size_t triangleCount) noexcept;

// The same over the corners laid out by triangle: nine arrays (x0 y0 z0 x1
// y1 z1 x2 y2 z2) of `stride` floats, eight triangles a step in 32-bit lanes.
struct SoACorners {
    std::vector<float> corners;
    std::size_t count = 0;
    std::size_t stride = 0;
};
SoACorners LayOut(const float* vertices, const int* triangles, std::size_t triangleCount);
RayHit ScanEightSoA(const float* origin, const float* direction, const SoACorners& soa) noexcept;

// Linear blend skinning, four weights a vertex over flat arrays: x, y, z a
// rest vertex, four bones and four weights a vertex, twelve floats (an affine
// 3 x 4, row after row) a bone; positions only.
void SkinAoS(const float* rest, const int* bones, const float* weights, const float* matrices,
             std::size_t vertexCount, float* out) noexcept;

// The crosshair's step on one skinned body, lazily: each bone group's box in
// the pose is bounded from the boxes of its vertices in the bind space of
// each bone that weighs them, carried by those bones' world matrices (a blend
// with weights summing to 1 stays inside the boxes of its terms); only when
// the world ray meets a group's box are the skin matrices of the bones its
// vertices name made (each once a cast), its vertices skinned and its
// triangles tested, eight a step over SoA arrays. The nearest front-facing
// hit (counter-clockwise seen from the ray's side being the back), in the
// body's own space.
struct LazyBody {
    // Bone groups: the triangles whose first corner weighs a bone most.
    std::vector<int> bonesStart, bonesOfGroup;  // the bones weighing group g's vertices
    std::vector<float> boneBoxes;  // six an entry of bonesOfGroup: centre, half extent in its bind space
    std::vector<int> posesStart, posesOfGroup;  // every bone group g's vertices name (its skin reads them)
    std::vector<float> bindposes;               // twelve a bone
    std::vector<int> vertexStart;               // group g's vertex slots [vertexStart[g], vertexStart[g + 1])
    std::vector<float> restX, restY, restZ;     // a slot's rest position
    std::vector<int> slotBones;                 // four a slot
    std::vector<float> slotWeights;             // four a slot
    std::vector<int> triangleStart;             // group g's triangles [triangleStart[g], ...), padded to 8
    std::vector<int> corner0, corner1, corner2;  // a triangle's corners as slots
    std::vector<int> triangleOf;                 // the mesh's triangle index (-1 for padding)
    std::size_t boneCount = 0;
};
// From flat arrays: x, y, z a rest vertex, four bones and four weights a
// vertex, three corners a triangle, twelve floats a bind pose.
LazyBody LayOutLazy(const float* rest, const int* bones, const float* weights, std::size_t vertexCount,
                    const int* triangles, std::size_t triangleCount, const float* bindposes,
                    std::size_t boneCount);
// Per cast scratch: the skinned slots and the skin matrices made so far.
struct LazyScratch {
    std::vector<float> x, y, z;
    std::vector<float> skin;        // twelve a bone
    std::vector<unsigned> posedAt;  // the cast that made a bone's skin matrix
    unsigned cast = 0;
};
// The pose as the project's step starts from it: twelve floats (an affine
// 3 x 4, row after row) a bone for `boneWorlds`, and the world-to-body matrix;
// the ray in world space.
RayHit CastLazy(const float* origin, const float* direction, const LazyBody& body, const float* worldToBody,
                const float* boneWorlds, LazyScratch& scratch);

}  // namespace reference
