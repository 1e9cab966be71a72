#pragma once
// The first-sessions sign-in prompt "LoginPopup", laid out by the data file
// "Popups/LoginPopup.json": the prompt's slide clips, its texts and its two
// buttons bound to Login. No scene of the game places it.

#include <string_view>

namespace content {

inline constexpr std::string_view kLoginPopupLayoutFile = "Popups/LoginPopup";

void RegisterLoginPopupTemplate();

}  // namespace content
