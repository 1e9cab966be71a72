// The menu scene "MenuNEW". Its pages come with the menus; until then it
// holds one object that tells the log the menu is up, and the privacy-policy
// window (inactive) behind its start control.

#include "content/code/content_registration.h"
#include "content/code/services/privacy_policy_window.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace content {
namespace {

class MenuSceneMarker final : public engine::Component {
public:
    void OnFirstFrame() override { engine::Log("[MenuNEW] the menu scene is up"); }
};

void BuildMenuScene() {
    engine::GameObject::Create("MenuNEW").AddComponent<MenuSceneMarker>();
    AddPrivacyPolicyWindow();
}

}  // namespace

static const ContentRegistration kMenuScene{
    "menus", [] { engine::SceneManager::RegisterScene("MenuNEW", BuildMenuScene); }};

}  // namespace content
