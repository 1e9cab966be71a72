#pragma once
// The popup layout asset "PopupDataSO", read from "Popups/PopupDataSO.json"
// (written by content/tools/make_popup_layouts.py).

#include <memory>
#include <string_view>

struct PopupDataSO;

namespace content {

// The file, named as resource without its extension; its registration reads it whole.
inline constexpr std::string_view kPopupLayoutsFile = "Popups/PopupDataSO";

// Throws std::runtime_error naming the file and the fault for a bad file.
[[nodiscard]] std::shared_ptr<PopupDataSO> ReadPopupLayouts(std::string_view json);
void RegisterPopupLayouts();

}  // namespace content
