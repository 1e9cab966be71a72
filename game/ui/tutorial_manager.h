#pragma once
// The tutorial manager moved to the tutorial's folder.

#include "game/ui/tutorial/tutorial_manager.h"
