#pragma once
// The stone loading screen as the mission session drives it: close it (with a
// scene load or none), run the closed actions, and open it again when asked to
// continue with a named action ("GoToPostGame", "GoToMenu", "GoToGamePlay").
// The loader itself belongs to the loading screens; its owner installs the
// hooks. Without hooks (a map started on its own, headless tests) the screen
// is taken as already closed: closed actions run at once, a continue or an
// open runs the opened actions, and "GoToGamePlay" starts play as the opened
// loader would.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MissionLoaderScreen final {
public:
    using Action = std::function<void()>;

    struct Hooks {
        // (scene to load after "Blank", or empty for none; closed action; opened action or none)
        std::function<void(const std::string&, Action, Action)> close;
        std::function<void(std::string_view)> continueWith;
        std::function<void(Action)> addOpened;
        std::function<void()> open;
    };

public:  // commands
    static void Close(const std::string& sceneToLoad, Action closed, Action opened);
    static void Continue(std::string_view actionName);
    static void AddOpenedAction(Action opened);
    // Play has begun: the screen, when one is up, opens.
    static void Open();

public:
    static inline Hooks hooks;
    // The opened actions kept while no loader is installed.
    static inline std::vector<Action> pendingOpened;
    static void ResetForTesting() noexcept {
        hooks = {};
        pendingOpened.clear();
    }

    MissionLoaderScreen() = delete;
};
