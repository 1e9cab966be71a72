#pragma once
// One enemy route of nav points in a map scene. The spawner's route
// dictionary refers to it by route number; its points and walking rules
// belong to the enemy navigation.

#include "engine/core/component.h"

class NavPointRoute : public engine::Component {};
