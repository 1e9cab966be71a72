/*
 * Turns values into a JSON document and back, choosing one branch per type at compile time. Write
 * builds the document by recursion; Read goes the other way, with helpers for integers, optionals,
 * lists, maps and records that call Read again for what they hold. Each nested step passes a new
 * ReadContext that adds one link to the path and shares the reading mode and the list of
 * mismatches. Optionals, lists, maps and records are filled in a local value that is moved into
 * the target last, so an exception on the way leaves the target as it was.
 */
#pragma once
// The templates behind json_fields.h; include that header, not this one.

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/json_fields.h"

namespace engine {

namespace json_detail {

// Where a value sits in the document, for error texts: a chain on the stack.
struct JsonPath {
    // Points into the frame of an enclosing call, so a path must not be kept after that call
    // returns. For $.offers[1].name the links run name, 1, offers, and then the root, whose parent
    // is null.
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
};

struct ReadContext {
    JsonReading reading = JsonReading::Lenient;
    const JsonPath* path = nullptr;
    std::vector<std::string>* mismatches = nullptr;  // lenient: where a value was kept, when asked
};

// Throws when strict; otherwise tells the caller to keep the old value.
bool Mismatch(const Json& json, std::string_view expected, const ReadContext& context);

[[nodiscard]] Json FloatValue(float value);
[[nodiscard]] std::string DateTimeText(const DateTime& value);
[[nodiscard]] std::optional<DateTime> DateTimeFromText(std::string_view text);

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class Allocator>
inline constexpr bool kIsVector<std::vector<T, Allocator>> = true;

// Matches by shape rather than by name, so a map type qualifies when its keys are std::string and
// it has the calls named here.
template <class T>
concept StringMap = requires(T& map, std::string key, typename T::mapped_type value) {
    requires std::same_as<typename T::key_type, std::string>;
    map.emplace(std::move(key), std::move(value));
    map.clear();
};

// Depends on T so that the static_assert using it fires only when Write or Read is instantiated
// for a type that no branch takes.
template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
Json Write(const T& value) {
    // Float has to come before the arithmetic branch, which would widen it to double: 0.1f would
    // then come out as 0.10000000149011612.
    if constexpr (std::same_as<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {  // bools and integers too
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, DateTime>) {
        return Json(DateTimeText(value));
    } else if constexpr (kIsOptional<T>) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (kIsVector<T>) {
        Json array = Json::array();
        for (const auto& element : value) {
            // Naming the element type lets a proxy element, as some libraries give for
            // std::vector<bool>, convert to bool instead of being deduced as a type without a JSON
            // form.
            array.push_back(Write<typename T::value_type>(element));
        }
        return array;
    } else if constexpr (StringMap<T>) {
        Json object = Json::object();
        for (const auto& [key, element] : value) {
            object[key] = Write(element);
        }
        return object;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        // The fold over the comma operator runs left to right, so the keys enter the ordered
        // object in the order the record lists them.
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = Write(value.*(field.member))), ...);
            },
            JsonFields<T>::fields);
        return object;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type: describe it with engine::JsonFields");
    }
}

template <class T>
bool Read(const Json& json, T& into, const ReadContext& context);

template <class T>
bool ReadInteger(const Json& json, T& into, const ReadContext& context) {
    // The unsigned test comes first because is_number_integer is also true for unsigned numbers,
    // and those above the int64 range would not survive get<std::int64_t>. std::in_range compares
    // without sign conversion: -1 for a uint32 member and 300 for a uint8 member both fall through
    // to Mismatch, as does 7.0, which is stored as a float.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (std::in_range<T>(value)) {
            into = static_cast<T>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (std::in_range<T>(value)) {
            into = static_cast<T>(value);
            return true;
        }
    }
    return Mismatch(json, "an integer in the member's range", context);
}

// Walks the record's described fields, not the document's keys, which is why unknown keys go
// unnoticed. It writes into the record it is given, so callers pass a local copy and check
// beforehand that the document value is an object.
template <class T>
void FillRecord(const Json& json, T& record, const ReadContext& context) {
    const auto readField = [&](const auto& field) {
        const auto found = json.find(std::string(field.name));
        if (found == json.end()) {
            return;
        }
        const JsonPath path{context.path, field.name};
        // The result is dropped on purpose: on a lenient mismatch the member has kept its value,
        // and the other fields are still read.
        Read(*found, record.*(field.member), ReadContext{context.reading, &path, context.mismatches});
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, JsonFields<T>::fields);
}

template <class T>
bool ReadOptional(const Json& json, std::optional<T>& into, const ReadContext& context) {
    if (json.is_null()) {
        into.reset();
        return true;
    }
    // Reading into a fresh T means an optional that already holds a record does not lend its old
    // members to the new one. If the read fails, the optional is untouched: one holding 5 still
    // holds 5 after meeting "x".
    T value{};
    if (!Read(json, value, context)) {
        return false;
    }
    into = std::move(value);
    return true;
}

