#pragma once
// A list that static objects add named functions to from their own source
// files, so that a new entry edits no shared list. The list is a
// function-local static: registrations from any file's static objects find it
// constructed whatever the order of initialisation. Each Tag is its own list.

#include <string_view>
#include <vector>

template <class Tag>
class SelfRegisteredList final {
public:
    using Function = void (*)();
    struct Entry {
        std::string_view name;  // a literal: the registrations outlive every call
        Function function;
    };

    static void Add(std::string_view name, Function function) { Entries().push_back({name, function}); }
    // In registration order.
    [[nodiscard]] static const std::vector<Entry>& All() { return Entries(); }

    SelfRegisteredList() = delete;

private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};
