#pragma once
// The fire types of the demo weapons, in the order the switch key steps
// through them.

enum class FireType { RayCast = 0, RayCastAll = 1, Shotgun = 2, ShotgunAll = 3, Projectile = 4 };

// The member's name as the demo's "FireType" label shows it; "" past the last member.
[[nodiscard]] constexpr const char* FireTypeName(FireType type) noexcept {
    switch (type) {
        case FireType::RayCast:
            return "RayCast";
        case FireType::RayCastAll:
            return "RayCastAll";
        case FireType::Shotgun:
            return "Shotgun";
        case FireType::ShotgunAll:
            return "ShotgunAll";
        case FireType::Projectile:
            return "Projectile";
    }
    return "";
}

// The next type round the ring; a value past the last member stays as it is.
[[nodiscard]] constexpr FireType NextFireType(FireType type) noexcept {
    switch (type) {
        case FireType::RayCast:
            return FireType::RayCastAll;
        case FireType::RayCastAll:
            return FireType::Shotgun;
        case FireType::Shotgun:
            return FireType::ShotgunAll;
        case FireType::ShotgunAll:
            return FireType::Projectile;
        case FireType::Projectile:
            return FireType::RayCast;
    }
    return type;
}

// Whether the shotgun's fire-rate entry gates this type.
[[nodiscard]] constexpr bool IsShotgun(FireType type) noexcept {
    return type == FireType::Shotgun || type == FireType::ShotgunAll;
}
