#include "game/services/leaderboards.h"

void Leaderboards::Init() {}
