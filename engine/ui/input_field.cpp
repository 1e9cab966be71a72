/*
 * Edits a line of UTF-8 text with the characters typed in a frame. FrameUpdate hands them to Type
 * only while the field is focused and interactable; Type changes the content, refreshes the shown
 * Text and then raises the events. Focus is not stored here but read from the event system each
 * time.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// UTF-8 continuation bytes are 10xxxxxx: a character starts at any other byte.
[[nodiscard]] bool StartsCharacter(char byte) noexcept {
    // The mask keeps the top two bits. In "é", bytes C3 A9, the first gives C0 and starts a
    // character; the second gives 80 and does not.
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

[[nodiscard]] size_t CharacterCount(std::string_view text) noexcept {
    size_t count = 0;
    for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
    return count;
}

}  // namespace

void InputField::FrameUpdate() {
    if (!isFocused() || !IsInteractable()) return;
    const std::string_view typed = Input::inputString();
    if (!typed.empty()) Type(typed);
}

bool InputField::isFocused() const noexcept {
    const EventSystem* events = EventSystem::current();
    return events != nullptr && events->currentSelectedGameObject() == &gameObject();
}

void InputField::SetTextWithoutNotify(std::string value) {
    content = std::move(value);
    Show();
}

// Each character in order, so "ab\bc" leaves "ac"; the edit's end drops the
// focus, and what follows it in the same frame is not taken.
void InputField::Type(std::string_view typed) {
    // Compared at the end, so input that cancels itself, such as "a\b" typed below the limit,
    // raises no onValueChanged.
    const std::string before = content;
    bool ended = false;
    for (size_t at = 0; at < typed.size() && !ended;) {
        size_t length = 1;
        while (at + length < typed.size() && !StartsCharacter(typed[at + length])) ++length;
        const std::string_view character = typed.substr(at, length);
        at += length;
        if (character == "\n" || character == "\r") {
            ended = true;
        } else if (character == "\b") {
            while (!content.empty() && !StartsCharacter(content.back())) content.pop_back();
            // The loop above strips trailing continuation bytes and this takes the lead byte, so a
            // backspace never leaves half a character.
            if (!content.empty()) content.pop_back();
        } else if (characterLimit <= 0 || CharacterCount(content) < static_cast<size_t>(characterLimit)) {
            // The limit is tested for each character in turn: with limit 2 and content "ab",
            // typing "c\bd" drops c, deletes b and leaves "ad".
            content += character;
        }
    }
    Show();
    if (content != before) onValueChanged.Invoke(content);
    if (!ended) return;
    // The focus is dropped before onEndEdit, so a listener that selects something there is not
    // overruled.
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(content);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->text = content;
}

}  // namespace engine
