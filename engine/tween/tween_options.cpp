/*
 * Keeps a tween's options as a list in the order given, where adding, replacing and finding all go
 * through one linear search that ignores case.
 */
#include "engine/tween/tween_options.h"

#include <stdexcept>

#include "engine/base/strings.h"

namespace engine {

TweenOptions::TweenOptions(std::initializer_list<Entry> table) {
    entries.reserve(table.size());
    for (const Entry& entry : table) {
        // Compares with the entries copied so far, so "Time" after "time" throws here, whereas Set
        // would replace the value.
        if (IndexOf(entry.name) >= 0) {
            throw std::invalid_argument("Tween option \"" + entry.name + "\" is given twice");
        }
        entries.push_back(entry);
    }
}

TweenOptions& TweenOptions::Set(std::string_view name, TweenValue value) {
    const int index = IndexOf(name);
    if (index >= 0) {
        // Only the value changes; the name keeps its first spelling.
        entries[static_cast<size_t>(index)].value = std::move(value);
    } else {
        entries.push_back({std::string(name), std::move(value)});
    }
    return *this;
}

const TweenValue* TweenOptions::Find(std::string_view name) const noexcept {
    const int index = IndexOf(name);
    // Points into the vector, so a later Set that adds an entry may leave it dangling.
    return index < 0 ? nullptr : &entries[static_cast<size_t>(index)].value;
}

int TweenOptions::IndexOf(std::string_view name) const noexcept {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (EqualsIgnoreCase(entries[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
