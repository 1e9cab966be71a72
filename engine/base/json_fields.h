#pragma once
// Records described once, then written to JSON and read back from that one
// description. A record lists its members in the order they are written:
//
//   struct Offer { int RankSave = 0; std::string name; DateTime endTime; bool isDirty = false; };
//   template <> struct engine::JsonFields<Offer> {
//       static constexpr auto fields = std::make_tuple(
//           engine::Field("rank", &Offer::RankSave),   // an alias is just the key given
//           engine::Field("name", &Offer::name),
//           engine::Field("endTime", &Offer::endTime));  // isDirty is not listed: never written or read
//   };
//
// Member types: bool; integers (int64 and uint32 included); float and double;
// enumerations (as their numbers); std::string; DateTime (the invariant general
// text "MM/dd/yyyy HH:mm:ss", read back of unspecified kind, sub-seconds
// dropped); std::optional<T> (absent is null; this is how an absent record is
// modelled, so a list of absent records is [null,null]); std::vector<T>; maps
// with std::string keys (written as objects in the map's own order, so
// nlohmann::ordered_map keeps insertion order); other described records.
//
// Writing: every listed member, absent values as null. Floats are written with
// the shortest digits that read back to the same float (0.1f as 0.1, 7.0f as
// 7.0); floats that are not finite are written as null, as JSON has no such
// numbers.
//
// Reading: keys match member names exactly; unknown keys are skipped; members
// whose keys are missing keep their value. A present key replaces the member
// whole: a list takes the stored length, a nested record or map starts from
// its default-constructed value. No conversions between JSON types, except
// that a float member takes any JSON number within its range. A value of the wrong type (null
// included, except for std::optional) is, by the reading mode, kept as before
// (Lenient) or an error (Strict, JsonError naming the path, "$.offers[1].name").
// A text that is not JSON is a JsonError in both modes.

#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/date_time.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class JsonStyle { Compact, Pretty };  // Pretty: indented by 2 blanks, one member per line
enum class JsonReading { Lenient, Strict };

template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
[[nodiscard]] constexpr JsonField<Record, Member> Field(std::string_view name,
                                                        Member Record::*member) noexcept {
    return {name, member};
}

// Specialise with `static constexpr auto fields = std::make_tuple(Field(...), ...);`.
template <class T>
struct JsonFields {};

template <class T>
concept JsonRecord = requires {
    JsonFields<T>::fields;
};

// --- entry points ---

template <class T>
[[nodiscard]] Json ToJsonValue(const T& value);
template <class T>
[[nodiscard]] std::string ToJson(const T& value, JsonStyle style = JsonStyle::Compact);

// Reads into an existing value: a record keeps the members whose keys are
// absent. When Strict reading throws, `into` is left as it was.
template <class T>
void FromJsonValue(const Json& json, T& into, JsonReading reading = JsonReading::Lenient);
// Lenient reading that also tells where a value of the wrong type (or a number
// beyond its member's range) was kept as before: one text per such value, with
// its path, in document order; empty when everything read.
template <class T>
[[nodiscard]] std::vector<std::string> FromJsonValueListingMismatches(const Json& json, T& into);
// Starts from a default-constructed T.
template <class T>
[[nodiscard]] T FromJson(std::string_view text, JsonReading reading = JsonReading::Lenient);
// Nullopt where FromJson would throw.
template <class T>
[[nodiscard]] std::optional<T> TryFromJson(std::string_view text, JsonReading reading = JsonReading::Lenient);

// A text that is not JSON throws JsonError with the line and column.
[[nodiscard]] Json ParseJson(std::string_view text);
[[nodiscard]] std::optional<Json> TryParseJson(std::string_view text);
// Invalid UTF-8 in strings is written as U+FFFD rather than failing.
[[nodiscard]] std::string WriteJson(const Json& json, JsonStyle style = JsonStyle::Compact);

}  // namespace engine

#include "engine/base/json_fields_detail.h"
