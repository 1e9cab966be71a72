#pragma once
// A file a builder reads must say what the builder needs: the JSON reader
// keeps a member whose key is missing, so "{}" would read as a record of
// zeros and empty names and fail later, inside a scene, with no file named.
// The record's own listing of its members tells which keys a file must hold.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/json_direct_read.h"
#include "engine/base/json_fields.h"

namespace content {

namespace every_key_detail {

// Every key of `expected` (a written default record) is in `found`, nested
// records too; a member written as null (an optional one) or as an empty
// object (a map) asks for nothing.
inline void Require(const engine::Json& expected, const engine::Json& found, const std::string& path) {
    if (!expected.is_object() || !found.is_object()) return;
    for (const auto& [key, value] : expected.items()) {
        if (value.is_null()) continue;
        const auto at = found.find(key);
        if (at == found.end()) throw engine::JsonError("no \"" + path + key + "\"");
        Require(value, *at, path + key + ".");
    }
}

}  // namespace every_key_detail

// Throws JsonError "<file>: no \"<key>\"" for the first key of T the document lacks.
template <class T>
void RequireEveryKeyIn(const engine::Json& found, std::string_view file) {
    try {
        every_key_detail::Require(engine::ToJsonValue(T{}), found, "");
    } catch (const engine::JsonError& error) {
        throw engine::JsonError(std::string(file) + ": " + error.what());
    }
}

// The same on a text; a text that is no JSON is left to the reader.
template <class T>
void RequireEveryKey(std::string_view text, std::string_view file) {
    const std::optional<engine::Json> found = engine::TryParseJson(text);
    if (found) RequireEveryKeyIn<T>(*found, file);
}

// FromJsonKeeping and RequireEveryKeyIn in one pass over the text, with no
// document: true when the text reads strictly with every key (`into` is then
// what the two give). False for any other text, `into` untouched: the caller
// then reads it through those two, which word the fault as they always have.
template <class T>
[[nodiscard]] bool TryReadEveryKey(std::string_view text, T& into) {
    return engine::TryReadJsonDirect(text, into, engine::JsonKeys::Every);
}

// FromJson<T>(text, Strict), throwing as it does, that keeps the parsed text
// in `document` for RequireEveryKeyIn: a large file is parsed once for both.
template <class T>
[[nodiscard]] T FromJsonKeeping(std::string_view text, engine::Json& document) {
    document = engine::ParseJson(text);
    T value{};
    engine::FromJsonValue(document, value, engine::JsonReading::Strict);
    return value;
}

}  // namespace content
