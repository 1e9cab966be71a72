#pragma once
// The loading screen of normal, freelance and daily-hunt missions on the
// outdoor maps. Built from "Loaders/MissionLoader". Opens on its showcase
// 0.3 s after the mission's set-up has ended.

#include "game/mission/enemy_showcase_loader.h"

class MissionLoader final : public EnemyShowcaseLoader {
public:
    static constexpr const char* kTemplate = "Loaders/MissionLoader";

public:  // the entry point, called by the map page after it has named the map
    static void Load(bool loadLevel, const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                     Action onInitialized = nullptr, Action onClosedAction = nullptr,
                     Action onLoadedAction = nullptr, Action onLoaderOpen = nullptr);

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // BaseLoader's slots
    void OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) override;
    void Close() override;
    void Open() override;

public:  // routines
    engine::Routine LaunchLevel();

public:
    std::vector<engine::Ref<engine::GameObject>> spawnGroups;  // the stage's decoration groups

private:
    void DecorateShowcase(engine::GameObject& enemy, engine::Transform& placement) override;
};