// A wrong-typed element, when lenient, stays default so the length is kept.
template <class T>
bool ReadVector(const Json& json, T& into, const ReadContext& context) {
    if (!json.is_array()) {
        return Mismatch(json, "an array", context);
    }
    // Collected apart from `into`, so a strict error at a later element does not leave a
    // half-filled list.
    T elements;
    elements.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const JsonPath path{context.path, {}, i, true};
        // A separate element gives Read a real reference, which std::vector<bool> could not offer
        // for its packed bits. With [1,"x",3] and int elements, the lenient result is {1, 0, 3}.
        typename T::value_type element{};
        Read(json[i], element, ReadContext{context.reading, &path, context.mismatches});
        elements.push_back(std::move(element));
    }
    into = std::move(elements);
    return true;
}

template <class T>
bool ReadMap(const Json& json, T& into, const ReadContext& context) {
    if (!json.is_object()) {
        return Mismatch(json, "an object", context);
    }
    T map;
    for (const auto& [key, element] : json.items()) {
        const JsonPath path{context.path, key};
        // As in a list, a value of the wrong type stays default while its key is kept:
        // {"a":1,"b":"x"} read into a map of int gives a = 1, b = 0.
        typename T::mapped_type value{};
        Read(element, value, ReadContext{context.reading, &path, context.mismatches});
        map.emplace(key, std::move(value));
    }
    into = std::move(map);
    return true;
}

// True when `into` took the value; false when it kept its own (lenient only).
template <class T>
bool Read(const Json& json, T& into, const ReadContext& context) {
    // Bool is itself an integral type, so it is tested before the integers; the numbers 0 and 1
    // are not taken for false and true.
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) {
            return Mismatch(json, "a boolean", context);
        }
        into = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, into, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return Mismatch(json, "a number", context);
        }
        // Beyond the member's range the number would read as infinity (and be
        // written back as null): it is refused like a value of the wrong type.
        const double number = json.get<double>();
        if constexpr (std::same_as<T, float>) {
            // Halfway between the largest float and the next power of two: from there
            // on a number rounds to infinity; below it, to at most the largest float.
            constexpr double kOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            // The largest float is 2^128 - 2^104, so the bound is 2^128 - 2^103, which a double
            // holds exactly. A number on the bound is a tie that rounds to infinity, hence the
            // comparison includes it.
            if (number >= kOverflow || number <= -kOverflow) {
                return Mismatch(json, "a number in the member's range", context);
            }
        }
        into = static_cast<T>(number);
    } else if constexpr (std::is_enum_v<T>) {
        // Read as the underlying integer, so the range checked is that type's and not the set of
        // named enumerators.
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number, context)) {
            return false;
        }
        into = static_cast<T>(number);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) {
            return Mismatch(json, "a string", context);
        }
        into = json.get<std::string>();
    } else if constexpr (std::same_as<T, DateTime>) {
        const auto parsed =
            json.is_string() ? DateTimeFromText(json.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) {
            return Mismatch(json, "a date-time text", context);
        }
        into = *parsed;
    } else if constexpr (kIsOptional<T>) {
        return ReadOptional(json, into, context);
    } else if constexpr (kIsVector<T>) {
        return ReadVector(json, into, context);
    } else if constexpr (StringMap<T>) {
        return ReadMap(json, into, context);
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            return Mismatch(json, "an object", context);
        }
        T record{};  // a present record replaces the member whole
        // Mismatches inside the record do not make the read fail: once the value is an object, the
        // member is replaced, with defaults where a field was refused.
        FillRecord(json, record, context);
        into = std::move(record);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type: describe it with engine::JsonFields");
    }
    return true;
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
    return json_detail::Write(value);
}

template <class T>
std::string ToJson(const T& value, JsonStyle style) {
    return WriteJson(json_detail::Write(value), style);
}

template <class T>
void FromJsonValue(const Json& json, T& into, JsonReading reading) {
    const json_detail::JsonPath root;
    const json_detail::ReadContext context{reading, &root};
    // A record at the root does not go through Read, which would start from a default value and
    // lose the members whose keys are absent. Filling a copy of `into` keeps them, and moving it
    // back only at the end gives the promise made for Strict.
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            json_detail::Mismatch(json, "an object", context);
            return;
        }
        T filled = into;
        json_detail::FillRecord(json, filled, context);
        into = std::move(filled);
    } else {
        json_detail::Read(json, into, context);
    }
}

template <class T>
std::vector<std::string> FromJsonValueListingMismatches(const Json& json, T& into) {
    std::vector<std::string> mismatches;
    const json_detail::JsonPath root;
    // The nested contexts copy this pointer, so mismatches from every depth land in the one local
    // list.
    const json_detail::ReadContext context{JsonReading::Lenient, &root, &mismatches};
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            json_detail::Mismatch(json, "an object", context);
            return mismatches;
        }
        T filled = into;
        json_detail::FillRecord(json, filled, context);
        into = std::move(filled);
    } else {
        json_detail::Read(json, into, context);
    }
    return mismatches;
}

template <class T>
T FromJson(std::string_view text, JsonReading reading) {
    // Members without a key in the text therefore end with the defaults of T.
    T value{};
    FromJsonValue(ParseJson(text), value, reading);
    return value;
}

template <class T>
std::optional<T> TryFromJson(std::string_view text, JsonReading reading) {
    try {
        return FromJson<T>(text, reading);
    } catch (const JsonError&) {
        // Only JsonError becomes an empty result; other exceptions, such as std::bad_alloc, still
        // reach the caller.
        return std::nullopt;
    }
}

}  // namespace engine
