#pragma once
// The mesh ray-cast demo's two smaller weapons, each in a scene of its own in
// front of the demo's targets: the simple weapon ("RayCastSimpleWeaponDemo"),
// one ray or a fan of rays that bleed the skinned targets and kill them by
// message, and the advanced weapon ("RayCastAdvancedDemo"), the demo
// shooter's controls with only its bullet and grenade acting on the scene.
// The camera the rays leave from carries the ray marker, the muzzles the
// sphere casts leave from the sphere marker.

namespace content {

inline constexpr const char* kSimpleWeaponDemoScene = "RayCastSimpleWeaponDemo";
inline constexpr const char* kAdvancedWeaponDemoScene = "RayCastAdvancedDemo";

// The message the simple weapon sends a skinned hit; the demo targets answer it.
inline constexpr const char* kSimpleWeaponDamageMessage = "Kill";

}  // namespace content
