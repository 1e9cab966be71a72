/*
 * Moves mesh vertices by their bones, with the vertices sorted beforehand by how many weights
 * count. Add puts a vertex into one of six lists (at rest, rigid, or one to four weights), and
 * EndPart records the list lengths, so a part is the stretch between two neighbouring marks.
 * Skinning then runs a loop made for each list's bone count instead of testing weights per vertex.
 * Of shares a whole-mesh stream for as long as someone holds it, and on x86-64 with AVX2 the
 * blending takes two vertices a step.
 */
#include "engine/render/skin_stream.h"

#include <atomic>
#include <cstring>
#include <span>
#include <unordered_map>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// Four float lanes; the compiler maps them onto the target's vector registers.
// Lane r of column c is row r's entry c, and every lane adds in the order of
// the scalar form, so the bits are the scalar form's.
using Float4 = float __attribute__((vector_size(16)));

// Copying with memcpy asks no 16-byte alignment of the source, which a cast to Float4* would.
inline Float4 Load(const float* lanes) noexcept {
    Float4 v;
    std::memcpy(&v, lanes, sizeof v);
    return v;
}

// Multiplies the blended matrix by the point, with the fourth column added whole as the
// translation. An identity matrix with translation (5, 0, 0) takes (1, 2, 3) to (6, 2, 3). The
// brackets fix the order of the sums, since float addition rounds differently in another order.
// The fourth lane is dropped.
inline void Apply(const Float4 (&blended)[4], Vector3 p, Vector3& out) noexcept {
    const Float4 q = ((blended[0] * p.x + blended[1] * p.y) + blended[2] * p.z) + blended[3];
    out = Vector3{q[0], q[1], q[2]};
}

}  // namespace

std::shared_ptr<const SkinStream> SkinStream::Of(const Mesh& mesh, std::size_t restSlot) {
    // Keyed by the mesh's process-unique id; a stream answers only for the
    // versions it was made from.
    static std::unordered_map<std::uint64_t, std::weak_ptr<const SkinStream>> made;
    // There is one entry per mesh, and a new mesh gets an empty one here. Asking with another
    // restSlot or after a skin change replaces the entry; renderers holding the earlier stream
    // keep it alive themselves.
    std::weak_ptr<const SkinStream>& entry = made[mesh.id()];
    if (auto kept = entry.lock(); kept && kept->IsFor(mesh, restSlot)) return kept;
    auto stream = std::make_shared<SkinStream>();
    stream->Build(mesh, restSlot);
    // The map holds a weak pointer, so it keeps no stream alive. The local stream still owns this
    // one during the sweep below, so the new entry is not swept away with the expired ones.
    entry = stream;
    // Streams no renderer holds any more are dropped as new ones come.
    std::erase_if(made, [](const auto& item) { return item.second.expired(); });
    return stream;
}

bool SkinStream::IsFor(const Mesh& mesh, std::size_t restSlot) const noexcept {
    return builtMesh == mesh.id() && builtSkinVersion == mesh.skinVersion() &&
           builtVertices == mesh.boneWeights().size() && builtRestSlot == restSlot;
}

// Part p takes the vertices listed from partStart[p] up to but not including partStart[p + 1]: {0,
// 3, 5} gives two parts, of three and two vertices. Equal neighbours make an empty part, which
// still gets its mark so that later part numbers hold. The stream is built afresh on each call and
// is not put in the table that Of uses. The indices are not checked, so they must fit the vertex
// list and the mesh's bone weights.
std::shared_ptr<const SkinStream> SkinStream::OfParts(const Mesh& mesh, std::size_t restSlot,
                                                      const std::vector<int>& partStart,
                                                      const std::vector<int>& vertices) {
    auto stream = std::make_shared<SkinStream>();
    const std::vector<BoneWeight>& weights = mesh.boneWeights();
    for (std::size_t p = 0; p + 1 < partStart.size(); ++p) {
        for (auto i = static_cast<std::size_t>(partStart[p]); i < static_cast<std::size_t>(partStart[p + 1]);
             ++i) {
            const auto vertex = static_cast<std::uint32_t>(vertices[i]);
            stream->Add(weights[vertex], vertex, restSlot);
        }
        stream->EndPart();
    }
    stream->builtMesh = mesh.id();
    stream->builtSkinVersion = mesh.skinVersion();
    stream->builtVertices = weights.size();
    stream->builtRestSlot = restSlot;
    return stream;
}

