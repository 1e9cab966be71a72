#pragma once
// The authorisation panel of the sheet-access debug screen: shows the state
// of AuthManager every frame and asks it for a new token from its button.
// Its labels and background come from the scene.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Vexmo::GoogleDriveAccess::UI {

class Control final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the panel
    void RefreshAuth();
    void AuthAction();  // the button
    void TestLoad() {}

    static constexpr std::string_view kForceReauthLabel = "Force reauth";
    static constexpr std::string_view kAuthLabel = "Auth";

    engine::Ref<engine::Text> authButtonLabel;
    engine::Ref<engine::Text> authStatusLabel;
    engine::Ref<engine::Image> authBG;           // set in the scene; not used by the code
    engine::Ref<engine::InputField> inputField;  // set in the scene; not used by the code

private:
    std::string statusText;
};

}  // namespace Vexmo::GoogleDriveAccess::UI
