#pragma once
// The plain stone screen: closes over the post-game hand-over, the way back
// to the menu and mission restarts, and opens through one of the named
// continue actions once the caller is ready. Built from the template
// "Loaders/StoneLoader".

#include "engine/core/ref.h"
#include "game/loading/startup/base_loader.h"

class StoneLoader final : public BaseLoader {
public:
    static constexpr const char* kTemplate = "Loaders/StoneLoader";

public:  // the entry point
    // Makes the loader (or reuses the current one with its events emptied),
    // chains the actions and closes. With loadLevel, "Blank" is loaded
    // before onClosedAction runs.
    static void Load(bool loadLevel, Action onClosedAction, Action onLoaderOpen);

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // BaseLoader's slots
    void OnLevelInitialized(const PoolTemplate& targetTemplate, int targetEnemyID) override;
    void Continue() override;
    void OnStoneOpened() override;
    void Close() override;
    void Open() override;

public:  // continue actions, called by name
    void GoToPostGame();
    void GoToMenu();
    void GoToGamePlay();
    void OpenDelayed();

public:
    engine::Ref<engine::GameObject> stoneTop;
    engine::Ref<engine::GameObject> stoneBottom;
};