// The whole mesh becomes a single part. The mesh id, skin version, vertex count and rest slot are
// noted so that IsFor can tell later whether the stream still matches.
void SkinStream::Build(const Mesh& mesh, std::size_t restSlot) {
    const std::vector<BoneWeight>& weights = mesh.boneWeights();
    for (std::size_t v = 0; v < weights.size(); ++v) Add(weights[v], static_cast<std::uint32_t>(v), restSlot);
    EndPart();
    builtMesh = mesh.id();
    builtSkinVersion = mesh.skinVersion();
    builtVertices = weights.size();
    builtRestSlot = restSlot;
}

// A mark holds running totals, not the part's own counts. If rigid holds 4 entries at one mark and
// 9 at the next, that part's rigid vertices are entries 4 to 8.
void SkinStream::EndPart() {
    const auto size = [](const auto& list) { return static_cast<std::uint32_t>(list.size()); };
    parts.push_back({size(atRest), size(rigid), size(one), size(two), size(three), size(four)});
}

// Drops zero weights and packs the others to the front in their given order. Bones {5, 9, 2, 0}
// with weights {0.7, 0, 0.3, 0} become slots {5, 2} with weights {0.7, 0.3} and go to the list for
// two. Weights are kept as given and not scaled to sum to 1.
void SkinStream::Add(const BoneWeight& w, std::uint32_t vertex, std::size_t restSlot) {
    // The test is on the sum, so weights that cancel out, such as 0.5 and -0.5, also leave the
    // vertex at rest.
    if (((w.weight0 + w.weight1) + w.weight2) + w.weight3 == 0.0f) {
        atRest.push_back(vertex);
        return;
    }
    const int bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float given[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    std::array<std::uint32_t, 4> slot{};
    std::array<float, 4> weight{};
    std::size_t used = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (given[k] == 0.0f) continue;
        // A negative index turns into a large one: past the bind poses too.
        const auto index = static_cast<std::uint32_t>(bones[k]);
        // With a restSlot of 20, bone 25 and bone -1 (4294967295 as unsigned) both become 20. The
        // column array given to Skin must therefore reach to restSlot itself, one past the last
        // ordinary bone.
        slot[used] = index >= restSlot ? static_cast<std::uint32_t>(restSlot) : index;
        weight[used] = given[k];
        ++used;
    }
    switch (used) {
        case 1:
            // Only a weight of exactly 1 may skip the multiplication. A lone 0.5 goes to the list
            // for one, as it scales the whole matrix, translation included.
            if (weight[0] == 1.0f) {
                rigid.push_back({vertex, slot[0]});
            } else {
                one.push_back({vertex, {slot[0]}, {weight[0]}});
            }
            break;
        case 2:
            two.push_back({vertex, {slot[0], slot[1]}, {weight[0], weight[1]}});
            break;
        case 3:
            three.push_back({vertex, {slot[0], slot[1], slot[2]}, {weight[0], weight[1], weight[2]}});
            break;
        // This is the case of four: with no weight left the sum would have been zero and the
        // vertex already sent to rest.
        default:
            four.push_back({vertex, slot, weight});
            break;
    }
}

