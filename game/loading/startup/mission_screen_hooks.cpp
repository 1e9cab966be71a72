/*
 * Four free functions stand in for the mission's loading-screen calls once they are installed as
 * hooks. Close starts a stone loader, and the other three look up BaseLoader::instance at each
 * call. If it is empty, they hand the same call back to MissionLoaderScreen with the hooks taken
 * out.
 */
#include "game/loading/startup/mission_screen_hooks.h"

#include <string>
#include <utility>

#include "game/core/global.h"
#include "game/loading/startup/stone_loader.h"
#include "game/mission/mission_loader_screen.h"

namespace {

// The loader went (it destroys itself once open): the call runs as it does
// with no loader installed, and the hooks stay for the next close.
template <class F>
void WithoutLoader(F call) {
    // Emptying the hooks first is what stops a loop: with them in place,
    // MissionLoaderScreen::Continue would come straight back to ContinueWith.
    MissionLoaderScreen::Hooks kept = std::exchange(MissionLoaderScreen::hooks, {});
    call();
    MissionLoaderScreen::hooks = std::move(kept);
}

void Close(const std::string& sceneToLoad, MissionLoaderScreen::Action closed,
           MissionLoaderScreen::Action opened) {
    // An empty name means no scene change: Global::levelToLoad keeps its value and "Blank" is not
    // loaded.
    if (!sceneToLoad.empty()) Global::levelToLoad = sceneToLoad;
    StoneLoader::Load(!sceneToLoad.empty(), std::move(closed), std::move(opened));
}

void ContinueWith(std::string_view actionName) {
    BaseLoader* loader = BaseLoader::instance.Get();
    if (!loader) {
        WithoutLoader([actionName] { MissionLoaderScreen::Continue(actionName); });
        return;
    }
    loader->SetContinueAction(actionName);
    loader->Continue();
}

void AddOpened(MissionLoaderScreen::Action opened) {
    BaseLoader* loader = BaseLoader::instance.Get();
    if (!loader) {
        WithoutLoader([&opened] { MissionLoaderScreen::AddOpenedAction(std::move(opened)); });
        return;
    }
    BaseLoader::Append(loader->onLoaderOpen, std::move(opened));
}

void Open() {
    BaseLoader* loader = BaseLoader::instance.Get();
    if (!loader) {
        WithoutLoader([] { MissionLoaderScreen::Open(); });
        return;
    }
    loader->Open();
}

}  // namespace

void InstallMissionScreenHooks() {
    // The list is positional, so its order must follow the fields of Hooks.
    MissionLoaderScreen::hooks = {&Close, &ContinueWith, &AddOpened, &Open};
}
