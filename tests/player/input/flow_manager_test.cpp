// Gamepad focus navigation: the score that picks the target in the pushed
// direction, the repeat delay of a held stick in real time, drag mode, the
// highest-priority pick and the key queries.

#include "game/player/input/flow_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/player/input/flow_visualizer.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/input/pad_button.h"
#include "game/player/options.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::DorvikPad;
using engine::Vector2;
using engine::Vector3;

// An item that records the calls the manager makes.
struct Item final : IFlowItem {
    // Position, priority and area are what the direction search compares; the defaults make an
    // item of priority 0 in area 0.
    Item(std::string name, Vector2 pos, int priority = 0, int area = 0)
        : name(std::move(name)), pos(pos), priority(priority), area(area) {}

    void Select() override { calls.push_back(name + ".Select"); }
    void Deselect() override { calls.push_back(name + ".Deselect"); }
    bool Accept() override {
        // The call is recorded by name, so a test can tell which item was pressed.
        calls.push_back(name + ".Accept");
        return false;
    }
    bool IsInteractable() override { return interactable; }
    Vector2 GetFlowPos() override { return pos; }
    std::int32_t GetFlowPriority() override { return priority; }
    // Drags go to the item's own list and not to the shared one, so a test can count them without
    // filtering other calls.
    void Drag(Vector3 direction) override { drags.push_back(direction); }
    // The item does not hold on to the focus, so nothing here blocks a move.
    bool CanDeselect() override { return true; }
    std::int32_t GetFlowArea() override { return area; }
    std::string ToString() const override { return name; }

    std::string name;
    Vector2 pos;
    int priority;
    int area;
    bool interactable = true;
    std::vector<Vector3> drags;
    // One list shared by the items, which keeps the order of calls across them. Being static it
    // outlives a test, so the fixture clears it first.
    static inline std::vector<std::string> calls;
};

// Sets the manager up as if a pad had been found, then lets tests register items, push the stick
// and read the focus by name. FlowManager keeps its state in statics, so the fixture and the tests
// write the values they depend on.
class FlowManagerTest : public pad_testing::PadTest {
protected:
    FlowManagerTest() {
        Item::calls.clear();
        Options::inputKeys.configuration = pad_testing::Bindings();
        MultiPadController::controllerType = ControllerType::HID;
        // Navigation stays suppressed while this is false, as the suppression test shows, so it is
        // set by hand here.
        FlowManager::initialized = true;
        content::RegisterContent();
        // Comes last, after the bindings, the controller type and the content are in place; the
        // focus marker test reads the visualizer that exists from here on.
        FlowManager::Create();
    }
    Item& Add(std::string name, Vector2 pos, int priority = 0, int area = 0) {
        // Items are allocated one by one, so their addresses stay the same when the vector grows.
        // The manager and the returned reference both rely on that.
        made.push_back(std::make_unique<Item>(std::move(name), pos, priority, area));
        FlowManager::RegisterItem(*made.back());
        return *made.back();
    }
    void Stick(float x, float y) {
        DorvikPad::SetAxis("Axis1", x);
        DorvikPad::SetAxis("Axis2", -y);  // the menu axis reads Axis2 upside down
    }
    [[nodiscard]] static std::string Focus() {
        IFlowItem* item = FlowManager::currentItem();
        return item != nullptr ? item->ToString() : "none";
    }

    // Owns the items that the manager refers to by address. Whoever empties this list must clear
    // the focus and the manager's list first.
    std::vector<std::unique_ptr<Item>> made;
};