namespace {

// K is fixed at compile time, so each list gets its own loop with a known count of bones. Slots
// and weights are read up to K - 1, so Entry must hold at least K of each.
template <std::size_t K, class Entry>
inline void BlendOne(const Entry& e, const SkinColumns* columns, const Vector3* rest, Vector3* out) noexcept {
    Float4 blended[4];
    for (std::size_t c = 0; c < 4; ++c) {
        const Float4 zero{0, 0, 0, 0};
        // Adding to zero is not idle: it turns a product of -0 into +0, as a sum started from zero
        // does.
        Float4 sum = zero + e.weight[0] * Load(columns[e.slot[0]].column[c]);
        for (std::size_t k = 1; k < K; ++k) sum = sum + e.weight[k] * Load(columns[e.slot[k]].column[c]);
        blended[c] = sum;
    }
    Apply(blended, rest[e.vertex], out[e.vertex]);
}

// 0 + 1·M is M plus +0: the columns as they are.
template <class Entry>
inline void RigidOne(const Entry& r, const SkinColumns* columns, const Vector3* rest, Vector3* out) noexcept {
    const SkinColumns& m = columns[r.slot];
    const Float4 blended[4] = {Load(m.column[0]), Load(m.column[1]), Load(m.column[2]), Load(m.column[3])};
    Apply(blended, rest[r.vertex], out[r.vertex]);
}

template <std::size_t K, class Entry>
void BlendEach(std::span<const Entry> entries, const SkinColumns* columns, const Vector3* rest,
               Vector3* out) noexcept {
    for (const Entry& e : entries) BlendOne<K>(e, columns, rest, out);
}

// ---------------------------------------------------------------- two a step

#if defined(__x86_64__)
// AVX2 without FMA: each product is rounded before its sum, in the four-lane
// form's order, so the bits are the same. The low half is vertex e's, the
// high half vertex f's.
#define HUNT_AVX2 __attribute__((target("avx2")))

// _mm256_set_m128 takes the high half first, hence f before e. Swapping them would give each
// vertex the other's matrix.
HUNT_AVX2 inline __m256 Load2(const float* e, const float* f) noexcept {
    return _mm256_set_m128(_mm_loadu_ps(f), _mm_loadu_ps(e));
}

HUNT_AVX2 inline __m256 Splat2(float e, float f) noexcept {
    return _mm256_set_m128(_mm_set1_ps(f), _mm_set1_ps(e));
}

HUNT_AVX2 inline void Apply2(const __m256 (&blended)[4], Vector3 p, Vector3 q, Vector3& outP,
                             Vector3& outQ) noexcept {
    const __m256 xy = _mm256_add_ps(_mm256_mul_ps(blended[0], Splat2(p.x, q.x)),
                                    _mm256_mul_ps(blended[1], Splat2(p.y, q.y)));
    const __m256 r =
        _mm256_add_ps(_mm256_add_ps(xy, _mm256_mul_ps(blended[2], Splat2(p.z, q.z))), blended[3]);
    // _mm256_store_ps needs a 32-byte aligned target, which a plain float array does not promise.
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, r);
    // Lanes 0 to 2 are the first point and 4 to 6 the second; 3 and 7 are the unused fourth rows.
    outP = Vector3{lanes[0], lanes[1], lanes[2]};
    outQ = Vector3{lanes[4], lanes[5], lanes[6]};
}

template <std::size_t K, class Entry>
HUNT_AVX2 void BlendEachWide(std::span<const Entry> entries, const SkinColumns* columns, const Vector3* rest,
                             Vector3* out) noexcept {
    // Rounds down to an even count: 7 entries give 6, done as three pairs, and entry 6 is left for
    // the single form after the loop. An empty list does nothing at all.
    const std::size_t pairs = entries.size() / 2 * 2;
    for (std::size_t i = 0; i < pairs; i += 2) {
        const Entry& e = entries[i];
        const Entry& f = entries[i + 1];
        __m256 blended[4];
        for (std::size_t c = 0; c < 4; ++c) {
            __m256 sum = _mm256_add_ps(
                _mm256_setzero_ps(),
                _mm256_mul_ps(Splat2(e.weight[0], f.weight[0]),
                              Load2(columns[e.slot[0]].column[c], columns[f.slot[0]].column[c])));
            for (std::size_t k = 1; k < K; ++k) {
                sum = _mm256_add_ps(
                    sum, _mm256_mul_ps(Splat2(e.weight[k], f.weight[k]),
                                       Load2(columns[e.slot[k]].column[c], columns[f.slot[k]].column[c])));
            }
            blended[c] = sum;
        }
        Apply2(blended, rest[e.vertex], rest[f.vertex], out[e.vertex], out[f.vertex]);
    }
    if (pairs < entries.size()) BlendOne<K>(entries[pairs], columns, rest, out);
}

