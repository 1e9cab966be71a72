#pragma once
// Strict reading of a described record (json_fields.h) straight from the
// text, without building a document: for large content files read at start.
// It only ever answers for a text it is sure of: true when the text is JSON
// the document reader accepts and FromJson<T>(text, Strict) reads without an
// error, with `into` then exactly what that read gives. For anything it does
// not take (see json_text_cursor.h), a value of the wrong type, or a key the
// record needs that is missing, it answers false and leaves `into` alone: the
// caller reads the text the usual way, which raises the error in its words.

#include <bitset>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/json_fields.h"
#include "engine/base/json_text_cursor.h"

namespace engine {

// Every: each key a default record writes as other than null must be there,
// nested records too (as a content builder requires of its files); Present:
// missing keys keep their defaults, as FromJson does.
enum class JsonKeys { Present, Every };

template <class T>
[[nodiscard]] bool TryReadJsonDirect(std::string_view text, T& into, JsonKeys keys = JsonKeys::Present);

namespace json_direct {

// A value's read; `expected` is the written default at this place when every
// key is asked for (a record or a map there lists what must be present).
struct Reading {
    JsonTextCursor cursor;
    std::string scratch;
};

template <class T>
bool Read(Reading& reading, T& into, const Json* expected);

// The written default of a member, where one is given.
[[nodiscard]] inline const Json* Expected(const Json* record, std::string_view member) {
    if (record == nullptr || !record->is_object()) return nullptr;
    const auto found = record->find(std::string(member));
    return found == record->end() ? nullptr : &*found;
}

// A member written as null (an optional one) asks for nothing.
[[nodiscard]] inline bool IsRequired(const Json* record, std::string_view member) {
    const Json* value = Expected(record, member);
    return value != nullptr && !value->is_null();
}

template <class T>
bool ReadInteger(Reading& reading, T& into) {
    JsonNumber number;
    if (!reading.cursor.Number(number)) return false;
    if (number.kind == JsonNumber::Kind::Unsigned && std::in_range<T>(number.unsignedValue)) {
        into = static_cast<T>(number.unsignedValue);
        return true;
    }
    if (number.kind == JsonNumber::Kind::Signed && std::in_range<T>(number.signedValue)) {
        into = static_cast<T>(number.signedValue);
        return true;
    }
    return false;
}

template <class T>
bool ReadFloating(Reading& reading, T& into) {
    JsonNumber number;
    if (!reading.cursor.Number(number)) return false;
    const double value = number.AsDouble();
    if constexpr (std::same_as<T, float>) {
        // As the document read: from here on the number would round to infinity.
        constexpr double kOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
        if (value >= kOverflow || value <= -kOverflow) return false;
    }
    into = static_cast<T>(value);
    return true;
}

template <class T>
bool ReadVector(Reading& reading, T& into) {
    if (!reading.cursor.Take('[')) return false;
    T elements;
    if (!reading.cursor.Take(']')) {
        do {
            typename T::value_type element{};
            // The key check looks into records, never into lists.
            if (!Read(reading, element, nullptr)) return false;
            elements.push_back(std::move(element));
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take(']')) return false;
    }
    into = std::move(elements);
    return true;
}

template <class T>
bool ReadMap(Reading& reading, T& into, const Json* expected) {
    // A default map with entries asks for those keys: left to the document read.
    if (expected != nullptr && expected->is_object() && !expected->empty()) return false;
    if (!reading.cursor.Take('{')) return false;
    T map;
    if (!reading.cursor.Take('}')) {
        do {
            std::string_view key;
            if (!reading.cursor.String(key, reading.scratch) || !reading.cursor.Take(':')) return false;
            std::string name(key);
            typename T::mapped_type value{};
            if (!Read(reading, value, nullptr)) return false;
            // A repeated key takes the last value in the first one's place: left to the document read.
            if (!map.emplace(std::move(name), std::move(value)).second) return false;
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take('}')) return false;
    }
    into = std::move(map);
    return true;
}

template <class T>
bool ReadRecord(Reading& reading, T& into, const Json* expected) {
    constexpr std::size_t kFields = std::tuple_size_v<std::remove_cvref_t<decltype(JsonFields<T>::fields)>>;
    static_assert(kFields <= 64, "a record of more than 64 members");
    if (!reading.cursor.Take('{')) return false;
    T record{};  // a present record replaces the member whole
    std::bitset<kFields> present;
    if (!reading.cursor.Take('}')) {
        do {
            std::string_view key;
            if (!reading.cursor.String(key, reading.scratch) || !reading.cursor.Take(':')) return false;
            // The key may sit in the scratch text the value's read reuses: it
            // is compared only up to the member it names.
            bool isKnown = false;
            bool isRead = true;
            std::size_t index = 0;
            std::apply(
                [&](const auto&... field) {
                    (
                        [&] {
                            if (!isKnown && field.name == key) {
                                isKnown = true;
                                isRead =
                                    Read(reading, record.*(field.member), Expected(expected, field.name));
                                present.set(index);
                            }
                            ++index;
                        }(),
                        ...);
                },
                JsonFields<T>::fields);
            if (!isKnown) isRead = reading.cursor.Skip();
            if (!isRead) return false;
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take('}')) return false;
    }
    if (expected != nullptr && expected->is_object()) {
        std::size_t index = 0;
        bool hasEveryKey = true;
        std::apply(
            [&](const auto&... field) {
                ((hasEveryKey = hasEveryKey && (present.test(index) || !IsRequired(expected, field.name)),
                  ++index),
                 ...);
            },
            JsonFields<T>::fields);
        if (!hasEveryKey) return false;
    }
    into = std::move(record);
    return true;
}

template <class T>
bool Read(Reading& reading, T& into, const Json* expected) {
    JsonTextCursor& cursor = reading.cursor;
    if constexpr (std::same_as<T, bool>) {
        if (cursor.Peek() == 't' && cursor.Literal("true")) {
            into = true;
            return true;
        }
        if (cursor.Peek() == 'f' && cursor.Literal("false")) {
            into = false;
            return true;
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(reading, into);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(reading, into);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(reading, number)) return false;
        into = static_cast<T>(number);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        std::string_view value;
        if (!cursor.String(value, reading.scratch)) return false;
        into.assign(value);
        return true;
    } else if constexpr (std::same_as<T, DateTime>) {
        std::string_view value;
        if (!cursor.String(value, reading.scratch)) return false;
        const std::optional<DateTime> parsed = json_detail::DateTimeFromText(value);
        if (!parsed) return false;
        into = *parsed;
        return true;
    } else if constexpr (json_detail::kIsOptional<T>) {
        if (cursor.Peek() == 'n') {
            if (!cursor.Literal("null")) return false;
            into.reset();
            return true;
        }
        typename T::value_type value{};
        if (!Read(reading, value, expected)) return false;
        into = std::move(value);
        return true;
    } else if constexpr (json_detail::kIsVector<T>) {
        return ReadVector(reading, into);
    } else if constexpr (json_detail::StringMap<T>) {
        return ReadMap(reading, into, expected);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(reading, into, expected);
    } else {
        static_assert(json_detail::kUnsupported<T>, "no JSON form for this type");
    }
}

}  // namespace json_direct

namespace json_direct {

template <class T>
bool ReadWhole(std::string_view text, T& into, const Json* expected) {
    Reading reading{JsonTextCursor(text), {}};
    T value{};
    if (!Read(reading, value, expected) || !reading.cursor.AtEnd()) return false;
    into = std::move(value);
    return true;
}

}  // namespace json_direct

template <class T>
bool TryReadJsonDirect(std::string_view text, T& into, JsonKeys keys) {
    if (keys == JsonKeys::Present) return json_direct::ReadWhole(text, into, nullptr);
    // What a default record writes tells which keys it needs, as every_key.h reads it.
    const Json expected = ToJsonValue(T{});
    return json_direct::ReadWhole(text, into, &expected);
}

}  // namespace engine