TEST_F(FlowManagerTest, TheBestScoreInThePushedDirectionIsTheTarget) {
    struct Candidate {
        const char* name;
        Vector2 pos;
        int priority, area;
    };
    struct Case {
        const char* name;
        int currentPriority;
        std::vector<Candidate> candidates;
        Vector3 push;
        const char* target;
    };
    // The cases fit a score of the distance along the push over the squared distance, raised by
    // priority and weighted by area. In the first, x2 gives 2/4 and x3 gives 3/9, so x2 wins. With
    // priority, near gives 1 while far gives 0.990 times 1.10, or 1.089. For the tie, (1, 1) and
    // (1, -1) both give 1/2. In the last case near is half as far away, yet far wins because it
    // shares the area. The cutoff for priority is 70 percent of the current item's, with 70 itself
    // included.
    const Case cases[] = {
        {"the nearer of a row in one area (6 x 1/1 against 6 x 2/4)",
         0,
         {{"x2", {2, 0}, 0, 0}, {"x3", {3, 0}, 0, 0}},
         {1, 0, 0},
         "x2"},
        {"an item behind the push is never taken", 0, {{"back", {-1, 0}, 0, 0}}, {1, 0, 0}, "none"},
        {"an offset of 0.1 along the push is not enough", 0, {{"side", {0.1f, 5}, 0, 0}}, {1, 0, 0}, "none"},
        {"another area with a horizontal push is not left", 0, {{"other", {1, 0}, 0, 1}}, {1, 0, 0}, "none"},
        {"another area with a vertical push and a strong score is",
         0,
         {{"other", {0, 1}, 0, 1}},
         {0, 1, 0},
         "other"},
        {"a weak score does not leave the area (2 x 0.1 x 1)",
         0,
         {{"far", {0, 10}, 0, 1}},
         {0, 1, 0},
         "none"},
        {"areas three apart do not count", 0, {{"a3", {0, 1}, 0, 3}}, {0, 1, 0}, "none"},
        {"priority 69 under a current 100 is skipped", 100, {{"p69", {1, 0}, 69, 0}}, {1, 0, 0}, "none"},
        {"priority 70 under a current 100 is a target", 100, {{"p70", {1, 0}, 70, 0}}, {1, 0, 0}, "p70"},
        {"equal scores go to the first registered",
         0,
         {{"first", {1, 1}, 0, 0}, {"second", {1, -1}, 0, 0}},
         {1, 0, 0},
         "first"},
        {"each point of priority adds one percent",
         0,
         {{"near", {1, 0}, 0, 0}, {"far", {1.01f, 0}, 10, 0}},
         {1, 0, 0},
         "far"},
        {"the same area counts six times a neighbour",
         0,
         {{"near", {1, 0}, 0, 1}, {"far", {2, 0}, 0, 0}},
         {1, 0, 0},
         "far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the focus goes first, then the manager's list, then the items
        // themselves, so neither the focus nor the list is left pointing at a destroyed item.
        FlowManager::DeselectCurrentItem();  // plain items leave before they die
        FlowManager::items.clear();
        made.clear();
        Item& from = Add("from", {0, 0}, c.currentPriority, 0);
        for (const Candidate& candidate : c.candidates)
            Add(candidate.name, candidate.pos, candidate.priority, candidate.area);
        // The false sets the focus without the selection effect, so no Select is recorded.
        FlowManager::SelectItem(from, false);
        IFlowItem* target = FlowManager::FindItemInDirection(c.push);
        // A null target becomes the word none, so the cases without a target need no separate
        // check.
        EXPECT_EQ(target != nullptr ? target->ToString() : "none", c.target);
    }
}

TEST_F(FlowManagerTest, AHeldStickMovesAgainEveryHalfSecondOfRealTime) {
    Item& a = Add("a", {0, 0});
    Add("b", {1, 0});
    Add("c", {2, 0});
    Add("d", {3, 0});
    FlowManager::SelectItem(a, false);
    engine::Time::SetTimeScale(0);  // game time stopped: the delay still runs
    engine.RunFrame(0.1f);
    Stick(1, 0);
    engine.RunFrame(0.1f);
    EXPECT_EQ(Focus(), "b");
    // A push moves the focus at once and then starts the delay. After 0.3 s the focus is still on
    // b; after 0.6 s the half second has passed once, so it stands on c and not yet on d.
    engine.RunSeconds(0.3, 0.1f);
    EXPECT_EQ(Focus(), "b");
    engine.RunSeconds(0.3, 0.1f);
    EXPECT_EQ(Focus(), "c");
    // Letting go into the dead zone re-arms the next move at once.
    Stick(0.09f, 0.09f);
    engine.RunFrame(0.1f);
    Stick(0.1f, 0);
    engine.RunFrame(0.1f);
    // Less than half a second has passed since the move to c, so reaching d shows that letting go
    // cancelled the rest of the delay.
    EXPECT_EQ(Focus(), "d");
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(FlowManagerTest, DragModeSendsTheStickToTheFocusedItem) {
    Item& slider = Add("slider", {0, 0});
    Add("b", {1, 0});
    FlowManager::SelectItem(slider, false);
    // DragSwitch toggles the mode and returns the new state: true here, false at the end of the
    // test.
    EXPECT_TRUE(FlowManager::DragSwitch());
    // The item gets its Deselect call on entering drag mode but keeps the focus, as the check
    // after the stick frames shows.
    EXPECT_EQ(Item::calls.back(), "slider.Deselect");
    // The delay drops to 0.01 s, below the frame time of 0.1 s, so a held stick gives one drag per
    // frame: three frames, three drags. The frame before the push adds none.
    EXPECT_FLOAT_EQ(FlowManager::inputSeparationDelay(), 0.01f);
    engine.RunFrame(0.1f);
    Stick(1, 0);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(Focus(), "slider");
    EXPECT_EQ(slider.drags.size(), 3u);
    EXPECT_FALSE(FlowManager::DragSwitch());
}

TEST_F(FlowManagerTest, TheFirstPushFocusesTheHighestPriorityItemOnlyWithAPad) {
    Add("low", {0, 0}, 1);
    Item& high = Add("high", {1, 0}, 5);
    Add("alsoHigh", {2, 0}, 5);
    high.interactable = true;
    // Without a controller the push is ignored, even though items are registered and nothing has
    // the focus yet.
    MultiPadController::controllerType = ControllerType::None;
    FlowManager::NavigateInDirection({1, 0, 0});
    EXPECT_EQ(Focus(), "none");
    MultiPadController::controllerType = ControllerType::HID;
    FlowManager::NavigateInDirection({1, 0, 0});
    // Two items tie at priority 5 and the one registered first gets the focus. The push only wakes
    // the navigation: it does not also move on to the item on the right.
    EXPECT_EQ(Focus(), "high");
    EXPECT_TRUE(Item::calls.empty());  // a priority pick plays no selection effect
    EXPECT_EQ(FlowManager::GetHighestPriorityItems().size(), 2u);
}

TEST_F(FlowManagerTest, DeregisteringTheFocusedItemDeselectsItAndLeavesNoFocus) {
    Item& a = Add("a", {0, 0});
    // With true the selection effect plays, so the record holds a Select to pair with the Deselect
    // that deregistering makes.
    FlowManager::SelectItem(a, true);
    FlowManager::DeregisterItem(a);
    EXPECT_EQ(Item::calls, (std::vector<std::string>{"a.Select", "a.Deselect"}));
    EXPECT_EQ(Focus(), "none");
    EXPECT_TRUE(FlowManager::items.empty());
}

TEST_F(FlowManagerTest, AcceptPressesTheFocusedItemUnlessTheRebindWindowListens) {
    Item& a = Add("a", {0, 0});
    FlowManager::SelectItem(a, false);
    // A frame with the key up comes first, so the press that follows is seen as a new one.
    engine.RunFrame(0.1f);
    DorvikPad::PressKey(static_cast<int>(engine::KeyCode::JoystickButton0));
    engine.RunFrame(0.1f);
    EXPECT_EQ(Item::calls, (std::vector<std::string>{"a.Accept"}));
    DorvikPad::ReleaseKey(static_cast<int>(engine::KeyCode::JoystickButton0));
    engine.RunFrame(0.1f);

    // The key queries answer false while the window listens, even for a key that is down, so the
    // key being bound does not also press the focused item.
    InputRebindWindow::isDetectingKey = true;
    DorvikPad::PressKey(static_cast<int>(engine::KeyCode::JoystickButton0));
    engine.RunFrame(0.1f);
    EXPECT_FALSE(FlowManager::GetKeyDown(Options::GetKeys(GameInputKey::Accept)));
    EXPECT_FALSE(FlowManager::GetKey(Options::GetKeys(GameInputKey::Accept)));
    InputRebindWindow::isDetectingKey = false;
    // No frame has run since the flag was cleared, and the same held key now reads as down: the
    // flag is looked at on each query and not stored with the key state.
    EXPECT_TRUE(FlowManager::GetKey(Options::GetKeys(GameInputKey::Accept)));
}

TEST_F(FlowManagerTest, NavigationIsSuppressedByTheRebindWindowAndWithoutGamepadPlay) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and touch only
        // static state.
        void (*set)();
    };
    const Case cases[] = {
        {"the rebind window listens", [] { FlowManager::SuppressedByRebind = true; }},
        {"gamepad play is off", [] { Global::gamePadEnabled = false; }},
        {"the detector has not run", [] { FlowManager::initialized = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checking the normal state first shows that the case before was fully undone, so the
        // suppression below comes from this case's condition alone.
        EXPECT_FALSE(FlowManager::Suppressed());
        c.set();
        EXPECT_TRUE(FlowManager::Suppressed());
        // The three conditions are reset together, because the loop does not know which one the
        // case changed.
        FlowManager::SuppressedByRebind = false;
        Global::gamePadEnabled = true;
        FlowManager::initialized = true;
    }
}

// A component whose method a pad button runs by name.
class Pressed final : public engine::Component {
public:
    // The button finds its method by this string, so it has to match the methodToRun set in the
    // test below.
    void DeclareMethods(engine::MethodTable& table) const override { table.Add("Press", &Pressed::Press); }
    void Press() { ++presses; }
    int presses = 0;
};

TEST_F(FlowManagerTest, APadButtonRunsItsMethodOnTheBoundKeyAndTintsWhileHeld) {
    engine::GameObject& host = engine::GameObject::Create("PadButton");
    auto& target = host.AddComponent<Pressed>();
    auto& shown = host.AddComponent<engine::MeshRenderer>();
    // The tint is written to a material colour, so the renderer needs one; no shader is needed to
    // read the colour back.
    shown.SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto& button = host.AddComponent<PadButton>();
    button.script = engine::Ref<engine::Component>(target);
    button.methodToRun = "Press";
    button.rend = engine::Ref<engine::Renderer>(shown);
    // The button stores an action and not a physical key. The fixture's bindings turn it into the
    // pad key pressed below.
    button.gamePadKey = static_cast<int>(GameInputKey::Shoot);  // JoystickButton5
    engine.RunFrame(0.1f);

    DorvikPad::PressKey(static_cast<int>(engine::KeyCode::JoystickButton5));
    // Two frames with the key down tell a press from a hold: running the method per frame would
    // give 2.
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(target.presses, 1) << "once per press, not per frame held";
    // Red and white share a full red channel, so green is the one that tells them apart.
    EXPECT_EQ(shown.material()->color().g, 0) << "red while held";
    DorvikPad::ReleaseKey(static_cast<int>(engine::KeyCode::JoystickButton5));
    engine.RunFrame(0.1f);
    EXPECT_EQ(shown.material()->color().g, 1) << "white once released";

    // This flag marks the window as open, unlike isDetectingKey in the accept test, and it alone
    // is enough to keep the button from running its method.
    InputRebindWindow::isEnabled = true;
    DorvikPad::PressKey(static_cast<int>(engine::KeyCode::JoystickButton5));
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(target.presses, 1) << "the rebind window's keys are its own";
}

TEST_F(FlowManagerTest, TheFocusMarkerFollowsTheFocusAndParksWithoutGamepadPlay) {
    FlowVisualizer* marker = FlowManager::visualizer.Get();
    // Stops the test here if there is no marker, since the lambda and the checks below dereference
    // it.
    ASSERT_NE(marker, nullptr);
    // Drops z, so the marker can be compared with the two-dimensional item positions.
    const auto at = [marker] {
        const Vector3 p = marker->indicator.Get()->position();
        return Vector2{p.x, p.y};
    };
    Item& a = Add("a", {3, 4});
    FlowManager::SelectItem(a, false);
    // Selecting moves the marker at once, with no frame in between. An item that moves later is
    // followed on the next frame, which is why one runs before the second check.
    EXPECT_EQ(at(), (Vector2{3, 4}));
    EXPECT_EQ(marker->currentItemString, "a");
    a.pos = {5, 6};
    engine.RunFrame(0.1f);
    EXPECT_EQ(at(), (Vector2{5, 6}));
    FlowManager::DeselectCurrentItem();
    // Losing the focus sends the marker to its parked position and sets its stored name to null,
    // so the last item's place and name do not linger.
    EXPECT_EQ(at(), FlowVisualizer::kParked);
    EXPECT_EQ(marker->currentItemString, "null");
    Global::gamePadEnabled = false;
    // Set is called directly with a real item, so the parked position here comes from gamepad play
    // being off and not from a missing focus.
    marker->Set(&a);
    EXPECT_EQ(at(), FlowVisualizer::kParked);
}

}  // namespace
