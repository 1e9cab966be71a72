#pragma once
// The popup manager's template "PopupHelper" with its darkened background,
// and the generic popup views "GenericPopup" and "GenericPopupSpecial" with
// the slide clips they play; the fixed popups "ExitPopup", "LevelUpPopup",
// "OptionsPopup", "OptionsPopupGamepad", "RaterPopup" and "ConflictPopup"; the special-offer view
// "SpecialOffer".

namespace content {

void RegisterPopupTemplates();

}  // namespace content
