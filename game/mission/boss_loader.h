#pragma once
// The loading screen of boss missions: the map's six bosses as avatars with
// a progress mask sliding to the current one, then, once the map is set up,
// the boss presentation over the real boss kept hidden until it ends. Any
// key or the back key skips the presentation. Built from "Loaders/BossLoader".
//
// Its clips call "PlayAvatarAnim" (slot), "StartMovingMask", "PlayBossAnim"
// and "Continue" by name.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/loading/startup/base_loader.h"
#include "game/mission/boss_avatar.h"

namespace engine {
class AnimationClip;
class GameObject;
class Sprite;
class Template;
}  // namespace engine
class GroundNavPointEnemyController;
class Hint;
class LoaderProgressMask;
class NavPointEnemyController;
class StringData;
class StringLabel;

class BossLoader final : public BaseLoader {
public:
    static constexpr const char* kTemplate = "Loaders/BossLoader";
    static constexpr int kSlots = 6;
    static constexpr int kFirstBossID = 22;
    static constexpr int kLastBossID = 26;

    struct BossAvatarData {
        std::shared_ptr<engine::Sprite> sprite;
        std::shared_ptr<const engine::AnimationClip> animationClip;
    };

public:  // entry points
    static void Load(bool loadLevel, const std::array<int, kSlots>& bossIDs, int currentBoss,
                     const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                     Action onInitialized = nullptr, Action onClosedAction = nullptr,
                     Action onLoadedAction = nullptr, Action onLoaderOpen = nullptr);
    static BossLoader& Create();

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // BaseLoader's slots
    void OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) override;
    void ResetEvents() override;
    void Continue() override;
    void OnStoneOpened() override;
    void Close() override;
    void Open() override;  // plays the open clip the first time only

public:  // commands
    void SetBossData(int avatarNo, int bossNo, BossAvatar::AvatarStatus status);
    void GoToGamePlay();
    void BossAnimationEnd();
    void SaveLoadBlank() { LoadBlank(); }

public:  // called by name from the clips
    void PlayAvatarAnim(int slot);
    void StartMovingMask();
    void PlayBossAnim();

public:                                           // set on the loader object
    std::vector<BossAvatarData> bossAvatarsData;  // entry k: enemy id 22 + k
    std::array<engine::Ref<BossAvatar>, kSlots> avatars;
    std::array<int, kSlots> avatarNumbers{};
    engine::Ref<engine::GameObject> objectiveHolder;
    engine::Ref<LoaderProgressMask> mask;
    engine::Vector3 progressPosition{};
    engine::Ref<StringLabel> objectiveLoaderLabel;
    engine::Ref<Hint> hint;
    bool enemyShowcase = true;
    Chain onShowCaseOpen;
    engine::Ref<GroundNavPointEnemyController> gameBossController;
    engine::Ref<NavPointEnemyController> loaderBossController;
    const engine::Template* bossCamHolder = nullptr;
    engine::Ref<engine::GameObject> bossCam;
    bool isOpened = false;

private:
    [[nodiscard]] static bool IsBoss(int enemyID) noexcept {
        return enemyID >= kFirstBossID && enemyID <= kLastBossID;
    }
    void StartRealBoss();
};
