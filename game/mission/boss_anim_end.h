#pragma once
// A presentation end screen some bosses use: its animator shows the boss and
// the texts, and its last clip event hands on to the loader's continue action.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/mission/boss_texts.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class StringLabel;

class BossAnimEnd final : public engine::Component, public BossTexts {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:                          // called by name from the clips
    void PlayAnim(int enemyID);  // the trigger "Enemy<id>"
    void ShowText();
    void OnEnd();  // the current loader's Continue

public:
    static inline engine::Ref<BossAnimEnd> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> text;
};
