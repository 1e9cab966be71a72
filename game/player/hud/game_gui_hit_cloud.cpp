/*
 * Shows a hit cloud through the shared template holder, either from a position, type and gold
 * bonus or from a transform and its hit box; without a holder or a cloud the call quietly does
 * nothing.
 */
#include "engine/core/transform.h"
#include "game/player/hud/game_gui.h"
#include "game/shot/resolver/as_bullet_hiter.h"
#include "game/shot/resolver/game_template_holder.h"
#include "game/shot/resolver/hit_info_cloud.h"

void GameGUI::CreateHitCloud(engine::Vector3 hitPos, HitBoxType type, int bonusGold) {
    GameTemplateHolder* holder = GameTemplateHolder::instance.Get();
    if (!holder) return;
    if (HitInfoCloud* cloud = holder->GetHitCloud()) cloud->Show(hitPos, type, bonusGold);
}

void GameGUI::CreateHitCloud(const engine::Transform& hitTr, const HitBox& hitBox) {
    GameTemplateHolder* holder = GameTemplateHolder::instance.Get();
    if (!holder) return;
    if (HitInfoCloud* cloud = holder->GetHitCloud()) cloud->Show(hitTr, hitBox);
}
