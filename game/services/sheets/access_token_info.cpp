/*
 * Holds a token with its UTC end and moves the pair to and from the stored settings as two
 * strings. Reading back checks both before a token is built, so the caller gets one with time left
 * or none.
 */
#include "game/services/sheets/access_token_info.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/app/prefs.h"
#include "engine/base/parse.h"
#include "engine/base/time_span.h"

AccessTokenInfo::AccessTokenInfo(std::string token, engine::DateTime expirationDate)
    : Token(std::move(token)), ExpirationDate(expirationDate) {}

int AccessTokenInfo::ExpirationSeconds() const {
    // With 2.9 s left this gives 2. A past date gives a negative count, raised to 0, and a very
    // distant one is capped to fit an int.
    const std::int64_t seconds =
        (ExpirationDate - engine::DateTime::UtcNow()).Ticks() / engine::kTicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

void AccessTokenInfo::SaveToPrefs() const {
    engine::Prefs::SetString(TokenPrefsKey, Token);
    engine::Prefs::SetString(TokenExpPrefsKey, std::to_string(ExpirationDate.Ticks()));
    engine::Prefs::Save();
}

std::optional<AccessTokenInfo> AccessTokenInfo::GetFromPrefs() {
    std::string token = engine::Prefs::GetString(TokenPrefsKey);
    if (token.empty()) return std::nullopt;
    const auto ticks = engine::TryParseInt64(engine::Prefs::GetString(TokenExpPrefsKey));
    // Checked before the date is built, so it never receives a tick count out of range.
    if (!ticks || *ticks < 0 || *ticks > engine::kMaxDateTimeTicks) return std::nullopt;
    const engine::DateTime expiration(*ticks, engine::DateTimeKind::Utc);
    if (expiration <= engine::DateTime::UtcNow()) return std::nullopt;
    return AccessTokenInfo(std::move(token), expiration);
}

void AccessTokenInfo::ClearFromPrefs() {
    engine::Prefs::DeleteKey(TokenPrefsKey);
    engine::Prefs::DeleteKey(TokenExpPrefsKey);
}
