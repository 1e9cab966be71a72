#pragma once
// The start-up loader moved to the start-up folder.
#include "game/loading/startup/main_loader.h"