template <class Entry>
HUNT_AVX2 void RigidWide(std::span<const Entry> entries, const SkinColumns* columns, const Vector3* rest,
                         Vector3* out) noexcept {
    // The same pairing as in BlendEachWide, but the columns are loaded as they are, since a rigid
    // vertex has no weight to multiply by.
    const std::size_t pairs = entries.size() / 2 * 2;
    for (std::size_t i = 0; i < pairs; i += 2) {
        const Entry& e = entries[i];
        const Entry& f = entries[i + 1];
        const SkinColumns& m = columns[e.slot];
        const SkinColumns& n = columns[f.slot];
        const __m256 blended[4] = {Load2(m.column[0], n.column[0]), Load2(m.column[1], n.column[1]),
                                   Load2(m.column[2], n.column[2]), Load2(m.column[3], n.column[3])};
        Apply2(blended, rest[e.vertex], rest[f.vertex], out[e.vertex], out[f.vertex]);
    }
    if (pairs < entries.size()) RigidOne(entries[pairs], columns, rest, out);
}
#undef HUNT_AVX2
#endif

// Asks the processor at run time, because the AVX2 functions are built into the program even when
// it runs on a machine that lacks those instructions.
bool HasWide() noexcept {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// Starts out as what the processor offers. Relaxed order is enough for its reads and writes, as no
// other data is published through the flag.
std::atomic<bool>& Wide() noexcept {
    static std::atomic<bool> wide{HasWide()};
    return wide;
}

}  // namespace

bool SkinStream::WideBlend() noexcept {
    return Wide().load(std::memory_order_relaxed);
}

// Turning the wide form on without AVX2 is refused and leaves the setting as it was, since running
// it there would stop the program on an illegal instruction. Turning it off succeeds on any
// machine.
bool SkinStream::SetWideBlend(bool wide) noexcept {
    if (wide && !HasWide()) return false;
    Wide().store(wide, std::memory_order_relaxed);
    return true;
}

// From the first mark to the last takes in all parts at once. Vertices that are in no list leave
// their place in out untouched.
void SkinStream::Skin(const SkinColumns* columns, const Vector3* rest, Vector3* out) const noexcept {
    SkinBetween(parts.front(), parts.back(), columns, rest, out);
}

// Needs the mark after the part as its end, so part must be below the number of marks less one;
// this is not checked.
void SkinStream::SkinPart(std::size_t part, const SkinColumns* columns, const Vector3* rest,
                          Vector3* out) const noexcept {
    SkinBetween(parts[part], parts[part + 1], columns, rest, out);
}

// Entries carry their vertex number and write straight to that place in out, so the lists can be
// worked through in any order although they scatter the mesh's vertices.
void SkinStream::SkinBetween(const PartStart& from, const PartStart& to, const SkinColumns* columns,
                             const Vector3* rest, Vector3* out) const noexcept {
    const auto between = [](const auto& list, std::uint32_t begin, std::uint32_t end) {
        return std::span(list.data() + begin, end - begin);
    };
    for (const std::uint32_t v : between(atRest, from.atRest, to.atRest)) out[v] = rest[v];
    const auto rigidPart = between(rigid, from.rigid, to.rigid);
    const auto onePart = between(one, from.one, to.one);
    const auto twoPart = between(two, from.two, to.two);
    const auto threePart = between(three, from.three, to.three);
    const auto fourPart = between(four, from.four, to.four);
#if defined(__x86_64__)
    // The setting is read once per call, so a change made meanwhile takes effect from the next
    // call and does not mix both forms within one.
    if (WideBlend()) {
        RigidWide(rigidPart, columns, rest, out);
        BlendEachWide<1>(onePart, columns, rest, out);
        BlendEachWide<2>(twoPart, columns, rest, out);
        BlendEachWide<3>(threePart, columns, rest, out);
        BlendEachWide<4>(fourPart, columns, rest, out);
        return;
    }
#endif
    for (const Rigid& r : rigidPart) RigidOne(r, columns, rest, out);
    BlendEach<1>(onePart, columns, rest, out);
    BlendEach<2>(twoPart, columns, rest, out);
    BlendEach<3>(threePart, columns, rest, out);
    BlendEach<4>(fourPart, columns, rest, out);
}

}  // namespace engine
