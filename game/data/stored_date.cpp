/*
 * Writes date-times as saved text in one fixed form and reads them back.
 */
#include "game/data/stored_date.h"

#include "engine/base/culture.h"

std::string StoredDate::ToText(const engine::DateTime& date) {
    return date.ToString(kFormat, engine::InvariantCulture().dates);
}

std::string StoredDate::NowText() {
    return ToText(engine::DateTime::Now());
}

std::optional<engine::DateTime> StoredDate::Parse(std::string_view text) {
    // Tried first, so "03/04/2024 10:00:00" is March 4 even where the culture puts the day first.
    if (auto invariant = engine::DateTime::ParseExact(text, kFormat)) return invariant;
    return engine::DateTime::TryParse(text);
}
