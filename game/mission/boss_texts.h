#pragma once
// The boss's texts and kind icon that both boss screens (the presentation rig
// and the presentation end screen) show, filled from the selected mission.

#include <memory>

#include "engine/core/ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class StringLabel;

struct BossTexts {
    // The boss's name and information and its kind's icon; a missing label is skipped.
    void FillBossTexts() const;

    engine::Ref<StringLabel> previewObjectiveLabel;
    engine::Ref<StringLabel> previewBossNameLabel;
    engine::Ref<StringLabel> enemyInformationLabel;
    engine::Ref<engine::SpriteRenderer> enemyTypeIcon;
    std::shared_ptr<engine::Sprite> preyIcon;
    std::shared_ptr<engine::Sprite> hunterIcon;
};
