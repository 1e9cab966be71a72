#pragma once
// The marker of the camera that draws the scope picture; it holds nothing
// and does nothing.

#include "engine/core/component.h"

class ZoomCameraRender final : public engine::Component {};
