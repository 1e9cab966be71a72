#pragma once
// What the mission loaders share: the loading screen of a normal, freelance,
// daily-hunt or underwater mission that closes over the map page, brings the
// map in through "Blank", waits for the mission's set-up, may show the
// target enemy on a showcase stage, and hands the mission to its controller.
// MissionLoader and UnderwaterMissionLoader differ in their sounds, their
// showcase's decoration and how soon they open.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/loading/startup/base_loader.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Hint;
class StringData;
class StringLabel;

class EnemyShowcaseLoader : public BaseLoader {
public:
    EnemyShowcaseLoader() { enemyShowcase = true; }

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // BaseLoader's slots
    void ResetEvents() override;
    void Continue() override;
    // onLoaderOpen once the hand-over has begun, else onShowCaseOpen.
    void OnStoneOpened() override;

public:  // commands
    void SetEnemyType();
    void CreateEnemyShowcase(const PoolTemplate& targetTemplate, int enemyID);
    void GoToGamePlay();
    void EnableBackButton();
    void HideEnemyShowcase();

public:  // set on the loader object
    engine::Ref<StringLabel> enemyInformation;
    engine::Ref<StringLabel> missionDescription;
    engine::Ref<engine::SpriteRenderer> enemyTypeIcon;
    engine::Ref<Hint> hint;
    engine::Ref<engine::GameObject> dinoPresentation;
    bool enemyShowcase = true;
    Chain onShowCaseOpen;
    std::shared_ptr<engine::Sprite> hunterIcon;
    std::shared_ptr<engine::Sprite> preyIcon;
    std::vector<engine::Ref<engine::Transform>> dinoSpawnPos;  // by enemy id

protected:
    // Steps 2 to 9 of a mission loader's Load, on the loader of type L made
    // from templatePath or the current one.
    template <class L>
    static L& LoadAs(const char* templatePath, bool loadLevel,
                     const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                     Action onInitialized, Action onClosedAction, Action onLoadedAction, Action onLoaderOpen);
    // The showcase's own decoration, in the loaders that have it.
    virtual void DecorateShowcase(engine::GameObject& /*enemy*/, engine::Transform& /*placement*/) {}

private:
    static BaseLoader& MakeOrReuse(const char* templatePath);
    void Prepare(bool loadLevel, const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                 Action onInitialized, Action onClosedAction, Action onLoadedAction, Action onLoaderOpen);
};

template <class L>
L& EnemyShowcaseLoader::LoadAs(const char* templatePath, bool loadLevel,
                               const std::shared_ptr<StringData>& objectiveText, bool withEnemyShowcase,
                               Action onInitialized, Action onClosedAction, Action onLoadedAction,
                               Action onLoaderOpen) {
    // A loader of another kind still up (a stone screen that did not open)
    // gives way: the mission needs its own screen.
    if (instance && dynamic_cast<L*>(instance.Get()) == nullptr) ReplaceOtherLoader();
    auto& loader = dynamic_cast<L&>(MakeOrReuse(templatePath));
    loader.Prepare(loadLevel, objectiveText, withEnemyShowcase, std::move(onInitialized),
                   std::move(onClosedAction), std::move(onLoadedAction), std::move(onLoaderOpen));
    return loader;
}
