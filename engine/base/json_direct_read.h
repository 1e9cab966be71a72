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
#include <cmath>
#include <concepts>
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

// A value's read; `defaults` is the default record's value at this place
// when every key is asked for (a record or a map there tells what must be
// present), none otherwise. The default is looked at directly rather than
// written out first: its written form only says which keys it has and which
// it writes as null, and that follows from the value itself.
struct Reading {
    JsonTextCursor cursor;
    std::string scratch;
};

template <class T>
bool Read(Reading& reading, T& into, const T* defaults);
template <class T>
bool ReadMembers(Reading& reading, T& record, const T* defaults);

// A default member written as null (an absent optional, a float that is not
// finite) asks for nothing.
template <class T>
[[nodiscard]] bool IsWrittenAsNull(const T& value) noexcept {
    if constexpr (std::same_as<T, float>) {
        return !std::isfinite(value);
    } else if constexpr (json_detail::kIsOptional<T>) {
        return !value.has_value();
    } else {
        return false;
    }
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
        // Room for a short list from the start: most lists in the content
        // files hold a few elements, and each growth moves them all.
        constexpr std::size_t kFirstRoom = 4;
        elements.reserve(kFirstRoom);
        do {
            // Read in its place: a list that fails is dropped whole. The key
            // check looks into records, never into lists.
            if constexpr (std::same_as<typename T::value_type, bool>) {
                bool element = false;
                if (!Read<bool>(reading, element, nullptr)) return false;
                elements.push_back(element);
            } else if constexpr (JsonRecord<typename T::value_type>) {
                // A fresh element already holds the default record a read starts from.
                if (!ReadMembers<typename T::value_type>(reading, elements.emplace_back(), nullptr))
                    return false;
            } else {
                if (!Read<typename T::value_type>(reading, elements.emplace_back(), nullptr)) return false;
            }
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take(']')) return false;
    }
    into = std::move(elements);
    return true;
}

template <class T>
bool ReadMap(Reading& reading, T& into, const T* defaults) {
    // A default map with entries asks for those keys: left to the document read.
    if (defaults != nullptr && !defaults->empty()) return false;
    if (!reading.cursor.Take('{')) return false;
    T map;
    if (!reading.cursor.Take('}')) {
        do {
            std::string_view key;
            if (!reading.cursor.String(key, reading.scratch) || !reading.cursor.Take(':')) return false;
            std::string name(key);
            typename T::mapped_type value{};
            if (!Read<typename T::mapped_type>(reading, value, nullptr)) return false;
            // A repeated key takes the last value in the first one's place: left to the document read.
            if (!map.emplace(std::move(name), std::move(value)).second) return false;
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take('}')) return false;
    }
    into = std::move(map);
    return true;
}

// The key is the member's name: the lengths first, then the first letters,
// so most members that are not named cost no call to compare their texts.
[[nodiscard]] inline bool NamesMember(std::string_view name, std::string_view key) noexcept {
    return name.size() == key.size() && (key.empty() || (name.front() == key.front() && name == key));
}

// Reads a record's members into `record`, which holds a default record.
template <class T>
bool ReadMembers(Reading& reading, T& record, const T* defaults) {
    constexpr std::size_t kFields = std::tuple_size_v<std::remove_cvref_t<decltype(JsonFields<T>::fields)>>;
    static_assert(kFields <= 64, "a record of more than 64 members");
    if (!reading.cursor.Take('{')) return false;
    std::bitset<kFields> present;
    // A file lists the members in the record's order, mostly: the next key
    // is looked for at the member after the last one first.
    std::size_t guess = 0;
    if (!reading.cursor.Take('}')) {
        do {
            std::string_view key;
            if (!reading.cursor.String(key, reading.scratch) || !reading.cursor.Take(':')) return false;
            // The key may sit in the scratch text the value's read reuses: it
            // is compared only up to the member it names.
            bool isKnown = false;
            bool isRead = true;
            const auto readMember = [&](const auto& field, std::size_t index) {
                isKnown = true;
                isRead = Read(reading, record.*(field.member),
                              defaults != nullptr ? &(defaults->*(field.member)) : nullptr);
                present.set(index);
                guess = index + 1;
            };
            std::size_t index = 0;
            std::apply(
                [&](const auto&... field) {
                    ((!isKnown && index == guess && NamesMember(field.name, key) ? readMember(field, index)
                                                                                 : void(),
                      ++index),
                     ...);
                },
                JsonFields<T>::fields);
            index = 0;
            std::apply(
                [&](const auto&... field) {
                    ((!isKnown && NamesMember(field.name, key) ? readMember(field, index) : void(), ++index),
                     ...);
                },
                JsonFields<T>::fields);
            if (!isKnown) isRead = reading.cursor.Skip();
            if (!isRead) return false;
        } while (reading.cursor.Take(','));
        if (!reading.cursor.Take('}')) return false;
    }
    if (defaults != nullptr) {
        std::size_t index = 0;
        bool hasEveryKey = true;
        std::apply(
            [&](const auto&... field) {
                ((hasEveryKey =
                      hasEveryKey && (present.test(index) || IsWrittenAsNull(defaults->*(field.member))),
                  ++index),
                 ...);
            },
            JsonFields<T>::fields);
        if (!hasEveryKey) return false;
    }
    return true;
}

template <class T>
bool ReadRecord(Reading& reading, T& into, const T* defaults) {
    T record{};  // a present record replaces the member whole
    if (!ReadMembers(reading, record, defaults)) return false;
    into = std::move(record);
    return true;
}

template <class T>
bool Read(Reading& reading, T& into, const T* defaults) {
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
        const typename T::value_type* inner =
            defaults != nullptr && defaults->has_value() ? &**defaults : nullptr;
        if (!Read(reading, value, inner)) return false;
        into = std::move(value);
        return true;
    } else if constexpr (json_detail::kIsVector<T>) {
        return ReadVector(reading, into);
    } else if constexpr (json_detail::StringMap<T>) {
        return ReadMap(reading, into, defaults);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(reading, into, defaults);
    } else {
        static_assert(json_detail::kUnsupported<T>, "no JSON form for this type");
    }
}

template <class T>
bool ReadWhole(std::string_view text, T& into, const T* defaults) {
    Reading reading{JsonTextCursor(text), {}};
    T value{};
    if (!Read(reading, value, defaults) || !reading.cursor.AtEnd()) return false;
    into = std::move(value);
    return true;
}

}  // namespace json_direct

template <class T>
bool TryReadJsonDirect(std::string_view text, T& into, JsonKeys keys) {
    if (keys == JsonKeys::Present) return json_direct::ReadWhole<T>(text, into, nullptr);
    // A default record tells which keys it needs, as every_key.h reads its written form.
    const T defaults{};
    return json_direct::ReadWhole(text, into, &defaults);
}

}  // namespace engine
