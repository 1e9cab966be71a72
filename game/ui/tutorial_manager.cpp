/*
 * Ties TutorialManager::ResetForTesting to a static-reset entry through one file-scope object.
 */
#include "game/ui/tutorial_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"TutorialManager", &TutorialManager::ResetForTesting};
