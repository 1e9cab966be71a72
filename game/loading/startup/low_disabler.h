#pragma once
// A marker that scenes may carry on objects meant for low-end devices; it
// has no data and does nothing.

#include "engine/core/component.h"

class LowDisabler final : public engine::Component {};
