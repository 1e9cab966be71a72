/*
 * Runs the stone screen from closing to its own removal. Load chains the caller's actions and
 * starts the closing clip; later Continue calls one of the GoTo methods by name, which arms the
 * opened event and appends the loader's destruction. OnStoneOpened then fires that event.
 */
#include "game/loading/startup/stone_loader.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/fx/sound_manager.h"
#include "game/mission/loader_hand_over.h"

namespace {
constexpr float kGamePlayOpenDelaySeconds = 0.4f;
}  // namespace

void StoneLoader::Load(bool loadLevel, Action onClosedAction, Action onLoaderOpen) {
    if (!instance) {
        const engine::Template* source = engine::Resources::LoadTemplate(kTemplate);
        if (source == nullptr) throw std::runtime_error(std::string("no loader template ") + kTemplate);
        engine::GameObject& made = engine::Instantiate(*source);
        instance = made.GetComponent<StoneLoader>();
        engine::DontDestroyOnLoad(made);
    } else {
        // Leftover actions from the previous close would otherwise run again with the new ones.
        instance->ResetEvents();
    }
    BaseLoader& loader = *instance;
    if (loadLevel) loader.AppendOwn(onClosed, &BaseLoader::LoadBlank);
    Append(onClosed, std::move(onClosedAction));
    Append(loader.onLoaderOpen, std::move(onLoaderOpen));
    // Closing comes last, so that the chains are complete before the clip starts.
    loader.Close();
}

// Continue and Invoke find methods by these strings, so a renamed entry must change with its
// callers.
void StoneLoader::DeclareMethods(engine::MethodTable& table) const {
    BaseLoader::DeclareMethods(table);
    table.Add("GoToPostGame", &StoneLoader::GoToPostGame);
    table.Add("GoToMenu", &StoneLoader::GoToMenu);
    table.Add("GoToGamePlay", &StoneLoader::GoToGamePlay);
    table.Add("OpenDelayed", &StoneLoader::OpenDelayed);
}

void StoneLoader::OnLevelInitialized(engine::GameObject* /*targetTemplate*/, int /*targetEnemyID*/) {}

void StoneLoader::Continue() {
    CallMethod(continueAction);
}

// Until a continue action sets the flag, an opening fires nothing and the loader stays.
void StoneLoader::OnStoneOpened() {
    if (enableOpenEvent) onLoaderOpen.Fire();
}

void StoneLoader::Close() {
    PlayAnim(closeAnimName);
    SoundManager::PlayStoneMotion();
}

void StoneLoader::Open() {
    PlayAnim(openAnimName);
}

void StoneLoader::GoToPostGame() {
    enableOpenEvent = true;
    // Appended behind the caller's opened action, so that one runs before the loader goes.
    AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
    Open();
}

void StoneLoader::GoToMenu() {
    enableOpenEvent = true;
    // Nothing runs onLoaded here: the relay opens the screen once the menu is in.
    AppendOwn(onLoaded, &BaseLoader::Open);
    AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
}

void StoneLoader::GoToGamePlay() {
    Invoke("OpenDelayed", kGamePlayOpenDelaySeconds);
}

void StoneLoader::OpenDelayed() {
    // The flag and both actions must be in place before StartGame, which leads to the opening.
    enableOpenEvent = true;
    Append(onLoaderOpen, &LoaderHandOver::EnableControl);
    AppendOwn(onLoaderOpen, &BaseLoader::DestroyLoader);
    // The controller opens the screen when it switches to the game's view.
    LoaderHandOver::StartGame();
}
