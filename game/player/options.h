#pragma once
// The option switches kept in the saved record. Changing one saves the record
// and raises the mute event so that the sound players apply it.

class Options {
public:
    [[nodiscard]] static bool musicOn();
    static void SetMusicOn(bool on);
    [[nodiscard]] static bool soundOn();
    static void SetSoundOn(bool on);

    Options() = delete;
};
