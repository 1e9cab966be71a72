#pragma once
// A component of the sheet-access debug screen that the scene places; it has
// no behaviour.

#include "engine/core/component.h"

namespace Vexmo::GoogleDriveAccess::UI {

class LoggerUI final : public engine::Component {};

}  // namespace Vexmo::GoogleDriveAccess::UI
