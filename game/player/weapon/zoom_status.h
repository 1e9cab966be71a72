#pragma once
// Whether the scope view is up. Shared by the weapon, the HUD and the effects.

enum class ZoomStatus : int { Zoomed = 0, UnZoomed = 1 };
