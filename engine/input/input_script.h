#pragma once
// A timed list of input events in a small text format, for the game program
// (`hunt --input FILE`) and for tests. One event a line:
//
//   <time> touch <finger> down|move|up <x> <y>
//   <time> key <KeyCode name> down|up          e.g. "0.5 key Escape down"
//   <time> axis <axis name> <value>            e.g. "1 axis Mouse X 0.4"
//   <time> mouse <x> <y>
//   <time> button <mouse button 0..6> down|up
//   <time> app pause                           the application goes to the background
//   <time> app resume [<seconds away>]         and comes back; a virtual wall clock moves
//                                              on by the time away (0 when not given)
//   <time> app focus lost|gained
//   <time> text "<characters>"                 typed, blanks included: \" \\ \n (return) \b (backspace)
//
// Times are seconds from the start of playback, never earlier than the line
// before; positions are screen pixels; numbers use a point for decimals.
// Key names are the KeyCode members as the engine prints them ("Space",
// "Joystick1Button0"); axis names those of the input settings, blanks
// included. A '#' starts a comment to the end of the line; blank lines are
// skipped. A touch must fit the finger's state: down only when it is up,
// move and up only when it is down.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct TimedInputEvent {
    double timeSeconds = 0;
    int line = 0;  // 1-based, in the script's text
    InputEvent event;
};

// The application's own notifications, played at their time like input.
struct AppEvent {
    enum class Kind { Pause, Resume, FocusLost, FocusGained };
    Kind kind = Kind::Pause;
    double awaySeconds = 0;  // Resume: wall-clock time spent in the background
};

struct TimedAppEvent {
    double timeSeconds = 0;
    int line = 0;
    AppEvent event;
};

struct InputScriptError {
    int line = 0;  // 0 when the file could not be read
    std::string message;
    [[nodiscard]] std::string ToString() const;  // "line 3: unknown command \"tuch\""
};

class InputScript {
public:
    struct ParseResult;

public:  // reading
    [[nodiscard]] static ParseResult Parse(std::string_view text);
    // A file beyond kMaxFileBytes is refused unread past the limit (a device such
    // as /dev/zero never ends).
    [[nodiscard]] static ParseResult ParseFile(const std::filesystem::path& path);
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

public:  // queries
    [[nodiscard]] std::span<const TimedInputEvent> events() const noexcept { return timedEvents; }
    [[nodiscard]] std::span<const TimedAppEvent> appEvents() const noexcept { return timedAppEvents; }
    [[nodiscard]] double duration() const noexcept { return lastTime; }
    // The line of the first "app resume" at which the time away summed over
    // the script passes `seconds`; 0 when it never does. A virtual wall clock
    // that moves on by these times must stay inside its calendar.
    [[nodiscard]] int LineAwayPast(double seconds) const noexcept;

private:
    std::vector<TimedInputEvent> timedEvents;  // in time order, as written
    std::vector<TimedAppEvent> timedAppEvents;
    double lastTime = 0;  // of the last line of either kind
};

// Either a script or the first error in it.
struct InputScript::ParseResult {
    std::optional<InputScript> script;
    std::optional<InputScriptError> error;
    [[nodiscard]] explicit operator bool() const noexcept { return script.has_value(); }
};

}  // namespace engine
