#pragma once
// The input-script lines by which a player answers the first scene's age
// window: 01, January and the fifteenth year listed (2012 on the scripted
// clock's 1 January 2026), then confirm. Screen points are pixels of the
// 1920 x 1080 phone screen from the bottom-left; each list opens below
// itself, one entry per 50 pixels (content/ui/age-tag-window.json). The
// window must be open by `at` seconds; the taps take 1.25 s.

#include <string>
#include <utility>

namespace app_testing {

[[nodiscard]] inline std::string AgeWindowAnswer(float at) {
    const std::pair<int, int> taps[] = {{510, 840},  {510, 740}, {960, 840}, {960, 740},
                                        {1410, 840}, {1410, 40}, {960, 240}};
    std::string lines;
    for (const auto& [x, y] : taps) {
        const std::string point = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        lines += std::to_string(at) + " touch 0 down" + point;
        lines += std::to_string(at + 0.05f) + " touch 0 up" + point;
        at += 0.2f;
    }
    return lines;
}

}  // namespace app_testing
