#pragma once
// The main menu. So far only what windows shown over it need: the action its
// back key runs, which a window replaces while it is shown.

#include <functional>

class MainMenuController {
public:
    static inline std::function<void()> backButtonAction;

    static void ResetForTesting() { backButtonAction = nullptr; }

    MainMenuController() = delete;
};
