/*
 * Shows one boss as an avatar whose look follows from its status, and plays clips on it. SetData
 * sets every status-dependent part anew, so the same avatar can be given another boss or status
 * later.
 */
#include "game/mission/boss_avatar.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/constants.h"

namespace {
constexpr const char* kGrayscale = "_GrayscaleFactor";  // 0 colour, 1 grey
}  // namespace

void BossAvatar::SetData(std::shared_ptr<engine::Sprite> sprite, AvatarStatus status) {
    engine::SpriteRenderer* avatar = avatarRenderer.Get();
    engine::SpriteRenderer* mark = statusRenderer.Get();
    if (avatar != nullptr) avatar->SetSprite(std::move(sprite));
    avatarStatus = status;
    const bool locked = status == AvatarStatus::Hidden;
    if (engine::GameObject* lock = bossLocked.Get()) lock->SetActive(locked);
    transform().SetLocalScale(status == AvatarStatus::Current ? Constants::currentAvatarSize
                                                              : Constants::completedAvatarSize);
    if (avatar != nullptr) {
        // A hidden boss still receives its sprite, but the renderer is off, so only the lock and
        // the padlock mark show.
        avatar->SetEnabled(!locked);
        // Written for Current as well as Completed: an avatar that was grey at 1 must go back to 0
        // to regain its colour.
        if (!locked)
            avatar->material()->SetFloat(kGrayscale, status == AvatarStatus::Completed ? 1.0f : 0.0f);
    }
    if (mark != nullptr) {
        mark->SetSprite(status == AvatarStatus::Hidden      ? padlockSprite
                        : status == AvatarStatus::Completed ? checkedSprite
                                                            : nullptr);
    }
}

void BossAvatar::PlayAnim(const std::shared_ptr<const engine::AnimationClip>& clip) {
    engine::Animation* player = anim.Get();
    if (player == nullptr || !clip) return;
    // Play looks the clip up by name, so it has to be added first.
    player->AddClip(clip, clip->name());
    player->Play(clip->name());
}
