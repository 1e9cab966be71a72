#pragma once
// The gun page of the menu scene: its controller, status strip, dots, swipe
// area and the camera row of turntables, built onto the scene's gun panels.

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class BasicButton;
class StringLabel;

namespace content {

// The model the gun row shows for a gun whose own model has not loaded.
inline constexpr const char* kGunPlaceholderModel = "GunPlaceholder";

// `panels` are the scene's animated panels by name; the gun panels must be there.
void BuildGunPage(const std::map<std::string, engine::GameObject*>& panels);

// "GunPrevBtn" and "GunNextBtn" of the layout's page buttons page the guns;
// a name the layout lacks is bad content.
void WireGunPageButtons(const std::map<std::string, BasicButton*>& buttons);

// The page's parts: a child at a local position, and a translated label on one.
engine::GameObject& GunPageNode(engine::Transform& parent, const char* name, engine::Vector3 at = {});
StringLabel& GunPageText(engine::Transform& parent, const char* name, engine::Vector3 at = {});

}  // namespace content
