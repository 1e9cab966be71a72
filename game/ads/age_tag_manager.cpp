#include "game/ads/age_tag_manager.h"

#include "engine/app/prefs.h"
#include "game/core/static_reset.h"

int AgeTagManager::GetAge() {
    return engine::Prefs::GetInt(kUserAgeKey, -1);
}

void AgeTagManager::SetAge(int age) {
    engine::Prefs::SetInt(kUserAgeKey, age);
    engine::Prefs::Save();
}

static const StaticReset kReset{"AgeTagManager", &AgeTagManager::ResetForTesting};
