/*
 * Turns the text of an input script into one list of input events and one of application events,
 * both in time order, and gives up at the first bad line. ParseFile loads the bytes within a size
 * limit and hands them to Parse, which splits them into lines, cuts comments, checks the time and
 * picks a reader by the command word. The readers return a message on failure and nothing on
 * success; Parse adds the line number. One LineReader serves a whole parse, because the finger
 * state must carry over from line to line.
 */
#include "engine/input/input_script.h"

#include <cmath>
#include <fstream>
#include <set>

#include "engine/base/parse.h"
#include "engine/base/strings.h"
#include "engine/input/axis_settings.h"

namespace engine {
namespace {

constexpr const char* kTouchUsage = "<time> touch <finger> down|move|up <x> <y>";
constexpr const char* kKeyUsage = "<time> key <KeyCode name> down|up";
constexpr const char* kAxisUsage = "<time> axis <axis name> <value>";
constexpr const char* kMouseUsage = "<time> mouse <x> <y>";
constexpr const char* kButtonUsage = "<time> button <0..6> down|up";
constexpr const char* kAppUsage = "<time> app pause|resume [<seconds away>]|focus lost|gained";
constexpr const char* kTextUsage = "<time> text \"<characters>\"";

bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r';
}

// Words between blanks; a carriage return of a Windows line end is a blank too.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Infinity and NaN count as unreadable, so later comparisons of a position or axis value always
// have a real number to work on.
std::optional<float> FiniteFloat(std::string_view word) {
    const std::optional<float> value = TryParseFloat(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> DownOrUp(std::string_view word) {
    if (word == "down") return true;
    if (word == "up") return false;
    return std::nullopt;
}

// Reads one line's event after its time, keeping track of the fingers that
// are down; an error is the message alone, without the line.
class LineReader {
public:
    // Needs at least two words, which Parse checks first. words[0] is the time and words[1] the
    // command, so arguments start at words[2] and the size checks below count both: a touch line
    // has 6 words. `event` is written only when the line is accepted.
    std::optional<std::string> Read(const std::vector<std::string_view>& words, InputEvent& event) {
        const std::string_view command = words[1];
        if (command == "touch") return Touch(words, event);
        if (command == "key") return Key(words, event);
        if (command == "axis") return Axis(words, event);
        if (command == "mouse") return Mouse(words, event);
        if (command == "button") return Button(words, event);
        return "unknown command \"" + std::string(command) + "\"";
    }

private:
    static std::string Expected(const char* usage) { return std::string("expected \"") + usage + "\""; }

    std::optional<std::string> Touch(const std::vector<std::string_view>& words, InputEvent& event) {
        if (words.size() != 6) return Expected(kTouchUsage);
        const std::optional<int> finger = TryParseInt(words[2]);
        const std::optional<float> x = FiniteFloat(words[4]);
        const std::optional<float> y = FiniteFloat(words[5]);
        if (!finger || !x || !y) return Expected(kTouchUsage);
        TouchAction action;
        if (words[3] == "down") {
            action = TouchAction::Down;
        } else if (words[3] == "move") {
            action = TouchAction::Move;
        } else if (words[3] == "up") {
            action = TouchAction::Up;
        } else {
            return Expected(kTouchUsage);
        }
        // A second `touch 1 down` without an `up` between them stops the parse here. The set
        // changes only after every check has passed.
        const bool down = fingersDown.contains(*finger);
        if (action == TouchAction::Down && down)
            return "finger " + std::to_string(*finger) + " is already down";
        if (action != TouchAction::Down && !down) return "finger " + std::to_string(*finger) + " is not down";
        if (action == TouchAction::Down) fingersDown.insert(*finger);
        if (action == TouchAction::Up) fingersDown.erase(*finger);
        event = TouchEvent{*finger, action, {*x, *y}};
        return std::nullopt;
    }

    static std::optional<std::string> Key(const std::vector<std::string_view>& words, InputEvent& event) {
        if (words.size() != 4) return Expected(kKeyUsage);
        const std::optional<bool> down = DownOrUp(words[3]);
        if (!down) return Expected(kKeyUsage);
        const std::optional<KeyCode> key = KeyCodeFromName(words[2]);
        if (!key || *key == KeyCode::None) return "unknown key code \"" + std::string(words[2]) + "\"";
        event = KeyEvent{*key, *down};
        return std::nullopt;
    }

    static std::optional<std::string> Axis(const std::vector<std::string_view>& words, InputEvent& event) {
        if (words.size() < 4) return Expected(kAxisUsage);
        const std::optional<float> value = FiniteFloat(words.back());
        if (!value) return Expected(kAxisUsage);
        // Axis names may hold blanks ("Mouse ScrollWheel"): every word between command and value.
        std::string name(words[2]);
        // For `1 axis Mouse X 0.4` the name starts as "Mouse", gains " X" at i = 3 and stops
        // before the value. Words are joined by one blank, so a wider gap in the script still
        // matches a name with a single blank.
        for (size_t i = 3; i + 1 < words.size(); ++i) name += " " + std::string(words[i]);
        // Checked here because InputState silently drops an axis it cannot find; this way the
        // error names the line.
        if (FindInputAxis(name) < 0) return "unknown axis \"" + name + "\"";
        event = AxisEvent{name, *value};
        return std::nullopt;
    }

    static std::optional<std::string> Mouse(const std::vector<std::string_view>& words, InputEvent& event) {
        if (words.size() != 4) return Expected(kMouseUsage);
        const std::optional<float> x = FiniteFloat(words[2]);
        const std::optional<float> y = FiniteFloat(words[3]);
        if (!x || !y) return Expected(kMouseUsage);
        event = MouseMoveEvent{{*x, *y}};
        return std::nullopt;
    }

    static std::optional<std::string> Button(const std::vector<std::string_view>& words, InputEvent& event) {
        if (words.size() != 4) return Expected(kButtonUsage);
        const std::optional<int> button = TryParseInt(words[2]);
        const std::optional<bool> down = DownOrUp(words[3]);
        if (!button || !down) return Expected(kButtonUsage);
        // Must come before MouseButton, which turns the number into a KeyCode: mouse buttons
        // travel as key events and share the held state of keys.
        if (*button < 0 || *button >= kMouseButtonCount) return "no mouse button " + std::to_string(*button);
        event = KeyEvent{MouseButton(*button), *down};
        return std::nullopt;
    }

    std::set<int> fingersDown;
};

std::optional<std::string> ReadApp(const std::vector<std::string_view>& words, AppEvent& event) {
    const std::string expected = std::string("expected \"") + kAppUsage + "\"";
    if (words.size() < 3) return expected;
    const std::string_view what = words[2];
    if (what == "pause" && words.size() == 3) {
        event = AppEvent{AppEvent::Kind::Pause, 0};
    } else if (what == "resume" && words.size() <= 4) {
        double away = 0;
        if (words.size() == 4) {
            const std::optional<double> seconds = TryParseDouble(words[3]);
            // Refusing negative times keeps the running sum in LineAwayPast from ever falling.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return expected;
            away = *seconds;
        }
        event = AppEvent{AppEvent::Kind::Resume, away};
    } else if (what == "focus" && words.size() == 4 && (words[3] == "lost" || words[3] == "gained")) {
        event = AppEvent{words[3] == "lost" ? AppEvent::Kind::FocusLost : AppEvent::Kind::FocusGained, 0};
    } else {
        return expected;
    }
    return std::nullopt;
}

// Where a comment starts: a '#' outside the double quotes of a typed text.
size_t CommentStart(std::string_view line) noexcept {
    // In `2 text "a\"#b" # note` the escaped quote is skipped and leaves `quoted` set, so the
    // first '#' belongs to the text and the cut falls at the second. Outside quotes a backslash is
    // an ordinary character. With no comment the result is npos, and substr(0, npos) in Parse
    // keeps the whole line.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (quoted && line[i] == '\\') {
            ++i;  // an escaped character, a quote included
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The characters of `<time> text "<characters>"`, after the command word:
// \" a quote, \\ a backslash, \n the return key, \b a backspace.
std::optional<std::string> ReadTyped(std::string_view rest, std::string& typed) {
    const std::string expected = std::string("expected \"") + kTextUsage + "\"";
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return expected;
    typed.clear();
    for (size_t i = 1; i + 1 < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') return expected;
        if (c == '\\') {
            // The character after the backslash must not be the closing quote. In `"a\"`, four
            // characters long, the backslash sits at i = 2 and 2 + 2 >= 4, so the line is refused.
            if (i + 2 >= rest.size()) return expected;
            switch (rest[++i]) {
                case 'n':
                    c = '\n';
                    break;
                case 'b':
                    c = '\b';
                    break;
                case '"':
                case '\\':
                    c = rest[i];
                    break;
                default:
                    return "unknown escape \"\\" + std::string(1, rest[i]) + "\" in a typed text";
            }
        }
        typed += c;
    }
    if (typed.empty()) return expected;
    return std::nullopt;
}

}  // namespace

std::string InputScriptError::ToString() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

InputScript::ParseResult InputScript::Parse(std::string_view text) {
    InputScript script;
    LineReader reader;
    // `line` and `words` are views into these strings, so the vector has to outlive each pass of
    // the loop.
    const std::vector<std::string> lines = Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        auto fail = [&](const std::string& message) {
            return ParseResult{std::nullopt, InputScriptError{lineNumber, message}};
        };
        std::string_view line = lines[i];
        line = line.substr(0, CommentStart(line));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::optional<double> time = TryParseDouble(words[0]);
        if (!time || !std::isfinite(*time) || *time < 0) {
            return fail("bad time \"" + std::string(words[0]) + "\": seconds of 0 or more expected");
        }
        // Compared with the last accepted line of either kind, so a key line at 0.5 after an `app
        // pause` at 1 is refused although the two go to separate lists. Equal times are allowed
        // and keep their written order.
        if (*time < script.duration()) {
            return fail("time " + std::string(words[0]) + " is earlier than the line before");
        }
        if (words.size() < 2) return fail("a command is missing after the time");
        script.lastTime = *time;
        if (words[1] == "app") {
            // The line number is what lets the player put the two lists back into their written
            // order.
            TimedAppEvent timedApp{*time, lineNumber, {}};
            if (std::optional<std::string> error = ReadApp(words, timedApp.event)) return fail(*error);
            script.timedAppEvents.push_back(timedApp);
            continue;
        }
        TimedInputEvent timed{*time, lineNumber, MouseMoveEvent{}};
        if (words[1] == "text") {
            // The characters are read from the line itself: blanks in them count.
            const size_t after = static_cast<size_t>(words[1].data() - line.data()) + words[1].size();
            std::string typed;
            // words[1] points into `line`, so the pointer difference is its offset: in `2 text "a
            // b"` it is 2, plus 4 for the word itself, and reading goes on at position 6.
            if (std::optional<std::string> error = ReadTyped(line.substr(after), typed)) return fail(*error);
            timed.event = TextEvent{std::move(typed)};
            script.timedEvents.push_back(std::move(timed));
            continue;
        }
        if (std::optional<std::string> error = reader.Read(words, timed.event)) return fail(*error);
        script.timedEvents.push_back(std::move(timed));
    }
    return ParseResult{std::move(script), std::nullopt};
}

int InputScript::LineAwayPast(double seconds) const noexcept {
    double away = 0;
    for (const TimedAppEvent& timed : timedAppEvents) {
        away += timed.event.awaySeconds;
        // Strictly greater: resumes of 40 and 20 seconds do not pass a limit of 60, but a further
        // one of 1 second does, and its line is returned. Pause and focus events add 0.
        if (away > seconds) return timed.line;
    }
    return 0;
}

InputScript::ParseResult InputScript::ParseFile(const std::filesystem::path& path) {
    // A folder opens as a stream that reads nothing: it would pass for an
    // empty script. A pipe or a device (/dev/stdin) is read as a file is.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return ParseResult{std::nullopt,
                           InputScriptError{0, "the input script " + path.string() + " is a folder"}};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return ParseResult{std::nullopt,
                           InputScriptError{0, "cannot read the input script " + path.string()}};
    std::string text;
    char chunk[65536];
    // The last read usually comes up short and fails, yet its bytes count: a file of 70000 bytes
    // arrives as 65536 and then 4464 with the stream failed. The next read gets nothing, gcount is
    // 0 and the loop ends.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
        // Tested after each chunk, so an endless source is held to at most one chunk past the
        // limit. A file of exactly kMaxFileBytes passes.
        if (text.size() > kMaxFileBytes) {
            return ParseResult{std::nullopt,
                               InputScriptError{0, "the input script " + path.string() + " is larger than " +
                                                       std::to_string(kMaxFileBytes >> 20) + " MiB"}};
        }
    }
    // The loop ends alike at the end of the file and on a read error; without this test a file cut
    // short by an error would be parsed as a whole script.
    if (file.bad())
        return ParseResult{std::nullopt,
                           InputScriptError{0, "cannot read the input script " + path.string()}};
    return Parse(text);
}

}  // namespace engine
