/*
 * Fills and clears the card while keeping OnFocused and OnFocusLost paired on the enemy it shows.
 * The currentEnemy reference ties the calls together: SetInfo may be called repeatedly and works
 * only when the enemy changes, and UpdateHP refreshes the bar from it after each shot.
 */
#include "game/enemy/enemy_gui_info.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/player/weapon.h"

void EnemyGUIInfo::OnActivated() {
    Weapon::PostShoot.Add(*this, &EnemyGUIInfo::UpdateHP);
}

void EnemyGUIInfo::OnDeactivated() {
    Weapon::PostShoot.Remove(*this, &EnemyGUIInfo::UpdateHP);
}

void EnemyGUIInfo::SetInfo(const std::string& name, TypesOfEnemies type, NavPointEnemyController& enemy,
                           int minimalShots) {
    // An enemy without health cannot take the card, but one already shown keeps it until ClearInfo
    // or another enemy's SetInfo.
    if (enemy.stats.hp <= 0) return;
    NavPointEnemyController* shown = currentEnemy.Get();
    // The previous enemy gives up its focus before the new one takes it, otherwise both would stay
    // focused.
    if (shown && shown != &enemy) shown->OnFocusLost();
    if (shown == &enemy) return;
    if (engine::SpriteRenderer* icon = typeIcon.Get())
        icon->SetSprite(type == TypesOfEnemies::Hunter ? hunterIcon : preyIcon);
    if (StringLabel* label = enemyName.Get()) label->UpdateText(name);
    if (HPBar* bar = hpBar.Get()) {
        // Three required shots give two dividers, hence three sections.
        bar->SetDividers(minimalShots - 1);
        bar->SetHP(enemy.GetPrecentHP());
        bar->ShowBar();
    }
    currentEnemy = &enemy;
    engine::Log("[EnemyGUIInfo] card of " + enemy.gameObject().name());
    enemy.OnFocused();
}

// May be called with nothing shown: the bar is hidden only if it is up, and the reference set to
// null at the end prevents a second OnFocusLost.
void EnemyGUIInfo::ClearInfo() {
    if (HPBar* bar = hpBar.Get(); bar && bar->IsShown()) bar->HideBar();
    if (engine::SpriteRenderer* icon = typeIcon.Get()) icon->SetSprite(nullptr);
    if (StringLabel* label = enemyName.Get()) label->Clear();
    if (NavPointEnemyController* shown = currentEnemy.Get()) shown->OnFocusLost();
    currentEnemy = nullptr;
}

void EnemyGUIInfo::UpdateHP() {
    if (const NavPointEnemyController* shown = currentEnemy.Get()) SetHP(shown->GetPrecentHP());
}

void EnemyGUIInfo::SetHP(float percent) {
    if (HPBar* bar = hpBar.Get()) bar->SetHP(percent);
}
