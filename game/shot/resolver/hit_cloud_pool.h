#pragma once
// The pool of hit clouds of a mission scene.

#include "game/core/base_pool.h"
#include "game/shot/resolver/hit_info_cloud.h"

class HitCloudPool final : public BasePool<HitInfoCloud> {};
