#pragma once
// The popup manager's template "PopupHelper" with its darkened background,
// and the generic popup views "GenericPopup" and "GenericPopupSpecial" with
// the slide clips they play; the fixed popups "ExitPopup", "LevelUpPopup",
// "OptionsPopup", "OptionsPopupGamepad" and "ConflictPopup"; the special-offer view "SpecialOffer".
// The rating popup "RaterPopup" is the rater's own (code/services/rater_popup_template.h).

namespace content {

void RegisterPopupTemplates();

}  // namespace content
