#pragma once
// The enemy templates: "Enemy{id}" for every enemy kind, "Enemy{id}Boss" for
// its boss form, the boss kinds' models "Enemy22Boss".."Enemy26Boss" and the
// zombie variants "Enemy1_1".."Enemy1_5". Each is a walking enemy (a zombie
// for the variants, a swimmer for the underwater kinds) with its procedural
// skinned body, organ meshes tagged with their hit zones, focus points,
// terrain probes, animator and HP bar.

#include <memory>
#include <string>

struct DRCMeshSource;
namespace engine {
class Mesh;
}

namespace content {

inline constexpr int kEnemyKinds = 21;  // the rows of the enemies table
inline constexpr int kZombieVariants = 5;
inline constexpr int kFirstBossKind = 22;  // the boss kinds, hunted only in boss missions
inline constexpr int kLastBossKind = 26;

// What every copy of an enemy template shares, made by the template's
// preparation (TemplatePreparations) ahead of the copies: the body mesh and
// the hit data cast on it, both as the first copy would make them.
struct PreparedEnemyBody {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<const DRCMeshSource> hits;
};

void RegisterEnemyTemplates();
[[nodiscard]] std::string EnemyTemplateName(int id);
// The kinds that swim in underwater missions.
[[nodiscard]] bool IsSwimmer(int id);
// The triangle tag list ("DRCSTagsTXT") names each hit zone at the id the
// enemies' meshes carry; throws std::runtime_error naming the line that does not.
void CheckTriangleTags();

}  // namespace content
