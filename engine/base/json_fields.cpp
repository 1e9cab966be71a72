#include "engine/base/json_fields.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/culture.h"
#include "engine/base/date_time_format.h"

namespace engine {
namespace json_detail {
namespace {

// "$", "$.offers[1].name": from the root down.
std::string PathText(const JsonPath* path) {
    if (path == nullptr || path->parent == nullptr) {
        return "$";
    }
    std::string parent = PathText(path->parent);
    if (path->isIndex) {
        return parent + "[" + std::to_string(path->index) + "]";
    }
    return parent + "." + std::string(path->key);
}

}  // namespace

bool Mismatch(const Json& json, std::string_view expected, const ReadContext& context) {
    const bool isStrict = context.reading == JsonReading::Strict;
    if (!isStrict && context.mismatches == nullptr) {
        return false;
    }
    std::string text = "JSON value at " + PathText(context.path) + " is " + json.type_name() + ", expected " +
                       std::string(expected) + ".";
    if (isStrict) {
        throw JsonError(text);
    }
    context.mismatches->push_back(std::move(text));
    return false;
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) {
        return Json(nullptr);
    }
    // The float's shortest digits as a double, so the text shows "0.1" rather
    // than the float's exact 0.10000000149011612.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double widened = 0;
    std::from_chars(buffer.data(), written.ptr, widened);
    // Rounding twice (text to double to float) could in principle land on a
    // neighbour; the exact value always reads back.
    if (static_cast<float>(widened) != value) {
        widened = static_cast<double>(value);
    }
    return Json(widened);
}

std::string DateTimeText(const DateTime& value) {
    return FormatDateTime(value, "MM/dd/yyyy HH:mm:ss", InvariantCulture().dates);
}

std::optional<DateTime> DateTimeFromText(std::string_view text) {
    return ParseDateTimeGeneral(text, InvariantCulture().dates);
}

}  // namespace json_detail

Json ParseJson(std::string_view text) {
    // The whole error family: a number beyond the double range (1e400) is an
    // out-of-range error, not a parse error, and must not escape the reader.
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("Not a JSON text: ") + error.what());
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string WriteJson(const Json& json, JsonStyle style) {
    const int indent = style == JsonStyle::Pretty ? 2 : -1;
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
