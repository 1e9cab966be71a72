#pragma once
// One boss of the boss loader's row: played ones grey and ticked, the
// current one enlarged in colour, later ones hidden behind a padlock.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class BossAvatar final : public engine::Component {
public:
    enum class AvatarStatus { Completed = 0, Current = 1, Hidden = 2 };

public:  // commands
    void SetData(std::shared_ptr<engine::Sprite> sprite, AvatarStatus status);
    // Adds the clip under its own name and plays it.
    void PlayAnim(const std::shared_ptr<const engine::AnimationClip>& clip);

public:
    AvatarStatus avatarStatus = AvatarStatus::Hidden;
    engine::Ref<engine::GameObject> bossLocked;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::SpriteRenderer> avatarRenderer;
    engine::Ref<engine::SpriteRenderer> statusRenderer;
    std::shared_ptr<engine::Sprite> checkedSprite;
    std::shared_ptr<engine::Sprite> padlockSprite;
};
