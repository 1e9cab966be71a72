#pragma once
// Two shot settings of a gun model as its authoring keeps them, hip and
// scoped. Nothing reads or writes them: a shot's feel comes from the gun table.

struct GunSettingsCurve {
    float ShootWeapon = 0.5f;
    float ShootZoomWeapon = 0.5f;
};
