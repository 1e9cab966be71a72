#pragma once
// The lookup of a gun's display model for the hero models, through the asset
// bundle module as the game configures it.

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/routine.h"

// "guns/gun" + number + "asset" (no separators), and "PostGameWeapon" + number.
[[nodiscard]] std::string HeroGunBundleName(int modelNumber);
[[nodiscard]] std::string HeroGunAssetName(int modelNumber);

// Waits for the bundle and the asset; `model` stays none when the lookup
// found no template. The holder outlives the routine's caller frame.
[[nodiscard]] engine::Routine FetchHeroGunModel(int modelNumber,
                                                std::shared_ptr<const engine::Template*> model);
