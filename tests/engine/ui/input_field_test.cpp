// The text field: a press focuses it and a press elsewhere takes the focus
// away; focused, it takes the frame's typed characters, a backspace deletes
// one (a whole UTF-8 character), the return key ends the edit, and the limit
// keeps what fits.

#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::InputInjector;

class InputFieldTest : public ::testing::Test {
protected:
    // The element covers (100, 100) to (300, 140) on the screen, so a tap at (150, 120) hits the
    // field and one at (500, 500) misses it.
    InputFieldTest() {
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        GameObject& object = MakeElement(canvas, "Name", 100, 100, 200, 40).gameObject();
        object.AddComponent<engine::Image>();
        field = &object.AddComponent<engine::InputField>();
        GameObject& caption = MakeElement(object, "Text", 0, 0, 200, 40).gameObject();
        field->textComponent = caption.AddComponent<engine::Text>();
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
    }
    // Press and release each get a frame of their own, so the event system sees them as two
    // separate steps.
    void Tap(engine::Vector2 at) {
        InputInjector::TouchDown(0, at);
        engine.RunFrame();
        InputInjector::TouchUp(0, at);
        engine.RunFrame();
    }
    void Type(const std::string& text) {
        InputInjector::TypeText(text);
        engine.RunFrame();
    }

    // Members are built in this order: the screen size is set before the engine starts, and the
    // canvas is created with the engine already running.
    ScreenSize screen;
    engine::Engine engine;
    GameObject& canvas = MakeCanvas();
    engine::InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, AFocusedFieldTakesTypedTextUntilTheReturnKey) {
    Type("lost");
    EXPECT_EQ(field->text(), "") << "unfocused, typing goes nowhere";
    Tap({150, 120});
    ASSERT_TRUE(field->isFocused());
    Type("J\xc3\xa4gerx");
    Type("\b");
    EXPECT_EQ(field->text(), "J\xc3\xa4ger");
    EXPECT_EQ(field->textComponent->text, "J\xc3\xa4ger") << "shown as typed";
    // From "Jäger" four backspaces take r, e, g and ä, leaving "J"; "ger 2" then makes "Jger 2".
    // The newline ends the edit, so "after" in the same batch is dropped.
    Type("\b\b\b\bger 2\nafter");
    EXPECT_EQ(field->text(), "Jger 2") << "the backspace takes the whole two-byte letter";
    EXPECT_FALSE(field->isFocused()) << "the return key ends the edit";
    EXPECT_EQ(ends, (std::vector<std::string>{"Jger 2"}));
    // One entry per frame of typing, holding the text after the whole batch; the unfocused "lost"
    // adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"J\xc3\xa4gerx", "J\xc3\xa4ger", "Jger 2"}));
}

TEST_F(InputFieldTest, APressElsewhereTakesTheFocusAndTheLimitKeepsWhatFits) {
    field->characterLimit = 3;
    Tap({150, 120});
    // The literal is split because a hex escape swallows every hex digit after it, and c and d are
    // hex digits. The limit counts characters: "abä" is three, though four bytes.
    Type(
        "ab\xc3\xa4"
        "cd");
    EXPECT_EQ(field->text(), "ab\xc3\xa4");
    Tap({500, 500});
    EXPECT_FALSE(field->isFocused());
    Type("z");
    EXPECT_EQ(field->text(), "ab\xc3\xa4");
    EXPECT_TRUE(ends.empty()) << "losing the focus is no end of an edit by the return key";
}

}  // namespace
}  // namespace enginetest
