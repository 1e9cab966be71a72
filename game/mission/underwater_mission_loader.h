#pragma once
// The loading screen of missions on the underwater map. Built from
// "Loaders/UnderwaterMissionLoader". Opens on its showcase in the frame the
// set-up ends and plays the stone sound as it opens rather than as it closes.

#include "game/mission/enemy_showcase_loader.h"

class UnderwaterMissionLoader final : public EnemyShowcaseLoader {
public:
    static constexpr const char* kTemplate = "Loaders/UnderwaterMissionLoader";

public:  // the entry point
    static void Load(bool loadLevel, const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                     Action onInitialized = nullptr, Action onClosedAction = nullptr,
                     Action onLoadedAction = nullptr, Action onLoaderOpen = nullptr);

public:  // BaseLoader's slots
    void OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) override;
    void Close() override;
    void Open() override;
};
