#include "content/code/services/google_login_button.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/menus/google_login.h"
#include "game/menus/main_menu_controller.h"

namespace content {

void BuildGoogleLogin(MainMenuController& menu, engine::GameObject& bottomBar) {
    engine::GameObject& object = engine::GameObject::Create("GoogleLogin");
    // Inactive while it is wired: its activation is what shows the right button.
    object.SetActive(false);
    object.transform().SetParent(&bottomBar.transform(), false);
    object.AddComponent<GoogleLogin>().mainMenu = engine::Ref<MainMenuController>(menu);
    object.SetActive(true);
}

}  // namespace content
