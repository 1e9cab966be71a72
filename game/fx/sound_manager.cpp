#include "game/fx/sound_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SoundManager", [] { SoundManager::muteSound.Clear(); }};
