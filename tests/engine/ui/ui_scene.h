#pragma once
// Building blocks for UI tests: an 800 × 600 screen, a screen-space canvas
// and elements placed by their bottom-left corner on the screen.

#include <string>

#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace enginetest {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The screen is a process-wide setting: each test sets it and puts it back.
struct ScreenSize {
    ScreenSize() { engine::Screen::SetResolution(kScreenWidth, kScreenHeight); }
    ~ScreenSize() { engine::Screen::ResetForTesting(); }
};

inline engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

// An element under `parent` anchored at the parent's bottom-left corner, its
// pivot there too, so that under a canvas of scale 1 its screen rectangle is
// (x, y, width, height).
inline engine::RectTransform& MakeElement(engine::GameObject& parent, const std::string& name, float x,
                                          float y, float width, float height) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::RectTransform::Require(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.sizeDelta = {width, height};
    rect.SetAnchoredPosition({x, y});
    return rect;
}

}  // namespace enginetest
