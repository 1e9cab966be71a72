#include "game/enemy/enemy_event_receiver.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"EnemyEventReceiver", &EnemyEventReceiver::ResetForTesting};
