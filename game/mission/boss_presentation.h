#pragma once
// The boss presentation's camera rig: flies close to the roaring boss along
// the clips set up for that boss, slows the Global timeline along its curve,
// plays the boss's roar and shows its name, objective and information. Its
// clips call "ChangeTimeSpeed", "PlayTextAnim" and "OnEnd" by name.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "game/core/dictionary_int_boss_cam_setup.h"
#include "game/mission/boss_texts.h"

namespace engine {
class Animation;
class AudioClip;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class NavPointEnemyController;
class SoundPlayer;
class StringLabel;

class BossPresentation final : public engine::Component, public BossTexts {
public:  // engine callbacks
    void OnActivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void StartBossAnimation(engine::Transform& startPoint, std::function<void()> onEnd,
                            NavPointEnemyController* controller);

public:  // called by name from the rig's clips
    void ChangeTimeSpeed();
    engine::Routine ChangeTimeSpeedC(float slowMoSeconds);
    void PlayTextAnim();
    void OnEnd();

public:  // the roar for an enemy id; `trex` for any id without its own
    [[nodiscard]] std::shared_ptr<engine::AudioClip> RoarFor(int enemyID) const;

public:
    engine::Ref<engine::Animation> camPositionAnim;
    engine::Ref<engine::Animation> camFovAnim;
    engine::Ref<engine::Animation> textAnimation;
    std::function<void()> onAnimEnded;
    engine::AnimationCurve animCurve;  // Global's time scale over the slow-motion's 0..1
    float timeSlowMo = 2;              // seconds
    engine::Ref<NavPointEnemyController> enemyController;
    DictionaryIntBossCamSetup cameraSetups;  // by enemy id
    std::shared_ptr<engine::AudioClip> trex;
    std::shared_ptr<engine::AudioClip> monolpousaura;
    std::shared_ptr<engine::AudioClip> aucasaura;
    std::shared_ptr<engine::AudioClip> spinosaurusa;
    std::shared_ptr<engine::AudioClip> suchomimusa;
    engine::Ref<SoundPlayer> soundPlayer;
};
