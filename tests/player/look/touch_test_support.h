/*
 * Sets up the scene that touch tests press and drag in, and turns what the widgets hear into text
 * that can be compared. The constructor fixes the screen size, fits the camera to it and places
 * the widgets, so a derived fixture finds them ready. All widgets append to the one list behind
 * Heard(), so a comparison also checks the order of calls between widgets. The list, the screen,
 * the platform and the display metrics outlive a test, which is why the destructor puts them back.
 */
#pragma once
// A HUD for the touch tests: a landscape screen of 800 × 480 pixels whose HUD
// camera maps a pixel onto one world unit, and widgets on the HUD layers that
// record what they hear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/display_metrics_android.h"
#include "game/player/look/touch_target.h"
#include "tests/player/input/pad_test_support.h"

namespace touch_testing {

using engine::Vector2;

// The casts cut off fractions, so 300.7 reads as 300; positions that differ by less than a pixel
// can look equal in the list.
inline std::string Text(Vector2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
}

// Every call, in order, across all widgets.
inline std::vector<std::string>& Heard() {
    // A static inside an inline function is one object for the whole program, so tests and widgets
    // share the same list.
    static std::vector<std::string> heard;
    return heard;
}

class Widget final : public engine::Component, public ITouchTarget {
public:
    void OnClick(Vector2 p) override { Heard().push_back(name() + ".OnClick" + Text(p)); }
    void OnRelease(Vector2 p) override { Heard().push_back(name() + ".OnRelease" + Text(p)); }
    void OnTouchDrag(Vector2 p) override { Heard().push_back(name() + ".OnTouchDrag" + Text(p)); }
    // The finger's number follows the position, as in "move.Clicked(300,100)#0"; the calls above
    // have no number, which tells the two kinds of press apart.
    void Clicked(Vector2 p, int finger) override {
        Heard().push_back(name() + ".Clicked" + Text(p) + "#" + std::to_string(finger));
    }
    void Released(Vector2 p, int finger) override {
        Heard().push_back(name() + ".Released" + Text(p) + "#" + std::to_string(finger));
    }
};

class TouchTest : public pad_testing::PadTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    TouchTest() {
        Heard().clear();
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::GameObject& eye = engine::GameObject::Create("GUICamera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        // An orthographic size is half the visible height: 240 units above and below the centre at
        // (400, 240), so that pixel (0, 0) falls on world (0, 0).
        camera->orthographicSize = kHeight / 2.0f;
        eye.transform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        AddWidget("zoomKnob", 13, {100, 100});
        AddWidget("move", 23, {300, 100});
        AddWidget("slider", 14, {500, 100});
        AddWidget("reload", 12, {700, 100});
        AddWidget("infra", 29, {700, 300});
        AddWidget("hidden", 5, {100, 300});  // a layer the router does not query
    }
    ~TouchTest() override {
        engine::Screen::ResetForTesting();
        engine::Application::SetPlatform(platform);
        DisplayMetricsAndroid::ResetForTesting();
        Heard().clear();
    }

    Widget& AddWidget(const std::string& name, int layer, Vector2 center) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetLayer(layer);
        object.transform().SetPosition({center.x, center.y, 0});
        // The box reaches 50 pixels from the centre each way, so the widgets placed by the
        // constructor do not overlap.
        object.AddComponent<engine::BoxCollider2D>().size = {100, 100};
        return object.AddComponent<Widget>();
    }
    // The display of an Android phone of that density.
    void UseDisplayDpi(float dpi) {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Screen::SetDpi(dpi);
        // Comes after the new density is set, so that metrics held from an earlier one are not
        // used.
        DisplayMetricsAndroid::ResetForTesting();
    }

    engine::Camera* camera = nullptr;
    // Read when the fixture is constructed, before a test can call UseDisplayDpi, so the
    // destructor restores the platform the test began with.
    engine::RuntimePlatform platform = engine::Application::platform();
};

}  // namespace touch_testing
