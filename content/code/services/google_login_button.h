#pragma once
// The games-service buttons' part of the menu scene: the component that keeps
// the main bar's leaderboards and sign-in buttons in step with the sign-in.

namespace engine {
class GameObject;
}
class MainMenuController;

namespace content {

void BuildGoogleLogin(MainMenuController& menu, engine::GameObject& bottomBar);

}  // namespace content
