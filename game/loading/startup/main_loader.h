#pragma once
// The start-up loader of the first scene. It brings the game's services up
// in a fixed order across frames behind its two stone halves, waits for the
// saved state, the content tables, the shop, the adverts and the age gate,
// then opens the first scene: the menu "MenuNEW" for a player past the
// tutorial's way to the menu, else map 1 with the tutorial mission. When
// that scene is ready the stones slide apart and the loader destroys itself.
//
// Each wait on a service has a bound of game time: a service that never
// answers is logged and taken as failed (not signed in, adverts off, no age
// gate), so the game never stays on the stones with input locked. The age
// window itself waits for the player.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/core/pool_template.h"

namespace engine {
class GameObject;
class ShaderVariantCollection;
}  // namespace engine
class AgeTagWindowExample;
namespace Vexmo::AssetBundles {
class InitialAssetManager;
}
class StartupServices;

class MainLoader final : public engine::Component {
public:
    using Action = std::function<void()>;
    // Seconds of game time a service may take to answer before it counts as failed.
    static constexpr float kServiceWaitSeconds = 12;
    static constexpr float kShopWaitSeconds = 5;

public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // routines, run by Load one after another
    engine::Routine Load();
    engine::Routine PrefsPart();
    engine::Routine DataLoadPart();
    engine::Routine LoadScenePart();
    // Starts the first-run bundle download and ends; the sequence does not
    // run it, the maps ship with the game.
    engine::Routine AssetBundlePart();

public:  // endings
    // Raises ShowEntry with Autodestroy; true while an entry advert runs.
    bool ShowEntryAd();
    void Autodestroy();
    // The mission initialiser's end event on the tutorial path.
    void OpenLoader(const PoolTemplate& targetTemplate, int targetEnemyID);
    void FadeOutLoading();
    void LoadingMenuCompleted();
    void LoadingGameCompleted();

public:  // handlers
    void SoundTutorialFix();
    void AgeWindowClosed() noexcept { ageWindowClosed = true; }
    void SuccessAuthentication(std::string_view message);
    void EndAuthenticatioFailed(std::string_view message);
    void CloseLoaderReally();

public:  // statics
    static inline EventExtensions::EventDelegate<Action> ShowEntry;
    static inline bool PlayGameServicesEnd = false;  // the sign-in has ended or was not attempted
    static inline bool debugStart = false;           // a scene started without this sequence
    // What the sequence calls; the real services unless a test put its recording double here.
    static inline std::shared_ptr<StartupServices> services;
    static void ResetForTesting() noexcept;

public:  // set in the first scene
    engine::Ref<AgeTagWindowExample> AgeTagWindow;
    bool ageWindowClosed = false;
    engine::Ref<engine::GameObject> stoneBottom;
    engine::Ref<engine::GameObject> stoneTop;
    engine::Ref<Vexmo::AssetBundles::InitialAssetManager> initialAssetManager;
    std::vector<std::shared_ptr<engine::ShaderVariantCollection>> firstRunCollection;  // warming order
    int currentSelectedConfig = 0;  // which of the bundle loader's catalogue addresses to use

private:
    [[nodiscard]] StartupServices& Services();
    // Waits frame by frame until the condition holds or kServiceWaitSeconds
    // of game time have passed; `answered` tells which.
    engine::Routine WaitForService(std::function<bool()> condition, const char* what, bool& answered);
    engine::Routine SignIn();
    engine::Routine AgeGate();
    engine::Routine WarmFirstRunCollections();
    void WipeForTutorial();
    engine::Routine GiveUpToMenu(const std::string& failedScene);
    void MarkLoaderFinished();

    std::shared_ptr<StartupServices> running;  // kept for the loader's life
    bool loaderFinishedMarked = false;
    bool fellBackToMenu = false;  // the first scene failed; the menu took its place
};
