/*
 * Turns the JSON text of a file-list reply into File records. FileList::FromJson parses the text
 * and hands each entry to FileOf, which reads the members with ReadText and converts the date with
 * ParseRfc3339. Absent members keep their defaults, while a member of the wrong type or an
 * unreadable date throws engine::JsonError with its path, so one bad entry fails the whole list.
 */
#include "game/services/sheets/drive_file_list.h"

#include <charconv>
#include <optional>

#include "engine/base/json_fields.h"
#include "engine/base/time_span.h"
#include "game/core/google_drive_access/list_extensions.h"

namespace Vexmo::GoogleDriveAccess {

namespace {

// Reads exactly count decimal digits, or gives none when the text is too short or holds another
// character there, a sign or blank included. For "05" the value goes 0, then 0 * 10 + 5 = 5.
[[nodiscard]] std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-ddTHH:mm:ss[.fraction](Z|+hh:mm|-hh:mm)" as a UTC date-time.
[[nodiscard]] std::optional<engine::DateTime> ParseRfc3339(std::string_view text) {
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
    const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2), second = DigitsAt(text, 17, 2);
    // The number checks come first: a value for the seconds proves that the text has at least 19
    // characters, so the separator indexes up to 16 exist.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The month is checked before DaysInMonth uses it. A leap second, written as :60, is refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > engine::DateTime::DaysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59 || *year < 1)
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fractionTicks = 0;
    if (at < text.size() && text[at] == '.') {
        std::int64_t scale = engine::kTicksPerSecond;
        ++at;
        const std::size_t digitsStart = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Each digit is worth a tenth of the one before: ".25" adds 2/10 and then 5/100 of a
            // second. Once the integer scale has reached 0, further digits are accepted but add
            // nothing.
            scale /= 10;
            fractionTicks += (text[at] - '0') * scale;
            ++at;
        }
        if (at == digitsStart) return std::nullopt;
    }
    if (at >= text.size()) return std::nullopt;
    std::int64_t offsetTicks = 0;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        const auto offsetHours = DigitsAt(text, at + 1, 2), offsetMinutes = DigitsAt(text, at + 4, 2);
        if (!offsetHours || !offsetMinutes || at + 3 >= text.size() || text[at + 3] != ':')
            return std::nullopt;
        // A "+" offset means local time is ahead of UTC, so the signed offset is subtracted below:
        // 12:00:00+02:00 becomes 10:00:00 UTC.
        offsetTicks = (*offsetHours * engine::kTicksPerHour + *offsetMinutes * engine::kTicksPerMinute) *
                      (text[at] == '+' ? 1 : -1);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Text left over after the zone makes the whole date unreadable.
    if (at != text.size()) return std::nullopt;
    const engine::DateTime local(*year, *month, *day, *hour, *minute, *second, engine::DateTimeKind::Utc);
    const std::int64_t ticks = local.Ticks() + fractionTicks - offsetTicks;
    // The offset can push a date near either end of the range outside it, though its fields passed
    // the checks.
    if (ticks < 0 || ticks > engine::kMaxDateTimeTicks) return std::nullopt;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

void ReadText(const engine::Json& object, const char* key, std::string& into, std::string_view where) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!found->is_string()) throw engine::JsonError(std::string(where) + "." + key + " is not a text");
    into = found->get<std::string>();
}

[[nodiscard]] File FileOf(const engine::Json& entry, const std::string& where) {
    if (!entry.is_object()) throw engine::JsonError(where + " is not an object");
    File file;
    ReadText(entry, "id", file.id, where);
    ReadText(entry, "kind", file.kind, where);
    ReadText(entry, "title", file.title, where);
    ReadText(entry, "mimeType", file.mimeType, where);
    std::string date;
    ReadText(entry, "modifiedDate", date, where);
    // An empty date counts as an absent one and leaves modifiedDate at its default.
    if (!date.empty()) {
        const auto parsed = ParseRfc3339(date);
        if (!parsed) throw engine::JsonError(where + ".modifiedDate \"" + date + "\" is not a date-time");
        file.modifiedDate = *parsed;
    }
    return file;
}

}  // namespace

std::string File::ToString() const {
    return "[File: kind=" + kind + ", title=" + title + "]";
}

FileList FileList::FromJson(std::string_view json) {
    const engine::Json reply = engine::ParseJson(json);
    if (!reply.is_object()) throw engine::JsonError("$ is not an object");
    FileList list;
    ReadText(reply, "kind", list.kind, "$");
    const auto items = reply.find("items");
    // A reply without "items" is a valid empty list, not an error.
    if (items == reply.end()) return list;
    if (!items->is_array()) throw engine::JsonError("$.items is not a list");
    for (std::size_t i = 0; i < items->size(); ++i)
        list.items.push_back(FileOf((*items)[i], "$.items[" + std::to_string(i) + "]"));
    return list;
}

std::string FileList::ToString() const {
    return ListExtensions::ToPrintableString(items);
}

}  // namespace Vexmo::GoogleDriveAccess
