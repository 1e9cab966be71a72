#pragma once
// Methods callable by name: the engine's invocations, messages, animation
// events and routines started by name all look a name up in the table of the
// component's type. A type declares its table once, by overriding
// Component::DeclareMethods; a subclass first declares its base's entries and
// may replace them, so a call by name reaches the most derived method.

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/routine.h"

namespace engine {

class Component;

// A call by name whose argument the method cannot take.
class MethodArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What a call by name carries: nothing, or one value of the method's own type.
using MethodArgument = std::any;

class MethodTable {
public:
    template <class T, class R>
    void Add(std::string name, R (T::*method)()) {
        Entry entry;
        entry.call = [method](Component& target, const MethodArgument&) -> std::optional<Routine> {
            return Finish(static_cast<T&>(target), method);
        };
        entries[std::move(name)] = std::move(entry);
    }

    template <class T, class R, class A>
    void Add(std::string name, R (T::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        Entry entry;
        entry.takesArgument = true;
        entry.call = [method](Component& target, const MethodArgument& argument) -> std::optional<Routine> {
            const Value* value = Convert<Value>(argument);
            if (value == nullptr) throw MethodArgumentError("argument of the wrong type");
            return Finish(static_cast<T&>(target), method, *value);
        };
        entries[std::move(name)] = std::move(entry);
    }

    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] bool TakesArgument(std::string_view name) const;

    // Calls the method; false when the name is unknown. A method that returns a
    // routine hands it out through `routine` when given.
    bool Call(Component& target, std::string_view name, const MethodArgument& argument,
              std::optional<Routine>* routine = nullptr) const;

private:
    struct Entry {
        bool takesArgument = false;
        std::function<std::optional<Routine>(Component&, const MethodArgument&)> call;
    };

    template <class T, class M, class... A>
    static std::optional<Routine> Finish(T& target, M method, const A&... argument) {
        using R = decltype((target.*method)(argument...));
        if constexpr (std::is_same_v<R, Routine>) {
            return (target.*method)(argument...);
        } else {
            (target.*method)(argument...);
            return std::nullopt;
        }
    }

    // Numbers widen between int and float as the engine's messages allow;
    // text literals arrive as std::string.
    template <class V>
    static const V* Convert(const MethodArgument& argument) {
        if (const V* exact = std::any_cast<V>(&argument)) return exact;
        thread_local V converted{};
        if constexpr (std::is_same_v<V, float>) {
            if (const int* i = std::any_cast<int>(&argument)) return &(converted = static_cast<float>(*i));
            if (const double* d = std::any_cast<double>(&argument))
                return &(converted = static_cast<float>(*d));
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (const char* const* c = std::any_cast<const char*>(&argument)) return &(converted = *c);
        }
        return nullptr;
    }

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries;
};

}  // namespace engine
