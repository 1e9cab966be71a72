/*
 * Holds one table of key codes with two names each and answers lookups between codes and names in
 * both directions. The table joins a hand-written list with runs of numbered keys made in loops,
 * then is sorted by number so that a code can be found by binary search. It is built on first use;
 * the two name lookups and the list of codes are each derived from it once, on their own first
 * call, and kept for the life of the program. The range-checked gamepad and mouse functions serve
 * callers and the table builder alike.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/base/strings.h"

namespace engine {
namespace {

// One table row. Input names must be written in lower case, because lookups by input name lower
// the query before comparing.
struct KeyName {
    KeyCode code;
    std::string name;       // the member, as printed
    std::string inputName;  // the input settings' name
};

// Keys whose names are not made by a rule below.
const auto kNamedKeys = std::to_array<KeyName>({
    {KeyCode::None, "None", ""},
    {KeyCode::Backspace, "Backspace", "backspace"},
    {KeyCode::Tab, "Tab", "tab"},
    {KeyCode::Clear, "Clear", "clear"},
    {KeyCode::Return, "Return", "return"},
    {KeyCode::Pause, "Pause", "pause"},
    {KeyCode::Escape, "Escape", "escape"},
    {KeyCode::Space, "Space", "space"},
    {KeyCode::Exclaim, "Exclaim", "!"},
    {KeyCode::DoubleQuote, "DoubleQuote", "\""},
    {KeyCode::Hash, "Hash", "#"},
    {KeyCode::Dollar, "Dollar", "$"},
    {KeyCode::Percent, "Percent", "%"},
    {KeyCode::Ampersand, "Ampersand", "&"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::LeftParen, "LeftParen", "("},
    {KeyCode::RightParen, "RightParen", ")"},
    {KeyCode::Asterisk, "Asterisk", "*"},
    {KeyCode::Plus, "Plus", "+"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Colon, "Colon", ":"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Less, "Less", "<"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::Greater, "Greater", ">"},
    {KeyCode::Question, "Question", "?"},
    {KeyCode::At, "At", "@"},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Caret, "Caret", "^"},
    {KeyCode::Underscore, "Underscore", "_"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::LeftCurlyBracket, "LeftCurlyBracket", "{"},
    {KeyCode::Pipe, "Pipe", "|"},
    {KeyCode::RightCurlyBracket, "RightCurlyBracket", "}"},
    {KeyCode::Tilde, "Tilde", "~"},
    {KeyCode::Delete, "Delete", "delete"},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
    {KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
    {KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
    {KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
    {KeyCode::KeypadEnter, "KeypadEnter", "enter"},
    {KeyCode::KeypadEquals, "KeypadEquals", "equals"},
    {KeyCode::UpArrow, "UpArrow", "up"},
    {KeyCode::DownArrow, "DownArrow", "down"},
    {KeyCode::RightArrow, "RightArrow", "right"},
    {KeyCode::LeftArrow, "LeftArrow", "left"},
    {KeyCode::Insert, "Insert", "insert"},
    {KeyCode::Home, "Home", "home"},
    {KeyCode::End, "End", "end"},
    {KeyCode::PageUp, "PageUp", "page up"},
    {KeyCode::PageDown, "PageDown", "page down"},
    {KeyCode::Numlock, "Numlock", "numlock"},
    {KeyCode::CapsLock, "CapsLock", "caps lock"},
    {KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
    {KeyCode::RightShift, "RightShift", "right shift"},
    {KeyCode::LeftShift, "LeftShift", "left shift"},
    {KeyCode::RightControl, "RightControl", "right ctrl"},
    {KeyCode::LeftControl, "LeftControl", "left ctrl"},
    {KeyCode::RightAlt, "RightAlt", "right alt"},
    {KeyCode::LeftAlt, "LeftAlt", "left alt"},
    {KeyCode::RightCommand, "RightCommand", "right cmd"},
    {KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    {KeyCode::LeftWindows, "LeftWindows", "left super"},
    {KeyCode::RightWindows, "RightWindows", "right super"},
    {KeyCode::AltGr, "AltGr", "alt gr"},
    {KeyCode::Help, "Help", "help"},
    {KeyCode::Print, "Print", "print"},
    {KeyCode::SysReq, "SysReq", "sys req"},
    {KeyCode::Break, "Break", "break"},
    {KeyCode::Menu, "Menu", "menu"},
});

// Does no range check: the result is a real member only while `by` stays inside a run of
// consecutive numbers. For example, 25 steps from A (97) is Z (122).
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// Every member once, in number order, with the runs of numbered keys spelled out.
std::vector<KeyName> BuildTable() {
    std::vector<KeyName> table(kNamedKeys.begin(), kNamedKeys.end());
    // For i = 7 this adds Alpha7 (55, input name "7") and Keypad7 (263, input name "[7]"). The
    // brackets keep the two input names apart.
    for (int i = 0; i < 10; ++i) {
        const std::string digit = std::to_string(i);
        table.push_back({Offset(KeyCode::Alpha0, i), "Alpha" + digit, digit});
        table.push_back({Offset(KeyCode::Keypad0, i), "Keypad" + digit, "[" + digit + "]"});
    }
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('a' + i);
        table.push_back(
            {Offset(KeyCode::A, i), std::string(1, static_cast<char>('A' + i)), std::string(1, letter)});
    }
    // Function keys count from 1 while offsets count from 0, hence i - 1: F15 is 282 + 14 = 296.
    for (int i = 1; i <= 15; ++i) {
        table.push_back({Offset(KeyCode::F1, i - 1), "F" + std::to_string(i), "f" + std::to_string(i)});
    }
    for (int i = 0; i < kMouseButtonCount; ++i) {
        table.push_back({MouseButton(i), "Mouse" + std::to_string(i), "mouse " + std::to_string(i)});
    }
    // Number 0 stands for any gamepad and leaves the number out of both names: "JoystickButton3"
    // and "joystick button 3" for code 333. Gamepad 2 gives "Joystick2Button3" and "joystick 2
    // button 3" for code 373.
    for (int joystick = 0; joystick <= kJoystickCount; ++joystick) {
        for (int button = 0; button < kJoystickButtonCount; ++button) {
            const std::string number = joystick == 0 ? "" : std::to_string(joystick);
            table.push_back(
                {JoystickButton(joystick, button), "Joystick" + number + "Button" + std::to_string(button),
                 "joystick " + (joystick == 0 ? "" : number + " ") + "button " + std::to_string(button)});
        }
    }
    // The loops append out of order (Alpha0, 48, lands after Menu, 319), while the binary search
    // in Find and the order promised by AllKeyCodes both need ascending codes.
    std::sort(table.begin(), table.end(), [](const KeyName& a, const KeyName& b) { return a.code < b.code; });
    return table;
}

// The vector is const and never rebuilt, so the entry pointers that Find hands out stay valid.
const std::vector<KeyName>& Table() {
    static const std::vector<KeyName> table = BuildTable();
    return table;
}

// Null when the code is no member.
const KeyName* Find(KeyCode code) {
    const auto& table = Table();
    auto found = std::lower_bound(table.begin(), table.end(), code,
                                  [](const KeyName& entry, KeyCode wanted) { return entry.code < wanted; });
    // The search stops at the first entry not below the code, which may be a different key: 10
    // falls in a gap and stops at Clear (12). The equality test turns that into null, and the end
    // test covers codes above the last entry, 509.
    return found != table.end() && found->code == code ? &*found : nullptr;
}

}  // namespace

// Checks both numbers before doing arithmetic, since a button of 20 would otherwise run on into
// the next gamepad's buttons.
KeyCode JoystickButton(int joystick, int button) {
    if (joystick < 0 || joystick > kJoystickCount || button < 0 || button >= kJoystickButtonCount) {
        throw std::out_of_range("No joystick button " + std::to_string(button) + " on joystick " +
                                std::to_string(joystick));
    }
    // Each gamepad's run starts 20 after the one before. Gamepad 8, button 19 is 350 + 20 * 7 + 19
    // = 509.
    const int first =
        joystick == 0 ? static_cast<int>(KeyCode::JoystickButton0)
                      : static_cast<int>(KeyCode::Joystick1Button0) + kJoystickButtonCount * (joystick - 1);
    return static_cast<KeyCode>(first + button);
}

// Without the check, button 7 would come out as 323 + 7 = 330, which is JoystickButton0.
KeyCode MouseButton(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        throw std::out_of_range("Invalid mouse button index " + std::to_string(button));
    }
    return Offset(KeyCode::Mouse0, button);
}

std::span<const KeyCode> AllKeyCodes() {
    // Static because the function returns a span, which does not own its elements; a local vector
    // would leave it dangling.
    static const std::vector<KeyCode> codes = [] {
        std::vector<KeyCode> all;
        for (const KeyName& entry : Table()) all.push_back(entry.code);
        return all;
    }();
    return codes;
}

// Accepts any number: 10, which is no member, comes back as "10".
std::string KeyCodeName(KeyCode code) {
    const KeyName* entry = Find(code);
    return entry != nullptr ? entry->name : std::to_string(static_cast<int>(code));
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // std::less<> lets find take the string_view directly, without building a std::string for each
    // lookup.
    static const std::map<std::string, KeyCode, std::less<>> byName = [] {
        std::map<std::string, KeyCode, std::less<>> names;
        for (const KeyName& entry : Table()) names.emplace(entry.name, entry.code);
        // The table has one row per number, so these second names are added by hand. They work in
        // this direction only: "RightApple" gives 309, and 309 prints as "RightCommand".
        names.emplace("RightApple", KeyCode::RightApple);
        names.emplace("LeftApple", KeyCode::LeftApple);
        return names;
    }();
    auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

std::optional<KeyCode> KeyCodeFromInputName(std::string_view name) {
    static const std::map<std::string, KeyCode, std::less<>> byInputName = [] {
        std::map<std::string, KeyCode, std::less<>> names;
        for (const KeyName& entry : Table()) {
            // None has no input name and is left out, so this lookup never answers None as a key.
            if (!entry.inputName.empty()) names.emplace(entry.inputName, entry.code);
        }
        return names;
    }();
    // Lowering the query is enough to ignore case, as the stored names are already lower case:
    // "Left Shift" finds "left shift".
    auto found = byInputName.find(ToLower(name));
    if (found == byInputName.end()) return std::nullopt;
    return found->second;
}

// A code outside the table gives the same answer as None, so the result alone does not tell the
// two apart.
std::string KeyCodeInputName(KeyCode code) {
    const KeyName* entry = Find(code);
    return entry != nullptr ? entry->inputName : "";
}

}  // namespace engine
