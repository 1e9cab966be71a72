#include "content/code/enemy/organ_hit_boxes.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/resolver/as_bullet_hiter.h"
#include "game/shot/resolver/hit_boxes.h"

namespace content {
namespace {

AS_BulletHiter& ZoneComponent(engine::GameObject& organ, HitBoxType zone) {
    switch (zone) {
        case HitBoxType::BrainShot:
            return organ.AddComponent<Hit_Brain>();
        case HitBoxType::HeartShot:
            return organ.AddComponent<Hit_Heart>();
        case HitBoxType::LungShot:
            return organ.AddComponent<Hit_Lung>();
        default:
            throw std::invalid_argument("the organ \"" + organ.name() + "\" carries no organ's zone");
    }
}

}  // namespace

void AddOrganHitBox(engine::GameObject& organ, NavPointEnemyController& enemy) {
    // The shots resolve on the hit meshes: the organ's collider must not stop
    // them, nor any probe or view ray, and it takes part in no contact.
    organ.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    auto& sphere = organ.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;  // the unit sphere of the organ's marker, scaled with it
    ZoneComponent(organ, HitBoxes::GetHitType(organ.tag())).enemyController = &enemy;
}

}  // namespace content
