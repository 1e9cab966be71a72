#pragma once
// The rating popup "RaterPopup", laid out by the data file
// "Popups/RaterPopup.json": the popup view with its slide clips, the rating
// panel whose not-now, low and high buttons call RaterWindow, and the
// thank-you panel with its one button, hidden until a low rating.

#include <string_view>

namespace content {

inline constexpr std::string_view kRaterPopupLayoutFile = "Popups/RaterPopup";

void RegisterRaterPopupTemplate();

}  // namespace content
