#pragma once
// The first-sessions sign-in prompt "LoginPopup", laid out by the data file
// "Popups/LoginPopup.json": the prompt's slide clips, its texts and its two
// buttons bound to Login. The first menu a run opens places it, so each
// start counts one session.

#include <string_view>

namespace engine {
class Transform;
}

namespace content {

inline constexpr std::string_view kLoginPopupLayoutFile = "Popups/LoginPopup";

void RegisterLoginPopupTemplate();
// Under `menuRoot`, when the menu being built is the run's first: the
// prompt counts the session and, when wanted, slides in over the menu. The
// menu a mission returns to places none.
void PlaceLoginPrompt(engine::Transform& menuRoot);

}  // namespace content
