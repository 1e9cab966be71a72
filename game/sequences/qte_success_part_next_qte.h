#pragma once
// The end of a won QTE when another hunter is about to attack: the same
// death, shorter, without the return to the game camera; the manager then
// starts the next attacker's QTE at once.

#include "game/sequences/qte_success_part.h"

class QTESuccessPartNextQTE final : public QTESuccessPart {
public:
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the next attacker
    void SetNextEnemyControler(NavPointEnemyController* enemy);
    [[nodiscard]] NavPointEnemyController* GetNextEnemy() const;
    void DisableFollow() noexcept { aimFollow = false; }
    void StartNewQTE() {}

public:
    engine::Ref<NavPointEnemyController> nextEnemyController;
};
