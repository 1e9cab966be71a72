/*
 * Covers input scripts from text to effect. The parser turns timed lines into input events and
 * application events, or into one error that names its line. The player, once started, feeds those
 * events to a running engine as its clock reaches their times. The parser tests compare whole
 * error messages, so a change of wording has to be made here too. The player tests run frames of
 * fixed length and read the static Input state after each one, so a time in a script maps to a
 * known frame.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_script_player.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::InputScript;
using engine::KeyCode;

InputScript Parsed(std::string_view text) {
    InputScript::ParseResult result = InputScript::Parse(text);
    // A failed parse is reported with its message and yields an empty script, so the calling test
    // carries on instead of reading a result that is not there.
    EXPECT_TRUE(result) << (result.error ? result.error->ToString() : "");
    return result ? std::move(*result.script) : InputScript();
}

// ---- reading ----

TEST(InputScriptTest, ReadsEveryCommand) {
    // Besides the commands this text mixes in a full-line comment, a trailing one, a blank line, a
    // Windows line ending and an axis name containing a blank.
    const InputScript script = Parsed(
        "# a tap on the fire button, then the scope\n"
        "0     touch 0 down 100 200\n"
        "0.25  touch 0 move 110.5 200   # drag a little\n"
        "\n"
        "0.5   touch 0 up 110.5 200\r\n"
        "0.5   key Joystick1Button0 down\n"
        "1     axis Mouse ScrollWheel -0.1\n"
        "1     axis Axis3 1\n"
        "1.5   mouse 320 240\n"
        "2     button 1 up\n");
    const auto events = script.events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[7].line, 10);
    // The duration is the time of the last event.
    EXPECT_DOUBLE_EQ(script.duration(), 2.0);

    const auto& drag = std::get<engine::TouchEvent>(events[1].event);
    EXPECT_EQ(drag.action, engine::TouchAction::Move);
    EXPECT_FLOAT_EQ(drag.position.x, 110.5f);
    EXPECT_EQ(std::get<engine::TouchEvent>(events[2].event).action, engine::TouchAction::Up);
    EXPECT_EQ(std::get<engine::KeyEvent>(events[3].event).key, KeyCode::Joystick1Button0);
    const auto& wheel = std::get<engine::AxisEvent>(events[4].event);
    EXPECT_EQ(wheel.axis, "Mouse ScrollWheel");
    EXPECT_FLOAT_EQ(wheel.value, -0.1f);
    EXPECT_EQ(std::get<engine::MouseMoveEvent>(events[6].event).position, engine::Vector2(320, 240));
    // A mouse button has no event type of its own: button 1 arrives as a key event for Mouse1.
    const auto& button = std::get<engine::KeyEvent>(events[7].event);
    EXPECT_EQ(button.key, KeyCode::Mouse1);
    EXPECT_FALSE(button.down);
}

TEST(InputScriptTest, BadLinesAreNamedByNumber) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Times may repeat but not go back, and application lines share that order with key lines. The
    // parser also follows which fingers are down, so a move or lift without a touch is refused
    // while reading, before anything plays.
    const Case cases[] = {
        {"unknown command", "0 key Space down\n1 tuch 0 down 1 1", "line 2: unknown command \"tuch\""},
        {"no command", "# header\n0.5", "line 2: a command is missing after the time"},
        {"bad time", "soon key Space down", "line 1: bad time \"soon\": seconds of 0 or more expected"},
        {"negative time", "-1 key Space down", "line 1: bad time \"-1\": seconds of 0 or more expected"},
        {"time going back", "2 key A down\n1 key A up", "line 2: time 1 is earlier than the line before"},
        {"touch without coordinates", "0 touch 0 down 5",
         "line 1: expected \"<time> touch <finger> down|move|up <x> <y>\""},
        {"touch with a bad action", "0 touch 0 press 5 5",
         "line 1: expected \"<time> touch <finger> down|move|up <x> <y>\""},
        {"touch at infinity", "0 touch 0 down Infinity 5",
         "line 1: expected \"<time> touch <finger> down|move|up <x> <y>\""},
        {"finger moved before down", "0 touch 1 move 5 5", "line 1: finger 1 is not down"},
        {"finger down twice", "0 touch 1 down 5 5\n0.1 touch 1 down 6 6", "line 2: finger 1 is already down"},
        {"finger up twice", "0 touch 1 down 5 5\n0 touch 1 up 5 5\n0 touch 1 up 5 5",
         "line 3: finger 1 is not down"},
        {"key by its settings name", "0 key space down", "line 1: unknown key code \"space\""},
        {"key None", "0 key None down", "line 1: unknown key code \"None\""},
        {"key with no state", "0 key Space", "line 1: expected \"<time> key <KeyCode name> down|up\""},
        {"unknown axis", "0 axis Strafe 1", "line 1: unknown axis \"Strafe\""},
        {"axis without value", "0 axis Mouse X", "line 1: expected \"<time> axis <axis name> <value>\""},
        {"axis with a bad value", "0 axis Horizontal full",
         "line 1: expected \"<time> axis <axis name> <value>\""},
        {"mouse with one coordinate", "0 mouse 3", "line 1: expected \"<time> mouse <x> <y>\""},
        {"button out of range", "0 button 7 down", "line 1: no mouse button 7"},
        {"button with no state", "0 button 0 click", "line 1: expected \"<time> button <0..6> down|up\""},
        {"app with nothing", "0 app",
         "line 1: expected \"<time> app pause|resume [<seconds away>]|focus lost|gained\""},
        {"app resume backwards", "0 app resume -5",
         "line 1: expected \"<time> app pause|resume [<seconds away>]|focus lost|gained\""},
        {"app focus without state", "0 app focus",
         "line 1: expected \"<time> app pause|resume [<seconds away>]|focus lost|gained\""},
        {"app time going back", "2 app pause\n1 key A up", "line 2: time 1 is earlier than the line before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript::ParseResult result = InputScript::Parse(c.text);
        EXPECT_FALSE(result);
        ASSERT_TRUE(result.error.has_value());
        // The full text is compared, including the line prefix, because this message is all a
        // script's writer gets to find the mistake.
        EXPECT_EQ(result.error->ToString(), c.error);
    }
}

// A virtual wall clock moves on by every time away of a script: the line at
// which their sum passes a bound is the one named when the calendar cannot
// take it.
TEST(InputScriptTest, TheLineWhereTheTimeAwayPassesABoundIsFound) {
    struct Case {
        const char* name;
        const char* text;
        double bound;
        int line;
    };
    const Case cases[] = {
        {"no time away", "0 key A down\n1 app pause\n2 app resume", 10, 0},
        {"within the bound", "0 app resume 4\n1 app resume 6", 10, 0},
        {"one time past it", "0 key A down\n# away\n1 app resume 1e300", 10, 3},
        {"the sum passes it", "0 app resume 6\n1 key A up\n2 app resume 6\n3 app resume 6", 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript::ParseResult result = InputScript::Parse(c.text);
        ASSERT_TRUE(result);
        EXPECT_EQ(result.script->LineAwayPast(c.bound), c.line);
    }
}

// A typed text is read from the line as written: its blanks count, a '#'
// inside the quotes is typed, and the escapes give a quote, a backslash, the
// return key and a backspace.
TEST(InputScriptTest, ReadsTypedTextWithItsBlanksAndEscapes) {
    struct Case {
        const char* name;
        const char* line;
        const char* typed;  // nullptr: the line is refused with `error`
        const char* error;
    };
    // The C++ literals add a layer of escaping of their own: a doubled backslash here is a single
    // one in the script line. The open-quote case fails because the quote after the first
    // character already ends the text and more characters follow.
    const Case cases[] = {
        {"blanks kept", "1 text \"Hunter  two\"", "Hunter  two", nullptr},
        {"a hash inside is typed", "1 text \"#1 prey\"  # a comment", "#1 prey", nullptr},
        {"escapes", "1 text \"say \\\"hi\\\" \\\\ ok\\b\\n\"", "say \"hi\" \\ ok\b\n", nullptr},
        {"UTF-8 passes through", "1 text \"J\xc3\xa4ger\"", "J\xc3\xa4ger", nullptr},
        {"no quotes", "1 text Hunter", nullptr, "line 1: expected \"<time> text \"<characters>\"\""},
        {"nothing to type", "1 text \"\"", nullptr, "line 1: expected \"<time> text \"<characters>\"\""},
        {"a quote left open", "1 text \"a\"b\"", nullptr,
         "line 1: expected \"<time> text \"<characters>\"\""},
        {"unknown escape", "1 text \"a\\tb\"", nullptr, "line 1: unknown escape \"\\t\" in a typed text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript::ParseResult result = InputScript::Parse(c.line);
        if (c.typed == nullptr) {
            ASSERT_TRUE(result.error.has_value());
            EXPECT_EQ(result.error->ToString(), c.error);
            // A refused line has no script, so the checks below must not run for it.
            continue;
        }
        // The message is evaluated only when the assertion fails, which is the only time an error
        // is there to read.
        ASSERT_TRUE(result) << result.error->ToString();
        ASSERT_EQ(result.script->events().size(), 1u);
        EXPECT_EQ(std::get<engine::TextEvent>(result.script->events()[0].event).text, c.typed);
    }
}

TEST(InputScriptTest, ReadsAFileAndNamesOneItCannotRead) {
    const engine::testing::TempFolder folder;
    const std::filesystem::path path = folder.path() / "input_script_test.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ParseFile opens it.
    std::ofstream(path) << "0 key Escape down\n0.1 key Escape up\n";
    const InputScript::ParseResult result = InputScript::ParseFile(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.script->events().size(), 2u);
    // The same path is read again after removal, so the missing file is the only difference
    // between the two results.
    std::filesystem::remove(path);
    const InputScript::ParseResult missing = InputScript::ParseFile(path);
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->line, 0);
    EXPECT_EQ(missing.error->ToString(), "cannot read the input script " + path.string());

    // A folder opens as a stream that reads nothing: it is no empty script.
    const InputScript::ParseResult folderScript = InputScript::ParseFile(folder.path());
    ASSERT_TRUE(folderScript.error.has_value());
    EXPECT_EQ(folderScript.error->ToString(), "the input script " + folder.path().string() + " is a folder");

    // A script that never ends is refused at the limit, not read into memory whole.
    const InputScript::ParseResult endless = InputScript::ParseFile("/dev/zero");
    ASSERT_TRUE(endless.error.has_value());
    EXPECT_EQ(endless.error->ToString(), "the input script /dev/zero is larger than 16 MiB");
}

// ---- playing ----

class InputScriptPlayerTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(InputScriptPlayerTest, EachEventTakesEffectInTheFirstFrameThatReachesItsTime) {
    // Frames of 0.25 s: frame n runs at clock 0.25 × n.
    engine::InputScriptPlayer player(
        Parsed("0    key Space down\n"     // frame 1
               "0.5  key Space up\n"       // frame 2, exactly on time
               "0.6  touch 0 down 5 5\n"   // frame 3
               "0.75 touch 0 up 5 5\n"     // frame 3 too, but the lift waits for frame 4
               "0.8  key Space down\n"));  // frame 4
    // Started before the first frame, so script time and engine time both begin at 0 and the frame
    // numbers noted above hold.
    player.Start();
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 5; ++frame) {
        engine.RunFrame(0.25f);
        // Each frame becomes one string: the key's change first, then a word for each touch. A
        // touch phase other than Began is written as ended, which is enough here because the
        // finger is lifted in the frame after it lands.
        std::string state = Input::GetKeyDown(KeyCode::Space) ? "down"
                            : Input::GetKeyUp(KeyCode::Space) ? "up"
                                                              : "-";
        for (const engine::Touch& touch : Input::touches()) {
            state += touch.phase == engine::TouchPhase::Began ? " began" : " ended";
        }
        seen.push_back(state);
    }
    // Frame 3 is at 0.75 s, when both touch lines are due. The lift waits one frame, or the touch
    // would begin and end before a frame could see it. It then shares frame 4, at 1.0 s, with the
    // second key press.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "- began", "down ended", "-"}));
    EXPECT_TRUE(player.isFinished());
    EXPECT_FALSE(player.isPlaying());
}

// Typed characters read in the one frame they arrive in; two lines of the
// same frame come in their order.
TEST_F(InputScriptPlayerTest, TypedTextIsTheInputStringOfItsFrameOnly) {
    // Both text lines fall due in frame 1 and are joined in script order. The key line in frame 2
    // types nothing, so the string must be empty again.
    engine::InputScriptPlayer player(Parsed("0.25 text \"ab\"\n0.25 text \"c\"\n0.5 key Space down\n"));
    player.Start();
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 3; ++frame) {
        engine.RunFrame(0.25f);
        seen.emplace_back(Input::inputString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "", ""}));
}

TEST_F(InputScriptPlayerTest, EventsSeenByTheFramesUpdateOfTheSameFrame) {
    struct Reader : engine::Component {
        std::vector<int> downInFrames;
        // Reads the input from inside the frame, unlike the other tests, which look once the frame
        // is over. An event fed too late in the frame would be missed or seen one frame on.
        void FrameUpdate() override {
            if (Input::GetKeyDown(KeyCode::Escape)) downInFrames.push_back(engine::Time::frameCount());
        }
    };
    Reader& reader = engine::GameObject::Create("reader").AddComponent<Reader>();
    // The release in the middle is needed: without it the key would stay held, and the third line
    // would be no new press.
    engine::InputScriptPlayer player(Parsed("0.1 key Escape down\n0.2 key Escape up\n0.3 key Escape down\n"));
    player.Start();
    engine.RunFrames(12, 1.0f / 30.0f);  // 0.1 s is frame 3, 0.2 s frame 6, 0.3 s frame 9
    EXPECT_EQ(reader.downInFrames, (std::vector<int>{3, 9}));
}

TEST_F(InputScriptPlayerTest, TimesCountFromStart) {
    // If times counted from the engine's start, 0.5 s would already be past and the touch would
    // appear in the very next frame.
    engine.RunFrames(4, 0.25f);  // one second in
    engine::InputScriptPlayer player(Parsed("0.5 touch 0 down 1 1\n"));
    player.Start();
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::touchCount(), 0);
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(player.injectedCount(), 1u);
}

TEST_F(InputScriptPlayerTest, StopAndDestructionEndTheFeed) {
    // Held by pointer so that the player can be destroyed while the engine goes on running frames.
    auto player = std::make_unique<engine::InputScriptPlayer>(Parsed("0 key A down\n1 key B down\n"));
    player->Start();
    // The clock reaches 0.5 s, so only the first of the two lines is due.
    engine.RunFrame(0.5f);
    EXPECT_EQ(player->injectedCount(), 1u);
    player->Stop();
    // These frames carry the clock to 2.0 s, well past the second line, so only the stop can keep
    // B from being pressed.
    engine.RunFrames(3, 0.5f);
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    player->Start();  // from the beginning again
    // The engine must no longer call on the player after this, since the frames below would reach
    // a destroyed object.
    player.reset();   // gone before any frame fed it
    engine.RunFrames(3, 0.5f);
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    // A was pressed in the first run. Neither stopping nor destroying the player lifts keys that
    // it has already pressed.
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputScriptPlayerTest, AClashWithAnInjectedFingerIsLoggedWithItsLine) {
    QuietLog log;
    engine::InputScriptPlayer player(Parsed("0 touch 0 down 1 1\n0 key Space down\n"));
    // The finger goes down outside the script. The parser checks a script only against itself, so
    // this clash can come up only while playing.
    engine::InputInjector::TouchDown(0, {9, 9});
    player.Start();
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("Input script line 1: Finger 0 is already down"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));  // the rest still plays
    // The rejected touch leaves the first one alone: the position is still that of the direct
    // injection, not the script's (1, 1).
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(9, 9));
}

// A component that lists the application notifications it hears, with the wall clock then.
struct AppListener final : engine::Component {
    // The clock is read inside the notification, so the recorded time shows whether it moved
    // before or after the component was told.
    void OnPaused(bool paused) override {
        heard.push_back(std::string(paused ? "pause " : "resume ") +
                        engine::WallClock::UtcNow().ToString("HH:mm:ss"));
    }
    void OnFocusChanged(bool focused) override { heard.push_back(focused ? "focus gained" : "focus lost"); }
    std::vector<std::string> heard;
};

TEST_F(InputScriptPlayerTest, AppLinesReachTheComponentsWithTheWallClockMovedOn) {
    // A fixed virtual start makes the times in the listener's strings predictable.
    engine::WallClock::SetVirtual(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    const InputScript script = Parsed(
        "0    app focus lost\n"
        "0    app pause\n"
        "0.5  app resume 90   # a minute and a half away\n"
        "0.5  key Space down\n"
        "0.5  app focus gained\n");
    // Application lines are kept in a list apart from input events, so the five lines split into
    // four and one.
    EXPECT_EQ(script.appEvents().size(), 4u);
    EXPECT_EQ(script.events().size(), 1u);
    AppListener& listener = engine::GameObject::Create("listener").AddComponent<AppListener>();
    // A frame of length 0 brings the listener to life without using up any time before the player
    // starts.
    engine.RunFrame(0);  // the listener runs from its first frame on
    engine::InputScriptPlayer player(script);
    player.Start();
    engine.RunFrame(0.25f);
    // Both lines at time 0 arrive in this frame, in script order, and the pause itself does not
    // move the clock.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"focus lost", "pause 12:00:00"}));
    engine.RunFrame(0.25f);
    // The 90 seconds away are on the clock before the resume is announced: 12:00:00 becomes
    // 12:01:30. They do not count as script time, as the frame at 0.5 s still plays the lines for
    // 0.5 s.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"focus lost", "pause 12:00:00", "resume 12:01:30", "focus gained"}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(player.isFinished());
    // The wall clock is static, so the system time has to be put back or later tests in this
    // process would run on the virtual one.
    engine::WallClock::UseSystem();
}

}  // namespace
}  // namespace enginetest
