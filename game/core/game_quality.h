#pragma once
// The one global quality choice: how enemies cast shadows. Nothing changes it
// during a run, so the enemies always take the blob shadows.

class GameQuality final {
public:
    enum class Shadows { None = 0, Blob = 1, Realtime = 2 };

    static void SetShadows(Shadows s) noexcept { shadows = s; }
    [[nodiscard]] static Shadows GetShadows() noexcept { return shadows; }

    static inline Shadows shadows = Shadows::Blob;

    GameQuality() = delete;
};
