#include "engine/render/skin_stream.h"

#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// Four float lanes; the compiler maps them onto the target's vector registers.
// Lane r of column c is row r's entry c, and every lane adds in the order of
// the scalar form, so the bits are the scalar form's.
using Float4 = float __attribute__((vector_size(16)));

inline Float4 Load(const float* lanes) noexcept {
    Float4 v;
    std::memcpy(&v, lanes, sizeof v);
    return v;
}

inline void Apply(const Float4 (&blended)[4], Vector3 p, Vector3& out) noexcept {
    const Float4 q = ((blended[0] * p.x + blended[1] * p.y) + blended[2] * p.z) + blended[3];
    out = Vector3{q[0], q[1], q[2]};
}

}  // namespace

std::shared_ptr<const SkinStream> SkinStream::Of(const Mesh& mesh, std::size_t restSlot) {
    // Keyed by the mesh's process-unique id; a stream answers only for the
    // versions it was made from.
    static std::unordered_map<std::uint64_t, std::weak_ptr<const SkinStream>> made;
    std::weak_ptr<const SkinStream>& entry = made[mesh.id()];
    if (auto kept = entry.lock(); kept && kept->IsFor(mesh, restSlot)) return kept;
    auto stream = std::make_shared<SkinStream>();
    stream->Build(mesh, restSlot);
    entry = stream;
    // Streams no renderer holds any more are dropped as new ones come.
    std::erase_if(made, [](const auto& item) { return item.second.expired(); });
    return stream;
}

bool SkinStream::IsFor(const Mesh& mesh, std::size_t restSlot) const noexcept {
    return builtMesh == mesh.id() && builtSkinVersion == mesh.skinVersion() &&
           builtVertices == mesh.boneWeights().size() && builtRestSlot == restSlot;
}

void SkinStream::Build(const Mesh& mesh, std::size_t restSlot) {
    const std::vector<BoneWeight>& weights = mesh.boneWeights();
    for (std::size_t v = 0; v < weights.size(); ++v) {
        const BoneWeight& w = weights[v];
        const auto vertex = static_cast<std::uint32_t>(v);
        if (((w.weight0 + w.weight1) + w.weight2) + w.weight3 == 0.0f) {
            atRest.push_back(vertex);
            continue;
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
            slot[used] = index >= restSlot ? static_cast<std::uint32_t>(restSlot) : index;
            weight[used] = given[k];
            ++used;
        }
        switch (used) {
            case 1:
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
            default:
                four.push_back({vertex, slot, weight});
                break;
        }
    }
    builtMesh = mesh.id();
    builtSkinVersion = mesh.skinVersion();
    builtVertices = weights.size();
    builtRestSlot = restSlot;
}

namespace {

template <std::size_t K, class Entry>
void BlendEach(const std::vector<Entry>& entries, const SkinColumns* columns, const Vector3* rest,
               Vector3* out) noexcept {
    for (const Entry& e : entries) {
        Float4 blended[4];
        for (std::size_t c = 0; c < 4; ++c) {
            const Float4 zero{0, 0, 0, 0};
            Float4 sum = zero + e.weight[0] * Load(columns[e.slot[0]].column[c]);
            for (std::size_t k = 1; k < K; ++k) sum = sum + e.weight[k] * Load(columns[e.slot[k]].column[c]);
            blended[c] = sum;
        }
        Apply(blended, rest[e.vertex], out[e.vertex]);
    }
}

}  // namespace

void SkinStream::Skin(const SkinColumns* columns, const Vector3* rest, Vector3* out) const noexcept {
    for (const std::uint32_t v : atRest) out[v] = rest[v];
    // 0 + 1·M is M plus +0: the columns as they are.
    for (const Rigid& r : rigid) {
        const SkinColumns& m = columns[r.slot];
        const Float4 blended[4] = {Load(m.column[0]), Load(m.column[1]), Load(m.column[2]),
                                   Load(m.column[3])};
        Apply(blended, rest[r.vertex], out[r.vertex]);
    }
    BlendEach<1>(one, columns, rest, out);
    BlendEach<2>(two, columns, rest, out);
    BlendEach<3>(three, columns, rest, out);
    BlendEach<4>(four, columns, rest, out);
}

}  // namespace engine
