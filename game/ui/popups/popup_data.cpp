/*
 * Adjusts a popup layout through text keys such as "PopupIconPos.0". Resolve splits a key, picks
 * the array and field it names and returns a pointer to that vector, or a fault text. Override
 * writes through the pointer and skips what does not resolve, while MalformedOverrides runs the
 * same resolution on a copy and collects the faults. Because both share Resolve, a new target
 * added there is applied and checked alike.
 */
#include "game/ui/popups/popup_data.h"

#include <any>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

AdditionalWindowData::AdditionalWindowData(TextData amount, SpriteData sprite, TextData price,
                                           PopupButtonAction btnAction, bool isEnabled)
    : amount(std::move(amount)),
      sprite(std::move(sprite)),
      price(std::move(price)),
      btnAction(std::move(btnAction)),
      isEnabled(isEnabled) {}

namespace {

enum class Operation { Set, Add };

// Where one override key lands in a layout copy, or why it lands nowhere.
struct Target {
    // Null exactly when fault is set. It points into an element of one of the layout's vectors, so
    // it must be used before that vector is resized.
    engine::Vector3* field = nullptr;
    Operation operation = Operation::Set;
    const char* fault = nullptr;
};

// The parts are views into the key's own characters, so the key must outlive them.
// "ButtonPos.2.Add" gives "ButtonPos", "2" and "Add"; a key without a dot comes back as one part.
std::vector<std::string_view> SplitKey(std::string_view key) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.', start)) {
        parts.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(key.substr(start));
    return parts;
}

std::optional<size_t> ParseIndex(std::string_view text) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "2x". A sign fails too, as the type is unsigned: "-1" is no index.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The member function must return a reference, hence the "auto&" in the callers' lambdas: the
// address taken here has to be that of the field in the array, not of a copy.
template <class Element, class Member>
Target ElementField(std::vector<Element>& array, std::string_view indexText, Member member) {
    const std::optional<size_t> index = ParseIndex(indexText);
    if (!index) return {.fault = "the index is not an integer"};
    if (*index >= array.size()) return {.fault = "the index is outside the layout"};
    return {.field = &member(array[*index])};
}

Target Resolve(PopupData& data, std::string_view key) {
    const std::vector<std::string_view> parts = SplitKey(key);
    if (parts.size() < 2) return {.fault = "the key has no index"};
    const std::string_view target = parts[0];
    const std::string_view index = parts[1];
    if (target == "ButtonPos") {
        // Only this target takes an operation, and it is mandatory: "ButtonPos.1" is a fault,
        // although the same form is complete for the targets below, which keep the default Set.
        if (parts.size() < 3 || (parts[2] != "Set" && parts[2] != "Add")) return {.fault = "no Set or Add"};
        Target found = ElementField(
            data.buttons, index, [](ButtonData & b) -> auto& { return b.buttonPosition; });
        found.operation = parts[2] == "Add" ? Operation::Add : Operation::Set;
        return found;
    }
    if (target == "PopupTextPos")
        return ElementField(
            data.texts, index, [](TextData & t) -> auto& { return t.position; });
    if (target == "ButtonTextPos")
        return ElementField(
            data.buttons, index, [](ButtonData & b) -> auto& { return b.buttonText.position; });
    if (target == "SignTextPos")
        return ElementField(
            data.buttons, index, [](ButtonData & b) -> auto& { return b.sign.text.position; });
    if (target == "PopupIconPos")
        return ElementField(
            data.icons, index, [](SpriteData & s) -> auto& { return s.position; });
    if (target == "PopupIconScale")
        return ElementField(
            data.icons, index, [](SpriteData & s) -> auto& { return s.scale; });
    return {.fault = "the key names no target"};
}

}  // namespace

void PopupData::Override(const Hashtable& overrideParameters) {
    for (const auto& [key, value] : overrideParameters) {
        // The pointer form of any_cast gives null on another type instead of throwing, and it
        // matches only an exact engine::Vector3.
        const auto* vector = std::any_cast<engine::Vector3>(&value);
        const Target target = Resolve(*this, key);
        if (target.field == nullptr || vector == nullptr) continue;
        // Order matters when two keys meet on one field: Set (1,2,0) and then Add (0,3,0) gives
        // (1,5,0), while the reverse order ends at (1,2,0).
        if (target.operation == Operation::Add) {
            *target.field = *target.field + *vector;
        } else {
            *target.field = *vector;
        }
    }
}

std::vector<std::string> PopupData::MalformedOverrides(const Hashtable& overrideParameters) const {
    std::vector<std::string> faults;
    PopupData probe = *this;  // resolving takes field addresses; never of the record asked
    for (const auto& [key, value] : overrideParameters) {
        const Target target = Resolve(probe, key);
        // A key gets one fault at most; a bad key hides a bad value until the key is corrected.
        if (target.fault != nullptr) {
            faults.push_back("\"" + key + "\": " + target.fault);
        } else if (std::any_cast<engine::Vector3>(&value) == nullptr) {
            faults.push_back("\"" + key + "\": the value is not a 3-vector");
        }
    }
    return faults;
}
