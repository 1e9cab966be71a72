#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::MovementType;
using engine::PointerEventData;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// Records the drag calls; with cutAfterFirstDrag it ends each drag after its
// first movement, as a view that shifts its content under the finger does.
class RecordingScroll final : public ScrollRect {
public:
    void OnBeginDrag(PointerEventData& eventData) override {
        calls.emplace_back("begin");
        ScrollRect::OnBeginDrag(eventData);
    }
    void OnDrag(PointerEventData& eventData) override {
        if (cutAfterFirstDrag && cut) {
            calls.emplace_back("cut");
            eventData.dragging = false;
            OnEndDrag(eventData);
            return;
        }
        calls.emplace_back("drag");
        cut = true;
        ScrollRect::OnDrag(eventData);
    }
    void OnEndDrag(PointerEventData& eventData) override {
        calls.emplace_back("end");
        cut = false;
        ScrollRect::OnEndDrag(eventData);
    }

    std::vector<std::string> calls;
    bool cutAfterFirstDrag = false;
    bool cut = false;
};

// A 100 × 100 view at screen (100, 100) holding a 100 × 300 content whose top
// edge starts at the view's top: the content spans y −250..50 in view space
// against the view's −50..50, so 200 units are hidden below.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        view.gameObject().AddComponent<engine::Image>();
        view.SetPivot({0.5f, 0.5f});
        view.SetAnchoredPosition({150, 150});
        GameObject& contentObject = GameObject::Create("Content");
        contentObject.transform().SetParent(&view.transform(), false);
        content = &RectTransform::Require(contentObject);
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->sizeDelta = {100, 300};
        content->SetAnchoredPosition({0, 0});
        scroll.content = content;
        scroll.horizontal = false;
    }

    // Down, then each point in its own frame, then up at the last point.
    void Drag(std::vector<Vector2> points, float frameSeconds = 1.0f / 60) {
        InputInjector::TouchDown(0, points.front());
        engine.RunFrame(frameSeconds);
        for (size_t i = 1; i < points.size(); ++i) {
            InputInjector::TouchMove(0, points[i]);
            engine.RunFrame(frameSeconds);
        }
        InputInjector::TouchUp(0, points.back());
        engine.RunFrame(frameSeconds);
    }

    ScreenSize screen;
    engine::Engine engine;
    GameObject& canvas = MakeCanvas();
    RectTransform& view = MakeElement(canvas, "View", 100, 100, 100, 100);
    RecordingScroll& scroll = view.gameObject().AddComponent<RecordingScroll>();
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentFromWhereTheDragBegan) {
    scroll.movementType = MovementType::Clamped;
    scroll.inertia = false;
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float contentY;  // anchoredPosition after the drag
        float normalized;
    };
    const Case cases[] = {
        // The drag begins once the finger is 10 pixels from its press (at 120);
        // the movement until then does not count.
        {"up 60 after the threshold", {{150, 150}, {150, 160}, {150, 220}}, 60, 0.7f},
        {"below the threshold nothing moves", {{150, 150}, {150, 159}}, 0, 1},
        {"clamped at the top", {{150, 150}, {150, 160}, {150, 100}}, 0, 1},
        {"clamped at the bottom", {{150, 150}, {150, 160}, {150, 590}}, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->SetAnchoredPosition({0, 0});
        Drag(c.points);
        EXPECT_NEAR(content->anchoredPosition().y, c.contentY, 1e-3);
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.normalized, 1e-5);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "horizontal scrolling is off";
    }
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    for (const float wanted : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(wanted);
        scroll.SetVerticalNormalizedPosition(wanted);
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), wanted, 1e-5);
        // 200 hidden units: the content's top sits (1 − wanted) × 200 above the view's.
        EXPECT_NEAR(content->anchoredPosition().y, (1 - wanted) * 200, 1e-3);
    }
    content->sizeDelta = {100, 80};  // smaller than the view: nothing is hidden
    content->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterTheDrag) {
    scroll.movementType = MovementType::Elastic;
    scroll.inertia = false;
    InputInjector::TouchDown(0, {150, 150});
    engine.RunFrame();
    InputInjector::TouchMove(0, {150, 140});
    engine.RunFrame();
    InputInjector::TouchMove(0, {150, 40});
    engine.RunFrame();
    // Pulled 100 below the top against a 100-high view: the rubber band shows
    // (1 − 1 / (100 × 0.55 / 100 + 1)) × 100 of it.
    const float pulled = -(1 - 1 / (0.55f + 1)) * 100;
    EXPECT_NEAR(content->anchoredPosition().y, pulled, 1e-3);
    InputInjector::TouchUp(0, {150, 40});
    engine.RunFrame();
    const float firstStep = content->anchoredPosition().y;
    EXPECT_GT(firstStep, pulled);
    engine.RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.05);
}

TEST_F(ScrollRectTest, InertiaCoastsAfterAReleaseAndSlowsDown) {
    scroll.movementType = MovementType::Unrestricted;
    Drag({{150, 150}, {150, 161}, {150, 171}, {150, 181}, {150, 191}});
    // The drag moved 10 units a frame at 60 frames a second.
    const float released = content->anchoredPosition().y;
    const float speed = scroll.velocity().y;
    EXPECT_GT(speed, 100);
    engine.RunFrame();
    const float coasted = content->anchoredPosition().y - released;
    EXPECT_GT(coasted, 0);
    engine.RunFrames(600);
    EXPECT_EQ(scroll.velocity().y, 0) << "stops below 1 unit per second";
    // The sum of v·dt·r^(k·dt) over the frames after release, at most v / −ln r.
    EXPECT_LT(content->anchoredPosition().y - released, speed / -std::log(scroll.decelerationRate) + 1);
}

TEST_F(ScrollRectTest, ADragHandlerThatClearsDraggingGetsANewDragOnTheNextMove) {
    scroll.cutAfterFirstDrag = true;
    scroll.movementType = MovementType::Unrestricted;
    Drag({{150, 150}, {150, 165}, {150, 175}, {150, 185}});
    // The release ends the fresh drag once more.
    EXPECT_EQ(scroll.calls,
              (std::vector<std::string>{"begin", "drag", "cut", "end", "begin", "drag", "end"}));
}

TEST_F(ScrollRectTest, ADragStartedOnAButtonInTheContentCancelsItsClick) {
    GameObject& item = MakeElement(content->gameObject(), "Item", 0, 250, 100, 50).gameObject();
    item.AddComponent<engine::Image>();
    int clicks = 0;
    item.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    Drag({{150, 180}, {150, 180}});
    EXPECT_EQ(clicks, 1) << "a tap on the item clicks it";
    Drag({{150, 180}, {150, 195}, {150, 180}});
    EXPECT_EQ(clicks, 1) << "after a drag, a release over the item is no click";
    EXPECT_EQ(scroll.calls.front(), "begin");
}

}  // namespace
}  // namespace enginetest
