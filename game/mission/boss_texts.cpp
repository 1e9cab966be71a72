#include "game/mission/boss_texts.h"

#include "engine/render/sprite_renderer.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy.h"
#include "game/mission/game_mission_data.h"

void BossTexts::FillBossTexts() const {
    const auto& mission = PlayerData::selectedMissionGameData;
    if (!mission) return;
    // The pre-game objective text comes with the mission record's descriptions;
    // until then the label keeps what the template gives it.
    if (StringLabel* bossName = previewBossNameLabel.Get()) {
        if (const auto name = mission->GetTargetNameData()) bossName->UpdateTextAndSize(*name);
    }
    if (StringLabel* information = enemyInformationLabel.Get()) {
        if (const auto text = mission->GetEnemyInformation()) information->UpdateTextAndSize(*text);
    }
    if (engine::SpriteRenderer* typeIcon = enemyTypeIcon.Get()) {
        typeIcon->SetSprite(mission->GetTargetType() == TypesOfEnemies::Hunter ? hunterIcon : preyIcon);
    }
}
