#include "game/ads/age_tag_window_example.h"

#include "engine/core/game_object.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/static_reset.h"

void AgeTagWindowExample::Show() {
    gameObject().SetActive(true);
    OnShown.Fire();
}

void AgeTagWindowExample::Confirm(int age) {
    if (age < 0) return;
    AgeTagManager::SetAge(age);
    gameObject().SetActive(false);
    WindowClosed.Fire();
}

static const StaticReset kReset{"AgeTagWindowExample", &AgeTagWindowExample::ResetForTesting};
