#pragma once
// Shared by the tween tests: an engine per test, and a component that notes
// every call it receives by name, in order, with its argument.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {

class CallNotes : public engine::Component {
public:
    void SetGrayscale(float value) { Note("SetGrayscale", std::to_string(value)); }
    void UpdateCash(int value) {
        cash.push_back(value);
        Note("UpdateCash", std::to_string(value));
    }
    void Colored() { Note("Colored", ""); }
    void ChangePagination(int selectedMap) { Note("ChangePagination", std::to_string(selectedMap)); }
    void Started() { Note("Started", ""); }
    void Moved() { Note("Moved", ""); }
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("SetGrayscale", &CallNotes::SetGrayscale);
        table.Add("UpdateCash", &CallNotes::UpdateCash);
        table.Add("Colored", &CallNotes::Colored);
        table.Add("ChangePagination", &CallNotes::ChangePagination);
        table.Add("Started", &CallNotes::Started);
        table.Add("Moved", &CallNotes::Moved);
    }

    void Note(const std::string& method, const std::string& argument) {
        calls.push_back(argument.empty() ? method : method + "(" + argument + ")");
    }

    std::vector<std::string> calls;
    std::vector<int> cash;
};

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    // Ends the run of frames as soon as `done` holds; returns the number of
    // frames it took, or -1 when it never held within `limit` frames.
    template <class Done>
    int FramesUntil(Done done, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(kFrame);
            if (done()) return frame;
        }
        return -1;
    }

    engine::Engine engine;
};

inline void ExpectVector(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectColor(engine::Color actual, engine::Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace enginetest
