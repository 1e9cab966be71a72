/*
 * Runs the success glide for a chained sequence, with its own length and the chained flag set, so
 * Glide neither falls back to SwitchCamera nor writes the Enemy timeline. The next attacker is
 * merely held here for GetNextEnemy.
 */
#include "game/sequences/qte_success_part_next_qte.h"

#include "game/enemy/nav_point_enemy_controller.h"
#include "game/sequences/qte_configuration.h"
#include "game/sequences/qte_gui.h"

void QTESuccessPartNextQTE::DeclareMethods(engine::MethodTable& table) const {
    QTESuccessPart::DeclareMethods(table);
    table.Add("StartNewQTE", &QTESuccessPartNextQTE::StartNewQTE);
}

void QTESuccessPartNextQTE::StartPart(std::function<void()> onEnd) {
    // Reset before the base start, because that start launches the routine that hides the GUI.
    if (QTEGui* gui = qteGUI.Get()) gui->ResetGUI();
    QTESuccessPart::StartPart(std::move(onEnd));
}

engine::Routine QTESuccessPartNextQTE::Iterate() {
    return Glide(qteConfig->successNextQteTime, true);
}

void QTESuccessPartNextQTE::SetNextEnemyControler(NavPointEnemyController* enemy) {
    nextEnemyController = enemy;
}

NavPointEnemyController* QTESuccessPartNextQTE::GetNextEnemy() const {
    return nextEnemyController.Get();
}
