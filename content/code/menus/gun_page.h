#pragma once
// The gun page of the menu scene: its controller, status strip, dots, swipe
// area and the camera row of turntables, built onto the scene's gun panels.

#include <map>
#include <string>

#include "engine/core/game_object.h"

namespace content {

// `panels` are the scene's animated panels by name; the gun panels must be there.
void BuildGunPage(const std::map<std::string, engine::GameObject*>& panels);

}  // namespace content
